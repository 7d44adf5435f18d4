/*
 * Compile-time base values from which a battle starts, such as the speeds, health and head-shot
 * bonus that PlayerData combines with talents and buffs.
 */
#pragma once
// The fixed battle constants.
#include <array>
#include <cstdint>

struct DefaultConfigData {
    static constexpr float PlayerMoveSpeed = 5.0f;
    static constexpr float DefaultJumpSpeed = 6.0f;
    static constexpr std::int32_t PlayerHealth = 100;
    static constexpr float BloodTonicAddHealthRate = 1.0f;
    // PlayerData::ResetBattleValues starts PlayerIdleAddHealthRate from this value, whether or not
    // the player is a zombie.
    static constexpr float ZombieAddHealthRate = 0.2f;
    // Added to a base multiplier of 1, so without talents or buffs a head shot does 1 + 1.0 = 2
    // times the damage.
    static constexpr float HeadshotDamageScale = 1.0f;
    static constexpr std::int32_t AIBaseHealth = 220;
    static constexpr float AIHeadshotDamageScale = 1.0f;
    // Arena bots have 220 x 0.5 = 110 health.
    static constexpr float PVPAIHealthScale = 0.5f;
    static constexpr std::int32_t AIGrenadeDamage = 15;
    static constexpr std::int32_t AIGrenadePVPDamage = 100;
    // Health of the zombie bot models Zombie1, Zombie2, Zombie3.
    static constexpr std::array<std::int32_t, 3> AIZombieHealth{500, 600, 400};
    static constexpr float ImmortalTime = 3.0f;
    static constexpr float DeadBodyStayTime = 4.0f;
    static constexpr std::int32_t PVPAIDropWeaponMax = 4;
    static constexpr float AIBomDealyTime = 1.2f;
    static constexpr std::int32_t BecomeZombieCountDown = 15;
};
