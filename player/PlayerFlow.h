#pragma once
// What the player's body and weapons ask of the battle flow above them: the player controller's healing
// and ammunition offer, and the bot controller's dropped guns. The player controller installs the battle
// flow's own implementation (BattleFlow) when it is made; tests install their own. Until one is installed
// the calls do nothing. Main thread only; cleared with the runtime.
#include <cstdint>

#include "data/config/ConfigEnums.h"
#include "engine/math/Vector3.h"

class PlayerFlow {
public:
    virtual ~PlayerFlow() = default;

    // FPSPlayerControl.AddHealth: heals rate x the maximum health.
    virtual void AddHealth(float rate) = 0;
    // FPSPlayerControl.CheckAmmoNone: the ammunition offer when the current gun is empty.
    virtual void CheckAmmoNone() = 0;
    // FPSAIControl.SpawnAIDropWeapon: a new pick-up at `position` (the bot controller keeps it).
    virtual void SpawnAIDropWeapon(const engine::Vector3& position, AIWeaponType weapon, std::int32_t clip,
                                   std::int32_t reserve, std::int32_t maxDrop) = 0;

    // The installed flow, or null.
    static PlayerFlow* Current();
    // Installs (null withdraws) the flow; the caller keeps it alive while installed.
    static void Install(PlayerFlow* flow);
    // The battle flow's implementation: the player controller and the bot controller.
    static PlayerFlow* BattleFlow();
};
