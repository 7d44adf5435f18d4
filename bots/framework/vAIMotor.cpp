/*
 * Turns a character's body, feeds its animator and runs scripted jumps and rolls. UpdateMotor
 * reads the agent's velocity, derives the facing and the local input from it, then rotates the
 * transform and sets the animator parameters. Jumps and rolls run as routines beside it and move
 * the transform themselves; while isJumping or isRolling is set, UpdateMotor does not rotate the
 * body. StopJumpAndRoll cuts them short and clears the flags that a stopped routine no longer
 * clears itself.
 */
#include "bots/framework/vAIMotor.h"

#include <algorithm>
#include <cmath>

#include "bots/framework/AIAnimatorHash.h"
#include "bots/framework/vRagdoll.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
// Character templates carry colliders, rigid bodies and agents: registered wherever characters are.
#include "engine/scene/PhysicsComponents.h"

namespace {

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// A flat unit direction, or zero for (nearly) no direction.
engine::Vector3 FlatDirection(const engine::Vector3& v) {
    const engine::Vector3 f = Flat(v);
    const float m = f.magnitude();
    return m > 1e-5f ? f / m : engine::Vector3::zero;
}

}  // namespace

// Takes the current facing as targetDirection, so that the first UpdateMotor does not turn the
// body. The agent's own rotation is switched off because it would compete with the motor's
// turning.
void vAIMotor::Awake() {
    vHealthController::Awake();
    animator = GetComponent<engine::Animator>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    _rigidbody = GetComponent<engine::Rigidbody>();
    _capsuleCollider = GetComponent<engine::CapsuleCollider>();
    ragdoll = GetComponent<vRagdoll>();
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->updateRotation = false;
    if (engine::Rigidbody* rb = _rigidbody.Get()) rb->set_isKinematic(true);
    targetDirection = FlatDirection(Behaviour::transform()->forward());
}

void vAIMotor::TriggerDamageRection(vDamage* /*damage*/) {}

float vAIMotor::SpeedOf(vAIMovementSpeed speed) const {
    switch (speed) {
        case vAIMovementSpeed::Idle:
            return 0.0f;
        case vAIMovementSpeed::Walking:
            return walkSpeed;
        case vAIMovementSpeed::Running:
            return runningSpeed;
        case vAIMovementSpeed::Sprinting:
            return sprintSpeed;
    }
    return 0.0f;
}

void vAIMotor::SetSpeed(vAIMovementSpeed speed) {
    movementSpeed = speed;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->speed = SpeedOf(speed);
}

bool vAIMotor::isMoving() const {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    return agent != nullptr && agent->isActiveAndEnabled() && Flat(agent->velocity()).magnitude() > 0.05f;
}

bool vAIMotor::ragdolled() const {
    const vRagdoll* r = ragdoll.Get();
    return r != nullptr && r->ragdolled();
}

// The routines end first: a jump left running would go on placing the transform while the
// character falls. ResetRagdoll brings back the capsule but not the agent, which
// vControlAI::AgentReady enables at the next move.
void vAIMotor::EnableRagdoll() {
    StopJumpAndRoll();
    if (vRagdoll* r = ragdoll.Get()) r->EnableRagdoll();
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->set_enabled(false);
    if (engine::CapsuleCollider* capsule = _capsuleCollider.Get()) capsule->set_enabled(false);
    input = engine::Vector3::zero;
}

void vAIMotor::ResetRagdoll() {
    if (vRagdoll* r = ragdoll.Get()) r->ResetRagdoll();
    if (engine::CapsuleCollider* capsule = _capsuleCollider.Get()) capsule->set_enabled(true);
}

void vAIMotor::SetJumpParam(float jumpSpeed, float height) {
    jumpSpeedPerMeter = jumpSpeed;
    jumpHeight = height;
}

void vAIMotor::JumpTo(const engine::Vector3& target) {
    if (isTurningOnSpot || !isGrounded || lockMovement || customAction || isJumping) return;
    if (!Behaviour::gameObject()->activeInHierarchy()) return;
    CrossFadeAnimator("JumpMove", 0.1f);
    // The flags go up before the routine starts, because a jump with no duration never waits and
    // lowers them itself.
    isJumping = true;
    isGrounded = false;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->set_enabled(false);
    jumpRoutine_ = StartRoutine(JumpRoutine(Behaviour::transform()->position(), target));
}

engine::Routine vAIMotor::JumpRoutine(engine::Vector3 start, engine::Vector3 target) {
    engine::Transform* t = Behaviour::transform();
    const engine::Vector3 dir = FlatDirection(target - start);
    float s = 0.0f;
    while (s < 1.0f) {
        if (jumpSpeedPerMeter > 0.0f) co_await engine::NextFrame{};
        s = jumpSpeedPerMeter > 0.0f ? s + engine::Time::deltaTime() / jumpSpeedPerMeter : 1.0f;
        // The last step lands exactly on the target (also when the frame steps do not add up to 1 exactly).
        if (s > 1.0f - 1e-5f) s = 1.0f;
        const engine::Vector3 line = engine::Vector3::LerpUnclamped(start, target, s);
        // s - s * s peaks at 0.25 for s = 0.5, so the factor 4 makes jumpHeight the top. With
        // jumpHeight 1 the lift is 0.75 at s = 0.25, 1 at 0.5 and 0 at the landing.
        t->set_position(line + engine::Vector3::up * (4.0f * jumpHeight * (s - s * s)));
        if (dir != engine::Vector3::zero)
            t->set_rotation(engine::Quaternion::RotateTowards(t->rotation(),
                                                              engine::Quaternion::LookRotation(dir),
                                                              rotationSpeed * engine::Time::deltaTime()));
    }
    isJumping = false;
    isGrounded = true;
    // Without this, UpdateMotor would turn the body back toward the targetDirection from before
    // the jump.
    if (dir != engine::Vector3::zero) targetDirection = dir;
    RestartAgent();
}

void vAIMotor::RestartAgent() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr || agent->enabled() || ragdolled()) return;
    agent->set_enabled(true);
}

void vAIMotor::RollTo(const engine::Vector3& direction) {
    if (isTurningOnSpot || isRolling || isJumping || !isGrounded || lockMovement || customAction) return;
    if (!Behaviour::gameObject()->activeInHierarchy()) return;
    const engine::Vector3 dir = FlatDirection(direction);
    SetAnimatorTrigger(AIAnimatorHash::ResetState);
    CrossFadeAnimator("Roll", 0.01f);
    if (dir != engine::Vector3::zero)
        Behaviour::transform()->set_rotation(engine::Quaternion::LookRotation(dir));
    // A zero direction rolls on the spot for the full duration, and as targetDirection it makes
    // UpdateMotor keep the present facing.
    targetDirection = dir;
    float duration = rollDuration;
    if (engine::Animator* a = animator.Get()) {
        // During a cross fade the new state is the next one, afterwards the current one, so both
        // are tried before falling back to rollDuration. A length of 1.2 s at speed 1.5 and
        // multiplier 1 gives 0.8 s; the 1e-3 floor keeps a speed of zero from dividing by zero.
        const engine::AnimatorStateInfo next = a->GetNextAnimatorStateInfo(0);
        const engine::AnimatorStateInfo current = a->GetCurrentAnimatorStateInfo(0);
        if (next.IsName("Roll") && next.length > 0.0f)
            duration = next.length / std::max(1e-3f, std::fabs(next.speed * next.speedMultiplier));
        else if (current.IsName("Roll") && current.length > 0.0f)
            duration = current.length / std::max(1e-3f, std::fabs(current.speed * current.speedMultiplier));
    }
    isRolling = true;
    rollRoutine_ = StartRoutine(RollRoutine(dir, duration));
}

engine::Routine vAIMotor::RollRoutine(engine::Vector3 direction, float duration) {
    engine::Transform* t = Behaviour::transform();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        // The last frame moves just for the time that is left, so the distance does not depend on
        // the frame rate: 0.8 s at 2.5 m/s is 2 m. With 0.01 s left, a frame of 0.02 s moves 0.025
        // m.
        const float dt = std::min(engine::Time::deltaTime(), duration - elapsed);
        elapsed += engine::Time::deltaTime();
        t->set_position(t->position() + direction * (rollSpeed * dt));
    }
    isRolling = false;
}

void vAIMotor::StopJumpAndRoll() {
    StopRoutine(jumpRoutine_);
    StopRoutine(rollRoutine_);
    jumpRoutine_ = {};
    rollRoutine_ = {};
    // isGrounded is restored just for a jump, which lowered it. The agent stays off here;
    // vControlAI::AgentReady turns it on with the next move.
    if (isJumping) {
        isJumping = false;
        isGrounded = true;
    }
    isRolling = false;
}

void vAIMotor::UpdateMotor() {
    const float dt = engine::Time::deltaTime();
    if (temporaryDirectionTime > 0.0f) temporaryDirectionTime = std::max(0.0f, temporaryDirectionTime - dt);
    engine::Transform* t = Behaviour::transform();
    // A falling or dead body is not turned and its animator parameters stay as they were; the
    // countdown above still runs.
    if (ragdolled() || _isDead) {
        input = engine::Vector3::zero;
        isTurningOnSpot = false;
        return;
    }

    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    const engine::Vector3 velocity =
        agent != nullptr && agent->isActiveAndEnabled() ? Flat(agent->velocity()) : engine::Vector3::zero;
    const bool moving = velocity.magnitude() > 0.05f;
    // Travel sets the facing, so a character that stops goes on facing the way it last went.
    // Strafing and a running temporary direction leave targetDirection alone, which keeps a facing
    // given from outside.
    if (moving && !isStrafing && temporaryDirectionTime <= 0.0f) targetDirection = FlatDirection(velocity);

    const engine::Vector3 face =
        temporaryDirectionTime > 0.0f ? FlatDirection(temporaryDirection) : targetDirection;
    float turn = 0.0f;
    if (!lockRotation && face != engine::Vector3::zero && !isJumping && !isRolling) {
        const engine::Vector3 forward = FlatDirection(t->forward());
        turn = engine::Vector3::SignedAngle(forward, face, engine::Vector3::up);
        t->set_rotation(engine::Quaternion::RotateTowards(
            t->rotation(), engine::Quaternion::LookRotation(face), rotationSpeed * dt));
    }
    // turn was measured before this frame's rotation. Standing 90 degrees off, at 360 degrees per
    // second and 60 frames per second, it reads 90, 84, 78 and so on; with a limit of 45 the flag
    // drops at 42, while the body turns on to the end. JumpTo and RollTo are refused as long as it
    // is set.
    isTurningOnSpot = !moving && std::fabs(turn) > turnOnSpotAngle;

    // Walking at 1.5 with a running speed of 3 gives 0.5, sprinting at 4.5 gives 1.5. The fallback
    // of 1 avoids a division by zero.
    const float unit = runningSpeed > 0.0f ? runningSpeed : 1.0f;
    const engine::Vector3 local = t->InverseTransformDirection(velocity) / unit;
    input = engine::Vector3(local.x, 0.0f, local.z);

    if (animator.Get() == nullptr) return;
    SetAnimatorFloat(AIAnimatorHash::InputHorizontal, input.x);
    SetAnimatorFloat(AIAnimatorHash::InputVertical, input.z);
    SetAnimatorFloat(AIAnimatorHash::InputMagnitude, input.magnitude());
    SetAnimatorFloat(AIAnimatorHash::TurnOnSpotDirection, isTurningOnSpot ? turn : 0.0f);
    SetAnimatorFloat(AIAnimatorHash::GroundDistance, groundDistance);
    SetAnimatorFloat(AIAnimatorHash::VerticalVelocity, verticalVelocity);
    SetAnimatorBool(AIAnimatorHash::IsGrounded, isGrounded);
    SetAnimatorBool(AIAnimatorHash::IsStrafing, isStrafing);
    SetAnimatorBool(AIAnimatorHash::IsCrouching, isCrouching);
}

void vAIMotor::SetAnimatorFloat(int id, float value) {
    engine::Animator* a = animator.Get();
    if (a != nullptr && a->HasParameter(id) && a->GetFloat(id) != value) a->SetFloat(id, value);
}

void vAIMotor::SetAnimatorBool(int id, bool value) {
    engine::Animator* a = animator.Get();
    if (a != nullptr && a->HasParameter(id) && a->GetBool(id) != value) a->SetBool(id, value);
}

void vAIMotor::SetAnimatorInteger(int id, int value) {
    engine::Animator* a = animator.Get();
    if (a != nullptr && a->HasParameter(id) && a->GetInteger(id) != value) a->SetInteger(id, value);
}

void vAIMotor::SetAnimatorTrigger(int id) {
    engine::Animator* a = animator.Get();
    if (a != nullptr && a->HasParameter(id)) a->SetTrigger(id);
}

void vAIMotor::ResetAnimatorTrigger(int id) {
    engine::Animator* a = animator.Get();
    if (a != nullptr && a->HasParameter(id)) a->ResetTrigger(id);
}

// A state missing from layer 0 is skipped, so a jump or roll still moves the character without its
// animation.
void vAIMotor::CrossFadeAnimator(const char* state, float seconds) {
    engine::Animator* a = animator.Get();
    if (a == nullptr || !a->isActiveAndEnabled()) return;
    if (!a->HasState(0, engine::Animator::StringToHash(state))) return;
    a->CrossFadeInFixedTime(state, seconds, 0);
}
