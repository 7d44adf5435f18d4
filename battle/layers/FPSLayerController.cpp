/*
 * Translates target masks into layer masks and tag lists by walking one table that ties each
 * target's bit to its layer and tag. Layers and tags therefore stay in step, and a new kind of
 * target needs one new row. The functions keep no state, so they can be called in any order.
 */
#include "battle/layers/FPSLayerController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace {

struct Target {
    int32_t bit;  // the AIDamageTarget value
    int32_t layer;
    const std::string* tag;
};

// In the order the tag lists are built.
const Target kTargets[] = {
    {static_cast<int32_t>(AIDamageTarget::T), FPSLayerController::EnemyMask, &FPSLayerController::Enemy},
    {static_cast<int32_t>(AIDamageTarget::CT), FPSLayerController::CompanionAIMask,
     &FPSLayerController::CompanionAI},
    {static_cast<int32_t>(AIDamageTarget::Player), FPSLayerController::PlayerMask,
     &FPSLayerController::Player},
    {static_cast<int32_t>(AIDamageTarget::Zombie), FPSLayerController::ZombierMask,
     &FPSLayerController::Zombie},
};

// Unsigned, so that the right shift in Selects brings in zeros; -1 becomes all ones and selects
// every row.
uint32_t Bits(AIDamageTarget mask) {
    return static_cast<uint32_t>(static_cast<int32_t>(mask));
}
bool Selects(AIDamageTarget mask, const Target& t) {
    return (Bits(mask) >> t.bit) & 1u;
}
// Shifting an unsigned 1 keeps layer 31 well defined. Layer 9 gives 512.
int32_t LayerBit(int32_t layer) {
    return static_cast<int32_t>(1u << layer);
}

}  // namespace

int32_t FPSLayerController::GetObstacleLayer() {
    return LayerBit(DefaultMask);
}

int32_t FPSLayerController::GetPlayerDamageLayer(bool addObstacle) {
    return LayerBit(BodypartMask) | (addObstacle ? LayerBit(DefaultMask) : 0);
}

// With -1 and addDefault the result is 256 + 512 + 1024 + 524288 + 1 = 526081.
int32_t FPSLayerController::GetAIDamgeLayer(AIDamageTarget allDamageMask, bool addDefault) {
    int32_t layers = 0;
    for (const Target& t : kTargets)
        if (Selects(allDamageMask, t)) layers |= LayerBit(t.layer);
    if (addDefault) layers |= LayerBit(DefaultMask);
    return layers;
}

vTagMask FPSLayerController::GetDamageTags(AIDamageTarget damageMask) {
    vTagMask tags;
    for (const Target& t : kTargets)
        if (Selects(damageMask, t)) tags.Add(*t.tag);
    return tags;
}

std::vector<std::string> FPSLayerController::GetDamageIgnoreTags(AIDamageTarget damageMask) {
    std::vector<std::string> tags;
    for (const Target& t : kTargets)
        if (!Selects(damageMask, t)) tags.push_back(*t.tag);
    return tags;
}

bool FPSLayerController::InLayerMask(int32_t targetLayer, int32_t checkLayers) {
    // The shift count wraps into 0..31 (a negative layer too), as a 32-bit mask's bit index does.
    const uint32_t bit = static_cast<uint32_t>(targetLayer) & 31u;
    return ((static_cast<uint32_t>(checkLayers) >> bit) & 1u) != 0;
}

bool FPSLayerController::CanAutoFireTarget(const engine::SceneObject* obj, int32_t mask,
                                           const vTagMask& tagMask) {
    if (obj == nullptr) return false;
    // Here the mask lists blocking layers, unlike the damage masks above. It is tested before the
    // tag, so a matching tag cannot make an object on a blocking layer a target.
    if (InLayerMask(obj->layer(), mask)) return false;
    return tagMask.Contains(obj->tag());
}
