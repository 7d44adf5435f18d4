/*
 * Turns state callbacks into named events. Entering a state raises its EnterState triggers and
 * restarts the pass count of the timed ones, updates compare the running time with each mark, and
 * leaving raises the ExitState triggers. Callbacks are stored on the individual triggers, so
 * several triggers sharing a name each receive the callback.
 */
#include "core/anim/AnimatorEventRegister.h"

#include <algorithm>

void AnimatorEventTrigger::UpdateEventTrigger(float stateNormalizedTime) {
    // The clamp limits one call to the current pass, so a mark above 1 is never reached. With mark
    // 0.25 and loopCount 2, time 2.3 passes 2.25 and raises the event; loopCount becomes 3 and the
    // next raise waits for 3.25.
    const float clamped = std::clamp(stateNormalizedTime, 0.0f, static_cast<float>(loopCount) + 1.0f);
    if (clamped >= normalizedTime + static_cast<float>(loopCount)) {
        TriggerEvent();
        ++loopCount;
    }
}

bool AnimatorEventRegister::HasEvent(const std::string& eventName) const {
    return std::any_of(eventTriggers.begin(), eventTriggers.end(),
                       [&](const AnimatorEventTrigger& t) { return t.eventName == eventName; });
}

void AnimatorEventRegister::RegisterEvents(const std::string& eventName,
                                           const OnTriggerEvent& onTriggerEvent) {
    for (auto& t : eventTriggers) {
        if (t.eventName != eventName) continue;
        // Removing first keeps a repeated registration from making the callback run twice.
        t.onTriggerEvent.Remove(onTriggerEvent);
        t.onTriggerEvent.Add(onTriggerEvent);
    }
}

void AnimatorEventRegister::RemoveEvents(const std::string& eventName, const OnTriggerEvent& onTriggerEvent) {
    for (auto& t : eventTriggers)
        if (t.eventName == eventName) t.onTriggerEvent.Remove(onTriggerEvent);
}

void AnimatorEventRegister::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int) {
    for (auto& t : eventTriggers) {
        switch (t.eventTriggerType) {
            case AnimatorEventTriggerType::EnterState:
                t.TriggerEvent();
                break;
            case AnimatorEventTriggerType::NormalizedTime:
                hasNormalizedEvents = true;
                t.Init();
                // Checking on entry lets a mark of 0 fire at once instead of waiting for the first
                // update.
                t.UpdateEventTrigger(stateInfo.normalizedTime);
                break;
            case AnimatorEventTriggerType::ExitState:
                break;
        }
    }
}

void AnimatorEventRegister::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& stateInfo,
                                          int) {
    // Without this, a non-looping state whose time runs on would raise a 0.25 mark again at 1.25.
    if (!stateInfo.loop && stateInfo.normalizedTime > 1.0f) return;
    if (!hasNormalizedEvents) return;
    for (auto& t : eventTriggers)
        if (t.eventTriggerType == AnimatorEventTriggerType::NormalizedTime)
            t.UpdateEventTrigger(stateInfo.normalizedTime);
}

void AnimatorEventRegister::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    for (auto& t : eventTriggers)
        if (t.eventTriggerType == AnimatorEventTriggerType::ExitState) t.TriggerEvent();
}
