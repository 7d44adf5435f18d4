#pragma once
// One named event of an animation state: raised when the state is entered, when it is left, or each time
// its normalised time passes a mark within a pass (0 is the start, 1 the end of one pass; a looping state's
// time keeps growing past 1).
#include <cstdint>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/reflect/Reflect.h"

enum class AnimatorEventTriggerType : int32_t { NormalizedTime = 0, EnterState = 1, ExitState = 2 };
ENGINE_ENUM(AnimatorEventTriggerType, NormalizedTime, EnterState, ExitState);

// Called with the event's name.
using OnTriggerEvent = engine::Delegate<void(const std::string&)>;

struct AnimatorEventTrigger {
    std::string eventName = "New Event";
    AnimatorEventTriggerType eventTriggerType = AnimatorEventTriggerType::NormalizedTime;
    float normalizedTime = 0.0f;
    // Passes already raised since the state was entered.
    int32_t loopCount = 0;
    engine::MulticastDelegate<void(const std::string&)> onTriggerEvent;

    void Init() { loopCount = 0; }
    void TriggerEvent() const { onTriggerEvent.Invoke(eventName); }
    // Raises the event at most once per call, once per pass: after a jump over several passes it catches
    // up one pass per call.
    void UpdateEventTrigger(float stateNormalizedTime);
};
ENGINE_RECORD(AnimatorEventTrigger, eventName, eventTriggerType, normalizedTime, loopCount);
