#pragma once
// Trigger volumes of the level. Each accepts an object only when its tag is in the volume's tag mask and the
// bit of its layer is set in the volume's layer mask.
//
//   TriggerAction    reports the first accepted object that enters once armed (ResetTrigger), then stays
//                    inert until armed again.
//   TriggerAIAction  the bot action volume the level builder makes from the level's trigger records: bots
//                    inside whose jump (or roll) permission is open are sent, at most every checkDuration
//                    of physics time, jumping onto actionTarget (or rolling toward it), which uses up the
//                    permission. The check timer advances once per collider inside per physics step, so
//                    several colliders make it come sooner. Leaving closes the permission (exitResetTrigger).
//   TriggerAIAudio   inert.
#include <functional>
#include <utility>
#include <vector>

#include "bots/framework/vAIMotor.h"
#include "core/debug/vTagMask.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "flow/level/LevelKit.h"

// Whether `obj` passes a volume's filter.
bool TriggerAccepts(const engine::SceneObject* obj, int layerMask, const vTagMask& tags);

class TriggerAction : public engine::Behaviour {
public:
    int triggerMask = -1;
    vTagMask triggerTags;
    std::function<void(engine::SceneObject*)> triggerEvent;
    bool isActive = false;

    void ResetTrigger() { isActive = true; }

    void OnTriggerEnter(engine::Collider& other) override;
};
ENGINE_REFLECT(TriggerAction, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(triggerMask, triggerTags, isActive), ENGINE_METHODS(ResetTrigger));

class TriggerAIAction : public engine::Behaviour, public ITriggerAIAction {
public:
    static constexpr const char* AIActionConfig = "AIActionConfig";
    static constexpr const char* AIActionPrefabPath = "DynamicTrigger/TriggerAction";

    TriggerActionType type = TriggerActionType::Jump;
    int triggerMask = -1;
    vTagMask triggerTags;
    float checkDuration = 0.1f;
    bool exitResetTrigger = true;
    float jumpSpeed = 0.5f;
    float jumpHeight = 0.5f;
    // The bots inside, in the order they entered.
    std::vector<std::pair<engine::Weak<engine::SceneObject>, engine::Weak<vAIMotor>>> enterAIs;
    int enterCount = 0;
    float checkDt = 0.0f;
    engine::Weak<engine::Transform> trans;

    // The landing or roll target point.
    engine::Weak<engine::Transform> actionTarget;
    engine::Transform* ActionTarget() override { return actionTarget.Get(); }
    void SetAction(TriggerActionType t, float height, float speed) override;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Check();
};
ENGINE_REFLECT(TriggerAIAction, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(type, triggerMask, triggerTags, checkDuration, exitResetTrigger, jumpSpeed,
                             jumpHeight, actionTarget));

class TriggerAIAudio : public engine::Behaviour {};
ENGINE_REFLECT(TriggerAIAudio, ENGINE_BASE(engine::Behaviour, engine::Component));
