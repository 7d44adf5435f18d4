#pragma once
// A state behaviour that raises the named events of its triggers for the state it is attached to. Callbacks
// are attached at run time by name (AnimatorEventReceiver, AnimatorEventExtencion); a callback is never on
// one trigger twice.
#include <string>
#include <vector>

#include "core/anim/AnimatorEventTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/reflect/Reflect.h"

class AnimatorEventRegister : public engine::StateMachineBehaviour {
public:
    std::vector<AnimatorEventTrigger> eventTriggers;
    // Set once the state has been entered with at least one NormalizedTime trigger.
    bool hasNormalizedEvents = false;

    bool HasEvent(const std::string& eventName) const;
    void RegisterEvents(const std::string& eventName, const OnTriggerEvent& onTriggerEvent);
    void RemoveEvents(const std::string& eventName, const OnTriggerEvent& onTriggerEvent);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};
ENGINE_REFLECT(AnimatorEventRegister, ENGINE_BASE(engine::StateMachineBehaviour),
               ENGINE_FIELDS(eventTriggers));
