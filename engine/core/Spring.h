#pragma once
// A damped spring bound to a transform's local position or local Euler rotation: every Step pulls its state
// toward the rest state by the stiffness, damps the motion and writes the state to the transform. Forces add
// to the motion directly (AddForce), so a push of v moves the state by about v in the next step. Per axis:
//   velocity += (RestState - State) * Stiffness;  velocity *= Damping;  State += velocity.
// Damping is the share of the motion kept per step (1 keeps it all, 0 stops it). A transform that is
// destroyed leaves the spring stepping on its own. Main thread only.
//
// SmoothNoise: a smooth random vector centred on zero, each axis its own curve through random heights in
// [-1, 1] at whole steps of time x speed, eased between them. It draws nothing from engine::Random, so it
// does not change what a seeded run does.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

class Spring {
public:
    enum class Target { LocalPosition, LocalEulerAngles };

    Spring(Transform* transform, Target target);

    Vector3 RestState;
    Vector3 State;
    Vector3 Stiffness{0.5f, 0.5f, 0.5f};
    Vector3 Damping{0.75f, 0.75f, 0.75f};

    void AddForce(const Vector3& force) { velocity_ += force; }
    // One simulation step, applied to the transform.
    void Step();
    // Ends the motion; with `applyState` the current state is written to the transform at once.
    void Stop(bool applyState);

    Vector3 velocity() const { return velocity_; }

private:
    void Apply();
    Weak<Transform> transform_;
    Target target_;
    Vector3 velocity_;
};

struct SmoothNoise {
    // The noise at `t` (one random height per axis at every whole t).
    static Vector3 At(float t);
    // The noise for a speed at the current game time (Time::time() x speed).
    static Vector3 Vector(float speed);
};

}  // namespace engine
