#pragma once
// A rigid body: makes its object (and the colliders on it and below it that have no nearer body) move under
// forces, gravity and contacts. The physics step writes the body's pose back to its transform; setting the
// transform from code teleports the body before the next step or query. Kinematic bodies are moved only by
// code (MovePosition/MoveRotation apply at the next step and push dynamic bodies out of the way).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
struct BodyProxy;
class PhysicsWorld;
}  // namespace detail

enum class ForceMode {
    Force,           // mass * distance / time^2, applied over the step
    Acceleration,    // distance / time^2, ignores mass, applied over the step
    Impulse,         // mass * distance / time, applied at once
    VelocityChange,  // distance / time, ignores mass, applied at once
};

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
           static_cast<std::uint32_t>(flag);
}

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;
    const char* TypeName() const override { return "Rigidbody"; }

    float mass() const { return mass_; }
    void set_mass(float m);
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool on);
    // Linear and angular drag: the velocity loses drag * velocity per second.
    float drag() const { return drag_; }
    void set_drag(float d);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float d);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints c);

    Vector3 velocity() const;
    void set_velocity(const Vector3& v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& w);

    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Full `force` at the centre, falling linearly to nothing at `radius` (no fall-off when radius <= 0),
    // along the direction from the centre lowered by `upwardsModifier` to this body's position. Bodies at
    // or beyond the radius get nothing.
    void AddExplosionForce(float force, const Vector3& explosionPosition, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Moves the body to the pose at the next physics step (kinematic bodies sweep there and push others).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    detail::BodyProxy* proxy() const { return proxy_; }

private:
    friend class detail::PhysicsWorld;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is not in the world, applied when it enters.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
