#pragma once
// The particle and physics mechanisms of the trap kit.
//
//   TrapParticle  starts its particle system when the system is paused or stopped, and with a Cooldown
//                 above 0 stops it again after the system's duration (the cycle's end); with a Cooldown of 0
//                 or less the emission never ends.
//   TrapPhysics   lets its part fall (the body turns dynamic) and, after `duration` seconds, in Loop mode
//                 puts it back (kinematic, at the pose it had when enabled); with `duration` 0 the part stays
//                 loose. In OnlyOnce mode only ResetOnFinish puts it back.
#include "bots/level/Trap.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

class TrapParticle : public TrapMechanism {
public:
    engine::Weak<engine::ParticleSystem> particle;
    // The system's duration, read when enabled.
    float duration = 0.0f;
    float pauseTime = 0.0f;

    void OnEnable() override;
    bool Process() override;
};
ENGINE_REFLECT(TrapParticle, ENGINE_BASE(TrapMechanism, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(particle));

class TrapPhysics : public TrapMechanism {
public:
    float duration = 0.0f;
    engine::Weak<engine::Rigidbody> _rigidbody;
    float finishTime = 0.0f;
    engine::Vector3 originalPos;
    engine::Quaternion originalRot;

    void OnEnable() override;
    bool Process() override;
    void ResetMechanism() override;
};
ENGINE_REFLECT(TrapPhysics, ENGINE_BASE(TrapMechanism, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(duration));
