#pragma once
// The body of a character: moves it over the navigation mesh at the speed of its movement kind, turns it
// toward where it goes (or toward a direction it is told to face), drives the animator's locomotion
// parameters, and holds the flags the rest of the character reads (grounded, turning on the spot, locked,
// in an action, jumping, rolling, strafing, ragdolled).
//
// Movement model: the navigation agent on the same object walks the path and moves the transform; the motor
// turns the body itself (the agent does not rotate) and reads the agent's velocity into the animator's
// "InputVertical", "InputHorizontal" and "InputMagnitude" (in units of the running speed). The rigid body is
// kinematic while the character is animated. Scripted jumps and rolls move the transform directly, with the
// agent switched off for a jump and picked up again where the character lands.
//
// The motor is driven by its AI (vControlAI::Update calls UpdateMotor once per frame); it has no update of
// its own. Animator parameters are set only when the controller has them.
#include <cstdint>

#include "bots/framework/vAIEnums.h"
#include "bots/framework/vHealthController.h"
#include "engine/content/Reflect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class CapsuleCollider;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

class vRagdoll;

class vAIMotor : public vHealthController {
public:
    // --- Editor values.
    float walkSpeed = 1.5f;
    float runningSpeed = 3.0f;
    float sprintSpeed = 4.5f;
    // Degrees per second when turning toward a direction.
    float rotationSpeed = 360.0f;
    // Standing still, a turn larger than this is a turn on the spot.
    float turnOnSpotAngle = 45.0f;
    // Metres per second of a roll, and its length when the animator has no "Roll" state.
    float rollSpeed = 2.5f;
    float rollDuration = 0.8f;

    // --- Components, found when the motor is created.
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::NavMeshAgent> navMeshAgent;
    engine::Weak<engine::Rigidbody> _rigidbody;
    engine::Weak<engine::CapsuleCollider> _capsuleCollider;
    engine::Weak<vRagdoll> ragdoll;

    // --- State.
    vAIMovementSpeed movementSpeed = vAIMovementSpeed::Idle;
    bool isGrounded = true;
    bool lockMovement = false;
    bool lockRotation = false;
    // A framework action (a custom animation) is playing.
    bool customAction = false;
    bool isJumping = false;
    bool isRolling = false;
    bool isStrafing = false;
    bool isTurningOnSpot = false;
    bool isCrouching = false;
    float groundDistance = 0.0f;
    float verticalVelocity = 0.0f;
    // The direction to face when standing or strafing (flat; zero: keep facing).
    engine::Vector3 targetDirection;
    // Faced instead of everything else while temporaryDirectionTime runs.
    engine::Vector3 temporaryDirection;
    float temporaryDirectionTime = 0.0f;
    // Local movement this frame in units of the running speed: x to the right, z forward.
    engine::Vector3 input;

    // --- Jump and roll trigger volumes.
    bool isOpenJumpTrigger = false;
    bool isOpenRollTrigger = false;
    // The jump's duration in seconds, and its height in metres above the straight line.
    float jumpSpeedPerMeter = 1.0f;
    float jumpHeight = 1.0f;

    // --- Hooks.
    // The hit reaction animation of a hit that counted (value of at least 1).
    virtual void TriggerDamageRection(vDamage* damage);

    // --- Operations.
    void Awake() override;
    void SetSpeed(vAIMovementSpeed speed);
    float SpeedOf(vAIMovementSpeed speed) const;
    float inputMagnitude() const { return input.magnitude(); }
    bool isMoving() const;
    // The framework ragdoll: the character falls (its agent and root capsule off) or stands again.
    void EnableRagdoll();
    void ResetRagdoll();
    bool ragdolled() const;

    void SetJumpParam(float jumpSpeed, float height);
    // A parabola to `target` over jumpSpeedPerMeter seconds, jumpHeight at its top. Refused while turning
    // on the spot, in the air, locked, in an action or already jumping. A duration of 0 or less lands at
    // once, and the last step always lands exactly on the target.
    void JumpTo(const engine::Vector3& target);
    // A roll along the flat `direction` (facing it at once). Refused while turning on the spot, rolling,
    // jumping, in the air, locked or in an action.
    void RollTo(const engine::Vector3& direction);
    // Ends a jump or roll in flight where the character is.
    void StopJumpAndRoll();

    // One frame of the body: turning, flags and animator parameters.
    virtual void UpdateMotor();

    // Animator parameters, set only when the controller has them.
    void SetAnimatorFloat(int id, float value);
    void SetAnimatorBool(int id, bool value);
    void SetAnimatorInteger(int id, int value);
    void SetAnimatorTrigger(int id);
    void ResetAnimatorTrigger(int id);
    void CrossFadeAnimator(const char* state, float seconds);

protected:
    engine::Routine JumpRoutine(engine::Vector3 start, engine::Vector3 target);
    engine::Routine RollRoutine(engine::Vector3 direction, float duration);
    void RestartAgent();

    engine::RoutineHandle jumpRoutine_;
    engine::RoutineHandle rollRoutine_;
};

ENGINE_REFLECT(vAIMotor, ENGINE_BASE(vHealthController, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(walkSpeed, runningSpeed, sprintSpeed, rotationSpeed, turnOnSpotAngle, rollSpeed,
                             rollDuration, jumpSpeedPerMeter, jumpHeight));
