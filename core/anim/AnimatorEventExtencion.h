#pragma once
// Attaching callbacks to an animator's named state events from code. An animator that is missing or has
// been destroyed is ignored.
#include <string>

#include "core/anim/AnimatorEventTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"

struct AnimatorEventExtencion {
    // RegisterEvents / RemoveEvents on every AnimatorEventRegister of the animator that has the event.
    static void RegisterEvent(const engine::Weak<engine::Animator>& animator, const std::string& eventName,
                              const OnTriggerEvent& onTriggerEventAction);
    static void RemoveEvent(const engine::Weak<engine::Animator>& animator, const std::string& eventName,
                            const OnTriggerEvent& onTriggerEventAction);
};
