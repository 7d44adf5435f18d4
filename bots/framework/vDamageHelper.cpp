#include "bots/framework/vDamageHelper.h"

#include <cmath>
#include <vector>

#include "bots/framework/vIDamageReceiver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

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
    // Receivers may destroy components (or the object) while the hit goes round: hold handles.
    std::vector<std::pair<engine::Weak<engine::Component>, vIDamageReceiver*>> receivers;
    for (const auto& c : receiver->Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* r = dynamic_cast<vIDamageReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
    }
    for (auto& [alive, r] : receivers)
        if (alive) r->TakeDamage(damage);
}

int32_t vDamageHelper::HitAngle(const engine::Transform& transform, const engine::Vector3& hitPoint,
                                bool normalized) {
    const engine::Vector3 local = transform.InverseTransformPoint(hitPoint);
    const double degrees =
        std::atan2(static_cast<double>(local.x), static_cast<double>(local.z)) * 180.0 / M_PI;
    const auto angle = static_cast<int32_t>(degrees);
    if (!normalized) return angle;
    if (angle >= -45 && angle <= 45) return 0;
    if (angle >= 46 && angle <= 134) return 90;
    if (angle >= -134 && angle <= -46) return -90;
    return 180;
}
