#pragma once
// The damage of one blast of the player's explosives. Every collider within the outer radius on the
// damage layers is gathered; those of an ignored tag or without a hit tag are skipped (so a player's blast
// spares the player's team), and the rest are grouped by the character they belong to (the health their
// body part delivers to), so a character with a head, a body and legs inside the sphere is damaged once.
// The hit goes through a body part that is not the head, so a blast never earns the head-shot bonus, and
// its value falls off linearly with the distance from the centre to the character's nearest point: full
// up to the inner radius, nothing at the outer one.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/records/vDamage.h"
#include "core/debug/vTagMask.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

struct BlastDamage {
    engine::Vector3 centre;
    float minRadius = 0.0f;
    float maxRadius = 0.0f;
    std::int32_t layerMask = 0;
    vTagMask hitTags;
    std::vector<std::string> ignoreTags;
    // The dealer shown on the record.
    engine::Transform* sender = nullptr;

    // `value` after the fall-off at `distance`: linear from full at minRadius to 0 at maxRadius (full below
    // the inner radius, 0 beyond the outer; a zero-width band is full inside it and 0 outside).
    static float FallOff(float distance, float value, float minRadius, float maxRadius);
    float FallOff(float distance, float value) const {
        return FallOff(distance, value, minRadius, maxRadius);
    }

    // Delivers a copy of `record` to every character reached that is not in `reached` yet, and adds it
    // there. Each copy has the sender, the hit point (the character's nearest point), the receiving part
    // and the value after the fall-off (truncated); its ragdoll flag stays only within half the outer
    // radius.
    void Apply(const vDamage& record, std::vector<engine::Weak<engine::SceneObject>>& reached) const;
};
