#pragma once
// One gun dropped by a dead bot in an arena battle: made by the bot controller, shown by the pick-up volume,
// offered to the player and taken by gun bots. Passed on by pointer (the bus refuses a null one).
#include <cstdint>

#include "data/config/ConfigEnums.h"
#include "engine/math/Vector3.h"

struct AIDropWeaponData {
    // Unique within the battle, counted from 1.
    int32_t dropID = 0;
    // The player-side gun type.
    FPSShooterWeaponType shotWeapon = FPSShooterWeaponType::None;
    // Rounds in the clip.
    int32_t currentAmmo = 0;
    // Reserve rounds.
    int32_t totalAmmo = 0;
    // World position of the drop.
    engine::Vector3 pos;
};
