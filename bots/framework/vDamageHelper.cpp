/*
 * Routes one hit to the components of an object that can take it. An attack goes to a single
 * attack receiver when the object has one, and otherwise falls through to the plain delivery over
 * its damage receivers. A blast tries a body part first and then joins the attack route with a
 * null attacker. The record travels by pointer, so a receiver that edits it changes what the next
 * one reads. Two further functions find the character a collider belongs to and turn a hit point
 * into an angle.
 */
#include "bots/framework/vDamageHelper.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "bots/framework/vDamageReceiver.h"
#include "bots/framework/vIDamageReceiver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"

void vIMeeleFighterHelper::ApplyDamage(engine::SceneObject* receiver, vDamage* damage,
                                       vIMeeleFighter* attacker) {
    if (receiver == nullptr || receiver->IsDestroyed() || damage == nullptr) return;
    if (auto* attackReceiver = receiver->GetComponent<vIAttackReceiver>()) {
        attackReceiver->OnReceiveAttack(damage, attacker);
        return;
    }
    vDamageHelper::ApplyDamage(receiver, damage);
}

void vDamageHelper::ApplyDamage(engine::SceneObject* receiver, vDamage* damage) {
    if (receiver == nullptr || receiver->IsDestroyed() || damage == nullptr) return;
    // Receivers may destroy components (or the object) while the hit goes round: hold handles. An object
    // carries a few receivers, so they are gathered on the stack and a list is made only past that.
    using Held = std::pair<engine::Weak<engine::Component>, vIDamageReceiver*>;
    constexpr std::size_t kOnStack = 8;
    std::array<Held, kOnStack> held;
    std::size_t count = 0;
    std::vector<Held> more;
    // No receiver is called inside this loop, because a call could change the component list while
    // it is being walked.
    for (const auto& c : receiver->Components()) {
        if (c->IsDestroyed()) continue;
        auto* r = dynamic_cast<vIDamageReceiver*>(c.get());
        if (r == nullptr) continue;
        if (count < kOnStack)
            held[count++] = Held(c.get(), r);
        else
            more.emplace_back(c.get(), r);
    }
    // The handle is tested right before its call, since the raw interface pointer beside it
    // dangles once an earlier receiver has destroyed that component.
    for (std::size_t i = 0; i < count; ++i)
        if (held[i].first) held[i].second->TakeDamage(damage);
    for (auto& [alive, r] : more)
        if (alive) r->TakeDamage(damage);
}

void vDamageHelper::ApplyBlastDamage(engine::SceneObject* receiver, vDamage* damage) {
    if (receiver == nullptr || receiver->IsDestroyed() || damage == nullptr) return;
    if (auto* part = receiver->GetComponent<vDamageReceiver>()) {
        part->OnReceiveBlast(damage);
        return;
    }
    vIMeeleFighterHelper::ApplyDamage(receiver, damage, nullptr);
}

engine::SceneObject* vDamageHelper::CharacterOf(engine::Collider* collider) {
    if (collider == nullptr) return nullptr;
    for (engine::Transform* t = collider->transform(); t != nullptr; t = t->parent())
        for (const auto& comp : t->gameObject()->Components())
            if (!comp->IsDestroyed() && dynamic_cast<vIHealthController*>(comp.get()) != nullptr)
                return t->gameObject();
    return collider->gameObject();
}

int32_t vDamageHelper::HitAngle(const engine::Transform& transform, const engine::Vector3& hitPoint,
                                bool normalized) {
    const engine::Vector3 local = transform.InverseTransformPoint(hitPoint);
    const double degrees =
        std::atan2(static_cast<double>(local.x), static_cast<double>(local.z)) * 180.0 / M_PI;
    // The cast cuts toward zero, which leaves no gap between the bands: 45.9 becomes 45 and gives
    // 0, 134.7 becomes 134 and gives 90, and -135.2 becomes -135 and gives 180.
    const auto angle = static_cast<int32_t>(degrees);
    if (!normalized) return angle;
    if (angle >= -45 && angle <= 45) return 0;
    if (angle >= 46 && angle <= 134) return 90;
    if (angle >= -134 && angle <= -46) return -90;
    return 180;
}
