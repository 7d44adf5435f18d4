/*
 * Moves a transform with a damped spring and computes smooth, repeatable noise. Each Step updates
 * velocity, then state, then writes through Apply, which looks up the weakly held transform every
 * time. The noise keeps no state: it blends hashed heights chosen by time alone.
 */
#include "engine/core/Spring.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Spring::Spring(Transform* transform, Target target) : transform_(transform), target_(target) {
    if (transform != nullptr)
        State = target == Target::LocalPosition ? transform->localPosition() : transform->localEulerAngles();
    RestState = State;
}

void Spring::Step() {
    // With rest 0, state 1 and the default settings, velocity becomes -0.5, damping makes it
    // -0.375, and the state lands on 0.625.
    velocity_ += Vector3::Scale(RestState - State, Stiffness);
    velocity_ = Vector3::Scale(velocity_, Damping);
    State += velocity_;
    Apply();
}

void Spring::Stop(bool applyState) {
    velocity_ = Vector3::zero;
    if (applyState) Apply();
}

void Spring::Apply() {
    Transform* t = transform_.Get();
    if (t == nullptr) return;
    if (target_ == Target::LocalPosition) {
        t->set_localPosition(State);
    } else {
        t->set_localEulerAngles(State);
    }
}

namespace {

// A height in [-1, 1] for a whole step and an axis (an integer hash, the same on every run).
float Height(std::int64_t step, std::uint32_t axis) {
    std::uint64_t h = static_cast<std::uint64_t>(step) * 0x9E3779B97F4A7C15ull + axis * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    // The top 24 bits fit a float exactly and map to -1 up to just below 1.
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

float Curve(float t, std::uint32_t axis) {
    const float base = std::floor(t);
    const float f = t - base;
    // The easing is flat at both ends, so the curve has no kink at whole steps.
    const float ease = f * f * (3.0f - 2.0f * f);
    const auto step = static_cast<std::int64_t>(base);
    const float a = Height(step, axis);
    const float b = Height(step + 1, axis);
    return a + (b - a) * ease;
}

}  // namespace

Vector3 SmoothNoise::At(float t) {
    return {Curve(t, 0), Curve(t, 1), Curve(t, 2)};
}

Vector3 SmoothNoise::Vector(float speed) {
    return At(Time::time() * speed);
}

}  // namespace engine
