/*
 * Moves a helicopter and its passenger through two separate flows. In the cut-scene, a clip's end
 * event calls a method of ApacheAni, which starts the next clip or trigger, so the order of the
 * sequence lives in those events rather than in a loop. Update works just during the rope slide,
 * between PlaySlide and the probe that meets the ground. ApacheBattleCtrl instead runs on its own
 * timers: Init places it, MoveTo arms a leg, Update plays the leg and reports arrival through
 * onMoveEnd, and Unload returns it to the pool. Scene references are weak and checked before use,
 * so a step whose target is gone is skipped.
 */
#include "bots/level/Helicopter.h"

#include <algorithm>

#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

const int ApacheAni::jumpTrigger = engine::Animator::StringToHash("TriggerJump");
const int ApacheAni::groundTrigger = engine::Animator::StringToHash("TriggerGround");

// ---- Cut-scene

void ApacheAni::PlayClip(const engine::Weak<engine::Animation>& player, const char* clip) {
    if (engine::Animation* a = player.Get()) a->Play(clip);
}

// The overlay object is switched on first because FinishRoutine leaves it inactive once its last
// fade is over.
void ApacheAni::FadeIn(float duration) {
    FadeInOutUI* fade = fadeInOutUI.Get();
    if (fade == nullptr) return;
    fade->gameObject()->SetActive(true);
    fade->FadeIn(duration, fade->GetImgAProgress());
}

void ApacheAni::FadeOut(float duration) {
    FadeInOutUI* fade = fadeInOutUI.Get();
    if (fade == nullptr) return;
    fade->gameObject()->SetActive(true);
    fade->FadeOut(duration, fade->GetImgAProgress());
}

void ApacheAni::InitApache() {
    if (engine::Transform* slider = sliderRoot.Get()) groundRayOrigin = slider->position();
    groundRayDirection = engine::Vector3::down;
    PlayClip(apacheAni, "ApacheAni");
    PlayClip(cameraAni, "ApacheCameraStartAni");
    FadeIn(0.3f);
}

void ApacheAni::PlayApacheEnd() {
    PlayClip(doorAni, "ApacheDoorOpenAni");
}

void ApacheAni::PlayDoorEnd() {
    PlayClip(ropeAni, "RopeAni");
}

void ApacheAni::PlayRopeEnd() {
    if (engine::Animator* a = playerAnimator.Get()) a->SetTrigger(jumpTrigger);
}

// ApacheAniEvent has no forwarder for this step, nor for PlayToGroundEnd and PlayAimingStart; they
// are reachable by their reflected names on ApacheAni itself.
void ApacheAni::PlaySlide() {
    checkGroundAble = true;
    checkGroundDt = 0.0f;  // the first probe at once
    PlayClip(cameraAni, "ApacheCameraAni");
}

void ApacheAni::Update() {
    if (!checkGroundAble) return;
    engine::Transform* slider = sliderRoot.Get();
    if (slider == nullptr) return;
    // The slide follows the slider's own down axis, while the probe below points along
    // groundRayDirection, which InitApache sets to the world's down.
    slider->Translate(engine::Vector3::down * (sliderSpeed * engine::Time::deltaTime()),
                      engine::Transform::Space::Self);
    groundRayOrigin = slider->position();
    checkGroundDt -= engine::Time::deltaTime();
    if (checkGroundDt > 0.0f) return;
    // The overrun is dropped, so probes fall on whole frames: with 0.1 s and frames of 0.04 s the
    // timer reads 0.06, 0.02, -0.02, a probe every 0.12 s. At speed 1 the point moves 0.12 between
    // probes, well within a ray of length 1; keep that margin when raising sliderSpeed.
    checkGroundDt = checkGroundDuration;
    if (!engine::Physics::Raycast(groundRayOrigin, groundRayDirection, groundCast, checkGroundY, groundLayer))
        return;
    // Ends both the slide and the probing, so the ground trigger is set once per slide.
    checkGroundAble = false;
    if (engine::Animator* a = playerAnimator.Get()) a->SetTrigger(groundTrigger);
}

void ApacheAni::PlayToGroundEnd() {
    PlayClip(ropeAni, "RopeCollAni");
}

void ApacheAni::PlayCollectRopeAniEnd() {
    PlayClip(doorAni, "ApacheDoorCloseAni");
    engine::Transform* character = playerTrans.Get();
    if (character != nullptr) character->SetParent(playerGroundRoot.Get(), true);
}

void ApacheAni::PlayDoorCloseAniEnd() {
    PlayClip(apacheAni, "ApacheExitAni");
    PlayClip(cameraAni, "ApacheCameraExitAni");
}

void ApacheAni::PlayEnterAniEnd() {
    StartRoutine(FinishRoutine());
}

engine::Routine ApacheAni::FinishRoutine() {
    co_await engine::NextFrame{};
    FadeOut(0.8f);
    co_await engine::Seconds{0.8f};
    if (engine::Transform* character = playerTrans.Get()) character->gameObject()->SetActive(false);
    if (engine::Camera* camera = apacheCamera.Get()) camera->set_enabled(false);
    if (onPlayerReady) onPlayerReady();
    FadeIn(0.8f);
    co_await engine::Seconds{1.0f};
    if (FadeInOutUI* fade = fadeInOutUI.Get()) fade->gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

void ApacheAni::PlayAimingStart() {
    engine::SceneObject* weapon = weaponObj.Get();
    engine::Transform* handle = weaponHandle.Get();
    if (weapon == nullptr || handle == nullptr) return;
    // Parent first: the local position and rotation set next are relative to the handle.
    weapon->transform()->SetParent(handle, true);
    weapon->transform()->set_localPosition(engine::Vector3::zero);
    weapon->transform()->set_localRotation(engine::Quaternion::identity);
}

// ---- Clip event forwarding

void ApacheAniEvent::PlayApacheAniEnd() {
    // The cut-scene object destroys itself at its end, so an event arriving later finds an empty
    // handle and does nothing.
    if (ApacheAni* root = aniRoot.Get()) root->PlayApacheEnd();
}
void ApacheAniEvent::PlayDoorAniEnd() {
    if (ApacheAni* root = aniRoot.Get()) root->PlayDoorEnd();
}
void ApacheAniEvent::PlayRopeAniEnd() {
    if (ApacheAni* root = aniRoot.Get()) root->PlayRopeEnd();
}
void ApacheAniEvent::PlayCollectRopeAniEnd() {
    if (ApacheAni* root = aniRoot.Get()) root->PlayCollectRopeAniEnd();
}
void ApacheAniEvent::PlayDoorCloseAniEnd() {
    if (ApacheAni* root = aniRoot.Get()) root->PlayDoorCloseAniEnd();
}
void ApacheAniEvent::PlayEnterAniEnd() {
    if (ApacheAni* root = aniRoot.Get()) root->PlayEnterAniEnd();
}

// ---- Route helicopter

void ApacheBattleCtrl::Awake() {
    cacheTrans = transform();
}

// Reports the starting point through onMoveEnd as if a leg had ended there, so assign onMoveEnd
// before calling this if the first point matters.
void ApacheBattleCtrl::Init(const CustomWaypointData& data, engine::Transform* player) {
    currentData = data;
    if (player != nullptr) {
        player->SetParent(playerContainer.Get(), true);
        if (engine::Transform* seat = playerPoint.Get()) {
            player->set_position(seat->position());
            player->set_rotation(seat->rotation());
        }
    }
    transform()->set_position(data.position);
    transform()->set_rotation(engine::Quaternion::Euler(data.eulerAngle));
    if (onMoveEnd) onMoveEnd(data);
}

// The start pose is read from the transform, so a call in the middle of a leg continues from where
// the helicopter is, without a jump. Positions are in world space, rotations in local space.
void ApacheBattleCtrl::MoveTo(const CustomWaypointData& data) {
    currentData = data;
    originPos = transform()->position();
    originQuaternion = transform()->localRotation();
    targetPos = data.position;
    targetQuaternion = engine::Quaternion::Euler(data.eulerAngle);
    movementDt = 0.0f;
    quaternionDt = 0.0f;
    moveAble = true;
    rotateAble = true;
}

void ApacheBattleCtrl::Update() {
    if (moveAble) {
        // movementDt is a fraction of the leg, not seconds: at moveSpeed 0.5 a leg takes 2 s
        // whatever its length.
        movementDt += engine::Time::deltaTime() * moveSpeed;
        transform()->set_position(engine::Vector3::Lerp(originPos, targetPos, std::min(movementDt, 1.0f)));
        if (movementDt >= 1.0f) {
            // Cleared before the callback, so a MoveTo made inside onMoveEnd keeps the moveAble it
            // sets.
            moveAble = false;
            if (onMoveEnd) onMoveEnd(currentData);
        }
    }
    // The turn ends on its own clock and reports nothing; at rotateSpeed 0.25 it lasts 4 s, and
    // onMoveEnd may come before it is done.
    if (rotateAble) {
        quaternionDt += engine::Time::deltaTime() * rotateSpeed;
        transform()->set_localRotation(
            engine::Quaternion::Slerp(originQuaternion, targetQuaternion, quaternionDt));
        if (quaternionDt >= 1.0f) rotateAble = false;
    }
}

// The object is reused, so the callback and both flags are cleared before release; otherwise the
// next user would inherit the old listener and an unfinished leg.
void ApacheBattleCtrl::Unload() {
    onMoveEnd = nullptr;
    moveAble = false;
    rotateAble = false;
    PoolManager::ReleaseObject(gameObject());
}
