/*
 * Filters the objects that enter a volume and acts on those that pass. TriggerAction hands the
 * object to a callback and disarms itself. TriggerAIAction instead keeps a list of the bots
 * inside: entry adds to it, exit removes from it, and the stay callback runs Check over it at
 * intervals.
 */
#include "bots/level/TriggerAction.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

bool TriggerAccepts(const engine::SceneObject* obj, int layerMask, const vTagMask& tags) {
    if (obj == nullptr || !tags.Contains(obj->tag())) return false;
    const int layer = obj->layer();
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. A
    // mask of 5 (bits 0 and 2) accepts layers 0 and 2 only.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

void TriggerAction::OnTriggerEnter(engine::Collider& other) {
    if (!isActive) return;
    engine::SceneObject* obj = other.gameObject();
    if (!TriggerAccepts(obj, triggerMask, triggerTags)) return;
    // Disarmed before the callback, so a callback that calls ResetTrigger leaves the volume armed.
    isActive = false;
    if (triggerEvent) triggerEvent(obj);
}

void TriggerAIAction::Awake() {
    trans = transform();
}

void TriggerAIAction::SetAction(TriggerActionType t, float height, float speed) {
    type = t;
    jumpHeight = height;
    jumpSpeed = speed;
}

void TriggerAIAction::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject* obj = other.gameObject();
    if (!TriggerAccepts(obj, triggerMask, triggerTags)) return;
    const bool known =
        std::any_of(enterAIs.begin(), enterAIs.end(), [obj](const auto& e) { return e.first.Get() == obj; });
    // A bot with several colliders can enter more than once but is listed once.
    if (known) return;
    vAIMotor* motor = obj->GetComponent<vAIMotor>();
    if (motor == nullptr) return;
    enterAIs.emplace_back(obj, motor);
    enterCount = static_cast<int>(enterAIs.size());
}

void TriggerAIAction::OnTriggerStay(engine::Collider&) {
    if (enterCount <= 0) return;
    checkDt += engine::Time::fixedDeltaTime();
    if (checkDt <= checkDuration) return;
    checkDt = 0;
    Check();
}

void TriggerAIAction::Check() {
    // Works on a copy, so the loop stays valid if a motor call leads to enterAIs being changed.
    const auto inside = enterAIs;
    for (const auto& [obj, weakMotor] : inside) {
        vAIMotor* motor = weakMotor.Get();
        if (motor == nullptr) continue;
        engine::Transform* target = actionTarget.Get();
        if (type == TriggerActionType::Jump) {
            if (!motor->isOpenJumpTrigger) continue;
            motor->isOpenJumpTrigger = false;
            // Speed goes first here, while SetAction takes height first.
            motor->SetJumpParam(jumpSpeed, jumpHeight);
            motor->JumpTo(target != nullptr ? target->position() : transform()->position());
        } else {
            // Without a target a roll is skipped and its permission kept, whereas a jump falls
            // back to the volume's own position.
            if (!motor->isOpenRollTrigger || target == nullptr) continue;
            motor->isOpenRollTrigger = false;
            // An offset, not a point, and measured from the volume rather than the bot: volume at
            // x 2 and target at x 5 give 3 along x.
            motor->RollTo(target->position() - transform()->position());
        }
    }
}

void TriggerAIAction::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject* obj = other.gameObject();
    auto it =
        std::find_if(enterAIs.begin(), enterAIs.end(), [obj](const auto& e) { return e.first.Get() == obj; });
    if (it == enterAIs.end()) return;
    if (exitResetTrigger) {
        if (vAIMotor* motor = it->second.Get()) {
            if (type == TriggerActionType::Jump)
                motor->isOpenJumpTrigger = false;
            else
                motor->isOpenRollTrigger = false;
        }
    }
    enterAIs.erase(it);
    enterCount = static_cast<int>(enterAIs.size());
}
