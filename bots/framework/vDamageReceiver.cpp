/*
 * Takes hits on a body part, scales them and passes them to the owning character. Plain damage
 * goes unscaled to the ragdoll, while attacks and blasts share one delivery that sends a scaled
 * copy to the ragdoll's object or to a health controller's. On both paths listeners are told last,
 * with the copy. The reaction override and the blast reset are written into the caller's record
 * before scaling, because the scale is looked up by reaction.
 */
#include "bots/framework/vDamageReceiver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/data/BattleData.h"
#include "bots/framework/vDamageHelper.h"
#include "bots/framework/vRagdoll.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kAddingTime = 0.1f;

vIHealthController* HealthOn(const engine::SceneObject* obj, engine::Weak<engine::Component>& handle) {
    for (const auto& c : obj->Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* h = dynamic_cast<vIHealthController*>(c.get())) {
            handle = c.get();
            return h;
        }
    }
    return nullptr;
}
}  // namespace

void vDamageReceiver::Start() {
    ragdoll = GetComponentInParent<vRagdoll>(true);
}

vDamage vDamageReceiver::ScaledCopy(const vDamage& d) const {
    vDamage copy(d);
    const double scaled =
        static_cast<double>(BattleData::GetDamageScale(d.reaction_id, d.dealtByPlayer)) * d.damageValue;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // The product is clamped while still a double, because converting an out-of-range value to
    // int32_t is undefined. With the default rounding mode a scale of 0.5 on 5 damage gives 2.5
    // and is stored as 2.
    copy.damageValue = static_cast<int32_t>(std::clamp(std::nearbyint(scaled), lo, hi));
    return copy;
}

void vDamageReceiver::MarkAdding() {
    inAddDamage = true;
    // Stopping the earlier routine restarts the wait, so a second hit 0.06 s after the first keeps
    // the flag up until 0.16 s.
    StopRoutine(addingRoutine_);
    if (Behaviour::gameObject()->activeInHierarchy()) addingRoutine_ = StartRoutine(ClearAdding());
}

engine::Routine vDamageReceiver::ClearAdding() {
    co_await engine::Seconds{kAddingTime};
    inAddDamage = false;
}

void vDamageReceiver::TakeDamage(vDamage* damage) {
    if (damage == nullptr) return;
    vRagdoll* r = ragdoll.Get();
    if (r != nullptr && r->CharacterIsDead()) return;
    MarkAdding();
    if (overrideReactionID) damage->reaction_id = reactionID;
    // Copied before the ragdoll gets the record, so its edits do not reach the listeners.
    vDamage copy = ScaledCopy(*damage);
    if (r != nullptr) r->TakeDamage(damage);
    _onReceiveDamage.Invoke(copy);
}

vIHealthController* vDamageReceiver::healthController() {
    // The handle vouches for the cached pointer; once the component is gone the search runs again.
    if (healthController_ != nullptr && healthHandle_) return healthController_;
    healthController_ = nullptr;
    if (engine::SceneObject* target = targetReceiver.Get())
        healthController_ = HealthOn(target, healthHandle_);
    for (engine::Transform* t = Behaviour::transform(); healthController_ == nullptr && t != nullptr;
         t = t->parent())
        healthController_ = HealthOn(t->gameObject(), healthHandle_);
    return healthController_;
}

void vDamageReceiver::OnReceiveAttack(vDamage* damage, vIMeeleFighter* attacker) {
    if (damage == nullptr) return;
    if (overrideReactionID) damage->reaction_id = reactionID;
    DeliverToCharacter(damage, attacker);
}

void vDamageReceiver::OnReceiveBlast(vDamage* damage) {
    if (damage == nullptr) return;
    if (BattleData::IsHeadshotTarget(damage->reaction_id)) damage->reaction_id = 0;
    DeliverToCharacter(damage, nullptr);
}

void vDamageReceiver::DeliverToCharacter(vDamage* damage, vIMeeleFighter* attacker) {
    vRagdoll* r = ragdoll.Get();
    engine::SceneObject* deliverTo = nullptr;
    if (r != nullptr && !r->CharacterIsDead()) {
        deliverTo = r->gameObject();
    } else if (vIHealthController* h = healthController()) {
        deliverTo = h->gameObject();
    }
    if (deliverTo == nullptr) return;
    vDamage copy = ScaledCopy(*damage);
    // Receivers get the address of this local copy, so the listeners below see what they changed
    // in it, and the pointer dies with this call.
    vIMeeleFighterHelper::ApplyDamage(deliverTo, &copy, attacker);
    _onReceiveDamage.Invoke(copy);
}
