/*
 * Scales the bots' health and damage to the level being played. InitData reads the battle mode and
 * stores the factors; the getters apply them to default values or table rows on request, so it
 * must run after the mode and its level row are set. The two weapon mappings use only the table
 * and need no factors.
 */
#include "battle/data/AIData.h"

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "battle/data/DefaultConfigData.h"
#include "engine/math/Mathf.h"

namespace {

// A factor of 1.5 on 15 gives 22.5, which rounds to the even 22.
std::int32_t Scaled(float scale, std::int32_t value) {
    return engine::Mathf::RoundToInt(scale * static_cast<float>(value));
}

const std::vector<BotWeaponsDefine>& Rows() {
    return BattleContent::Get().Tables().BotWeapons;
}

}  // namespace

void AIData::InitData() {
    const std::optional<LevelsDefine>& row = BattleData::Mode.LevelDef;
    const bool tower = BattleData::Mode.playMode == LevelType::Skyscraper;
    // Set before the grenade values below, which are stored already scaled; changing the factor
    // later would not update them.
    damageScale = row ? (tower ? row->TowerDamageScale : row->DamageScale) : 1.0f;
    HeadshotDamageScale = DefaultConfigData::AIHeadshotDamageScale;
    healthScale = row ? (tower ? row->TowerHealthScale : row->HealthScale) : 1.0f;
    AIGrenadeDamage = Scaled(damageScale, DefaultConfigData::AIGrenadeDamage);
    AIGrenadePVPDamage = Scaled(damageScale, DefaultConfigData::AIGrenadePVPDamage);
}

// Scales a copy, so the shared table keeps its base values and repeated calls do not compound the
// factor.
std::optional<BotWeaponsDefine> AIData::GetWeaponData(AIWeaponType weaponType) const {
    for (const BotWeaponsDefine& row : Rows()) {
        if (row.Type != weaponType) continue;
        BotWeaponsDefine copy = row;
        copy.Damage = Scaled(damageScale, row.Damage);
        copy.PVPDamage = Scaled(damageScale, row.PVPDamage);
        return copy;
    }
    return std::nullopt;
}

// The arena modes use their own fixed factor and ignore healthScale.
std::int32_t AIData::GetBaseHealth(bool) const {
    if (BattleData::Mode.IsPVPMode)
        return engine::Mathf::RoundToInt(static_cast<float>(DefaultConfigData::AIBaseHealth) *
                                         DefaultConfigData::PVPAIHealthScale);
    return Scaled(healthScale, DefaultConfigData::AIBaseHealth);
}

// A model other than the three zombies starts from 100, so a health factor of 1.5 gives it 150.
std::int32_t AIData::GetZombieHealth(AIModelType type) const {
    std::int32_t base = 100;
    switch (type) {
        case AIModelType::Zombie1:
            base = DefaultConfigData::AIZombieHealth[0];
            break;
        case AIModelType::Zombie2:
            base = DefaultConfigData::AIZombieHealth[1];
            break;
        case AIModelType::Zombie3:
            base = DefaultConfigData::AIZombieHealth[2];
            break;
        default:
            break;
    }
    return Scaled(healthScale, base);
}

// Reads the player's health at the time of the call: a rate of 0.25 against 200 gives 50.
std::int32_t AIData::GetMeleeDamage(float rate) const {
    return engine::Mathf::RoundToInt(static_cast<float>(BattleData::Player.GetHealth()) * rate);
}

std::int32_t AIData::GetAIGrenadeDamage() const {
    return BattleData::Mode.IsPVPMode ? AIGrenadePVPDamage : AIGrenadeDamage;
}

// The first matching row wins, so the two mappings need not undo each other. If two bot weapons
// map to one gun, going from the second to the gun and back yields the first.
AIWeaponType AIData::MappingAIWeapon(FPSShooterWeaponType playerWeapon) const {
    for (const BotWeaponsDefine& row : Rows())
        if (row.PlayerWeaponMap == playerWeapon) return row.Type;
    return AIWeaponType::None;
}

FPSShooterWeaponType AIData::MappingPlayerWeapon(AIWeaponType aiWeapon) const {
    for (const BotWeaponsDefine& row : Rows())
        if (row.Type == aiWeapon) return row.PlayerWeaponMap;
    return FPSShooterWeaponType::None;
}
