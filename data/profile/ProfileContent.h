#pragma once
// What the saved profile's rules read besides the save store: the configuration tables, the parts of the
// data assets they walk (gun and melee items with their equip slots, the highest mission level, the arena
// modes and their maps), the game-wide defaults, and the two calls that leave this subsystem (the text
// lookup and the task-completion report).
//
// The boot fills one from `Config`, the data assets and `GameData` and installs it with Set() before the
// profile is read; tests fill one by hand. Read-only once installed. With nothing installed, Get() answers
// an empty content (no rows, no items, the default values below), so the rules never dereference null.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/Config.h"

// One gun item of the weapon asset, as far as the profile needs it.
struct ProfileGunItem {
    FPSShooterWeaponType type = FPSShooterWeaponType::None;
    FPSWeaponEquipState state = FPSWeaponEquipState::UnEquip;  // the item's equip slot
    std::int32_t weaponSkinType = 0;                           // FPSWeaponSkinType value
    std::int32_t weaponLevel = 0;                              // FPSWeaponLevel value
};

// One melee item (melee weapon or zombie arm) of the weapon asset.
struct ProfileMeleeItem {
    FPSMeleeWeaponType type = FPSMeleeWeaponType::None;
    FPSWeaponEquipState state = FPSWeaponEquipState::UnEquip;
};

// One arena map (`LevelPVPData`) as far as the unlock rules need it. `sceneType` is the SceneType value.
struct ProfilePVPMap {
    std::int32_t sceneType = 0;
    std::int32_t UnlcokGoldCount = 0;
    std::int32_t UnlcokMainTaskLevel = 0;
};

// The `GameData` values the profile uses, with the values the boot sets.
struct ProfileDefaults {
    float DefaultFireRotateSpeed = 70.0f;
    float DefaultMusicVolume = 1.0f;
    float DefaultRotateSpeed = 16.0f;
    float DefaultSniperSpeed = 10.0f;
    bool DefaultAutoFire = false;
    bool DefaultAutoLock = true;
    std::int32_t DefaultLevel = 1;
    std::int32_t DefaultFloor = 1;
    std::int32_t DefaultPlayerGold = 0;
    std::int32_t DefaultKillCount = 0;
    std::string DefaultPlayerName = "Player";
    PlayerIconType DefaultPlayerIcon = PlayerIconType::Icon1;
    CountryType DefaultPlayerCountry = CountryType::UN;
    FPSShooterWeaponType DefaultShotWeapon = FPSShooterWeaponType::MP5;
    FPSShooterWeaponType DefaultShotgunWeapon = FPSShooterWeaponType::Remington_870;
    FPSShooterWeaponType DefaultSniperWeapon = FPSShooterWeaponType::SSG08;
    FPSMeleeWeaponType DefaultMeleeWeapon = FPSMeleeWeaponType::Dagger;
    FPSMeleeWeaponType DefaultZombieWeapon = FPSMeleeWeaponType::Zombie1;
    FPSWeaponEquipState DefaultSelectWeapon = FPSWeaponEquipState::Equip2MainSlot;
};

struct ProfileContent {
    std::shared_ptr<const Config> tables;
    ProfileDefaults defaults;

    std::int32_t levelMax = 0;                   // LevelInfo.levelMax
    std::vector<ProfileGunItem> shooterWeapons;  // WeaponInfo.shooterWeapons, asset order
    std::vector<ProfileMeleeItem> meleeWeapons;  // WeaponInfo.meleeWeapons, asset order
    std::vector<LevelType> pvpTypes;             // LevelInfoPVPModeData.pvpTypes, asset order
    std::vector<ProfilePVPMap> pvpMaps;          // team modes and every mode without a list of its own
    std::vector<ProfilePVPMap> zombieMaps;
    std::vector<ProfilePVPMap> meleeMaps;
    std::vector<ProfilePVPMap> sniperMaps;
    std::vector<ProfilePVPMap> eliminationMaps;

    // MultiLanguage.GetWord for a text ID; unset answers "".
    std::function<std::string(std::int32_t textID)> getWord;
    // The analytics report of a claimed task (taskTimeEnum value, task ID); unset reports nothing.
    std::function<void(std::int32_t taskTimeEnum, std::int32_t id)> logTaskComplete;

    // The tables, or an empty set when none are given.
    const Config& Tables() const;
    // Row 0 of the GameConst table (by position), or a row of zeros.
    const GameConstDefine& constData() const;
    // The map list of an arena mode (LevelInfoPVPModeData.GetMaps).
    const std::vector<ProfilePVPMap>& GetMaps(LevelType mode) const;
    const ProfileGunItem* GetGunItem(FPSShooterWeaponType type) const;
    const ProfileMeleeItem* GetMeleeItem(FPSMeleeWeaponType type) const;

    static void Set(std::shared_ptr<const ProfileContent> content);
    static const ProfileContent& Get();
};
