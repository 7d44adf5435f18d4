/*
 * Turns trigger contacts and ray hits into trap switches and raised action lists. Both sensors
 * filter what they meet by tag, then pass their own fields to RunSensorAction, which checks the
 * cooldown, acts and starts the cooldown again. Each sensor's Update counts nextSendTime down.
 * Calling DoAction directly skips the tag filter but not the cooldown.
 */
#include "bots/level/TrapSensors.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {
// What both sensors do when they act.
void RunSensorAction(Trap* trap, TrapTrigger::Action action, float cooldown, float& nextSendTime,
                     const ActionList<>& onActivate, const ActionList<>& onDeactivate) {
    // This is the sensor's own field, passed by reference, and holds the seconds left to wait.
    // With a cooldown of 2, calls are dropped until Update has brought it from 2 down to 0 or
    // below.
    if (nextSendTime > 0) return;
    switch (action) {
        case TrapTrigger::Action::Activate:
            if (trap != nullptr) trap->Activate();
            onActivate.Invoke();
            break;
        case TrapTrigger::Action::Deactivate:
            if (trap != nullptr) trap->Deactivate();
            onDeactivate.Invoke();
            break;
        case TrapTrigger::Action::Toggle:
            if (trap == nullptr) break;
            trap->Toggle();
            if (trap->isActive)
                onActivate.Invoke();
            else
                onDeactivate.Invoke();
            break;
    }
    nextSendTime = cooldown;
}

bool TagCounts(const vTagMask& mask, const engine::SceneObject* obj) {
    return obj != nullptr && mask.Contains(obj->tag());
}
}  // namespace

void TrapTrigger::DoAction() {
    RunSensorAction(trap.Get(), action, cooldown, nextSendTime, onActivate, onDeactivate);
}

bool TrapTrigger::CheckTag(const engine::SceneObject* obj) const {
    return TagCounts(tagMask, obj);
}

float TrapTrigger::Temperature() const {
    // Stays at 1 until the last second: 3 seconds left give 1, 0.4 give 0.4, and a countdown that
    // ran below 0 gives 0.
    return std::clamp(nextSendTime, 0.0f, 1.0f);
}

void TrapTrigger::OnEnable() {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->set_isTrigger(true);
}

void TrapTrigger::Update() {
    if (nextSendTime > 0) nextSendTime -= engine::Time::deltaTime();
}

void TrapTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!CheckTag(other.gameObject())) return;
    // Raised for each counted entry, even during the cooldown, which limits only DoAction.
    onTriggerEnter.Invoke();
    if (interaction == Interaction::None) DoAction();
}

void TrapTrigger::OnTriggerStay(engine::Collider& other) {
    if (!CheckTag(other.gameObject())) return;
    if (interaction == Interaction::KeyCode && engine::Input::GetKey(key))
        DoAction();
    else if (interaction == Interaction::ButtonInput && engine::Input::GetButton(input))
        DoAction();
}

void TrapTrigger::OnTriggerExit(engine::Collider& other) {
    if (CheckTag(other.gameObject())) onTriggerExit.Invoke();
}

void TrapRaycast::DoAction() {
    RunSensorAction(trap.Get(), action, cooldown, nextSendTime, onActivate, onDeactivate);
}

bool TrapRaycast::CheckTag(const engine::SceneObject* obj) const {
    return TagCounts(tagMask, obj);
}

void TrapRaycast::Update() {
    if (nextSendTime > 0) nextSendTime -= engine::Time::deltaTime();
    const engine::Transform* t = transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(t->position(), t->forward(), hit, maxDistance, layerMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    // Only the one reported hit is tested, so an uncounted object there ends the check for this
    // frame.
    if (!CheckTag(hit.gameObject)) return;
    // Raised on every frame that the ray meets a counted object, whatever the cooldown.
    onRaycastHit.Invoke();
    DoAction();
}
