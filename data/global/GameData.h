#pragma once
// Game-wide defaults and tuning values. The first group is fixed; InitData fills the second at start-up.
#include <cstdint>
#include <string>
#include <vector>

#include "data/assets/DataAssetEnums.h"
#include "data/assets/LevelInfoPVPModeData.h"
#include "data/config/ConfigEnums.h"

struct GameData {
    // Fixed values.
    static inline std::int32_t WatchAdGetGoldValue = 1200;
    static inline std::int32_t MultipleRewardGoldCount = 600;
    static inline std::int32_t SignInRewardMax = 7;
    static inline float OfflineRewardMut = 0.05f;
    static inline float OfflineRewardScale = 2.0f;
    static inline std::int32_t OfflineRewardInterval = 2;
    static inline std::int32_t OfflineMaxSecond = 36000;
    static inline std::int32_t OfflineMinSecond = 300;
    static inline FPSShooterWeaponType DefaultShotWeapon = FPSShooterWeaponType::MP5;
    static inline FPSShooterWeaponType DefaultShotgunWeapon = FPSShooterWeaponType::Remington_870;
    static inline FPSShooterWeaponType DefaultSniperWeapon = FPSShooterWeaponType::SSG08;
    static inline FPSMeleeWeaponType DefaultMeleeWeapon = FPSMeleeWeaponType::Dagger;
    static inline FPSMeleeWeaponType DefaultZombieWeapon = FPSMeleeWeaponType::Zombie1;
    static inline FPSThrowWeaponType DefaultThrowWeapon = FPSThrowWeaponType::M67;
    static inline FPSWeaponEquipState DefaultSelectWeapon = FPSWeaponEquipState::Equip2MainSlot;
    static inline PlayerIconType DefaultPlayerIcon = PlayerIconType::Icon1;
    static inline CountryType DefaultPlayerCountry = CountryType::UN;
    static inline std::string DebugLevelData = "DebugLevelData";
    static inline bool IsControlGrounp = false;

    // Values set by InitData.
    static inline std::int32_t AutoGuidePlayLevelMax = 0;
    static inline std::int32_t ShowBannerAdLevel = 0;
    static inline std::int32_t ShowInterstitialAdLevel = 0;
    static inline std::vector<std::int32_t> ShowRateAppLevel;
    static inline std::int32_t DefaultLevel = 0;
    static inline std::int32_t DefaultFloor = 0;
    static inline std::int32_t DefaultPlayerGold = 0;
    static inline std::int32_t DefaultKillCount = 0;
    static inline std::int32_t ShowMilitaryRankProgressLevel = 0;
    static inline std::int32_t PlayModeChangeOrderLevel = 0;
    static inline std::string DefaultPlayerName;
    static inline float DefaultMusicVolume = 0.0f;
    static inline float DefaultRotateSpeed = 0.0f;
    static inline float DefaultSniperSpeed = 0.0f;
    static inline float DefaultFireRotateSpeed = 0.0f;
    static inline bool DefaultAutoLock = false;
    static inline bool DefaultAutoFire = false;

    // The start-up values; the boot hands in whether the picked A/B group is the control group, the
    // country comes from the system language.
    static void InitData(bool isControlGroup);
    // Mission levels up to AutoGuidePlayLevelMax are guided (a saved level of 0 or below counts too).
    static bool IsGuideLevel(LevelType type);
    static bool IsShowRateApp();
    static std::string GetAIFactionTag(FactionType type);
    // addValueCount / minuteCount / 60 * offlineSecond in single precision, rounded half to even.
    static std::int32_t GetOfflineReward(std::int32_t offlineSecond, float addValueCount,
                                         std::int32_t minuteCount);
    // The four level rewards of the GameConst row times rewardScale, rounded half to even.
    static std::int32_t GetLevelBaseReward(float rewardScale);

    // Back to the values before start-up (a fresh run).
    static void Reset();
};
