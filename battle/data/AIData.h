#pragma once
// Bot strength for the running battle, held as BattleData::AI: the Levels row of the level turned into a
// damage and a health factor (the tower columns in the tower), and the bots' scaled weapon rows, health,
// grenade and melee damage, and the mapping between bot weapons and player guns. InitData refills it for
// every battle start and tower floor; a revive or replay keeps it. Integer results round half to even.
#include <cstdint>
#include <optional>

#include "data/config/ConfigSchema.h"
#include "data/level/LevelEnums.h"

struct AIData {
    // The name the mission and tower modes give every bot they spawn.
    static constexpr const char* BotName = "Bot";

    float HeadshotDamageScale = 1.0f;
    std::int32_t AIGrenadeDamage = 15;
    std::int32_t AIGrenadePVPDamage = 100;
    float damageScale = 1.0f;
    float healthScale = 1.0f;

    // From the battle's mode and its Levels row; without a row (refused at battle start) both factors are 1.
    void InitData();
    // A copy of the first BotWeapons row of the type with Damage and PVPDamage scaled; none without a row.
    std::optional<BotWeaponsDefine> GetWeaponData(AIWeaponType weaponType) const;
    // 110 in the arena modes, else 220 scaled by the level; the side does not matter.
    std::int32_t GetBaseHealth(bool isT) const;
    std::int32_t GetZombieHealth(AIModelType type) const;
    // What a zombie bot's hit takes.
    std::int32_t GetZombieDamage() const { return 9999; }
    // That share of the player's current maximum health.
    std::int32_t GetMeleeDamage(float rate) const;
    std::int32_t GetAIGrenadeDamage() const;
    // The bot weapon of the first row mapped to the gun; None without one.
    AIWeaponType MappingAIWeapon(FPSShooterWeaponType playerWeapon) const;
    // The gun mapped by the first row of the bot weapon; None without one.
    FPSShooterWeaponType MappingPlayerWeapon(AIWeaponType aiWeapon) const;
    float GetDamageScale(bool isHeadshot) const { return isHeadshot ? HeadshotDamageScale : 0.0f; }
};
