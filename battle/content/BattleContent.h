#pragma once
// What the battle records read besides their own fields: the configuration tables, the level, arena,
// weapon, player and prop assets, the saved profile and the boot's debug-level switch.
//
// Unset parts fall back to the boot's (Global: its tables, its assets, the published profile, its
// DebugLevel), so the game needs to install nothing; tests fill one by hand and install it with Set().
// Without either, the tables are empty, the assets absent and the profile null, and the rules that need
// them do nothing rather than dereference null. The profile is always the published one
// (LocalData::Current()), which the profile's own rules use too. Read-only once installed; main thread only.
#include <memory>
#include <optional>

#include "data/assets/LevelInfoPVPModeData.h"
#include "data/assets/PlayerInfo.h"
#include "data/assets/PropInfo.h"
#include "data/assets/WeaponInfo.h"
#include "data/config/Config.h"
#include "data/level/LevelInfo.h"

class LocalData;

struct BattleContent {
    std::shared_ptr<const Config> tables;
    std::shared_ptr<const LevelInfo> levelData;
    std::shared_ptr<const LevelInfoPVPModeData> levelPvpData;
    std::shared_ptr<const WeaponInfo> weaponData;
    std::shared_ptr<const PlayerInfo> playerData;
    std::shared_ptr<const PropInfo> propData;
    std::optional<bool> debugLevel;

    const Config& Tables() const;
    const LevelInfo* Levels() const;
    const LevelInfoPVPModeData* Arena() const;
    const WeaponInfo* Weapons() const;
    const PlayerInfo* Player() const;
    const PropInfo* Props() const;
    LocalData* Profile() const;
    bool DebugLevel() const;
    // Row 0 of the GameConst table (by position), or a row of zeros.
    const GameConstDefine& constData() const;
    // The number of Levels rows.
    std::int32_t LevelsCount() const;

    static void Set(std::shared_ptr<const BattleContent> content);
    static const BattleContent& Get();
};
