#pragma once
// The physics layers and tags each kind of combatant carries, and the translation of AIDamageTarget masks
// (what the player or a bot may hit: bit v for target v, -1 all, 0 none) into the layer masks and tag
// filters that shots, bot senses and aim assist use. A layer mask has bit k set for layer k.
#include <cstdint>
#include <string>
#include <vector>

#include "core/debug/vTagMask.h"
#include "data/level/LevelEnums.h"

namespace engine {
class SceneObject;
}

class FPSLayerController {
public:
    // Layers (the constants keep their historical "Mask" names; they are layer numbers).
    static constexpr int32_t DefaultMask = 0;       // obstacles and level geometry
    static constexpr int32_t PlayerMask = 8;        // the player
    static constexpr int32_t EnemyMask = 9;         // enemy bots (side T)
    static constexpr int32_t CompanionAIMask = 10;  // bots on the player's side (CT)
    static constexpr int32_t BodypartMask = 15;     // hit zones of characters
    static constexpr int32_t ZombierMask = 19;      // zombies, and the player once turned

    // Tags.
    static inline const std::string Player = "Player";
    static inline const std::string Enemy = "Enemy";
    static inline const std::string CompanionAI = "CompanionAI";
    static inline const std::string Zombie = "Zombie";

    // Layer 0 only.
    static int32_t GetObstacleLayer();
    // What the player's shots hit: the body parts, plus the obstacles when addObstacle.
    static int32_t GetPlayerDamageLayer(bool addObstacle);
    // The layers of the targets in the mask (-1: all four, 0: none), plus layer 0 when addDefault.
    static int32_t GetAIDamgeLayer(AIDamageTarget allDamageMask, bool addDefault);
    // A new list of the targets' tags, in the order T, CT, Player, Zombie.
    static vTagMask GetDamageTags(AIDamageTarget damageMask);
    // The faction tags the mask does not select.
    static std::vector<std::string> GetDamageIgnoreTags(AIDamageTarget damageMask);
    // Whether bit (targetLayer mod 32) of checkLayers is set; also the data assets' general bit test.
    static bool InLayerMask(int32_t targetLayer, int32_t checkLayers);
    // False when the object's layer is in `mask` (something in the way); otherwise whether its tag is in
    // tagMask. A missing object is nothing to fire at.
    static bool CanAutoFireTarget(const engine::SceneObject* obj, int32_t mask, const vTagMask& tagMask);
};
