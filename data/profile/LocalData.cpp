/*
 * Loads the player's profile from the key-value store, keeps it in memory as the published
 * LocalData, and writes changes back. Init publishes the object, reads the records in a fixed
 * order and then either stores a fresh profile, wipes an old one once, or keeps what was read.
 * Later steps of the reading use earlier ones: props need the level, the star season needs the
 * level stars and its clock. Immediate savers change a field and write its key at once, while the
 * BackScene savers only raise a flag that SaveDeferredChanges turns into writes on a pause or
 * scene change.
 */
#include "data/profile/LocalData.h"

#include <algorithm>

#include "core/utils/Utils.h"
#include "data/profile/ProfileContent.h"
#include "data/profile/ProfileMath.h"
#include "data/profile/StoredValue.h"
#include "engine/base/StaticReset.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"

namespace {

// Holds the one published pointer as a function-local static, so it exists on first use whatever
// the order of static initialisation. It returns a reference because Publish, the destructor and
// the reset hook assign through it.
LocalData*& Published() {
    static LocalData* profile = nullptr;
    return profile;
}

const engine::StaticReset kReset([] { Published() = nullptr; });

engine::SaveStore& Store() {
    return engine::SaveStore::Default();
}
const ProfileContent& Content() {
    return ProfileContent::Get();
}
const ProfileDefaults& Defaults() {
    return ProfileContent::Get().defaults;
}
std::int64_t Now() {
    return Utils::GetTimeStamp(true);
}

// Immediate and deferred savers both end here. Saving passes the whole value under its key, so
// changing one entry of a map writes the complete map again.
template <class T>
void Write(std::string_view key, const T& value) {
    Store().Save(key, value);
}

}  // namespace

// The listener captures this, so the object has to stay at the same address for as long as the
// listener is registered.
LocalData::LocalData() {
    // Deferred changes must reach the store before a backgrounded game can be killed.
    pauseToken_ = engine::Application::AddPauseListener([this](bool paused) {
        if (paused) SaveDeferredChanges();
    });
}

// Removing the listener first keeps a later pause from calling into a destroyed object. The
// published pointer is cleared only if it still points here, so destroying an old profile does not
// unpublish a newer one.
LocalData::~LocalData() {
    engine::Application::RemovePauseListener(pauseToken_);
    if (Published() == this) Published() = nullptr;
}

LocalData* LocalData::Current() {
    return Published();
}
void LocalData::Publish(LocalData* profile) {
    Published() = profile;
}

// ---------------------------------------------------------------- opening

bool LocalData::Init() {
    Publish(this);
    engine::SaveStore& store = Store();
    // Old errors are dropped first, so the ReadError test below speaks only about this reading.
    store.ClearReadError();
    ReadAll();  // a failed read discards the batch of writes the reading makes
    // Leaving here skips both the new-user save and the wipe, so a store that could not be read is
    // not overwritten with defaults. The profile stays published, holding whatever ReadAll put in
    // it, and the caller has to act on the false result.
    if (!store.ReadError().empty()) return false;
    // A new user has nothing to wipe, so the wipe flag is set at once and the defaults from
    // ReadAll are stored. A profile that has a level but an unset flag is reset once; setting the
    // flag keeps the next start from resetting it again.
    if (isNewUser) {
        SaveDataClearn(true);
        SaveAll();
    } else if (!isClearData) {
        SaveDataClearn(true);
        ResetAll();
    }
    return true;
}

// Fills each field from the store, or from a default or rebuilt value when its key cannot be used.
// The order matters: a record's repair rules read fields loaded before it, so a new record belongs
// after the ones it depends on.
void LocalData::ReadAll() {
    // Publishing comes before the first record, because the rules of the state records look the
    // profile up through Current() rather than receiving it.
    Publish(this);
    engine::SaveStore& store = Store();
    engine::SaveStore::Batch batch(store);
    const ProfileDefaults& d = Defaults();

    // 1. Scalars, in key order.
    fireRotateSpeed = LoadStoredOr(store, QV_FireRotateSpeed, d.DefaultFireRotateSpeed);
    musicVolume = LoadStoredOr(store, QV_MusicVolume, d.DefaultMusicVolume);
    userActionState = LoadStoredOr(store, QV_UserActionState, UserActionState{});
    rotateSpeed = LoadStoredOr(store, QV_TouchRotateSpeed, d.DefaultRotateSpeed);
    sniperSpeed = LoadStoredOr(store, QV_ScopeRotateSpeed, d.DefaultSniperSpeed);
    autoFire = LoadStoredOr(store, QV_AutoFire, d.DefaultAutoFire);
    autoLock = LoadStoredOr(store, QV_AutoLock, d.DefaultAutoLock);
    lastCloseAppTime = LoadStoredOr(store, QV_LastCloseAppTime, Utils::GetDateTimeNowFormatStr());
    lastLogTime = LoadStoredOr(store, QV_LastLogTime, Now());
    firstStarRewardTime = LoadStoredOr(store, QV_FirstInitStarRewardTime, Now());
    signInRewardProgress = LoadStoredOr(store, QV_SignInRewardProgress, std::int32_t{0});
    isGetSignInRewardToday = LoadStoredOr(store, QV_IsGetSignInRewardToday, false);
    currLevel = LoadStoredOr(store, QV_CurrentLevel, d.DefaultLevel);
    // The stored level key decides who is new, not the value of currLevel, since a returning
    // player may still be on the default level. SaveAll and SaveLevel both write that key, so the
    // next start finds it.
    isNewUser = !store.KeyExists(QV_CurrentLevel);
    currFloor = LoadStoredOr(store, QV_CurrentFloor, d.DefaultFloor);
    isFirstEnter = LoadStoredOr(store, QV_IsFirstEnter, true);
    playerGold = LoadStoredOr(store, QV_PlayerGold, d.DefaultPlayerGold);
    playerName = LoadStoredOr(store, QV_PlayerName, d.DefaultPlayerName);
    playerIcon = LoadStoredOr(store, QV_PlayerIcon, d.DefaultPlayerIcon);
    playerCountry = LoadStoredOr(store, QV_PlayerCountry, d.DefaultPlayerCountry);
    playerConversionSource = LoadStoredOr(store, QV_PlayerConversionSource, std::string());
    killCount = LoadStoredOr(store, QV_KillCount, d.DefaultKillCount);

    // 2. Level stars: saved levels are 1..n; later levels are added.
    if (auto stars = LoadStored<std::map<std::int32_t, FPSStarState>>(store, QV_LevelStarState); stars.ok()) {
        levelStarState = std::move(stars.value);
        // The map size is taken as the highest saved level. With 3 saved levels and levelMax 5,
        // the loop adds 4 and 5; with levelMax 3 or less it adds nothing, and saved levels above
        // the maximum are kept. The 64-bit counter cannot overflow even if levelMax is the largest
        // 32-bit value.
        const auto n = static_cast<std::int64_t>(levelStarState.size());
        for (std::int64_t level = n + 1; level <= Content().levelMax; ++level)
            levelStarState.try_emplace(static_cast<std::int32_t>(level));
    } else {
        BuildLevelStars();
    }

    // 3. Props, with entries for Props rows the profile lacks.
    if (auto props = LoadStored<std::map<FPSPropType, FPSPropState>>(store, QV_PropState); props.ok()) {
        propState = std::move(props.value);
        // Only absent types are filled in, so stock and lock flags already saved keep their
        // values. Entries whose row has left the table also stay in the map.
        for (const PropsDefine& row : Content().Tables().Props)
            if (!propState.contains(row.Type)) propState.emplace(row.Type, InitPropState(row));
    } else {
        BuildPropState();
    }

    // 4, 5. Guns and melee items, with entries for new asset items.
    if (auto guns = LoadStored<std::map<FPSShooterWeaponType, FPSWeaponState>>(store, QV_ShotWeaponState);
        guns.ok()) {
        shotWeaponState = std::move(guns.value);
        for (const ProfileGunItem& item : Content().shooterWeapons)
            if (!shotWeaponState.contains(item.type))
                shotWeaponState.emplace(item.type, InitShotWeaponState(item.type));
    } else {
        BuildShotWeaponState();
    }
    if (auto melee = LoadStored<std::map<FPSMeleeWeaponType, FPSWeaponState>>(store, QV_MeleeWeaponState);
        melee.ok()) {
        meleeWeaponState = std::move(melee.value);
    } else {
        meleeWeaponState.clear();
    }
    // This loop serves both outcomes above: it completes a loaded map with new items, and it fills
    // the cleared map from nothing. Guns reach the same result through BuildShotWeaponState.
    for (const ProfileMeleeItem& item : Content().meleeWeapons)
        if (!meleeWeaponState.contains(item.type))
            meleeWeaponState.emplace(item.type, InitMeleeState(item.type));

    // 6. Star season.
    if (auto season = LoadStored<StarRewardState>(store, QV_StarRewardState); season.ok()) {
        starRewardState = std::move(season.value);
        // Brings the season up to date with the clock and the star total, which is why
        // firstStarRewardTime and levelStarState are read earlier. It may start a new season, and
        // it writes the record.
        SetStarRewardState(false);
    } else {
        NewStarSeason();
    }

    // 7. Talents.
    if (auto talents = LoadStored<PlayerBaseAttribute>(store, QV_PlayerBaseAttribute); talents.ok()) {
        playerBaseAttribute = std::move(talents.value);
    } else {
        // The key is deleted only when the record is absent. A damaged one is left in the store at
        // this point, while the game goes on with a default record in memory.
        if (talents.state == StoredState::Absent) store.DeleteKey(QV_PlayerBaseAttribute);
        playerBaseAttribute = PlayerBaseAttribute();
    }

    // 8. Tasks, refreshed against the last refresh (or the previous start).
    if (auto tasks = LoadStored<TaskState>(store, QV_TaskData, {"lastRefreshTime"}); tasks.ok()) {
        taskState = std::move(tasks.value);
        SetTaskState();
    } else {
        NewTaskState();
    }

    // 9. Arena maps.
    if (auto maps = LoadStored<std::map<LevelType, PVPMapUnlockState>>(store, QV_PVPMapUnlcokData);
        maps.ok()) {
        pvpMapState = std::move(maps.value);
        // Modes in the current content are either updated or created. Saved modes that the content
        // no longer lists are left untouched in the map.
        for (LevelType mode : Content().pvpTypes) {
            auto it = pvpMapState.find(mode);
            if (it != pvpMapState.end()) {
                it->second.UpdateData();
            } else {
                PVPMapUnlockState state;
                state.InitData(mode);
                pvpMapState.emplace(mode, std::move(state));
            }
        }
    } else {
        BuildPVPMapState();
    }

    // 10. Feature flags.
    if (auto flags = LoadStored<FunctionState>(store, QV_FunctionFireOpenState); flags.ok()) {
        functionState = std::move(flags.value);
    } else {
        if (flags.state == StoredState::Absent) store.DeleteKey(QV_FunctionFireOpenState);
        functionState = FunctionState();
    }

    // 11, 12. Tower turn.
    firstClimbTowerTime = LoadStoredOr(store, QV_FirstClimbTowerTime, Utils::GetZeroTime());
    // The turn's start time is loaded just above because SetClimbTowerState adds the turn length
    // to it. A finished turn also resets currFloor, which step 1 has already read and which must
    // not be read again afterwards.
    if (auto tower = LoadStored<ClimbTowerState>(store, QV_ClimbTowerData); tower.ok()) {
        climbTowerState = std::move(tower.value);
        SetClimbTowerState();
    } else {
        climbTowerState = ClimbTowerState();
        climbTowerState.InitState();
    }

    // 13. Rank awards.
    if (auto ranks = LoadStored<MilitaryRankAwardState>(store, QV_MilitaryRankAwardData); ranks.ok()) {
        militaryRankAwardState = std::move(ranks.value);
        militaryRankAwardState.CheckDataUpdate();
    } else {
        militaryRankAwardState = MilitaryRankAwardState();
        militaryRankAwardState.InitState();
    }

    // 14. The wipe flag. A flag that is there but unreadable was written by a build that already wipes,
    // so it counts as set: reading it as unset would wipe a good profile.
    const Stored<bool> flag = LoadStored<bool>(store, QV_ClearGameData);
    isClearData = flag.ok() ? flag.value : flag.state == StoredState::Damaged;

    // 15. The weapon maps as completed above are written back; the boot's weapon check runs afterwards.
    SaveAllWeaponState();
    SaveAllMeleeState();
}

// Writes the whole profile as one batch, except the wipe flag, which SaveDataClearn alone writes.
// A field added to ReadAll needs a line here too, or a new or reset profile will not store it.
void LocalData::SaveAll() {
    engine::SaveStore::Batch batch(Store());
    Write(QV_FireRotateSpeed, fireRotateSpeed);
    Write(QV_MusicVolume, musicVolume);
    Write(QV_UserActionState, userActionState);
    Write(QV_TouchRotateSpeed, rotateSpeed);
    Write(QV_ScopeRotateSpeed, sniperSpeed);
    Write(QV_AutoFire, autoFire);
    Write(QV_AutoLock, autoLock);
    Write(QV_LastCloseAppTime, lastCloseAppTime);
    Write(QV_LastLogTime, lastLogTime);
    Write(QV_FirstInitStarRewardTime, firstStarRewardTime);
    Write(QV_SignInRewardProgress, signInRewardProgress);
    Write(QV_IsGetSignInRewardToday, isGetSignInRewardToday);
    Write(QV_CurrentLevel, currLevel);
    Write(QV_CurrentFloor, currFloor);
    Write(QV_IsFirstEnter, isFirstEnter);
    Write(QV_PlayerGold, playerGold);
    Write(QV_PlayerName, playerName);
    Write(QV_PlayerIcon, playerIcon);
    Write(QV_PlayerCountry, playerCountry);
    Write(QV_PlayerConversionSource, playerConversionSource);
    Write(QV_KillCount, killCount);
    Write(QV_LevelStarState, levelStarState);
    Write(QV_PropState, propState);
    Write(QV_ShotWeaponState, shotWeaponState);
    Write(QV_MeleeWeaponState, meleeWeaponState);
    Write(QV_StarRewardState, starRewardState);
    Write(QV_PlayerBaseAttribute, playerBaseAttribute);
    Write(QV_TaskData, taskState);
    Write(QV_PVPMapUnlcokData, pvpMapState);
    Write(QV_FunctionFireOpenState, functionState);
    Write(QV_FirstClimbTowerTime, firstClimbTowerTime);
    Write(QV_ClimbTowerData, climbTowerState);
    Write(QV_MilitaryRankAwardData, militaryRankAwardState);
}

// Returns progress and settings to their defaults and stores the result. The level is reset before
// BuildPropState, which derives the lock flags from it, and the level stars are rebuilt before
// NewStarSeason, which sums them. SaveAll comes last, so the keys deleted on the way are written
// again with default records.
void LocalData::ResetAll() {
    engine::SaveStore::Batch batch(Store());
    const ProfileDefaults& d = Defaults();
    isNewUser = true;
    currLevel = d.DefaultLevel;
    currFloor = d.DefaultFloor;
    playerGold = d.DefaultPlayerGold;
    killCount = d.DefaultKillCount;
    playerName = d.DefaultPlayerName;
    playerConversionSource.clear();
    playerCountry = d.DefaultPlayerCountry;
    fireRotateSpeed = d.DefaultFireRotateSpeed;
    rotateSpeed = d.DefaultRotateSpeed;
    sniperSpeed = d.DefaultSniperSpeed;
    musicVolume = d.DefaultMusicVolume;
    autoFire = d.DefaultAutoFire;
    autoLock = d.DefaultAutoLock;
    isFirstEnter = true;

    lastCloseAppTime = Utils::GetDateTimeNowFormatStr();
    lastLogTime = Now();
    signInRewardProgress = 0;
    isGetSignInRewardToday = false;
    firstStarRewardTime = Now();
    userActionState = UserActionState();

    BuildPropState();
    BuildLevelStars();
    BuildShotWeaponState();
    NewStarSeason();
    Store().DeleteKey(QV_PlayerBaseAttribute);
    playerBaseAttribute = PlayerBaseAttribute();
    Store().DeleteKey(QV_FunctionFireOpenState);
    functionState = FunctionState();
    NewTaskState();
    BuildPVPMapState();

    SaveAll();
}

// Sets or clears the marker that Init checks before wiping; it deletes no data itself.
void LocalData::SaveDataClearn(bool isClear) {
    isClearData = isClear;
    Write(QV_ClearGameData, isClearData);
}

// Writes just the groups changed since the last flush and lowers their flags, so a second call
// with no change in between returns at once. Guns and melee items share one flag, so a change to
// either writes both maps.
void LocalData::SaveDeferredChanges() {
    if (!saveGoldAble && !savePropStateAble && !weaponStateAble) return;
    engine::SaveStore::Batch batch(Store());
    if (saveGoldAble) {
        saveGoldAble = false;
        Write(QV_PlayerGold, playerGold);
    }
    if (savePropStateAble) {
        savePropStateAble = false;
        Write(QV_PropState, propState);
    }
    if (weaponStateAble) {
        weaponStateAble = false;
        Write(QV_ShotWeaponState, shotWeaponState);
        Write(QV_MeleeWeaponState, meleeWeaponState);
    }
}

void LocalData::SaveDataBackLoadScene() {
    SaveDeferredChanges();
    SaveLastCloseAppTime();
}

// ---------------------------------------------------------------- rebuilt parts

void LocalData::BuildLevelStars() {
    levelStarState.clear();
    for (std::int32_t level = 1; level <= Content().levelMax; ++level) levelStarState.try_emplace(level);
}

void LocalData::BuildPropState() {
    propState.clear();
    for (const PropsDefine& row : Content().Tables().Props)
        propState.try_emplace(row.Type, InitPropState(row));
}

void LocalData::BuildShotWeaponState() {
    shotWeaponState.clear();
    for (const ProfileGunItem& item : Content().shooterWeapons)
        shotWeaponState.try_emplace(item.type, InitShotWeaponState(item.type));
}

// Starts again at season 1 from the stars now held, so levelStarState has to be final before the
// call. The subtraction is done in 64 bits and clamped, which keeps extreme counts from
// overflowing.
void LocalData::NewStarSeason() {
    const std::int32_t stars = GetAllCurrentStar();
    starRewardState = StarRewardState(1, stars);
    starRewardState.InitSeasonItemState();
    starRewardState.CurrentStarCount =
        profile_detail::ClampToInt32(static_cast<std::int64_t>(stars) - starRewardState.LastStarCount);
    starRewardState.IsUnlockNewReward();
    SaveStarAwardState();
}

// Draws all the task lists anew and stamps the time, so the next SetTaskState compares against
// this moment rather than the last login.
void LocalData::NewTaskState() {
    taskState = TaskState();
    taskState.InitTaskState(true, true, true);
    taskState.lastRefreshTime = Now();
}

void LocalData::BuildPVPMapState() {
    pvpMapState.clear();
    for (LevelType mode : Content().pvpTypes) {
        PVPMapUnlockState state;
        state.InitData(mode);
        pvpMapState.insert_or_assign(mode, std::move(state));
    }
}

// The lock compares with the level at the time of the call: at level 4 a prop with UnlockLevel 5
// starts locked, at level 5 it starts open.
FPSPropState LocalData::InitPropState(const PropsDefine& row) const {
    FPSPropState state;
    state.count = row.DefaultCount;
    state.isLock = currLevel < row.UnlockLevel;
    return state;
}

// A weapon of the Default unlock type starts with exactly its unlock cost as energy and is
// equipped, so it needs no collecting. Other weapons, and those without a table row, start with 0
// energy and unequipped.
FPSWeaponState LocalData::InitShotWeaponState(FPSShooterWeaponType type) const {
    FPSWeaponState state;
    const WeaponsDefine* row = FPSWeaponState::GetWeaponDefine(type);
    if (row && row->UnlockType == WeaponUnlockType::Default) {
        state.energy = row->UnlockEnergyCost;
        state.equiped = true;
    }
    return state;
}

FPSWeaponState LocalData::InitMeleeState(FPSMeleeWeaponType type) const {
    FPSWeaponState state;
    const MeleeWeaponDefine* row = FPSWeaponState::GetMeleeDefine(type);
    if (row && row->UnlockType == WeaponUnlockType::Default) {
        state.energy = row->UnlockCost;
        state.equiped = true;
    }
    return state;
}

// ---------------------------------------------------------------- immediate savers

void LocalData::SaveLevel(std::int32_t level) {
    currLevel = level;
    Write(QV_CurrentLevel, currLevel);
}

void LocalData::SaveFloor(std::int32_t floor) {
    currFloor = floor;
    Write(QV_CurrentFloor, currFloor);
}

// With add set, gold is a difference, otherwise it is the new total: from 500, a call with 200
// gives 700 when adding and 200 when not.
void LocalData::SaveGold(std::int32_t gold, bool add) {
    playerGold = add ? profile_detail::AddInt32(gold, playerGold) : gold;
    Write(QV_PlayerGold, playerGold);
}

void LocalData::SaveFirstEnter(bool able) {
    isFirstEnter = able;
    Write(QV_IsFirstEnter, isFirstEnter);
}

void LocalData::SavePlayerName(const std::string& name) {
    playerName = name;
    Write(QV_PlayerName, playerName);
}

void LocalData::SavePlayerIcon(PlayerIconType icon) {
    playerIcon = icon;
    Write(QV_PlayerIcon, playerIcon);
}

void LocalData::SavePlayerCountry(CountryType country) {
    playerCountry = country;
    Write(QV_PlayerCountry, playerCountry);
}

void LocalData::SaveConversionSource(const std::string& source) {
    playerConversionSource = source;
    Write(QV_PlayerConversionSource, playerConversionSource);
}

void LocalData::SaveSignInRewardProgress(std::int32_t progress) {
    signInRewardProgress = progress;
    Write(QV_SignInRewardProgress, signInRewardProgress);
}

void LocalData::SaveSignInRewardIsGet(bool isGetToday) {
    isGetSignInRewardToday = isGetToday;
    Write(QV_IsGetSignInRewardToday, isGetSignInRewardToday);
}

void LocalData::SaveFireRotateSpeed(float speed) {
    fireRotateSpeed = speed;
    Write(QV_FireRotateSpeed, fireRotateSpeed);
}

void LocalData::SaveMusicVolume(float volume) {
    musicVolume = volume;
    Write(QV_MusicVolume, musicVolume);
}

void LocalData::SaveRotateSpeed(float speed) {
    rotateSpeed = speed;
    Write(QV_TouchRotateSpeed, rotateSpeed);
}

void LocalData::SaveSniperSpeed(float speed) {
    sniperSpeed = speed;
    Write(QV_ScopeRotateSpeed, sniperSpeed);
}

void LocalData::SaveAutoFire(bool isAuto) {
    autoFire = isAuto;
    Write(QV_AutoFire, autoFire);
}

void LocalData::SaveAutoLock(bool isAuto) {
    autoLock = isAuto;
    Write(QV_AutoLock, autoLock);
}

void LocalData::SaveLastCloseAppTime() {
    lastCloseAppTime = Utils::GetDateTimeNowFormatStr();
    Write(QV_LastCloseAppTime, lastCloseAppTime);
}

void LocalData::SaveLastLogTime() {
    // The day test must run before lastLogTime is overwritten, or it would compare now with now. A
    // second call on the same day therefore turns isNewDay back to false.
    isNewDay = Utils::IsNewDay(lastLogTime, Now(), Utils::GetTimeZone());
    lastLogTime = Now();
    Write(QV_LastLogTime, lastLogTime);
}

// The count is raised before the rank record is told of it. Both keys go into one batch because
// they belong to the same change.
void LocalData::AddKillCount(std::int32_t count) {
    killCount = profile_detail::AddInt32(killCount, count);
    militaryRankAwardState.OnKillCountAdd();
    engine::SaveStore::Batch batch(Store());
    Write(QV_KillCount, killCount);
    Write(QV_MilitaryRankAwardData, militaryRankAwardState);
}

// A level without an entry is ignored and nothing is written; entries are created by ReadAll and
// BuildLevelStars, not here. The prop, gun and melee savers below treat an unknown type the same
// way.
void LocalData::SaveLevelStarState(std::int32_t level, std::int32_t count, bool crown) {
    auto it = levelStarState.find(level);
    if (it == levelStarState.end()) return;
    it->second.SetState(count, crown);
    Write(QV_LevelStarState, levelStarState);
}

void LocalData::SavePropState(FPSPropType type, const FPSPropState& state) {
    auto it = propState.find(type);
    if (it == propState.end()) return;
    it->second = state;
    Write(QV_PropState, propState);
}

void LocalData::SaveWeaponState(FPSShooterWeaponType type, const FPSWeaponState& state) {
    auto it = shotWeaponState.find(type);
    if (it == shotWeaponState.end()) return;
    it->second = state;
    Write(QV_ShotWeaponState, shotWeaponState);
}

void LocalData::SaveMeleeState(FPSMeleeWeaponType type, const FPSWeaponState& state) {
    auto it = meleeWeaponState.find(type);
    if (it == meleeWeaponState.end()) return;
    it->second = state;
    Write(QV_MeleeWeaponState, meleeWeaponState);
}

// This saver and those after it write a record as it stands in memory, for code that has already
// changed the record in place.
void LocalData::SaveAllPropState() {
    Write(QV_PropState, propState);
}
void LocalData::SaveAllWeaponState() {
    Write(QV_ShotWeaponState, shotWeaponState);
}
void LocalData::SaveAllMeleeState() {
    Write(QV_MeleeWeaponState, meleeWeaponState);
}
void LocalData::SaveStarAwardState() {
    Write(QV_StarRewardState, starRewardState);
}
void LocalData::SavePlayerBaseAttribute() {
    Write(QV_PlayerBaseAttribute, playerBaseAttribute);
}
void LocalData::SaveFunctionState() {
    Write(QV_FunctionFireOpenState, functionState);
}
void LocalData::SaveTaskState() {
    Write(QV_TaskData, taskState);
}
void LocalData::SavePVPUnlockState() {
    Write(QV_PVPMapUnlcokData, pvpMapState);
}
void LocalData::SaveClimbTowerState() {
    Write(QV_ClimbTowerData, climbTowerState);
}
void LocalData::SaveMilitaryRankState() {
    Write(QV_MilitaryRankAwardData, militaryRankAwardState);
}
void LocalData::SaveUserAction() {
    Write(QV_UserActionState, userActionState);
}

// ---------------------------------------------------------------- deferred savers

void LocalData::SaveGoldBackScene(std::int32_t gold, bool add) {
    saveGoldAble = true;
    playerGold = add ? profile_detail::AddInt32(gold, playerGold) : gold;
}

void LocalData::SavePropStateBackScene(FPSPropType type, const FPSPropState& state) {
    savePropStateAble = true;
    if (auto it = propState.find(type); it != propState.end()) it->second = state;
}

void LocalData::SaveWeaponStateBackScene(FPSShooterWeaponType type, const FPSWeaponState& state) {
    weaponStateAble = true;
    if (auto it = shotWeaponState.find(type); it != shotWeaponState.end()) it->second = state;
}

void LocalData::SaveMeleeStateBackScene(FPSMeleeWeaponType type, const FPSWeaponState& state) {
    weaponStateAble = true;
    if (auto it = meleeWeaponState.find(type); it != meleeWeaponState.end()) it->second = state;
}

// ---------------------------------------------------------------- record rules

std::int32_t LocalData::GetAllCurrentStar() const {
    std::int64_t sum = 0;
    for (const auto& [level, state] : levelStarState) sum += state.starCount;
    return profile_detail::ClampToInt32(sum);
}

// Recounts the season's stars after a level result: with 37 stars in all and LastStarCount 30, the
// season has 7. The return value tells the caller whether that unlocked a new reward.
bool LocalData::SaveStarRewardCurrentStar() {
    starRewardState.CurrentStarCount = profile_detail::ClampToInt32(
        static_cast<std::int64_t>(GetAllCurrentStar()) - starRewardState.LastStarCount);
    const bool unlocked = starRewardState.IsUnlockNewReward();
    SaveStarAwardState();
    return unlocked;
}

void LocalData::RestartStarClock() {
    firstStarRewardTime = Now();
    Write(QV_FirstInitStarRewardTime, firstStarRewardTime);
}

// Moves the star season on, either by one step on request or by the time that has passed, and
// otherwise refreshes the current season. LastStarCount is the total held when the season began
// and CurrentStarCount what was earned since, so moving on adds the second to the first and zeroes
// it.
void LocalData::SetStarRewardState(bool SetNextTurn) {
    StarRewardState& s = starRewardState;
    const auto& rows = Content().Tables().StarReward;
    const auto rowCount = static_cast<std::int32_t>(rows.size());
    if (SetNextTurn) {
        // On the last row there is no next season, so the request changes nothing. Otherwise this
        // branch itself writes only the clock; the changed season record is not saved by the lines
        // here.
        if (s.currentIndex >= rowCount) return;
        s.currentIndex += 1;
        RestartStarClock();
        s.LastStarCount = profile_detail::AddInt32(s.LastStarCount, s.CurrentStarCount);
        s.CurrentStarCount = 0;
        s.InitSeasonItemState();
        return;
    }

    std::int64_t elapsed = profile_detail::SubInt64(Now(), firstStarRewardTime);
    std::int32_t k = s.currentIndex;
    // The saved row count may be larger than a table that has since shrunk; never read past the table.
    const std::int32_t bound = std::min(s.configCount, rowCount);
    bool stopped = false;
    // Walks forward from the current season, using up elapsed time. With seasons of 7 days, index
    // 1 and 10 days elapsed, the first takes 7, the remaining 3 do not fill the second, and k
    // stops at 2. The check for k below 1 guards the k - 1 index.
    while (k <= bound) {
        if (k < 1) {
            stopped = true;
            break;
        }
        const std::int64_t d = profile_detail::DaysToSeconds(rows[static_cast<std::size_t>(k - 1)].Duration);
        if (elapsed < d) {
            stopped = true;
            break;
        }
        elapsed -= d;
        ++k;
    }
    // Time has outrun the known seasons. If the table has rows beyond the current one, the saved
    // row count is renewed and the season advances by one; if not, k becomes 0, which the test
    // below treats as staying in the current season.
    if (!stopped) {
        if (rowCount > s.currentIndex) {
            s.configCount = rowCount;
            k = s.currentIndex + 1;
        } else {
            k = 0;
        }
    }

    if (k > s.currentIndex) {
        // The new season's clock starts now, so days left over from the walk are not carried into
        // it.
        RestartStarClock();
        s.currentIndex = k;
        s.LastStarCount = profile_detail::AddInt32(s.LastStarCount, s.CurrentStarCount);
        s.CurrentStarCount = 0;
        s.InitSeasonItemState();
    } else {
        s.CurrentStarCount =
            profile_detail::ClampToInt32(static_cast<std::int64_t>(GetAllCurrentStar()) - s.LastStarCount);
        static const StarRewardDefine none{};
        const StarRewardDefine& row = *Content().Tables().GetStarRewardByID(s.currentIndex, &none);
        std::int64_t left = s.CurrentStarCount;
        for (std::size_t i = 0; i < row.ADItemID.size(); ++i) {
            // An item without a star price gets the largest 32-bit value, which in practice keeps
            // it locked.
            const std::int64_t stars =
                i < row.ItemStars.size() ? row.ItemStars[i] : std::numeric_limits<std::int32_t>::max();
            if (s.freeAwardState.size() < i + 1) s.freeAwardState.push_back(false);
            if (s.adAwardState.size() < i + 1) s.adAwardState.push_back(false);
            // Only entries the saved record lacks are added; existing flags keep their values.
            // Prices are paid in turn from the same stars: 12 stars against 5, 5 and 10 leave 7,
            // then 2, so the first two items open and the third stays locked.
            if (s.currentUnLock.size() < i + 1) s.currentUnLock.push_back(left >= stars);
            left -= stars;
        }
    }
    SaveStarAwardState();
}

void LocalData::SetTaskState() {
    const std::int64_t now = Now();
    // Compare against the last refresh, so that a new day or week redraws its list once, not at every
    // later opening of the task screen in the same run.
    const std::int64_t reference = taskState.lastRefreshTime > 0 ? taskState.lastRefreshTime : lastLogTime;
    // A record with no refresh time yet falls back to the last login. The day test uses the
    // player's time zone offset, and the stamp is renewed only after CheckTaskUpdate has received
    // both answers.
    const bool newDay = Utils::IsNewDay(reference, now, Utils::GetTimeZone());
    const bool newWeek = Utils::IsNewWeek(reference, now);
    taskState.CheckTaskUpdate(newDay, newWeek);
    taskState.lastRefreshTime = now;
}

// Ends a tower turn once its length in days has passed; at the exact end second the old turn still
// holds. However long the player was away, the turn moves on by one.
void LocalData::SetClimbTowerState() {
    const std::int64_t turnEnd = profile_detail::AddInt64(
        firstClimbTowerTime, profile_detail::DaysToSeconds(Content().constData().TowerUpdateTime));
    if (Now() <= turnEnd) return;
    // Cycles through 1, 2 and 3: from 2 it gives 3, and from 3 it gives 3 % 3 + 1 = 1. InitState
    // follows, so the new turn number is already in place when it runs.
    climbTowerState.currentTurn = (climbTowerState.currentTurn % 3) + 1;
    climbTowerState.InitState();
    firstClimbTowerTime = Utils::GetZeroTime();
    // The floor, the start time and the tower record describe one turn together, so they are
    // written as one batch.
    engine::SaveStore::Batch batch(Store());
    SaveFloor(Defaults().DefaultFloor);
    Write(QV_FirstClimbTowerTime, firstClimbTowerTime);
    Write(QV_ClimbTowerData, climbTowerState);
}

// Finds the last rank whose ExpTotal the count reaches. The rows must be in ascending ExpTotal
// order, because the search stops at the first one too high: with totals 0, 100 and 300, a count
// of 150 gives the second row's ID and 300 gives the third's. An empty table, or a count below the
// first row, gives 1.
std::int32_t LocalData::GetMilitaryRank(std::int32_t count) const {
    std::int32_t id = 1;
    for (const MilitaryRankDefine& row : Content().Tables().MilitaryRank) {
        if (row.ExpTotal > count) break;
        id = row.ID;
    }
    return id;
}
