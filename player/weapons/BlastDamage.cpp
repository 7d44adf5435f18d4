/*
 * Turns one blast into at most one hit for each character. A first pass over the colliders in the
 * sphere filters them by tag and builds a list of victims, each with its nearest point and, where
 * one was met, a part that is not the head. A second pass picks the receiving part and delivers a
 * scaled copy of the record. The caller's `reached` list carries the characters already hit from
 * one call to the next.
 */
#include "player/weapons/BlastDamage.h"

#include <algorithm>
#include <cmath>

#include "battle/data/BattleData.h"
#include "bots/framework/vDamageHelper.h"
#include "bots/framework/vDamageReceiver.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

// A part without a receiver, or whose receiver does not override the reaction ID, counts as not
// being the head.
bool IsHeadPart(const engine::SceneObject* part) {
    const auto* receiver = part->GetComponent<vDamageReceiver>();
    return receiver != nullptr && receiver->overrideReactionID &&
           BattleData::IsHeadshotTarget(receiver->reactionID);
}

struct Reached {
    engine::SceneObject* character = nullptr;
    engine::Collider* nearest = nullptr;
    engine::Vector3 point;
    float distance = 0.0f;
    // A part that is not the head, when one lies in the sphere.
    engine::SceneObject* body = nullptr;
};

}  // namespace

float BlastDamage::FallOff(float distance, float value, float minRadius, float maxRadius) {
    const float span = maxRadius - minRadius;
    if (span <= 0.0f) return distance <= minRadius ? value : 0.0f;
    // Clamping covers both ends. With radii 1 and 5 and a value of 100, distance 3 gives 100 * (4
    // - 2) / 4 = 50, distance 0.5 gives 100 and distance 7 gives 0.
    const float into = std::clamp(std::min(distance, maxRadius) - minRadius, 0.0f, span);
    return value * (span - into) / span;
}

void BlastDamage::Apply(const vDamage& record,
                        std::vector<engine::Weak<engine::SceneObject>>& reached) const {
    std::vector<Reached> victims;
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, maxRadius, layerMask,
                                                              engine::QueryTriggerInteraction::Collide)) {
        engine::SceneObject* part = c->gameObject();
        if (part == nullptr || part->IsDestroyed()) continue;
        const std::string& tag = part->tag();
        if (std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end()) continue;
        if (!hitTags.Contains(tag)) continue;
        engine::SceneObject* character = vDamageHelper::CharacterOf(c);
        // `reached` grows only in the second pass, so further colliders of a character met in this
        // call still get through to improve its nearest point or supply a body part.
        const bool done = std::any_of(reached.begin(), reached.end(),
                                      [character](const auto& w) { return w.Get() == character; });
        if (done) continue;
        const engine::Vector3 point = c->ClosestPointOnBounds(centre);
        const float distance = (point - centre).magnitude();
        auto it = std::find_if(victims.begin(), victims.end(),
                               [character](const Reached& r) { return r.character == character; });
        if (it == victims.end()) {
            victims.push_back({character, c, point, distance, nullptr});
            it = victims.end() - 1;
        } else if (distance < it->distance) {
            it->nearest = c;
            it->point = point;
            it->distance = distance;
        }
        if (it->body == nullptr && !IsHeadPart(part)) it->body = part;
    }

    for (Reached& victim : victims) {
        reached.emplace_back(victim.character);
        engine::SceneObject* part = victim.body;
        if (part == nullptr) {
            // Only the head is inside: the hit still goes through another part of the same character.
            for (vDamageReceiver* r : victim.character->GetComponentsInChildren<vDamageReceiver>())
                if (!IsHeadPart(r->gameObject())) {
                    part = r->gameObject();
                    break;
                }
        }
        // With no other receiver on the character, the nearest collider's own part takes the hit.
        if (part == nullptr) part = victim.nearest->gameObject();
        vDamage copy(record);
        copy.sender = sender;
        copy.hitPosition = victim.point;
        copy.receiver = part->transform();
        copy.damageValue =
            static_cast<std::int32_t>(FallOff(victim.distance, static_cast<float>(record.damageValue)));
        // The flag is only ever cleared here: with an outer radius of 5, a victim at 2.5 keeps the
        // record's setting and one at 2.6 loses it.
        if (victim.distance > maxRadius * 0.5f) copy.activeRagdoll = false;
        vIMeeleFighterHelper::ApplyDamage(part, &copy, nullptr);
    }
}
