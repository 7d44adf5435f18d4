/*
 * Turns look input, body velocity and noise into forces on two springs, then steps both once per
 * Update. SetActive(true) has to follow the placing of the weapon, because it reads the
 * transform's pose at that moment as the rest pose, snaps the springs to it and copies the tuning
 * in through Refresh. Update does nothing while updateAble is false. Tuning changed later reaches
 * the springs only at the next Refresh.
 */
#include "player/body/FPSArmSwaying.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Spring;
using engine::Vector3;

namespace {

// The limit must not be negative, because std::clamp needs its lower bound at or below its upper
// one.
float Clamp(float v, float limit) {
    return std::clamp(v, -limit, limit);
}

Vector3 Clamp(const Vector3& v, float limit) {
    return {Clamp(v.x, limit), Clamp(v.y, limit), Clamp(v.z, limit)};
}

Vector3 All(float v) {
    return {v, v, v};
}

}  // namespace

void FPSArmSwaying::Awake() {
    Transform = transform();
    cacheV3 = Vector3::zero;
    m_PositionSpring = std::make_unique<Spring>(Transform, Spring::Target::LocalPosition);
    m_RotationSpring = std::make_unique<Spring>(Transform, Spring::Target::LocalEulerAngles);
}

void FPSArmSwaying::SetActive(bool able) {
    // The weapon manager may switch it before the arms have ever been active.
    if (!m_PositionSpring) Awake();
    updateAble = able;
    PositionOffset = Transform->localPosition();
    RotationOffset = Transform->localEulerAngles();
    m_PositionSpring->RestState = PositionOffset;
    m_RotationSpring->RestState = RotationOffset;
    if (able) {
        SnapSprings();
        Refresh();
    }
}

void FPSArmSwaying::SnapSprings() {
    m_PositionSpring->RestState = PositionOffset;
    // State equal to RestState leaves no displacement to pull back, so the arms start from the
    // placed pose without a jump.
    m_PositionSpring->State = PositionOffset;
    m_PositionSpring->Stop(true);
    m_RotationSpring->RestState = RotationOffset;
    m_RotationSpring->State = RotationOffset;
    m_RotationSpring->Stop(true);
}

void FPSArmSwaying::StopSprings() {
    m_PositionSpring->Stop(true);
    m_RotationSpring->Stop(true);
}

void FPSArmSwaying::Refresh() {
    m_PositionSpring->Stiffness = All(PositionSpringStiffness);
    // The spring receives the complement of the tuning value: 0.25 becomes 0.75, so raising the
    // tuning lowers Damping.
    m_PositionSpring->Damping = All(1.0f - PositionSpringDamping);
    m_PositionSpring->RestState = PositionOffset;
    m_RotationSpring->Stiffness = All(RotationSpringStiffness);
    m_RotationSpring->Damping = All(1.0f - RotationSpringDamping);
    m_RotationSpring->RestState = RotationOffset;
}

void FPSArmSwaying::Update() {
    if (!updateAble) return;
    const float dt = engine::Time::deltaTime();
    const float scale = engine::Time::timeScale();

    // Look input, per frame at 30 frames a second; none while paused.
    m_LookInput = engine::Vector2::zero;
    if (dt > 0.0f) {
        if (const FPSController* body = fpsController.Get()) {
            const engine::Vector2 look = body->mouseLook.LookAxis;
            // Dividing by dt * 30 makes the input independent of frame rate: with both scales at
            // 1, a look of 2 in a 1/60 s frame counts as 4, the same as 4 in a 1/30 s frame.
            const float k = scale * scale * RotationInputVelocityScale / (dt * 30.0f);
            m_LookInput = {Clamp(look.x * k, RotationMaxInputVelocity),
                           Clamp(look.y * k, RotationMaxInputVelocity)};
        }
    }

    // The body's velocity, limited, in the arm root's frame.
    const engine::CharacterController* mover = Controller.Get();
    const Vector3 velocity = mover ? mover->velocity() : Vector3::zero;
    // The limit applies to each world axis separately. The fall terms below use this world-space
    // y, while walking and strafing use the local v.
    m_SwayVel = Clamp(velocity * PositionInputVelocityScale, PositionMaxInputVelocity) * scale;
    const Vector3 v = Transform->InverseTransformDirection(m_SwayVel / 30.0f);

    // Look sway.
    m_RotationSpring->AddForce({m_LookInput.y * RotationLookSway.x * 0.025f,
                                -m_LookInput.x * RotationLookSway.y * 0.025f,
                                -m_LookInput.x * RotationLookSway.z * 0.025f});

    // Fall sway, softer on the ground; never rolling the other way.
    m_FallSway = RotationFallSway * (m_SwayVel.y * 0.005f);
    if (mover != nullptr && mover->isGrounded()) m_FallSway = m_FallSway * RotationSlopeSway;
    // With the default tuning and a y of -10 the factor is -0.05, so z is 0.15 and is kept; rising
    // at 10 gives -0.15, which becomes 0.
    m_FallSway.z = std::max(0.0f, m_FallSway.z);
    m_RotationSpring->AddForce(m_FallSway);

    // Fall retract.
    m_PositionSpring->AddForce(-Transform->forward() *
                               std::fabs(m_SwayVel.y * PositionFallRetract * 0.000025f));

    // Walk slide.
    m_PositionSpring->AddForce({v.x * PositionWalkSlide.x * 0.0016f,
                                -std::fabs(v.x * PositionWalkSlide.y * 0.0016f),
                                -v.z * PositionWalkSlide.z * 0.0016f});

    // Strafe sway.
    m_RotationSpring->AddForce({-std::fabs(v.x * RotationStrafeSway.x * 0.16f),
                                -v.x * RotationStrafeSway.y * 0.16f, v.x * RotationStrafeSway.z * 0.16f});

    // Shake.
    if (ShakeSpeed != 0.0f) {
        m_Shake = Vector3::Scale(engine::SmoothNoise::Vector(ShakeSpeed), ShakeAmplitude);
        // The time scale weakens the shake in slow motion and removes it at zero.
        m_RotationSpring->AddForce(m_Shake * scale);
    }

    // Stepping comes last so that both springs have received all of this frame's forces.
    m_PositionSpring->Step();
    m_RotationSpring->Step();
}
