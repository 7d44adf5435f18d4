/*
 * Each LateUpdate moves the capsule, turns the view, eases the eye height and heals an idle
 * zombie, in that order. Movement goes first because it sets grounded, cameraHeight and
 * cameraHeightDt, which EyeHeight then reads. Jump requests and recoil are left in canJump and
 * gunOffset by callers and consumed here. The death tilt is a separate routine that does not look
 * at gameActive.
 */
#include "player/body/FPSController.h"

#include <cmath>

#include "battle/data/BattleData.h"
#include "core/audio/AudioManager.h"
#include "core/utils/Utils.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "flow/player/FPSPlayerControl.h"
#include "player/input/FPSInputData.h"

using engine::Vector3;

void FPSController::Awake() {
    if (engine::Camera* cam = worldCamera.Get()) cameraTrans = cam->transform();
    myTransform = transform();
    controller = GetComponent<engine::CharacterController>();
    charaCollider = GetComponent<engine::CapsuleCollider>();
    speed = walkSpeed;
    // Starting at the threshold lets the first jump go without a wait.
    jumpTimer = antiBunnyHopFactor;
    stepClipIndex = 0;
    stepClipDt = walkClipDuration;
    lastPosition = Vector3::zero;
    cacheV3 = Vector3::zero;
    cameraHeightDt = 0.0f;
}

void FPSController::ResetData(bool resetData) {
    if (resetData) UpdateLayerAndTag("Player", 8);
    // Stopped before the camera is levelled, or the routine would go on tilting it in later
    // frames.
    StopRoutine(deathAnim);
    deathAnim = {};
    BattleData::Player.IsMoveing = false;
    BattleData::Player.IsRotateing = false;
    if (cameraTrans != nullptr) cameraTrans->set_localEulerAngles(Vector3::zero);
    if (engine::Camera* cam = weaponCamera.Get()) {
        cam->set_enabled(true);
        cam->gameObject()->SetActive(true);
    }
}

void FPSController::SetActive(bool able) {
    gameActive = able;
    if (able) {
        if (myTransform != nullptr && cameraTrans != nullptr) mouseLook.Init(*myTransform, *cameraTrans);
    } else {
        // LateUpdate no longer refreshes the axis while inactive, so without this the arm sway
        // would keep reading the last look.
        mouseLook.LookAxis = engine::Vector2(0.0f, 0.0f);
    }
}

void FPSController::UpdateLayerAndTag(const std::string& tag, std::int32_t layer) {
    gameObject()->set_tag(tag);
    gameObject()->set_layer(layer);
}

void FPSController::UpdateSpeed(float weaponSpeed) {
    // A weapon speed of 200 with a player move speed of 6 gives 4.8.
    walkSpeed = weaponSpeed / 250.0f * BattleData::Player.GetMoveSpeed();
    jumpSpeed = BattleData::Player.DefaultJumpSpeed;
    walkClipDuration = walkSpeed * 0.4f / 5.0f;
    stepClipDt = walkClipDuration;
}

void FPSController::UpdateStepRate(float rate) {
    walkClipDuration = rate;
    stepClipDt = rate;
}

void FPSController::TriggerJump() {
    // The request stays set through the air until a grounded step takes it; repeated requests
    // merge into one jump.
    canJump = true;
}

void FPSController::LateUpdate() {
    if (!gameActive) return;
    const float dt = engine::Time::deltaTime();
    Movement(dt);
    Look();
    EyeHeight(dt);
    ZombieHealing(dt);
}

void FPSController::Movement(float dt) {
    PlayerData& player = BattleData::Player;
    inputX = FPSInputData::MovementX;
    inputY = FPSInputData::MovementY;
    // Full deflection on both axes, (1, 1), is scaled to about (0.71, 0.71), so its length is
    // again about 1.
    inputModifyFactor = std::fabs(inputX * inputY) >= 1.0f ? 0.7071f : 1.0f;
    player.IsMoveing = inputX != 0.0f || inputY != 0.0f;

    crouch = FPSInputData::GetButtonDown(ButtonInputType::Crouch);
    if (crouch) {
        if (controller) {
            controller->set_height(1.0f);
            // The centre is half the height, here and in the standing sizes, which keeps the
            // capsule's bottom at the body's origin.
            controller->set_center(Vector3(0.0f, 0.5f, 0.0f));
        }
        if (charaCollider) {
            charaCollider->set_height(1.0f);
            charaCollider->set_center(Vector3(0.0f, 0.5f, 0.0f));
        }
        cameraHeight = 0.95f;
        // Crouching in mid-air keeps the current speed; the slower one applies from the first
        // grounded step.
        if (grounded) speed = crouchSpeed;
    } else {
        if (controller) {
            controller->set_height(1.7f);
            controller->set_center(Vector3(0.0f, 0.85f, 0.0f));
        }
        if (charaCollider) {
            charaCollider->set_height(1.9f);
            charaCollider->set_center(Vector3(0.0f, 0.95f, 0.0f));
        }
        cameraHeight = 1.5f;
        speed = walkSpeed;
    }
    // Restarted every frame, so EyeHeight works with a single frame's fraction and not a growing
    // one.
    cameraHeightDt = 0.0f;

    if (grounded) {
        // The downward part holds the mover against the ground so that contact is still found on
        // the way down a slope. It is multiplied by speed too: 0.75 at speed 6 pushes down at 4.5.
        cacheV3 = Vector3(inputX * inputModifyFactor, -antiBumpFactor, inputY * inputModifyFactor);
        moveDirection = myTransform->TransformDirection(cacheV3) * speed;
        // The timer counts grounded steps since the last jump: with a factor of 3, three of them
        // must pass before the next one. A factor of 0 means no wait.
        if (canJump && jumpTimer >= antiBunnyHopFactor) {
            jumpTimer = 0;
            canJump = false;
            // Replaces the downward push after the multiplication, so jump height does not depend
            // on walking speed.
            moveDirection.y = jumpSpeed;
            if (jumpClip)
                AudioManager::Instance()->PlayClip(jumpClip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
        } else {
            ++jumpTimer;
        }
    } else {
        // Vertical speed carries over from the last step while the input still steers. Speed is
        // applied per axis here, because multiplying the whole vector would scale the fall as
        // well.
        cacheV3 =
            Vector3(inputX * speed * inputModifyFactor, moveDirection.y, inputY * speed * inputModifyFactor);
        moveDirection = myTransform->TransformDirection(cacheV3);
    }

    moveDirection.y -= gravity * dt;
    if (controller) {
        const engine::CollisionFlags flags = controller->Move(moveDirection * dt);
        // This result decides which branch the next frame's movement takes.
        grounded = engine::Any(flags & engine::CollisionFlags::Below);
    }
    player.IsOnGround = grounded;

    if (!crouch && (std::fabs(inputX) > 0.5f || std::fabs(inputY) > 0.5f)) {
        stepClipDt -= dt;
        if (stepClipDt < 0.0f) {
            stepClipDt = walkClipDuration;
            ++stepClipIndex;
            if (!stepClips.empty()) {
                // The index is raised first and then wrapped: three clips play as 1, 2, 0 from a
                // fresh start.
                const auto& clip = stepClips[static_cast<std::size_t>(stepClipIndex) % stepClips.size()];
                if (clip) AudioManager::Instance()->PlayClip(clip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
            }
        }
    }
}

void FPSController::Look() {
    PlayerData& player = BattleData::Player;
    mouseLook.LookAxis = FPSInputData::RotationXY;
    mouseLook.gunOffset = engine::Vector2(gunOffset.x, gunOffset.y);
    player.IsRotateing = mouseLook.LookAxis.x != 0.0f || mouseLook.LookAxis.y != 0.0f;
    if (myTransform != nullptr && cameraTrans != nullptr) mouseLook.LookRotation(*myTransform, *cameraTrans);
    // Cleared after the rotation so that the same recoil is not applied again next frame.
    gunOffset = Vector3::zero;
    player.GlobalRotate = myTransform->eulerAngles().y;
}

void FPSController::EyeHeight(float dt) {
    engine::Transform* pivot = cameraPivot.Get();
    // The eye height holds still in the air and while a jump is waiting.
    if (pivot == nullptr || !grounded || canJump) return;
    cameraHeightDt += dt * crouchAnimSpeed;
    Vector3 target = pivot->localPosition();
    target.y = cameraHeight;
    // Closes a share of the remaining gap each frame, fast at first and then slower: at 60 frames
    // a second and the default speed of 10 the share is about 0.17, so going from 1.5 to 0.95
    // first reaches about 1.41.
    pivot->set_localPosition(
        Vector3::Lerp(pivot->localPosition(), target, engine::Mathf::Clamp01(cameraHeightDt)));
}

void FPSController::ZombieHealing(float dt) {
    if (!BattleData::Settlement.PlayerIsZombie) return;
    const Vector3 position = myTransform->position();
    // Compares squared lengths, so moving less than 0.00001 units in a frame counts as standing
    // still.
    if ((position - lastPosition).sqrMagnitude() < 1e-10f) {
        zombieTime += dt;
        if (zombieTime >= zombieAddHealthTime) {
            // Restarting the count makes the healing repeat after each further full idle period.
            zombieTime = 0.0f;
            FPSPlayerControl::Instance()->AddHealth(BattleData::Player.PlayerIdleAddHealthRate);
        }
    } else {
        zombieTime = 0.0f;
    }
    lastPosition = position;
}

void FPSController::PlayDeathAnim() {
    if (engine::Camera* cam = weaponCamera.Get()) {
        cam->set_enabled(false);
        cam->gameObject()->SetActive(false);
    }
    // Two routines running together would tilt the view at twice the rate.
    StopRoutine(deathAnim);
    deathAnim = StartRoutine(DeathAnimRoutine());
}

engine::Routine FPSController::DeathAnimRoutine() {
    for (int step = 0; step < 90; ++step) {
        // Subtracting -1 adds one degree of pitch a frame; from level the limit of 35 is reached
        // after 35 steps, and the rest hold it there.
        RotateCharacterAni(0.0f, -1.0f);
        co_await engine::NextFrame{};
    }
}

void FPSController::RotateCharacterAni(float x, float y) {
    if (x != 0.0f) myTransform->Rotate(Vector3(0.0f, x, 0.0f), engine::Transform::Space::World);
    if (cameraTrans == nullptr) return;
    Vector3 angles = cameraTrans->localEulerAngles();
    // Normalised before the limits apply, because an upward tilt stored as 350 would otherwise be
    // cut to 35.
    const Vector3 normal = Utils::NormalizeAngle(Vector3(angles.x - y, 0.0f, 0.0f));
    angles.x = engine::Mathf::Clamp(normal.x, mouseLook.MinimumX, 35.0f);
    cameraTrans->set_localEulerAngles(angles);
}
