/*
 * Adds or removes a callback by event name across an animator's state behaviours. Both calls
 * resolve the weak handle once, then forward the delegate to the AnimatorEventRegister behaviours
 * that carry the name. No record is kept here, so removal needs an equal delegate, and an
 * unmatched name is skipped silently.
 */
#include "core/anim/AnimatorEventExtencion.h"

#include "core/anim/AnimatorEventRegister.h"

void AnimatorEventExtencion::RegisterEvent(const engine::Weak<engine::Animator>& animator,
                                           const std::string& eventName,
                                           const OnTriggerEvent& onTriggerEventAction) {
    engine::Animator* a = animator.Get();
    if (a == nullptr) return;
    for (AnimatorEventRegister* b : a->GetBehaviours<AnimatorEventRegister>())
        if (b->HasEvent(eventName)) b->RegisterEvents(eventName, onTriggerEventAction);
}

void AnimatorEventExtencion::RemoveEvent(const engine::Weak<engine::Animator>& animator,
                                         const std::string& eventName,
                                         const OnTriggerEvent& onTriggerEventAction) {
    engine::Animator* a = animator.Get();
    if (a == nullptr) return;
    for (AnimatorEventRegister* b : a->GetBehaviours<AnimatorEventRegister>())
        if (b->HasEvent(eventName)) b->RemoveEvents(eventName, onTriggerEventAction);
}
