/*
 * Checks what a profile does across starts: defaults over an empty store, values read back, the
 * one-time wipe, failed reads, damaged values and deferred writes. Many tests start a profile,
 * change it through its savers, let it go at the end of a block and start another over the same
 * store, so what the second one holds came from the store and not from memory. The clock stands
 * still until SetNow moves it. Two parameterised suites run one body over many cases, whose
 * lambdas look at the started profile or at the store.
 */
#include "data/profile/LocalData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/system/Application.h"
#include "tests/data/profile/ProfileFixture.h"
#include "tests/engine/save/FaultVfs.h"
#include "tests/support/PrintCase.h"

namespace profile_test {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using G = FPSShooterWeaponType;
using M = FPSMeleeWeaponType;

// The expected values follow from the rows and lists in the fixture, so a changed row there must
// be matched here.
TEST_F(ProfileTest, FirstStartWritesTheWholeProfileWithItsDefaults) {
    auto p = Start();
    EXPECT_TRUE(p->isNewUser);
    EXPECT_TRUE(p->isClearData);
    EXPECT_EQ(LocalData::Current(), p.get());
    // Defaults are written too, not just held in memory. A later start tells a new profile from a
    // known one by which keys exist.
    for (std::string_view key : AllKeys()) EXPECT_TRUE(Store().KeyExists(key)) << key;
    EXPECT_TRUE(Store().Load<bool>(LocalData::QV_ClearGameData, false));

    EXPECT_EQ(p->currLevel, 1);
    EXPECT_EQ(p->currFloor, 1);
    EXPECT_EQ(p->playerGold, 0);
    EXPECT_EQ(p->playerName, "Player");
    EXPECT_FLOAT_EQ(p->fireRotateSpeed, 70.0f);
    EXPECT_FLOAT_EQ(p->rotateSpeed, 16.0f);
    EXPECT_FLOAT_EQ(p->sniperSpeed, 10.0f);
    EXPECT_FALSE(p->autoFire);
    EXPECT_TRUE(p->autoLock);
    EXPECT_TRUE(p->isFirstEnter);
    EXPECT_EQ(p->lastLogTime, kT0);
    EXPECT_EQ(p->firstStarRewardTime, kT0);
    // One entry per level: levelMax is 5, and the numbering starts at 1.
    ASSERT_EQ(p->levelStarState.size(), 5u);
    EXPECT_EQ(p->levelStarState.begin()->first, 1);
    EXPECT_EQ(p->propState.size(), 2u);
    EXPECT_FALSE(p->propState.at(FPSPropType::Grenade).isLock);
    EXPECT_TRUE(p->propState.at(FPSPropType::Boots).isLock);  // unlock level 3 above level 1
    EXPECT_EQ(p->propState.at(FPSPropType::Grenade).count, 3);
    EXPECT_EQ(p->shotWeaponState.size(), 7u);
    // The guns whose UnlockType is Default start equipped, here one for the main slot and one for
    // the sniper slot. AK47 has to be bought with energy, so it starts unequipped.
    EXPECT_TRUE(p->shotWeaponState.at(G::MP5).equiped);
    EXPECT_TRUE(p->shotWeaponState.at(G::SSG08).equiped);
    EXPECT_FALSE(p->shotWeaponState.at(G::AK47).equiped);
    EXPECT_TRUE(p->meleeWeaponState.at(M::Dagger).equiped);
    // Dagger and Zombie1 sit in different slots, so both can be equipped at once.
    EXPECT_TRUE(p->meleeWeaponState.at(M::Zombie1).equiped);
    EXPECT_EQ(p->starRewardState.currentIndex, 1);
    EXPECT_EQ(p->starRewardState.currentUnLock, (std::vector<bool>{false, false, false}));
    // DailyTaskNum asks for 3 of the five rows with Time 1. The weekly number is 5, more than the
    // rows with Time 7, and the list then comes out shorter instead of repeating a task.
    EXPECT_EQ(p->taskState.dailyTaskState.size(), 3u);
    EXPECT_EQ(p->taskState.weeklyTaskState.size(), 4u);  // only four weekly rows
    // Rows with Time 0 are all taken, in table order.
    EXPECT_EQ(Ids(p->taskState.permanentTaskState), (std::vector<std::int32_t>{301, 302}));
    EXPECT_EQ(p->pvpMapState.size(), 2u);
    // Map 3 has zeros for both of its numbers in the content and is open from the start; map 4 has
    // 500 and 4 and stays locked.
    EXPECT_TRUE(p->pvpMapState.at(LevelType::PVPTeam).sceneTypeUnlockState.at(3));
    EXPECT_FALSE(p->pvpMapState.at(LevelType::PVPTeam).sceneTypeUnlockState.at(4));
    EXPECT_EQ(p->climbTowerState.currentTurn, 1);
    EXPECT_EQ(p->climbTowerState.canAwardState.size(), 4u);
    EXPECT_EQ(p->militaryRankAwardState.awardState.size(), 5u);
}

// The inner block destroys the first profile before the second one starts, so the values below
// have passed through the store.
TEST_F(ProfileTest, SecondStartReadsTheProfileBack) {
    {
        auto p = Start();
        p->SaveLevel(4);
        // With true the amount is added to the gold held: 0 + 500 + 250 gives the 750 read back
        // below.
        p->SaveGold(500, true);
        p->SaveGold(250, true);
        p->SavePlayerName("Ana");
        p->SavePlayerIcon(PlayerIconType::Icon3);
        p->SaveMusicVolume(0.25f);
        p->SaveAutoFire(true);
        p->SaveLevelStarState(2, 3, true);
        // 60 kills pass the ExpTotal steps at 20 and 50 but not the one at 100. The awards this
        // opens are saved as well, and show up below as entries 1 and 2 holding 1.
        p->AddKillCount(60);
        FPSWeaponState ak{150, false};
        p->SaveWeaponState(G::AK47, ak);
        p->SaveFirstEnter(false);
    }
    // One hour on is 13:00 local time, still the same day, so isNewDay has to stay false.
    SetNow(kT0 + 3600);
    auto p = Start();
    EXPECT_FALSE(p->isNewUser);
    EXPECT_EQ(p->currLevel, 4);
    EXPECT_EQ(p->playerGold, 750);
    EXPECT_EQ(p->playerName, "Ana");
    EXPECT_EQ(p->playerIcon, PlayerIconType::Icon3);
    EXPECT_FLOAT_EQ(p->musicVolume, 0.25f);
    EXPECT_TRUE(p->autoFire);
    EXPECT_FALSE(p->isFirstEnter);
    EXPECT_EQ(p->levelStarState.at(2).starCount, 3);
    EXPECT_TRUE(p->levelStarState.at(2).isCrown);
    EXPECT_EQ(p->killCount, 60);
    EXPECT_EQ(p->militaryRankAwardState.awardState.at(1), 1);
    EXPECT_EQ(p->militaryRankAwardState.awardState.at(2), 1);
    EXPECT_EQ(p->shotWeaponState.at(G::AK47).energy, 150);
    EXPECT_EQ(p->lastLogTime, kT0);  // the previous start, until SaveLastLogTime
    // This call compares the time of the previous start with now, sets isNewDay and then stores
    // now. Reading isNewDay or the stored time before it would show the old state.
    p->SaveLastLogTime();
    EXPECT_FALSE(p->isNewDay);
    EXPECT_EQ(Store().Load<std::int64_t>(LocalData::QV_LastLogTime, 0), kT0 + 3600);
}

// The day is counted in the device zone. At 13 hours after the first start it is still 17:00 of
// the same day in UTC, so a rule based on UTC days would fail here.
TEST_F(ProfileTest, NewDayIsSeenAtTheNextLocalDayAndNotWhenTheClockWentBack) {
    {
        auto p = Start();
        p->SaveLastLogTime();
    }
    SetNow(kT0 + 13 * 3600);  // 01:00 the next day at UTC+8
    {
        auto p = Start();
        p->SaveLastLogTime();
        EXPECT_TRUE(p->isNewDay);
    }
    // The stored time is now 01:00 on the 14th and the clock says 12:00 on the 13th. The dates
    // differ, but the new one is earlier, so merely comparing them for inequality would wrongly
    // report a new day.
    SetNow(kT0);
    auto p = Start();
    p->SaveLastLogTime();
    EXPECT_FALSE(p->isNewDay);
}

// Each value set in the first block differs from its default, so a field that was reset can be
// told from one that was kept.
TEST_F(ProfileTest, OldProfileWithoutTheFlagIsWipedOnceKeepingAvatarMeleeTowerAndRanks) {
    {
        auto p = Start();
        p->SaveLevel(5);
        p->SaveFloor(3);
        p->SaveGold(900, false);
        // 200 kills pass the last ExpTotal of 180, which is rank 5. The wipe sets the kill count
        // back to 0, yet previousLevel must still say 5 afterwards.
        p->AddKillCount(200);
        p->SavePlayerName("Old");
        p->SavePlayerIcon(PlayerIconType::Icon5);
        p->SavePlayerCountry(CountryType::FR);
        p->SaveSignInRewardProgress(4);
        p->SaveAutoLock(false);
        p->SaveLevelStarState(1, 3, false);
        p->SaveWeaponState(G::AK47, FPSWeaponState{150, false});
        p->SaveMeleeState(M::ButterflyKnife, FPSWeaponState{100, false});
        p->playerBaseAttribute.attributesData[PlayerAttributeType::HealthPoint] = 2;
        p->SavePlayerBaseAttribute();
        p->climbTowerState.currentTurn = 2;
        p->SaveClimbTowerState();
        // A collected award is marked -1, as opposed to 1 for one that is open. If the wipe lost
        // this mark, the player could collect it twice.
        p->militaryRankAwardState.ReveiveAward(1);
        p->SaveMilitaryRankState();
    }
    // Taking away just the flag leaves a stored level without it, which is the state that triggers
    // the wipe.
    Store().DeleteKey(LocalData::QV_ClearGameData);
    const auto towerStart = Store().Load<std::int64_t>(LocalData::QV_FirstClimbTowerTime, 0);

    // Ten minutes later, so that times set again by the wipe read kT0 + 600 while the kept tower
    // start still equals the value read above.
    SetNow(kT0 + 600);
    auto p = Start();
    EXPECT_TRUE(p->isNewUser);
    EXPECT_TRUE(p->isClearData);
    EXPECT_TRUE(Store().Load<bool>(LocalData::QV_ClearGameData, false));
    // Back to defaults.
    EXPECT_EQ(p->currLevel, 1);
    EXPECT_EQ(p->currFloor, 1);
    EXPECT_EQ(p->playerGold, 0);
    EXPECT_EQ(p->killCount, 0);
    EXPECT_EQ(p->playerName, "Player");
    EXPECT_EQ(p->playerCountry, CountryType::UN);
    EXPECT_EQ(p->signInRewardProgress, 0);
    EXPECT_TRUE(p->autoLock);
    EXPECT_EQ(p->levelStarState.at(1).starCount, 0);
    EXPECT_EQ(p->shotWeaponState.at(G::AK47).energy, 0);
    EXPECT_EQ(p->playerBaseAttribute.GetData(PlayerAttributeType::HealthPoint), 0);
    EXPECT_EQ(p->lastLogTime, kT0 + 600);
    EXPECT_EQ(p->firstStarRewardTime, kT0 + 600);
    // Kept.
    EXPECT_EQ(p->playerIcon, PlayerIconType::Icon5);
    EXPECT_EQ(p->meleeWeaponState.at(M::ButterflyKnife).energy, 100);
    EXPECT_EQ(p->firstClimbTowerTime, towerStart);
    EXPECT_EQ(p->climbTowerState.currentTurn, 2);
    EXPECT_EQ(p->militaryRankAwardState.awardState.at(1), -1);
    EXPECT_EQ(p->militaryRankAwardState.previousLevel, 5);
    // And written.
    EXPECT_EQ(Store().Load<std::int32_t>(LocalData::QV_PlayerGold, -1), 0);
    // The icon is stored as its number, counted from 0, so Icon5 is 4.
    EXPECT_EQ(Store().Load<std::int32_t>(LocalData::QV_PlayerIcon, -1), 4);
    auto again = std::make_unique<LocalData>();
    again->Init();
    EXPECT_FALSE(again->isNewUser);  // the wipe happens once
}

// Neither the level nor the wipe flag is stored here. The missing level makes the profile new, but
// name and gold survive: unlike in the test above, a missing flag without a stored level wipes
// nothing.
TEST_F(ProfileTest, ProfileWithoutALevelIsNewButKeepsItsOtherKeys) {
    Store().Save(LocalData::QV_PlayerName, std::string("Kept"));
    Store().Save(LocalData::QV_PlayerGold, 42);
    auto p = Start();
    EXPECT_TRUE(p->isNewUser);
    EXPECT_EQ(p->playerName, "Kept");
    EXPECT_EQ(p->playerGold, 42);
    EXPECT_EQ(Store().Load<std::string>(LocalData::QV_PlayerName, ""), "Kept");
    EXPECT_TRUE(Store().KeyExists(LocalData::QV_CurrentLevel));
}

// A read that fails is not an absent key: taken for one, the level's absence would make a good profile new
// and rewrite it with defaults.
TEST_F(ProfileTest, AFailedReadStopsTheStartAndWritesNothing) {
    // Declared before closeStore because locals are destroyed in reverse order: the store is
    // closed first and this layer goes last, even when an assertion leaves the test early.
    testsave::FaultVfs vfs;
    // The default store must close while the file layer it opened through still exists.
    struct CloseStore {
        std::string dir;
        ~CloseStore() { engine::SaveStore::SetDirectory(dir); }
    } closeStore{dir_.path()};
    {
        auto p = Start();
        p->SaveGold(77, false);
        p->SaveLevel(3);
    }
    std::map<std::string, std::optional<std::string>> before;
    // Raw text, with nullopt for an absent key, so the comparison below notices a changed value as
    // well as a key that was added or removed.
    for (std::string_view key : AllKeys()) before[std::string(key)] = Store().LoadText(key);

    vfs.failReads = true;
    auto failed = std::make_unique<LocalData>();
    EXPECT_FALSE(failed->Init());
    // Reads must work again before the comparison, which goes through the same store. The error of
    // the failed start is still held at this point.
    vfs.failReads = false;
    EXPECT_NE(Store().ReadError(), "");
    for (const auto& [key, text] : before) EXPECT_EQ(Store().LoadText(key), text) << key;

    failed.reset();
    auto again = std::make_unique<LocalData>();
    // The failure does not stick: a new object over the same store starts normally once reads
    // succeed, and still finds the level and gold saved before.
    EXPECT_TRUE(again->Init());
    EXPECT_FALSE(again->isNewUser);
    EXPECT_EQ(again->currLevel, 3);
    EXPECT_EQ(again->playerGold, 77);
}

// --- Damaged stored values

struct DamagedCase {
    // The text goes into the store as it is, past the typed savers, so it can be something they
    // would not write. The check then runs on the profile that started over it.
    const char* name;
    std::string_view key;
    const char* storedText;
    std::function<void(const LocalData&)> check;
};

class DamagedValueTest : public ProfileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedValueTest, ReadsAsAbsentWithALogLineAndStartsUp) {
    const DamagedCase& c = GetParam();
    {
        // A good profile comes first, so the level key exists and one damaged value is the sole
        // difference from a normal start.
        auto p = Start();
        p->SaveGold(77, false);
        p->SaveLevel(3);
    }
    ASSERT_TRUE(Store().SaveText(c.key, c.storedText));
    // Must exist before Init, since it records from its construction on.
    WarningCapture warnings;
    auto p = std::make_unique<LocalData>();
    ASSERT_NO_THROW(p->Init());
    EXPECT_TRUE(warnings.Mentions(std::string(c.key))) << c.name;
    // The damaged value is treated as absent for reading, but its key stays in the store.
    EXPECT_TRUE(Store().KeyExists(c.key));
    // Being new depends on whether the level key exists, not on whether it can be read. With
    // 99999999999, too large for 32 bits, the level falls back to 1 and the user is still a known
    // one.
    EXPECT_FALSE(p->isNewUser);
    c.check(*p);
}

// The last argument turns the case name into the test name, which gtest requires to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Profile, DamagedValueTest,
    ::testing::Values(
        DamagedCase{"GoldOfWrongType", LocalData::QV_PlayerGold, "\"lots\"",
                    [](const LocalData& p) { EXPECT_EQ(p.playerGold, 0); }},
        DamagedCase{"NameNotJson", LocalData::QV_PlayerName, "{\"unclosed",
                    [](const LocalData& p) { EXPECT_EQ(p.playerName, "Player"); }},
        DamagedCase{"LevelOutOfRange", LocalData::QV_CurrentLevel, "99999999999",
                    [](const LocalData& p) { EXPECT_EQ(p.currLevel, 1); }},
        DamagedCase{"PropEntryMissingAField", LocalData::QV_PropState, "{\"1\":{\"count\":9}}",
                    [](const LocalData& p) {
                        // One entry without a field discards the whole map: the count is the
                        // default 3, not the 9 that could be read, and both props are back.
                        EXPECT_EQ(p.propState.at(FPSPropType::Grenade).count, 3);
                        EXPECT_EQ(p.propState.size(), 2u);
                    }},
        DamagedCase{"GunsAsAList", LocalData::QV_ShotWeaponState, "[1,2]",
                    [](const LocalData& p) { EXPECT_TRUE(p.shotWeaponState.at(G::MP5).equiped); }},
        DamagedCase{"TasksMissingAList", LocalData::QV_TaskData,
                    "{\"dailyTaskState\":[],\"permanentTaskState\":[],\"redPointState\":false}",
                    [](const LocalData& p) {
                        // The stored daily list is a valid empty one, yet three tasks are drawn,
                        // because the missing weekly list makes the whole value unreadable.
                        EXPECT_EQ(p.taskState.dailyTaskState.size(), 3u);
                        EXPECT_EQ(p.taskState.weeklyTaskState.size(), 4u);
                    }},
        DamagedCase{"SeasonNull", LocalData::QV_StarRewardState, "null",
                    [](const LocalData& p) { EXPECT_EQ(p.starRewardState.currentIndex, 1); }},
        DamagedCase{"TalentsNull", LocalData::QV_PlayerBaseAttribute, "null",
                    [](const LocalData& p) { EXPECT_EQ(p.playerBaseAttribute.attributesData.size(), 4u); }},
        DamagedCase{"TowerOfWrongType", LocalData::QV_ClimbTowerData,
                    "{\"currentTurn\":\"x\",\"canAwardState\":[]}",
                    [](const LocalData& p) { EXPECT_EQ(p.climbTowerState.currentTurn, 1); }},
        DamagedCase{"WipeFlagUnreadable", LocalData::QV_ClearGameData, "\"yes\"",
                    [](const LocalData& p) {
                        // A flag that is there was written by a build that wipes: no second wipe.
                        EXPECT_EQ(p.playerGold, 77);
                        EXPECT_EQ(p.currLevel, 3);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Deferred saves

struct DeferredCase {
    // The stored lambda loads from the store on each call instead of looking at the profile, whose
    // memory already holds the change before it is flushed.
    const char* name;
    std::function<void(LocalData&)> change;
    std::function<bool()> stored;  // the change has reached the store
};

enum class Flush { BackToMenu, Pause };

class DeferredSaveTest : public ProfileTest,
                         public ::testing::WithParamInterface<std::tuple<DeferredCase, Flush>> {};

// The order matters: the store must lack the change before the flush and hold it after. Without
// the first check a saver that writes at once would pass too.
TEST_P(DeferredSaveTest, ChangeWaitsForTheMenuOrAPause) {
    const auto& [c, flush] = GetParam();
    auto p = Start();
    c.change(*p);
    EXPECT_FALSE(c.stored()) << c.name;
    if (flush == Flush::BackToMenu) {
        SetNow(kT0 + 60);
        p->SaveDataBackLoadScene();
        EXPECT_EQ(Store().Load<std::string>(LocalData::QV_LastCloseAppTime, ""), p->lastCloseAppTime);
    } else {
        // Nothing is called on the profile here. It learns of the pause through the application,
        // so it has to be alive at this point.
        engine::Application::SetPaused(true);
    }
    EXPECT_TRUE(c.stored()) << c.name;
    // All three marks must be down, whichever one the case had set; one left up would cause
    // another write at the next flush.
    EXPECT_FALSE(p->saveGoldAble || p->savePropStateAble || p->weaponStateAble);
}

// Combine pairs each of the five changes with both ways of flushing, which gives ten tests.
INSTANTIATE_TEST_SUITE_P(
    Profile, DeferredSaveTest,
    ::testing::Combine(
        ::testing::Values(
            DeferredCase{"Gold", [](LocalData& p) { p.SaveGoldBackScene(100, true); },
                         [] {
                             return engine::SaveStore::Default().Load<std::int32_t>(LocalData::QV_PlayerGold,
                                                                                    0) == 100;
                         }},
            DeferredCase{"Prop",
                         [](LocalData& p) {
                             p.SavePropStateBackScene(FPSPropType::Grenade, FPSPropState{9, false});
                         },
                         [] {
                             auto m = engine::SaveStore::Default().Load<std::map<FPSPropType, FPSPropState>>(
                                 LocalData::QV_PropState);
                             // The map is a local copy, so operator[] may add an entry to it
                             // without touching the store.
                             return m[FPSPropType::Grenade].count == 9;
                         }},
            DeferredCase{"Gun",
                         [](LocalData& p) {
                             p.SaveWeaponStateBackScene(G::AK47, FPSWeaponState{150, true});
                         },
                         [] {
                             auto m = engine::SaveStore::Default().Load<std::map<G, FPSWeaponState>>(
                                 LocalData::QV_ShotWeaponState);
                             return m[G::AK47].energy == 150;
                         }},
            DeferredCase{"Melee",
                         [](LocalData& p) {
                             p.SaveMeleeStateBackScene(M::ButterflyKnife, FPSWeaponState{100, false});
                         },
                         [] {
                             auto m = engine::SaveStore::Default().Load<std::map<M, FPSWeaponState>>(
                                 LocalData::QV_MeleeWeaponState);
                             return m[M::ButterflyKnife].energy == 100;
                         }},
            DeferredCase{"EquipAfterBattle",
                         [](LocalData&) { FPSWeaponState::SwitchWeaponEquipStateBackScene(G::AK47); },
                         [] {
                             auto m = engine::SaveStore::Default().Load<std::map<G, FPSWeaponState>>(
                                 LocalData::QV_ShotWeaponState);
                             // AK47 and MP5 share the main slot, so equipping one has to take the
                             // other off, and both changes must arrive in the same stored map.
                             return m[G::AK47].equiped && !m[G::MP5].equiped;
                         }}),
        ::testing::Values(Flush::BackToMenu, Flush::Pause)),
    [](const auto& info) {
        // Joins the two parameters into names such as GoldOnPause and GoldOnMenu.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Flush::Pause ? "OnPause" : "OnMenu");
    });

TEST_F(ProfileTest, ImmediateSaversOfAbsentEntriesWriteNothing) {
    auto p = Start();
    // With the key gone, any write of the props would bring it back and be seen. Armor has no row
    // in the Props table, hence no entry to update.
    Store().DeleteKey(LocalData::QV_PropState);
    p->SavePropState(FPSPropType::Armor, FPSPropState{5, false});
    p->SaveLevelStarState(99, 3, true);
    EXPECT_FALSE(Store().KeyExists(LocalData::QV_PropState));
    EXPECT_FALSE(p->propState.contains(FPSPropType::Armor));
    p->SavePropStateBackScene(FPSPropType::Armor, FPSPropState{5, false});
    EXPECT_TRUE(p->savePropStateAble);  // the mark is set all the same
}

// The second argument chooses between adding and setting: 500 and 500 give 1000, then false puts
// 500 in its place.
TEST_F(ProfileTest, GoldSaverAddsOrSets) {
    auto p = Start();
    p->SaveGold(500, true);
    p->SaveGold(500, true);
    EXPECT_EQ(p->playerGold, 1000);
    p->SaveGold(500, false);
    EXPECT_EQ(p->playerGold, 500);
    // 500 + 2147483647 does not fit into 32 bits, and the saver has to notice that before it
    // stores a sum.
    p->SaveGold(2147483647, true);
    EXPECT_EQ(p->playerGold, 2147483647);  // saturates instead of wrapping
    EXPECT_EQ(Store().Load<std::int32_t>(LocalData::QV_PlayerGold, 0), 2147483647);
}

}  // namespace
}  // namespace profile_test
