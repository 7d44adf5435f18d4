#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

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

void ParticleSystem::Update() {
    if (paused_) return;
    const float dt = Time::deltaTime();
    const Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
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
