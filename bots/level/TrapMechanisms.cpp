/*
 * Runs each mechanism as a cycle polled through Process, with the engine object's own state as the
 * phase flag: a paused or stopped particle system, or a kinematic body, means that the next call
 * starts a cycle. That call also loads the countdown, and later calls subtract the frame time
 * until it runs out and Process returns true.
 */
#include "bots/level/TrapMechanisms.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void TrapParticle::OnEnable() {
    if (engine::ParticleSystem* ps = particle.Get()) duration = ps->duration;
}

bool TrapParticle::Process() {
    engine::ParticleSystem* ps = particle.Get();
    if (ps == nullptr) return true;
    if (ps->isPaused() || ps->isStopped()) {
        ps->Play();
        pauseTime = duration;
        return false;
    }
    if (Cooldown <= 0) return false;
    pauseTime -= engine::Time::deltaTime();
    if (pauseTime > 0) return false;
    ps->Stop();
    return true;
}

void TrapPhysics::OnEnable() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    // Besides holding the part still, this makes the first Process call take its starting branch.
    if (engine::Rigidbody* body = _rigidbody.Get()) body->set_isKinematic(true);
    originalPos = transform()->position();
    originalRot = transform()->rotation();
}

bool TrapPhysics::Process() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) return true;
    if (body->isKinematic()) {
        body->set_isKinematic(false);
        finishTime = duration;
        return duration == 0;
    }
    if (duration == 0) return true;
    finishTime -= engine::Time::deltaTime();
    if (finishTime > 0) return false;
    // The reset makes the body kinematic again, so the next Process call drops the part anew.
    if (playMode == PlayMode::Loop) ResetMechanism();
    return true;
}

void TrapPhysics::ResetMechanism() {
    if (engine::Rigidbody* body = _rigidbody.Get()) body->set_isKinematic(true);
    transform()->SetPositionAndRotation(originalPos, originalRot);
}
