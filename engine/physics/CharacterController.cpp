#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
using detail::Finite;
namespace {

constexpr int kSlideIterations = 4;
constexpr float kPenetrationTolerance = 1e-3f;

float SlopeOf(const Vector3& normal) {
    return Vector3::Angle(normal, Vector3::up);
}

}  // namespace

// Size changes take effect at the next Move, together: setting height and then centre must not try the
// capsule of the new height around the old centre.
void CharacterController::set_height(float h) {
    height_ = std::isfinite(h) ? std::fabs(h) : height_;
    if (proxy() == nullptr) TryResize();
}

void CharacterController::set_radius(float r) {
    radius_ = std::isfinite(r) ? std::max(std::fabs(r), 1e-3f) : radius_;
    if (proxy() == nullptr) TryResize();
}

void CharacterController::set_center(const Vector3& c) {
    if (Finite(c)) center_ = c;
    if (proxy() == nullptr) TryResize();
}

void CharacterController::set_slopeLimit(float deg) {
    slopeLimit_ = std::clamp(deg, 0.0f, 180.0f);
}

void CharacterController::set_skinWidth(float w) {
    skinWidth_ = std::max(w, 1e-4f);
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = effCenter_;
    s.radius = effRadius_;
    s.height = std::max(effHeight_, 2.0f * effRadius_);
    s.direction = 1;
    return s;
}

void CharacterController::OnEnable() {
    effHeight_ = height_;
    effRadius_ = radius_;
    effCenter_ = center_;
    Collider::OnEnable();
}

CharacterController::Dims CharacterController::ScaledDims(float height, const Vector3& center,
                                                          float radius) const {
    const Vector3 s = transform()->lossyScale();
    Dims d;
    d.radius = std::max(radius * std::max(std::fabs(s.x), std::fabs(s.z)), 1e-3f);
    d.height = std::max(height * std::fabs(s.y), 2.0f * d.radius);
    d.offset = Vector3::Scale(center, s);
    return d;
}

namespace {
detail::PhysicsWorld::Filter ControllerFilter(const CharacterController& cc, const detail::PhysicsWorld& w) {
    detail::PhysicsWorld::Filter f;
    f.layerMask = static_cast<int>(w.collisionMask(cc.gameObject()->layer()));
    f.hitTriggers = false;
    f.ignoreUnder = cc.transform();
    return f;
}
}  // namespace

bool CharacterController::Fits(float height, const Vector3& center, float radius) const {
    auto& w = detail::PhysicsWorld::Get();
    const Dims d = ScaledDims(height, center, radius);
    const Vector3 c = transform()->position() + d.offset;
    return w.CapsulePenetrations(d.radius, d.height, c, ControllerFilter(*this, w), kPenetrationTolerance)
        .empty();
}

void CharacterController::TryResize() {
    if (proxy() == nullptr) {
        effHeight_ = height_;
        effRadius_ = radius_;
        effCenter_ = center_;
        return;
    }
    if (effHeight_ == height_ && effRadius_ == radius_ && effCenter_.x == center_.x &&
        effCenter_.y == center_.y && effCenter_.z == center_.z)
        return;
    detail::PhysicsWorld::Get().Sync();
    const float h0 = effHeight_, r0 = effRadius_;
    const Vector3 c0 = effCenter_;
    auto at = [&](float t, float& h, Vector3& c, float& r) {
        h = Mathf::LerpUnclamped(h0, height_, t);
        r = Mathf::LerpUnclamped(r0, radius_, t);
        c = Vector3::LerpUnclamped(c0, center_, t);
    };
    float h = height_, r = radius_;
    Vector3 c = center_;
    if (!Fits(h, c, r)) {
        // Grow (or shrink) as far as the room allows: the largest step toward the asked shape that fits.
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 8; ++i) {
            const float mid = 0.5f * (lo + hi);
            at(mid, h, c, r);
            if (Fits(h, c, r))
                lo = mid;
            else
                hi = mid;
        }
        if (lo <= 0.0f) return;
        at(lo, h, c, r);
    }
    effHeight_ = h;
    effRadius_ = r;
    effCenter_ = c;
    ShapeChanged();
}

Vector3 CharacterController::Depenetrate(Vector3 centre) const {
    auto& w = detail::PhysicsWorld::Get();
    const Dims d = ScaledDims(effHeight_, effCenter_, effRadius_);
    const auto filter = ControllerFilter(*this, w);
    for (int i = 0; i < 4; ++i) {
        const auto& pushes = w.CapsulePenetrations(d.radius, d.height, centre, filter, kPenetrationTolerance);
        if (pushes.empty()) break;
        Vector3 push;
        for (const auto& [n, depth] : pushes) push += n * depth;
        // Pushes from opposite sides cancel: squeezed between two surfaces the capsule stays put.
        push = Vector3::ClampMagnitude(push, d.radius);
        if (push.sqrMagnitude() < 1e-10f) break;
        centre += push;
    }
    return centre;
}

Vector3 CharacterController::Sweep(Vector3 centre, const Vector3& motion, Pass pass, CollisionFlags& flags,
                                   Vector3& groundNormal, float stepTop) const {
    auto& w = detail::PhysicsWorld::Get();
    const Dims d = ScaledDims(effHeight_, effCenter_, effRadius_);
    const auto filter = ControllerFilter(*this, w);
    const float cosLimit = std::cos(slopeLimit_ * Mathf::Deg2Rad);
    Vector3 remaining = motion;
    const Vector3 original = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = remaining.magnitude();
        if (len < 1e-6f) break;
        const Vector3 dir = remaining / len;
        // The sweep reaches a skin width further than the move, so surfaces within the skin count as touched.
        detail::PhysicsWorld::SweepHit hit;
        if (!w.SweepCapsule(d.radius, d.height, centre, centre + dir * (len + skinWidth_), filter, hit)) {
            centre += remaining;
            break;
        }
        const float reach = hit.fraction * (len + skinWidth_);
        // Landing closer than the skin width backs off to it (so the feet settle at the skin above the
        // ground); elsewhere a move never goes backwards.
        const float move = std::clamp(reach - skinWidth_, pass == Pass::Down ? -skinWidth_ : 0.0f, len);
        centre += dir * move;
        Vector3 n = hit.normal;
        if (pass == Pass::Up) {
            flags = flags | CollisionFlags::Above;
            break;
        }
        if (pass == Pass::Down) {
            flags = flags | CollisionFlags::Below;
            if (n.y < cosLimit && hit.point.y <= stepTop) {
                // The rounded foot on the edge of a step (no higher than the step offset) touches it at a
                // slant: look at the surface just past the edge, and stand on it when that is walkable.
                Vector3 inward{-n.x, 0, -n.z};
                inward = inward.normalized();
                RaycastHit probe;
                if (inward != Vector3::zero &&
                    w.Raycast(hit.point + inward * 0.02f + Vector3::up * 0.05f,
                              hit.point + inward * 0.02f + Vector3::down * 0.05f, filter, probe) &&
                    probe.normal.y >= cosLimit)
                    n = probe.normal;
            }
            groundNormal = n;
            if (n.y >= cosLimit) break;  // walkable ground holds the controller
        } else {
            if (n.y >= cosLimit && n.y > 0)
                flags = flags | CollisionFlags::Below;
            else if (n.y < -0.1f)
                flags = flags | CollisionFlags::Above;
            else
                flags = flags | CollisionFlags::Sides;
            // The side pass never climbs: every surface is a wall to it (steps and slopes are climbed by the
            // step offset and followed by the down pass).
            n.y = 0;
            n = n.normalized();
            if (n == Vector3::zero) break;
        }
        Vector3 rest = dir * (len - std::max(move, 0.0f));
        rest -= n * Vector3::Dot(rest, n);
        if (Vector3::Dot(rest, original) <= 0) break;
        remaining = rest;
    }
    return centre;
}

Vector3 CharacterController::DoMove(const Vector3& start, const Vector3& motion, bool allowStep,
                                    CollisionFlags& flags, Vector3& groundNormal) const {
    const Vector3 horizontal{motion.x, 0, motion.z};
    const bool moving = horizontal.sqrMagnitude() > 1e-12f;
    // Lifted by the step offset, the feet pass a skin width above anything up to stepOffset high.
    const float step = allowStep && moving ? stepOffset_ : 0.0f;
    const float rise = std::max(0.0f, motion.y);
    const float feet = start.y - ScaledDims(effHeight_, effCenter_, effRadius_).height * 0.5f;
    const float stepTop = feet - skinWidth_ + stepOffset_;  // the feet rest a skin width above the ground
    Vector3 centre = start;
    if (rise + step > 0) {
        CollisionFlags upFlags = CollisionFlags::None;
        centre = Sweep(centre, {0, rise + step, 0}, Pass::Up, upFlags, groundNormal, stepTop);
        if (rise > 0) flags = flags | upFlags;
    }
    const float lifted = std::max(0.0f, centre.y - start.y - rise);
    if (moving) centre = Sweep(centre, horizontal, Pass::Side, flags, groundNormal, stepTop);
    const float fall = std::max(0.0f, -motion.y) + std::min(lifted, step);
    if (fall > 0) centre = Sweep(centre, {0, -fall, 0}, Pass::Down, flags, groundNormal, stepTop);
    return centre;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    const bool wasGrounded = isGrounded();
    collisionFlags_ = CollisionFlags::None;
    velocity_ = Vector3::zero;
    if (proxy() == nullptr || !Finite(motion)) return collisionFlags_;
    auto& w = detail::PhysicsWorld::Get();
    w.Sync();
    TryResize();
    Transform* t = transform();
    const Vector3 startPos = t->position();
    const Dims d = ScaledDims(effHeight_, effCenter_, effRadius_);
    const Vector3 startCentre = startPos + d.offset;
    Vector3 centre = Depenetrate(startCentre);
    CollisionFlags flags = CollisionFlags::None;
    if (motion.magnitude() >= minMoveDistance_) {
        Vector3 ground = Vector3::up;
        Vector3 end = DoMove(centre, motion, wasGrounded, flags, ground);
        // A step that lands on ground too steep to walk was no step: move again without it.
        if (wasGrounded && Any(flags & CollisionFlags::Below) && SlopeOf(ground) > slopeLimit_ &&
            end.y > centre.y + std::max(0.0f, motion.y) + 1e-4f) {
            flags = CollisionFlags::None;
            end = DoMove(centre, motion, false, flags, ground);
        }
        centre = end;
    }
    const Vector3 newPos = startPos + (centre - startCentre);
    t->set_position(newPos);
    collisionFlags_ = flags;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (t->position() - startPos) / dt : Vector3::zero;
    return flags;
}

}  // namespace engine
