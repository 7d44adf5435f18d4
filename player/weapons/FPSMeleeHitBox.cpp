/*
 * Turns trigger contacts into melee hits: OnTriggerEnter filters the collider and checks the
 * cool-down, then ApplyDamage fills in the record, delivers it and reports through onHit.
 */
#include "player/weapons/FPSMeleeHitBox.h"

#include <algorithm>

#include "bots/framework/vDamageHelper.h"
#include "bots/framework/vIDamageReceiver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

std::int64_t FPSMeleeHitBox::NowMilliseconds() {
    return static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000.0);
}

void FPSMeleeHitBox::SetLayerAndTags(std::int32_t layer, const vTagMask& tags,
                                     const std::vector<std::string>& ignore) {
    hitLayer = layer;
    hitTags = tags.tags;
    ignoreTags = ignore;
}

bool FPSMeleeHitBox::Accepts(const engine::Collider& other) const {
    const engine::SceneObject* obj = other.gameObject();
    if (obj == nullptr || obj->IsDestroyed()) return false;
    const std::string& tag = obj->tag();
    if (std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end()) return false;
    if (std::find(hitTags.begin(), hitTags.end(), tag) == hitTags.end()) return false;
    // The mask keeps the shift within 0 to 31. A collider on layer 9 passes when hitLayer has bit
    // 9 (512) set.
    return ((hitLayer >> (obj->layer() & 31)) & 1) != 0;
}

void FPSMeleeHitBox::OnTriggerEnter(engine::Collider& other) {
    if (!Accepts(other)) return;
    // With the default of 200 a hit exactly 200 ms after the last is still refused, and one at 201
    // passes. Filtered colliders return earlier, so they never use up the cool-down.
    if (NowMilliseconds() - lastDamageTime <= damageDuraion) return;
    ApplyDamage(other);
}

void FPSMeleeHitBox::ApplyDamage(engine::Collider& other) {
    lastDamageTime = NowMilliseconds();
    damage.hitReaction = true;
    damage.sender = transform();
    damage.hitPosition = other.transform()->position();
    damage.receiver = other.transform();
    vIMeeleFighterHelper::ApplyDamage(other.gameObject(), &damage, GetComponent<vIMeeleFighter>());
    // Reported after the damage, so the handler must expect an object that the hit has already
    // destroyed.
    if (onHit) onHit(other);
}
