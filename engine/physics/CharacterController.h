#pragma once
// A capsule mover driven by code: Move(delta) slides along walls, climbs steps up to stepOffset, walks slopes
// up to slopeLimit and keeps skinWidth away from what it touches. The capsule stays upright whatever the
// object's rotation. It ignores triggers and the colliders of its own object and its children, and collides
// with the layers its own layer may touch. To everything else it is a collider (rays, triggers and rigid
// bodies see it).
//
// height, center and radius may change at any time and take effect together at the next Move: the capsule
// grows only as far as the room around it allows and keeps trying on later moves, so standing up under a low
// ceiling never pushes it through the ceiling or the floor.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool Any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

class CharacterController : public Collider {
public:
    const char* TypeName() const override { return "CharacterController"; }

    // Moves by `motion` (world units, this frame) and returns what was touched.
    CollisionFlags Move(const Vector3& motion);

    bool isGrounded() const { return Any(collisionFlags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The movement actually made by the last Move, per second of frame time.
    Vector3 velocity() const { return velocity_; }

    float height() const { return height_; }
    void set_height(float h);
    float radius() const { return radius_; }
    void set_radius(float r);
    Vector3 center() const { return center_; }
    void set_center(const Vector3& c);
    float stepOffset() const { return stepOffset_; }
    void set_stepOffset(float s) { stepOffset_ = s < 0.0f ? 0.0f : s; }
    // Degrees.
    float slopeLimit() const { return slopeLimit_; }
    void set_slopeLimit(float deg);
    float skinWidth() const { return skinWidth_; }
    void set_skinWidth(float w);
    float minMoveDistance() const { return minMoveDistance_; }
    void set_minMoveDistance(float d) { minMoveDistance_ = d < 0.0f ? 0.0f : d; }

    // The capsule in effect (smaller than asked while there is no room to grow).
    float effectiveHeight() const { return effHeight_; }
    Vector3 effectiveCenter() const { return effCenter_; }

    ColliderShape Shape() const override;

    void OnEnable() override;

    CharacterController() { upright_ = true; }

private:
    struct Dims {
        float radius, height;
        Vector3 offset;
    };
    Dims ScaledDims(float height, const Vector3& center, float radius) const;
    void TryResize();
    bool Fits(float height, const Vector3& center, float radius) const;
    Vector3 Depenetrate(Vector3 centre) const;
    enum class Pass { Up, Side, Down };
    Vector3 Sweep(Vector3 centre, const Vector3& motion, Pass pass, CollisionFlags& flags,
                  Vector3& groundNormal, float stepTop) const;
    Vector3 DoMove(const Vector3& centre, const Vector3& motion, bool allowStep, CollisionFlags& flags,
                   Vector3& groundNormal) const;

    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vector3 center_;
    float effHeight_ = 2.0f;
    float effRadius_ = 0.5f;
    Vector3 effCenter_;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace engine
