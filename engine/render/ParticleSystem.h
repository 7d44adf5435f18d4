#pragma once
// Particles: emitted from the object's position into a cone around its forward axis, moving on scaled game
// time under gravity × gravityModifier, drawn as camera-facing squares that fade out over their life.
//
// Play starts (or resumes) emitting at rateOverTime per second for `duration` seconds (again and again
// when looping); Stop ends emitting and lets the living particles run out (StopEmittingAndClear also
// removes them); Emit(n) adds n at once whether playing or not. A system reads as playing from Play until
// Stop, or until a non-looping run has ended and its last particle died. With playOnAwake it plays when it
// becomes active. Random draws come from the system's own generator (seeded by randomSeed), never the
// game's shared source, so effects do not change the game's random sequence.
//
// Collision: with collisionEnabled each particle's step of the frame is cast as a segment against the
// colliders of `collidesWith` (trigger volumes never stop a particle). A particle that hits loses
// lifetimeLoss × its start lifetime (1: it dies there) and, if it lives on, bounces off the surface with
// `bounce` of its speed. After the frame's step every listener of onParticleCollision hears each object hit
// that frame once, in the order of first contact; collisionEvents() holds the frame's contacts.
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/XorShiftRandom.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1;
    Color color = Color::white;
    float remainingLifetime = 0;
    float startLifetime = 0;
};

class Collider;
class SceneObject;

struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;  // the particle's velocity when it hit
    Weak<Collider> collider;
    Weak<SceneObject> gameObject;
};

class ParticleSystem : public Renderer {
public:
    const char* TypeName() const override { return "ParticleSystem"; }
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;
    float coneAngle = 25.0f;  // degrees from the forward axis
    int maxParticles = 1000;
    unsigned randomSeed = 1;
    // Collision module.
    bool collisionEnabled = false;
    int collidesWith = -1;  // layer mask
    float bounce = 0.0f;
    float lifetimeLoss = 1.0f;
    // Raised once per object hit in a frame, with that object.
    MulticastDelegate<void(SceneObject&)> onParticleCollision;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause();
    void Clear();
    void Emit(int count);

    bool isPlaying() const;
    bool isEmitting() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !isPlaying() && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current run.
    float time() const { return time_; }
    // The contacts of the last frame, in the order they happened.
    const std::vector<ParticleCollisionEvent>& collisionEvents() const { return collisionEvents_; }
    // The last frame's contacts with `other`.
    std::vector<ParticleCollisionEvent> GetCollisionEvents(const SceneObject& other) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn();
    // Moves a particle over dt, colliding when asked; false when the particle died on a surface.
    bool Step(Particle& p, float dt, const Vector3& gravity);

    std::vector<Particle> particles_;
    XorShiftRandom random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::vector<ParticleCollisionEvent> collisionEvents_;
};

}  // namespace engine
