#pragma once
// The player's saved profile: every value that outlives a run, each under its own key ("QORV_" + name)
// in the save store. One profile exists per run; it is published (Current()) before its keys are read,
// because the record rules read the level, the maps and the other records through it.
//
// Writes: each immediate saver writes its own key at once. Battle code uses the deferred savers, which
// change the field and mark it; the marked keys are written together by SaveDataBackLoadScene (on the
// return to the menu scene) and also whenever the application is paused (the profile listens for it) or
// the boot calls SaveDeferredChanges at quit, so that a killed game never loses gold, props or weapons
// granted since the last write.
//
// Calls the boot makes: Init() once (or the same steps: ReadAll, then SaveDataClearn + SaveAll for a new
// user, or SaveDataClearn + ResetAll for a profile without the wipe flag), then the weapon check
// (FPSWeaponState::CheckWeaponState); SaveLastLogTime() once after opening; SaveLastCloseAppTime() on every
// pause and resume report; SaveDeferredChanges() when the application quits. The pause listener of the
// profile itself writes only the deferred changes.
//
// Damaged stored values read as if their key were absent, with a log line. A read that fails (the store
// could not answer) is not an absent key: taken for one, it would make a good profile look new and be
// rewritten with defaults, so Init then writes nothing and returns false.
// Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "data/config/ConfigEnums.h"
#include "data/profile/ClimbTowerState.h"
#include "data/profile/FPSStarState.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/FunctionState.h"
#include "data/profile/MilitaryRankAwardState.h"
#include "data/profile/PVPMapUnlockState.h"
#include "data/profile/PlayerBaseAttribute.h"
#include "data/profile/StarRewardState.h"
#include "data/profile/TaskState.h"
#include "data/profile/UserActionState.h"

class LocalData {
public:
    // --- Keys, in the order ReadAll reads them
    static constexpr std::string_view QV_FireRotateSpeed = "QORV_FireRotateSpeed";
    static constexpr std::string_view QV_MusicVolume = "QORV_MusicVolume";
    static constexpr std::string_view QV_UserActionState = "QORV_UserActionState";
    static constexpr std::string_view QV_TouchRotateSpeed = "QORV_TouchRotateSpeed";
    static constexpr std::string_view QV_ScopeRotateSpeed = "QORV_ScopeRotateSpeed";
    static constexpr std::string_view QV_AutoFire = "QORV_AutoFire";
    static constexpr std::string_view QV_AutoLock = "QORV_AutoLock";
    static constexpr std::string_view QV_LastCloseAppTime = "QORV_LastCloseAppTime";
    static constexpr std::string_view QV_LastLogTime = "QORV_LastLogTime";
    static constexpr std::string_view QV_FirstInitStarRewardTime = "QORV_FirstInitStarRewardTime";
    static constexpr std::string_view QV_SignInRewardProgress = "QORV_SignInRewardProgress";
    static constexpr std::string_view QV_IsGetSignInRewardToday = "QORV_IsGetSignInRewardToday";
    static constexpr std::string_view QV_CurrentLevel = "QORV_CurrentLevel";
    static constexpr std::string_view QV_CurrentFloor = "QORV_CurrentFloor";
    static constexpr std::string_view QV_IsFirstEnter = "QORV_IsFirstEnter";
    static constexpr std::string_view QV_PlayerGold = "QORV_PlayerGold";
    static constexpr std::string_view QV_PlayerName = "QORV_PlayerName";
    static constexpr std::string_view QV_PlayerIcon = "QORV_PlayerIcon";
    static constexpr std::string_view QV_PlayerCountry = "QORV_PlayerCountry";
    static constexpr std::string_view QV_PlayerConversionSource = "QORV_PlayerConversionSource";
    static constexpr std::string_view QV_KillCount = "QORV_KillCount";
    static constexpr std::string_view QV_LevelStarState = "QORV_LevelStarState";
    static constexpr std::string_view QV_PropState = "QORV_PropState";
    static constexpr std::string_view QV_ShotWeaponState = "QORV_ShotWeaponState";
    static constexpr std::string_view QV_MeleeWeaponState = "QORV_MeleeWeaponState";
    static constexpr std::string_view QV_StarRewardState = "QORV_StarRewardState";
    static constexpr std::string_view QV_PlayerBaseAttribute = "QORV_PlayerBaseAttribute";
    static constexpr std::string_view QV_TaskData = "QORV_TaskData";
    static constexpr std::string_view QV_PVPMapUnlcokData = "QORV_PVPMapUnlcokData";
    static constexpr std::string_view QV_FunctionFireOpenState = "QORV_FunctionFireOpenState";
    static constexpr std::string_view QV_FirstClimbTowerTime = "QORV_FirstClimbTowerTime";
    static constexpr std::string_view QV_ClimbTowerData = "QORV_ClimbTowerData";
    static constexpr std::string_view QV_MilitaryRankAwardData = "QORV_MilitaryRankAwardData";
    static constexpr std::string_view QV_ClearGameData = "QORV_LocalData";
    // Every key above, in the same order.
    static constexpr std::array<std::string_view, 34> kAllKeys = {
        QV_FireRotateSpeed,
        QV_MusicVolume,
        QV_UserActionState,
        QV_TouchRotateSpeed,
        QV_ScopeRotateSpeed,
        QV_AutoFire,
        QV_AutoLock,
        QV_LastCloseAppTime,
        QV_LastLogTime,
        QV_FirstInitStarRewardTime,
        QV_SignInRewardProgress,
        QV_IsGetSignInRewardToday,
        QV_CurrentLevel,
        QV_CurrentFloor,
        QV_IsFirstEnter,
        QV_PlayerGold,
        QV_PlayerName,
        QV_PlayerIcon,
        QV_PlayerCountry,
        QV_PlayerConversionSource,
        QV_KillCount,
        QV_LevelStarState,
        QV_PropState,
        QV_ShotWeaponState,
        QV_MeleeWeaponState,
        QV_StarRewardState,
        QV_PlayerBaseAttribute,
        QV_TaskData,
        QV_PVPMapUnlcokData,
        QV_FunctionFireOpenState,
        QV_FirstClimbTowerTime,
        QV_ClimbTowerData,
        QV_MilitaryRankAwardData,
        QV_ClearGameData,
    };

    // --- Fields
    bool isClearData = false;
    bool isNewUser = false;
    bool isNewDay = false;
    std::int32_t playerGold = 0;
    std::int32_t currLevel = 0;
    std::int32_t currFloor = 0;
    std::int32_t killCount = 0;
    std::string playerName;
    PlayerIconType playerIcon = PlayerIconType::Icon1;
    CountryType playerCountry = CountryType::UN;
    std::string playerConversionSource;
    float fireRotateSpeed = 0.0f;
    float musicVolume = 0.0f;
    float sniperSpeed = 0.0f;
    float rotateSpeed = 0.0f;
    bool autoFire = false;
    bool autoLock = false;
    bool isFirstEnter = false;
    std::string lastCloseAppTime;
    std::int64_t lastLogTime = 0;
    std::int32_t signInRewardProgress = 0;
    bool isGetSignInRewardToday = false;
    std::int64_t firstStarRewardTime = 0;
    std::int64_t firstClimbTowerTime = 0;
    std::map<std::int32_t, FPSStarState> levelStarState;
    std::map<FPSShooterWeaponType, FPSWeaponState> shotWeaponState;
    std::map<FPSMeleeWeaponType, FPSWeaponState> meleeWeaponState;
    std::map<FPSPropType, FPSPropState> propState;
    StarRewardState starRewardState;
    UserActionState userActionState;
    PlayerBaseAttribute playerBaseAttribute;
    FunctionState functionState;
    TaskState taskState;
    std::map<LevelType, PVPMapUnlockState> pvpMapState;
    ClimbTowerState climbTowerState;
    MilitaryRankAwardState militaryRankAwardState;
    bool saveGoldAble = false;
    bool savePropStateAble = false;
    bool weaponStateAble = false;

    LocalData();
    ~LocalData();
    LocalData(const LocalData&) = delete;
    LocalData& operator=(const LocalData&) = delete;

    // The published profile (Global.localData), or null before one was read.
    static LocalData* Current();
    // Publishes a profile (null withdraws it). ReadAll publishes its own profile.
    static void Publish(LocalData* profile);

    // --- Opening, saving, wiping
    // False when a read of the store failed (SaveStore::ReadError says why); nothing was written then.
    bool Init();
    void ReadAll();
    void SaveAll();
    void ResetAll();
    void SaveDataClearn(bool isClear);
    void SaveDataBackLoadScene();
    // Writes what the deferred savers marked (one transaction) and clears the marks; nothing when unmarked.
    void SaveDeferredChanges();

    // --- Immediate savers
    void SaveLevel(std::int32_t level);
    void SaveFloor(std::int32_t floor);
    void SaveGold(std::int32_t gold, bool add);
    void SaveFirstEnter(bool able);
    void SavePlayerName(const std::string& name);
    void SavePlayerIcon(PlayerIconType icon);
    void SavePlayerCountry(CountryType country);
    void SaveConversionSource(const std::string& source);
    void SaveSignInRewardProgress(std::int32_t progress);
    void SaveSignInRewardIsGet(bool isGetToday);
    void SaveFireRotateSpeed(float speed);
    void SaveMusicVolume(float volume);
    void SaveRotateSpeed(float speed);
    void SaveSniperSpeed(float speed);
    void SaveAutoFire(bool isAuto);
    void SaveAutoLock(bool isAuto);
    void SaveLastCloseAppTime();
    void SaveLastLogTime();
    void AddKillCount(std::int32_t count);
    void SaveLevelStarState(std::int32_t level, std::int32_t count, bool crown);
    void SavePropState(FPSPropType type, const FPSPropState& state);
    void SaveWeaponState(FPSShooterWeaponType type, const FPSWeaponState& state);
    void SaveMeleeState(FPSMeleeWeaponType type, const FPSWeaponState& state);
    void SaveAllPropState();
    void SaveAllWeaponState();
    void SaveAllMeleeState();
    void SaveStarAwardState();
    void SavePlayerBaseAttribute();
    void SaveFunctionState();
    void SaveTaskState();
    void SavePVPUnlockState();
    void SaveClimbTowerState();
    void SaveMilitaryRankState();
    void SaveUserAction();

    // --- Deferred savers
    void SaveGoldBackScene(std::int32_t gold, bool add);
    void SavePropStateBackScene(FPSPropType type, const FPSPropState& state);
    void SaveWeaponStateBackScene(FPSShooterWeaponType type, const FPSWeaponState& state);
    void SaveMeleeStateBackScene(FPSMeleeWeaponType type, const FPSWeaponState& state);

    // --- Record rules kept on the profile
    std::int32_t GetAllCurrentStar() const;
    bool SaveStarRewardCurrentStar();
    void SetStarRewardState(bool SetNextTurn);
    void SetTaskState();
    void SetClimbTowerState();
    std::int32_t GetMilitaryRank(std::int32_t count) const;
    FPSPropState InitPropState(const PropsDefine& row) const;
    FPSWeaponState InitShotWeaponState(FPSShooterWeaponType type) const;
    FPSWeaponState InitMeleeState(FPSMeleeWeaponType type) const;

private:
    void BuildLevelStars();
    void BuildPropState();
    void BuildShotWeaponState();
    void NewStarSeason();
    void NewTaskState();
    void BuildPVPMapState();
    void RestartStarClock();

    int pauseToken_ = 0;
};
