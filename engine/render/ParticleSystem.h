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
#include <vector>

#include "engine/core/Component.h"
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

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    XorShiftRandom random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
