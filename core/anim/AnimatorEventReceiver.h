#pragma once
// Connects the named events of an animator's AnimatorEventRegister behaviours to action lists configured on
// a scene object: each entry of `animatorEvents` invokes its `onTriggerEvent` with the event's name.
//
//   { "type": "AnimatorEventReceiver", "fields": { "getAnimatorInParent": true, "animatorEvents": [
//       { "eventName": "Hit", "onTriggerEvent": [ { "target": "Fx", "method": "Play" } ] } ] } }
//
// The animator is looked up on this object, or also on its ancestors with `getAnimatorInParent`. Events are
// connected when the component starts, disconnected when it is destroyed and, with
// `removeEventsOnDisable`, while it is disabled. The entries must not be added or removed once connected.
#include <string>
#include <vector>

#include "core/tween/ActionList.h"
#include "engine/animation/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

// An action list configured in content that takes the event's name.
using StateEvent = ActionList<std::string>;

struct AnimatorEvent {
    std::string eventName;
    bool debug = false;
    StateEvent onTriggerEvent;

    void OnTriggerEvent(const std::string& eventName);
};
ENGINE_RECORD(AnimatorEvent, eventName, debug, onTriggerEvent);

class AnimatorEventReceiver : public engine::Behaviour {
public:
    const char* TypeName() const override { return "AnimatorEventReceiver"; }

    std::vector<AnimatorEvent> animatorEvents;
    bool getAnimatorInParent = false;
    bool removeEventsOnDisable = false;

    bool eventsRemovedByOnDisable = false;
    bool hasValidBehaviours = false;
    bool hasAnimator = false;

    virtual void RegisterEvents();
    virtual void RemoveEvents();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Animator* FindAnimator() const;
    void Disconnect(engine::Animator& animator);

    // The animator the callbacks were last connected to, so that a receiver going away never leaves a
    // callback into itself behind, even when its animator can no longer be found through the hierarchy.
    engine::Weak<engine::Animator> connected_;
};
ENGINE_REFLECT(AnimatorEventReceiver, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(animatorEvents, getAnimatorInParent, removeEventsOnDisable));
