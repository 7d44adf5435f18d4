#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// Where a particle rests off a surface it hit.
constexpr float kSurfaceGap = 0.001f;
// How far behind the particle its cast starts: a ray that starts within about 2 cm of a box's face misses
// the box, so one that ended its last step on a surface would otherwise pass through.
constexpr float kCastBack = 0.05f;
}  // namespace

void ParticleSystem::Play() {
    if (!seeded_) {
        random_.Seed(randomSeed);
        seeded_ = true;
    }
    if (paused_) {
        paused_ = false;
        return;
    }
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

bool ParticleSystem::isPlaying() const {
    return playing_ && !paused_;
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        random_.Seed(randomSeed);
        seeded_ = true;
    }
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A direction within the cone: a random point on a disc at the cone's opening, one unit ahead.
    const float spread = std::tan(std::clamp(coneAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    const Vector2 d = random_.InsideUnitCircle() * spread;
    const Vector3 local = Vector3(d.x, d.y, 1.0f).normalized();
    Particle p;
    p.position = transform()->position();
    p.velocity = transform()->TransformDirection(local) * startSpeed;
    p.size = startSize;
    p.color = startColor;
    p.remainingLifetime = p.startLifetime = std::max(0.0f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
}

std::vector<ParticleCollisionEvent> ParticleSystem::GetCollisionEvents(const SceneObject& other) const {
    std::vector<ParticleCollisionEvent> out;
    for (const ParticleCollisionEvent& e : collisionEvents_)
        if (e.gameObject.Get() == &other) out.push_back(e);
    return out;
}

bool ParticleSystem::Step(Particle& p, float dt, const Vector3& gravity) {
    p.remainingLifetime -= dt;
    p.velocity += gravity * dt;
    const Vector3 move = p.velocity * dt;
    if (collisionEnabled && move.sqrMagnitude() > 0) {
        RaycastHit hit;
        const Vector3 from = p.position - move.normalized() * kCastBack;
        if (Physics::Linecast(from, p.position + move, hit, collidesWith, QueryTriggerInteraction::Ignore)) {
            ParticleCollisionEvent e;
            e.intersection = hit.point;
            e.normal = hit.normal;
            e.velocity = p.velocity;
            e.collider = hit.collider;
            e.gameObject = hit.gameObject;
            collisionEvents_.push_back(e);
            p.remainingLifetime -= std::max(0.0f, lifetimeLoss) * p.startLifetime;
            // Rest just off the surface, so the next step does not start inside it.
            p.position = hit.point + hit.normal * kSurfaceGap;
            p.velocity = Vector3::Reflect(p.velocity, hit.normal) * std::max(0.0f, bounce);
            return p.remainingLifetime > 0;
        }
    }
    p.position += move;
    return p.remainingLifetime > 0;
}

void ParticleSystem::Update() {
    collisionEvents_.clear();
    if (paused_) return;
    const float dt = Time::deltaTime();
    const Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
    std::erase_if(particles_, [&](Particle& p) { return !Step(p, dt, gravity); });
    if (!collisionEvents_.empty() && !onParticleCollision.Empty()) {
        // Each object once, in the order of its first contact; one destroyed by an earlier listener is
        // skipped.
        std::vector<Weak<SceneObject>> told;
        const std::vector<ParticleCollisionEvent> events = collisionEvents_;
        for (const ParticleCollisionEvent& e : events) {
            SceneObject* other = e.gameObject.Get();
            if (other == nullptr) continue;
            bool seen = false;
            for (const Weak<SceneObject>& t : told) seen = seen || t.Get() == other;
            if (seen) continue;
            told.emplace_back(other);
            onParticleCollision.Invoke(*other);
        }
    }
    if (!playing_) return;
    // Emit over the part of this frame that lies within the run.
    float span = dt;
    if (!loop) span = std::max(0.0f, std::min(dt, duration - time_));
    emitDebt_ += span * std::max(0.0f, rateOverTime);
    while (emitDebt_ >= 1.0f) {
        Spawn();
        emitDebt_ -= 1.0f;
    }
    time_ += dt;
    if (time_ >= duration) {
        if (loop) {
            time_ = duration > 0 ? std::fmod(time_, duration) : 0.0f;
        } else if (particles_.empty()) {
            playing_ = false;
        }
    }
}

}  // namespace engine
