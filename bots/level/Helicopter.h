#pragma once
// Helicopter set pieces.
//
//   ApacheAni         the insertion cut-scene: the helicopter arrives, opens its door and drops a rope, the
//                     character slides down until a probe below the slide point finds the ground, the rope
//                     comes in, the door closes and the helicopter leaves while the screen fades over to the
//                     playable view (onPlayerReady); then the whole cut-scene object destroys itself. Each
//                     step starts at the end event of the previous clip (ApacheAniEvent forwards the events
//                     of animated children).
//   ApacheBattleCtrl  a pooled helicopter carrying the player along route points, one leg per MoveTo; the
//                     position moves linearly and the rotation turns spherically, each at its own fraction
//                     of the leg per second.
//   ObstacleApache    the helicopter's damageable part: a plain health controller.
#include <functional>

#include "bots/framework/vHealthController.h"
#include "core/tween/FadeInOutUI.h"
#include "data/level/LevelSingleData.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

class ApacheAni : public engine::Behaviour {
public:
    engine::Weak<engine::Animator> playerAnimator;
    engine::Weak<engine::Animation> apacheAni;
    engine::Weak<engine::Animation> doorAni;
    engine::Weak<engine::Animation> ropeAni;
    engine::Weak<engine::Animation> cameraAni;
    // The moving point of the slide.
    engine::Weak<engine::Transform> sliderRoot;
    engine::Weak<engine::Transform> playerTrans;
    engine::Weak<engine::Transform> playerGroundRoot;
    engine::Weak<engine::Camera> apacheCamera;
    float sliderSpeed = 1.0f;
    engine::Weak<engine::SceneObject> weaponObj;
    engine::Weak<engine::Transform> weaponHandle;
    int groundLayer = 1;
    // Length of the ground probe.
    float checkGroundY = 1.0f;
    float checkGroundDuration = 0.1f;
    engine::Weak<FadeInOutUI> fadeInOutUI;
    bool checkGroundAble = false;
    float checkGroundDt = 0.0f;
    engine::RaycastHit groundCast;
    engine::Vector3 groundRayOrigin;
    engine::Vector3 groundRayDirection = engine::Vector3::down;
    static const int jumpTrigger;
    static const int groundTrigger;
    std::function<void()> onPlayerReady;

    void InitApache();
    // Clip events, in the order the cut-scene reaches them.
    void PlayApacheEnd();
    void PlayDoorEnd();
    void PlayRopeEnd();
    void PlaySlide();
    void PlayToGroundEnd();
    void PlayCollectRopeAniEnd();
    void PlayDoorCloseAniEnd();
    void PlayEnterAniEnd();
    void PlayAimingStart();
    // The full-screen fade: to clear, or to black, over `duration` seconds.
    void FadeIn(float duration);
    void FadeOut(float duration);

    void Update() override;

private:
    static void PlayClip(const engine::Weak<engine::Animation>& player, const char* clip);
    engine::Routine FinishRoutine();
};
ENGINE_REFLECT(ApacheAni, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(playerAnimator, apacheAni, doorAni, ropeAni, cameraAni, sliderRoot, playerTrans,
                             playerGroundRoot, apacheCamera, sliderSpeed, weaponObj, weaponHandle,
                             groundLayer, checkGroundY, checkGroundDuration, fadeInOutUI),
               ENGINE_METHODS(InitApache, PlayApacheEnd, PlayDoorEnd, PlayRopeEnd, PlaySlide, PlayToGroundEnd,
                              PlayCollectRopeAniEnd, PlayDoorCloseAniEnd, PlayEnterAniEnd, PlayAimingStart));

// Forwards the clip events of an animated child to the cut-scene.
class ApacheAniEvent : public engine::Behaviour {
public:
    engine::Weak<ApacheAni> aniRoot;

    void PlayApacheAniEnd();
    void PlayDoorAniEnd();
    void PlayRopeAniEnd();
    void PlayCollectRopeAniEnd();
    void PlayDoorCloseAniEnd();
    void PlayEnterAniEnd();
};
ENGINE_REFLECT(ApacheAniEvent, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(aniRoot),
               ENGINE_METHODS(PlayApacheAniEnd, PlayDoorAniEnd, PlayRopeAniEnd, PlayCollectRopeAniEnd,
                              PlayDoorCloseAniEnd, PlayEnterAniEnd));

class ApacheBattleCtrl : public engine::Behaviour {
public:
    // Fractions of a leg per second.
    float moveSpeed = 0.5f;
    float rotateSpeed = 0.5f;
    engine::Weak<engine::Transform> playerContainer;
    engine::Weak<engine::Transform> playerPoint;
    engine::Weak<engine::Transform> cacheTrans;
    engine::Vector3 originPos, targetPos;
    engine::Quaternion originQuaternion, targetQuaternion;
    CustomWaypointData currentData;
    bool moveAble = false;
    bool rotateAble = false;
    float movementDt = 0.0f;
    float quaternionDt = 0.0f;
    std::function<void(const CustomWaypointData&)> onMoveEnd;

    // Seats the player and puts the helicopter at the route point.
    void Init(const CustomWaypointData& data, engine::Transform* player);
    // Starts a leg to `data` from the current pose.
    void MoveTo(const CustomWaypointData& data);
    void Unload();

    void Awake() override;
    void Update() override;
};
ENGINE_REFLECT(ApacheBattleCtrl, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(moveSpeed, rotateSpeed, playerContainer, playerPoint), ENGINE_METHODS(Unload));

class ObstacleApache : public vHealthController {};
ENGINE_REFLECT(ObstacleApache, ENGINE_BASE(vHealthController, engine::Behaviour, engine::Component));
