#pragma once
// Training targets: pooled wooden figures the player shoots. Each keeps turning about the vertical axis
// toward the player's camera (every updateFrame + 1 frames while active), reports every hit that does not
// destroy it through onDamageEvt and its destruction once through onDeadEvt (with the owner's wave number),
// and then falls over (GuideTarget, animated) or is knocked away (GuideTargetPhy, physical). Hits count only
// while the battle is active (the health controller's rule).
//
// The health controller sits on a child of the target (the part that is hit); hiding it makes the target
// unhittable while it waits to be shown.
#include <cstdint>
#include <functional>

#include "bots/autolock/AutoLockTarget.h"
#include "bots/framework/vHealthController.h"
#include "bots/healthbar/HealthBar.h"
#include "engine/animation/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

struct vDamage;

class GuideTargetBase : public engine::Behaviour {
public:
    engine::Weak<vHealthController> healthCtrl;
    engine::Weak<HealthBar> healthUI;
    float updateFrame = 5.0f;
    std::int32_t round = 0;
    std::function<void(vDamage& damage, engine::SceneObject* target, std::int32_t round)> onDeadEvt;
    std::function<void(vDamage& damage)> onDamageEvt;
    engine::Weak<AutoLockTarget> autoLockTarget;
    engine::Weak<engine::Transform> cacheTrans;
    engine::Weak<engine::Transform> cameraTrans;
    float updateDt = 0.0f;
    bool updateAble = false;
    engine::Vector3 cacheV3;
    bool isDead = false;

    // Virtual operations, in slot order.
    void Awake() override;
    void Update() override;
    // Prepares a pooled target: hidden, full health, facing the player's camera.
    virtual void ResetTarget(std::int32_t triggerRound);
    // Shows it and makes it shootable.
    virtual void ActiveTarget();
    virtual void DisposeTarget();
    // Turns about the vertical axis toward the camera.
    virtual void LookAt();
    // Every hit the health controller lets through.
    virtual void OnTargetDead(vDamage& damage);

    void OnDestroy() override;

protected:
    // A hit: reported through onDamageEvt unless it destroyed the target, which then turns inactive and
    // dead with its hit part hidden (true). Hits after the destruction are ignored (false).
    bool TakeHit(vDamage& damage);
    void SetLockActive(bool on);
    void ReportDeath(vDamage& damage);
};
ENGINE_REFLECT(GuideTargetBase, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(healthCtrl, healthUI, updateFrame, round),
               ENGINE_METHODS(ActiveTarget, DisposeTarget));

class GuideTarget : public GuideTargetBase {
public:
    static const int StandUp;
    static const int FallDown;
    engine::Weak<engine::Animator> targetAnimator;
    engine::Weak<engine::SceneObject> arrowRoot;
    engine::Weak<engine::SceneObject> targetRender;

    void ResetTarget(std::int32_t triggerRound) override;
    void ActiveTarget() override;
    void DisposeTarget() override;
    void OnTargetDead(vDamage& damage) override;
};
ENGINE_REFLECT(GuideTarget, ENGINE_BASE(GuideTargetBase, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(targetAnimator, arrowRoot, targetRender));

class GuideTargetPhy : public GuideTargetBase {
public:
    engine::Weak<engine::Rigidbody> woodenTarget;
    engine::Weak<engine::SceneObject> arrowRoot;
    engine::Weak<engine::SceneObject> targetRender;
    engine::Vector3 originPos;
    engine::Vector3 originRot;

    void Awake() override;
    void ResetTarget(std::int32_t triggerRound) override;
    void ActiveTarget() override;
    void OnTargetDead(vDamage& damage) override;
};
ENGINE_REFLECT(GuideTargetPhy, ENGINE_BASE(GuideTargetBase, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(woodenTarget, arrowRoot, targetRender));
