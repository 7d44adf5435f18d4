#pragma once
// The player's first-person body: a capsule moved by the character mover from the move axes of
// FPSInputData, with crouching, jumping, gravity and footsteps; the look (MouseLook) turns the body and
// tilts the camera; the eye height eases to standing or crouching; a zombie player who stands still heals;
// a death tilts the view down. It runs after the frame's updates (late phase), so it uses the input and the
// recoil offset of the same frame, and before the crosshair, which reads what it publishes.
//
// Published on the battle's player record: IsMoveing, IsRotateing, IsOnGround and GlobalRotate. The battle
// flow resets it at every spawn (ResetData) and switches it with battle input (SetActive).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "player/body/MouseLook.h"

class FPSController : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 10;
    const char* TypeName() const override { return "FPSController"; }

    // Tuning (player template).
    float walkSpeed = 6.0f;
    float crouchSpeed = 3.0f;
    float jumpSpeed = 8.0f;
    float gravity = 20.0f;
    float crouchAnimSpeed = 10.0f;
    float walkClipDuration = 0.4f;
    float zombieAddHealthTime = 5.0f;
    float antiBumpFactor = 0.75f;
    int antiBunnyHopFactor = 0;
    float cameraHeight = 1.0f;

    // Scene references.
    engine::Weak<engine::Camera> worldCamera;
    engine::Weak<engine::Camera> weaponCamera;
    engine::Weak<engine::Transform> cameraPivot;
    MouseLook mouseLook;
    engine::Weak<engine::Transform> shootPoint;
    std::vector<std::shared_ptr<engine::AudioClip>> stepClips;
    std::shared_ptr<engine::AudioClip> jumpClip;

    // Run-time state.
    engine::Transform* cameraTrans = nullptr;
    engine::Vector3 moveDirection;
    bool grounded = false;
    engine::CharacterController* controller = nullptr;
    engine::CapsuleCollider* charaCollider = nullptr;
    engine::Transform* myTransform = nullptr;
    float speed = 0.0f;
    bool crouch = false;
    int jumpTimer = 0;
    bool canJump = false;
    float zombieTime = 0.0f;
    float inputX = 0.0f;
    float inputY = 0.0f;
    float inputModifyFactor = 1.0f;
    float cameraHeightDt = 0.0f;
    engine::Vector3 lastPosition;
    engine::Vector3 cacheV3;
    bool gameActive = false;
    int stepClipIndex = 0;
    float stepClipDt = 0.0f;
    engine::RoutineHandle deathAnim;
    // Recoil to apply this frame, degrees: x pitch (positive down), y yaw (positive right); cleared by the
    // look once applied.
    engine::Vector3 gunOffset;

    // At every spawn: with resetData the player's tag and layer; the death tilt stopped, the camera level,
    // the weapon camera on.
    void ResetData(bool resetData);
    void SetActive(bool able);
    void UpdateLayerAndTag(const std::string& tag, std::int32_t layer);
    // `speed` is the held weapon's move speed; 250 gives the player's own move speed.
    void UpdateSpeed(float speed);
    void UpdateStepRate(float rate);
    // The jump fires in the next grounded movement step.
    void TriggerJump();
    void PlayDeathAnim();
    // One step of a scripted turn: world yaw + x, camera pitch - y, limited to MinimumX..35.
    void RotateCharacterAni(float x, float y);

    void Awake() override;
    void LateUpdate() override;

private:
    void Movement(float dt);
    void Look();
    void EyeHeight(float dt);
    void ZombieHealing(float dt);
    engine::Routine DeathAnimRoutine();
};
ENGINE_REFLECT(FPSController, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(walkSpeed, crouchSpeed, jumpSpeed, gravity, crouchAnimSpeed, walkClipDuration,
                             zombieAddHealthTime, antiBumpFactor, antiBunnyHopFactor, cameraHeight,
                             worldCamera, weaponCamera, cameraPivot, mouseLook, shootPoint, stepClips,
                             jumpClip),
               ENGINE_METHODS(TriggerJump, PlayDeathAnim, UpdateSpeed, UpdateStepRate, SetActive));
