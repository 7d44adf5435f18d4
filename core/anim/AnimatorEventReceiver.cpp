/*
 * Ties each configured entry to the matching state events, so that a raised event runs that
 * entry's action list. Start connects, and the enable and disable callbacks reconnect and
 * disconnect on request. The flags record whether an earlier connection found an animator and a
 * matching behaviour, and both removal and reconnection depend on them.
 */
#include "core/anim/AnimatorEventReceiver.h"

#include "core/anim/AnimatorEventRegister.h"
#include "engine/base/Delegate.h"

void AnimatorEvent::OnTriggerEvent(const std::string& name) {
    onTriggerEvent.Invoke(name);
}

engine::Animator* AnimatorEventReceiver::FindAnimator() const {
    return getAnimatorInParent ? GetComponentInParent<engine::Animator>() : GetComponent<engine::Animator>();
}

void AnimatorEventReceiver::RegisterEvents() {
    if (animatorEvents.empty()) return;
    engine::Animator* animator = FindAnimator();
    if (animator == nullptr) return;
    hasAnimator = true;
    connected_ = animator;
    const auto behaviours = animator->GetBehaviours<AnimatorEventRegister>();
    for (auto& e : animatorEvents) {
        for (AnimatorEventRegister* b : behaviours) {
            if (!b->HasEvent(e.eventName)) continue;
            // The delegate holds the address of this vector element, so the vector must not
            // reallocate while connected. Disconnect binds the same address and method again and
            // relies on the two delegates comparing equal.
            b->RegisterEvents(e.eventName, engine::Bind(&e, &AnimatorEvent::OnTriggerEvent));
            hasValidBehaviours = true;
        }
    }
}

void AnimatorEventReceiver::Disconnect(engine::Animator& animator) {
    const auto behaviours = animator.GetBehaviours<AnimatorEventRegister>();
    for (auto& e : animatorEvents)
        for (AnimatorEventRegister* b : behaviours)
            if (b->HasEvent(e.eventName))
                b->RemoveEvents(e.eventName, engine::Bind(&e, &AnimatorEvent::OnTriggerEvent));
}

void AnimatorEventReceiver::RemoveEvents() {
    if (!hasAnimator || !hasValidBehaviours || animatorEvents.empty()) return;
    engine::Animator* animator = FindAnimator();
    if (animator == nullptr) return;
    Disconnect(*animator);
}

void AnimatorEventReceiver::Start() {
    RegisterEvents();
}

void AnimatorEventReceiver::OnEnable() {
    // Before the first disable the flag is false, so the initial connection is left to Start.
    if (eventsRemovedByOnDisable && hasAnimator && hasValidBehaviours) RegisterEvents();
}

void AnimatorEventReceiver::OnDisable() {
    if (!removeEventsOnDisable) return;
    eventsRemovedByOnDisable = true;
    RemoveEvents();
}

void AnimatorEventReceiver::OnDestroy() {
    RemoveEvents();
    // Covers an animator that the hierarchy lookup in RemoveEvents no longer reaches; if both find
    // the same one, the second removal has nothing left to match.
    if (engine::Animator* animator = connected_.Get()) Disconnect(*animator);
}
