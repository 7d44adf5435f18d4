#pragma once
// The data asset of player icons, country flags, kill and attribute icons, rank badges, buff icons and the
// per-mode settings ("LocalData/Data/PlayerInfo"). Icon lookups fall back to the list's first entry.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/assets/AssetLink.h"
#include "data/assets/DataAssetEnums.h"
#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"

struct IconInfo {
    PlayerIconType type = PlayerIconType::Icon1;
    SpriteLink icon;
};
ENGINE_RECORD(IconInfo, type, icon);

struct CountryInfo {
    CountryType type = CountryType::UN;
    SpriteLink icon;
};
ENGINE_RECORD(CountryInfo, type, icon);

struct KillWeaponIconInfo {
    KillWeaponType type = KillWeaponType::None;
    SpriteLink sprite;
};
ENGINE_RECORD(KillWeaponIconInfo, type, sprite);

struct PlayerAttributeInfo {
    PlayerAttributeType type = PlayerAttributeType::None;
    SpriteLink sprite;
};
ENGINE_RECORD(PlayerAttributeInfo, type, sprite);

struct BuffIconData {
    std::int32_t id = 0;  // the IconID of a BattleBuff row
    SpriteLink icon;
};
ENGINE_RECORD(BuffIconData, id, icon);

// The settings of one mode.
struct LevelModeConfigData {
    LevelType mode = LevelType::Mission;
    // A bit set over ModeFunctionType values.
    std::int32_t selectTypes = 0;
    std::int32_t descLanguageID = 0;
    std::int32_t winLanguageID = 0;
    std::int32_t loseLanguageID = 0;
    engine::Color winTxtColor;
    engine::Color loseTxtColor;
    LogAdType startAdType = LogAdType::None;
    LogAdType endAdType = LogAdType::None;
    LogAdType quitAdType = LogAdType::None;

    // Whether the feature's bit of selectTypes is set.
    bool IsEnable(ModeFunctionType type) const;
};
ENGINE_RECORD(LevelModeConfigData, mode, selectTypes, descLanguageID, winLanguageID, loseLanguageID,
              winTxtColor, loseTxtColor, startAdType, endAdType, quitAdType);

struct PlayerInfo {
    std::vector<IconInfo> icons;
    std::vector<CountryInfo> countrys;
    std::vector<KillWeaponIconInfo> killIcons;
    std::vector<PlayerAttributeInfo> abIcons;
    std::vector<LevelModeConfigData> modes;
    std::vector<SpriteLink> militiaryIcons;  // rank 1 first
    std::vector<BuffIconData> buffIconDatas;

    // The mode that LevelType::None stands for: the running battle's mode. The battle layer installs it;
    // until then None stays None.
    static std::function<LevelType()> RunningBattleMode;

    // The sprite of the first entry of that type, else of the list's first entry; null for an empty list.
    const SpriteLink* GetIcon(PlayerIconType type) const;
    const SpriteLink* GetCountry(CountryType type) const;
    // None counts as AK47.
    const SpriteLink* GetKillIcon(KillWeaponType type) const;
    const SpriteLink* GetAbIcon(PlayerAttributeType type) const;
    // Badge rank - 1 for 1 <= rank <= badge count, else the last badge.
    const SpriteLink* GetMilitiaryLevelIcon(std::int32_t rank) const;
    // The first entry with that id; null when there is none.
    const SpriteLink* GetBuffIcon(std::int32_t id) const;

    // The settings of the mode (None: the running battle's), else the first entry; null without entries.
    const LevelModeConfigData* GetFunData(LevelType mode) const;
    // False when the mode has no entry of its own.
    bool IsEnableFun(ModeFunctionType type, LevelType mode) const;
};
ENGINE_RECORD(PlayerInfo, icons, countrys, killIcons, abIcons, modes, militiaryIcons, buffIconDatas);
