/*
 * Connects a Rigidbody component to its Bullet body. While a proxy exists, velocities are read
 * from and written to the Bullet body; without one the component's own fields hold them. Settings
 * are stored first and then pushed through Reapply, so they can be changed in either state. Forces
 * and torques need a proxy and a non-kinematic body and are otherwise dropped, while MovePosition
 * and MoveRotation leave a target on the proxy or, without one, set the transform directly.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
using detail::Bt;
using detail::Ev;
using detail::Finite;

Rigidbody::~Rigidbody() {
    if (proxy_ != nullptr) {
        if (auto* w = detail::PhysicsWorld::Find()) w->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    detail::PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* w = detail::PhysicsWorld::Find()) w->RemoveBody(*this);
}

namespace {
void Reapply(detail::BodyProxy* p) {
    if (p != nullptr) detail::PhysicsWorld::Get().ApplyBodySettings(*p);
}
}  // namespace

void Rigidbody::set_mass(float m) {
    // Zero, negative and non-finite masses all become 1e-7. Bullet treats a mass of 0 as a static
    // body, so that value must not reach it.
    mass_ = std::isfinite(m) && m > 1e-7f ? m : 1e-7f;
    Reapply(proxy_);
}

void Rigidbody::set_isKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (proxy_ == nullptr) return;
    // A body changes between moving and driven only outside the world.
    const Vector3 v = velocity(), w = angularVelocity();
    auto& world = detail::PhysicsWorld::Get();
    world.RemoveBody(*this);
    // Both velocities were read above, while the old proxy was still there to ask. They go into
    // the fields before AddBody runs; a body turned kinematic starts from zero.
    velocity_ = on ? Vector3::zero : v;
    angularVelocity_ = on ? Vector3::zero : w;
    world.AddBody(*this);
}

void Rigidbody::set_useGravity(bool on) {
    useGravity_ = on;
    Reapply(proxy_);
    // Bullet doesn't move a sleeping body, so without this a resting object would go on hanging in
    // place after gravity is switched on.
    WakeUp();
}

void Rigidbody::set_drag(float d) {
    // Written so that NaN, which fails the comparison, becomes 0 just as negative values do.
    drag_ = d > 0 ? d : 0;
    Reapply(proxy_);
}

void Rigidbody::set_angularDrag(float d) {
    angularDrag_ = d > 0 ? d : 0;
    Reapply(proxy_);
}

void Rigidbody::set_constraints(RigidbodyConstraints c) {
    constraints_ = c;
    Reapply(proxy_);
}

Vector3 Rigidbody::velocity() const {
    return proxy_ != nullptr ? Ev(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(const Vector3& v) {
    if (!Finite(v)) return;
    velocity_ = v;
    if (proxy_ == nullptr || isKinematic_) return;
    // Bullet's setLinearVelocity doesn't apply the linear factor, so it is multiplied in here to
    // keep frozen axes still. With a Y factor of 0, setting (1, 2, 3) makes velocity() return (1,
    // 0, 3).
    proxy_->body->setLinearVelocity(Bt(v) * proxy_->body->getLinearFactor());
    proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ != nullptr ? Ev(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
    if (!Finite(w)) return;
    angularVelocity_ = w;
    if (proxy_ == nullptr || isKinematic_) return;
    proxy_->body->setAngularVelocity(Bt(w) * proxy_->body->getAngularFactor());
    proxy_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (proxy_ == nullptr || isKinematic_ || !Finite(force)) return;
    btRigidBody& b = *proxy_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: an acceleration
            // of 2 on a mass of 3 is applied as a force of 6.
            b.applyCentralForce(Bt(force * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            // The central force and impulse calls apply the linear factor themselves; setting the
            // velocity directly doesn't, hence the explicit product.
            b.setLinearVelocity(b.getLinearVelocity() + Bt(force) * b.getLinearFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (proxy_ == nullptr || isKinematic_ || !Finite(torque)) return;
    btRigidBody& b = *proxy_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(Bt(torque));
            break;
        case ForceMode::Acceleration:
            // Only summed here: turning an angular acceleration into a torque takes the inertia,
            // not just the mass. Several calls add up.
            proxy_->pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(Bt(torque));
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + Bt(torque) * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& explosionPosition, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (proxy_ == nullptr || isKinematic_ || !std::isfinite(force) || !Finite(explosionPosition)) return;
    const Vector3 at = position();
    const float distance = Vector3::Distance(at, explosionPosition);
    float scale = 1.0f;
    // A radius of 0 or less turns the falloff off, giving full force at any distance. Otherwise
    // force fades linearly: 500 at distance 4 of radius 10 has scale 0.6 and applies 300.
    if (radius > 0) {
        if (distance >= radius) return;
        scale = 1.0f - distance / radius;
    }
    // A positive upwardsModifier lowers the apparent source and so tilts the push upward. The
    // falloff above still uses the real distance.
    Vector3 dir = (at - (explosionPosition - Vector3::up * upwardsModifier)).normalized();
    // A body exactly at the apparent source has no direction to be pushed in, so it goes up.
    if (dir == Vector3::zero) dir = Vector3::up;
    AddForce(dir * (force * scale), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (proxy_ == nullptr || !Finite(p)) {
        if (Finite(p)) transform()->set_position(p);
        return;
    }
    // The target is only recorded, so the transform doesn't change during this call, and a second
    // call replaces the first target.
    proxy_->hasMovePosition = true;
    proxy_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    const Quaternion n = q.normalized();
    if (proxy_ == nullptr) {
        transform()->set_rotation(n);
        return;
    }
    proxy_->hasMoveRotation = true;
    proxy_->moveRotation = n;
}

void Rigidbody::Sleep() {
    if (proxy_ == nullptr || isKinematic_) return;
    // Velocities are cleared first so that the body doesn't resume its old motion when it is
    // woken.
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    proxy_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (proxy_ != nullptr) proxy_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return proxy_ != nullptr && !isKinematic_ && proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
