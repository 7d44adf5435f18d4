/*
 * Checks how saved progress is kept, recounted or moved on: level stars, season rewards, the climb
 * tower, ranks, feature flags, talents and arena maps. Start() builds a profile from the store,
 * the clock and the current ProfileContent, so a restart is played by ending the scope of one
 * profile, changing store, tables or time, and calling Start() again. Static lookups such as
 * FPSStarState::GetStarState take no profile and answer for the started one, so they come after
 * Start().
 */
#include "core/utils/Utils.h"
#include "data/profile/LocalData.h"
#include "tests/data/profile/ProfileFixture.h"
#include "tests/support/PrintCase.h"

namespace profile_test {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

TEST_F(ProfileTest, LevelStarsKeepTheBestResult) {
    auto p = Start();
    p->SaveLevelStarState(3, 3, false);
    // Stars and crown are merged apart: this worse run of 2 stars still adds the crown, and
    // neither it nor the next run lowers the 3 stars.
    p->SaveLevelStarState(3, 2, true);
    p->SaveLevelStarState(3, 1, false);
    EXPECT_EQ(FPSStarState::GetStarState(3).starCount, 3);
    EXPECT_TRUE(FPSStarState::GetStarState(3).isCrown);
    // The total counts level 3 once at its best, not 3 + 2 + 1 over the three runs.
    EXPECT_EQ(p->GetAllCurrentStar(), 3);
    auto stored = Store().Load<std::map<std::int32_t, FPSStarState>>(LocalData::QV_LevelStarState);
    EXPECT_EQ(stored.at(3).starCount, 3);
}

TEST_F(ProfileTest, MoreLevelsInTheAssetAreAddedKeepingSavedStars) {
    {
        auto p = Start();
        p->SaveLevelStarState(5, 2, false);
    }
    auto more = MakeContent();
    more->pvpTypes = content_->pvpTypes;
    more->levelMax = 8;
    ProfileContent::Set(more);
    auto p = Start();
    EXPECT_EQ(p->levelStarState.size(), 8u);
    EXPECT_EQ(p->levelStarState.at(5).starCount, 2);
    EXPECT_EQ(p->levelStarState.at(8).starCount, 0);
}

TEST_F(ProfileTest, SeasonItemsUnlockOneAtATime) {
    auto p = Start();
    p->SaveLevelStarState(1, 3, false);
    p->SaveLevelStarState(2, 3, false);
    p->SaveLevelStarState(3, 2, false);  // 8 season stars: items of 3 and 5 reached
    // Two items are within reach, but this call opens only the first; the second waits for
    // IsUnlockNewReward.
    EXPECT_TRUE(p->SaveStarRewardCurrentStar());
    EXPECT_EQ(p->starRewardState.currentUnLock, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(p->starRewardState.HasReward());
    // This query changes state: the first call opens the second item and returns true, the next
    // finds the third out of reach and returns false. The two calls can't be swapped or merged.
    EXPECT_TRUE(p->starRewardState.IsUnlockNewReward());
    EXPECT_FALSE(p->starRewardState.IsUnlockNewReward());
    EXPECT_EQ(p->starRewardState.currentUnLock, (std::vector<bool>{true, true, false}));
    for (int i = 0; i < 2; ++i) {
        p->starRewardState.SetFreeAwardState(i, true);
        p->starRewardState.SetADAwardState(i, true);
    }
    // Both open items are claimed, but the third is not, so the season isn't finished.
    EXPECT_FALSE(p->starRewardState.HasReward());
    EXPECT_FALSE(p->starRewardState.HasGotAllReward());
    p->starRewardState.SetFreeAwardState(2, true);
    p->starRewardState.SetADAwardState(2, true);  // both claimed: the item counts as unlocked
    EXPECT_TRUE(p->starRewardState.HasGotAllReward());
    // Moving to the next season makes the 8 stars held so far the new baseline, so its own count
    // begins at 8 - 8 = 0.
    p->SetStarRewardState(true);
    EXPECT_EQ(p->starRewardState.currentIndex, 2);
    EXPECT_EQ(p->starRewardState.LastStarCount, 8);
    EXPECT_EQ(p->starRewardState.CurrentStarCount, 0);
}

struct SeasonCase {
    const char* name;
    std::int32_t index;
    // The row count stored by the earlier run, which may differ from the rows in starRewardRows.
    std::int32_t savedConfigCount;
    std::int64_t startedDaysAgo;
    const char* starRewardRows;  // the table at the next start
    std::int32_t expectedIndex;
    bool restarted;
};

class SeasonClockTest : public ProfileTest,
                        public ::testing::WithParamInterface<std::tuple<SeasonCase, std::int32_t>> {};

TEST_P(SeasonClockTest, SkipsRunOutSeasonsAndNeverReadsPastTheTable) {
    const auto& [c, zone] = GetParam();
    SetZone(zone);
    std::int64_t start = 0;
    {
        auto p = Start();
        p->starRewardState.currentIndex = c.index;
        p->starRewardState.configCount = c.savedConfigCount;
        p->starRewardState.InitSeasonItemState();
        // Set again so that the case's count is what gets saved, whatever InitSeasonItemState
        // leaves in the field.
        p->starRewardState.configCount = c.savedConfigCount;
        p->SaveStarAwardState();
        start = kT0 - c.startedDaysAgo * kDay;
        // The start time has its own key, so it is backdated straight in the store.
        Store().Save(LocalData::QV_FirstInitStarRewardTime, start);
    }
    Tables tables;
    tables.StarReward = std::string("ID\tItemStars\tADItemID\tDuration\n") + c.starRewardRows;
    UseTables(tables);
    auto p = Start();
    EXPECT_EQ(p->starRewardState.currentIndex, c.expectedIndex);
    // A move restarts the season clock from now, kT0, not from the end of the season that ran out;
    // without a move the backdated start stays.
    EXPECT_EQ(p->firstStarRewardTime, c.restarted ? kT0 : start);
    EXPECT_EQ(Store().Load<std::int64_t>(LocalData::QV_FirstInitStarRewardTime, 0), p->firstStarRewardTime);
    EXPECT_EQ(Store().Load<StarRewardState>(LocalData::QV_StarRewardState).currentIndex, c.expectedIndex);
}

constexpr const char* kThreeWeeks = "1\t3|5|10\t4|5|6\t7\n2\t3|5|10\t4|5|6\t7\n3\t3|5|10\t4|5|6\t7\n";

// With 7-day rows, 6 days leave season 1 running and 10 move it to 2. Thirty days span four whole
// periods, yet the index moves by one, because the start becomes now. The last row has no
// successor and stays open with its old start. After the table shrinks, its present rows decide,
// not the saved count: index 2 moves to 3 of 3, while index 3 over a single row stays put.
INSTANTIATE_TEST_SUITE_P(
    Profile, SeasonClockTest,
    ::testing::Combine(
        ::testing::Values(SeasonCase{"StillRunning", 1, 3, 6, kThreeWeeks, 1, false},
                          SeasonCase{"TenDaysMovesOne", 1, 3, 10, kThreeWeeks, 2, true},
                          SeasonCase{"ThirtyDaysMovesOneRowOnly", 1, 3, 30, kThreeWeeks, 2, true},
                          SeasonCase{"LastSeasonStaysOpen", 3, 3, 30, kThreeWeeks, 3, false},
                          SeasonCase{"RunOutWithTableGrownMovesOne", 1, 1, 30, kThreeWeeks, 2, true},
                          SeasonCase{"TableShrunkBelowTheSavedCount", 2, 5, 100,
                                     "1\t3\t4\t7\n2\t3\t4\t7\n3\t3\t4\t7\n", 3, true},
                          SeasonCase{"TableShrunkBelowTheSeason", 3, 5, 100, "1\t3\t4\t7\n", 3, false}),
        ::testing::Values(480, -300)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 0 ? "East" : "West");
    });

TEST_F(ProfileTest, SeasonStarsAreRecountedWhileTheSeasonRuns) {
    {
        auto p = Start();
        p->SaveLevelStarState(1, 3, false);
        p->SaveLevelStarState(2, 2, false);
    }
    auto p = Start();
    // The start sums the saved level stars again: 3 + 2 = 5.
    EXPECT_EQ(p->starRewardState.CurrentStarCount, 5);
    EXPECT_EQ(p->starRewardState.currentUnLock.size(), 3u);
}

struct TowerCase {
    const char* name;
    std::int32_t zoneMinutes;
    std::int64_t localStart;  // local wall-clock seconds of the turn's start (a midnight)
    std::int64_t secondsLater;
    bool rotates;
};

class TowerClockTest : public ProfileTest, public ::testing::WithParamInterface<TowerCase> {};

TEST_P(TowerClockTest, TurnRotatesMoreThanThreeDaysAfterItsMidnight) {
    const TowerCase& c = GetParam();
    SetZone(c.zoneMinutes);
    const auto zone = engine::TimeZone::Local();
    // The case gives wall-clock time, so its midnight is a different UTC instant in each zone: 8
    // hours earlier at 480 minutes, 5 hours later at -300.
    const std::int64_t start = zone->UtcFromLocal(c.localStart);
    SetNow(start + 3600);
    {
        auto p = Start();
        p->firstClimbTowerTime = start;
        // Turn 3 and floor 7 differ from the 1 and 1 of a rotated tower, so a rotation can't go
        // unnoticed.
        p->climbTowerState.currentTurn = 3;
        p->SaveFloor(7);
        p->SaveAll();
    }
    const std::int64_t now = start + c.secondsLater;
    SetNow(now);
    auto p = Start();
    // Exactly 3 * 86400 = 259200 seconds is still the same turn; one second more rotates it.
    if (!c.rotates) {
        EXPECT_EQ(p->climbTowerState.currentTurn, 3);
        EXPECT_EQ(p->currFloor, 7);
        EXPECT_EQ(p->firstClimbTowerTime, start);
        return;
    }
    EXPECT_EQ(p->climbTowerState.currentTurn, 1);
    EXPECT_EQ(p->currFloor, 1);
    const std::int64_t localNow = zone->LocalFromUtc(now);
    // The new turn starts at the midnight of the current local day, not at start + 3 days. With 4
    // days and 5 hours gone, localNow % kDay is 18000, and taking that off gives the midnight.
    // Adding kDay before the second % keeps the remainder from going negative for times before
    // 1970.
    const std::int64_t midnight = zone->UtcFromLocal(localNow - ((localNow % kDay) + kDay) % kDay);
    EXPECT_EQ(p->firstClimbTowerTime, midnight);
    EXPECT_EQ(p->firstClimbTowerTime, Utils::GetZeroTime());
    EXPECT_EQ(Store().Load<std::int64_t>(LocalData::QV_FirstClimbTowerTime, 0), midnight);
    EXPECT_EQ(Store().Load<std::int32_t>(LocalData::QV_CurrentFloor, 0), 1);
    EXPECT_EQ(Store().Load<ClimbTowerState>(LocalData::QV_ClimbTowerData).currentTurn, 1);
    EXPECT_EQ(p->climbTowerState.canAwardState, std::vector<bool>(4, false));
}

// 2024-03-09 is a Saturday; 2024-03-13 a Wednesday (local wall-clock midnights).
constexpr std::int64_t kSat = 1709942400;
constexpr std::int64_t kWed = 1710288000;

INSTANTIATE_TEST_SUITE_P(
    Profile, TowerClockTest,
    ::testing::Values(TowerCase{"ExactlyThreeDaysEast", 480, kWed, 3 * kDay, false},
                      TowerCase{"OneSecondMoreEast", 480, kWed, 3 * kDay + 1, true},
                      TowerCase{"OneSecondMoreWest", -300, kWed, 3 * kDay + 1, true},
                      TowerCase{"ExactlyThreeDaysWest", -300, kWed, 3 * kDay, false},
                      TowerCase{"AcrossAWeekEndEast", 480, kSat, 4 * kDay + 5 * 3600, true},
                      TowerCase{"AcrossAWeekEndWest", -300, kSat, 3 * kDay + 23 * 3600, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, RankJumpMakesEveryPassedRankClaimable) {
    auto p = Start();
    // The bound at 20 is inclusive, and a huge kill count stops at rank 5.
    EXPECT_EQ(p->GetMilitaryRank(0), 1);
    EXPECT_EQ(p->GetMilitaryRank(19), 1);
    EXPECT_EQ(p->GetMilitaryRank(20), 2);
    EXPECT_EQ(p->GetMilitaryRank(5000), 5);
    p->AddKillCount(120);  // rank 4: ranks 2, 3 and 4 at once
    // Keys are rank - 1. The value 1 marks an award ready for ranks 2 to 4; rank 1 at key 0 has
    // none, and rank 5 at key 4 isn't reached.
    EXPECT_EQ(p->militaryRankAwardState.awardState,
              (std::map<std::int32_t, std::int32_t>{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}}));
    EXPECT_TRUE(p->militaryRankAwardState.CanReceiveAward());
    for (int k : {1, 2, 3}) p->militaryRankAwardState.ReveiveAward(k);
    EXPECT_FALSE(p->militaryRankAwardState.CanReceiveAward());
    EXPECT_EQ(Store().Load<std::int32_t>(LocalData::QV_KillCount, 0), 120);
    EXPECT_EQ(Store().Load<MilitaryRankAwardState>(LocalData::QV_MilitaryRankAwardData).previousLevel, 4);
}

TEST_F(ProfileTest, FeatureFlagsFollowTheLevelAtTheFirstMenuEntry) {
    auto p = Start();
    p->functionState.CheckFunctionState();
    EXPECT_TRUE(p->functionState.GetIsFirstOpen(FunctionType::WeaponFun));
    EXPECT_FALSE(p->functionState.GetIsFirstOpen(FunctionType::TalentFun));
    EXPECT_TRUE(p->functionState.GetIsFirstOpen(FunctionType::TaskFun));  // no row: unlocked from level 1
    EXPECT_FALSE(FunctionState::IsUnlockFunction(FunctionType::PVPMode));
    // Saving the level is enough to unlock the mode: CheckFunctionState isn't run again before the
    // next query.
    p->SaveLevel(3);
    EXPECT_TRUE(FunctionState::IsUnlockFunction(FunctionType::PVPMode));
    p->functionState.SetIsFirstOpen(FunctionType::PVPMode, true);
    EXPECT_TRUE(Store().Load<FunctionState>(LocalData::QV_FunctionFireOpenState).firstOpenState.at(3));
}

TEST_F(ProfileTest, TalentValuesAndTexts) {
    auto p = Start();
    EXPECT_EQ(PlayerBaseAttribute::GetAttributesValue(0, 1), "+0%<color='#37fb78'>->5%</color>");
    // The text shows the total now and after the next step: 10% at level 2, 20% at level 3. Level
    // 3 has no next step, so its text has no arrow.
    EXPECT_EQ(PlayerBaseAttribute::GetAttributesValue(2, 1), "+10%<color='#37fb78'>->20%</color>");
    EXPECT_EQ(PlayerBaseAttribute::GetAttributesValue(3, 1), "+20%");
    // At or above MaxLevel the step stays that of row MaxLevel.
    EXPECT_EQ(PlayerBaseAttribute::GetAttributesData(7, 1), (std::vector<float>{0.1f, 300.0f}));
    p->playerBaseAttribute.attributesData[PlayerAttributeType::HealthPoint] = 3;
    EXPECT_FLOAT_EQ(PlayerBaseAttribute::GetPlayerAttributeTotalValue(PlayerAttributeType::HealthPoint),
                    0.2f);
    EXPECT_FLOAT_EQ(PlayerBaseAttribute::GetPlayerAttributeTotalValue(PlayerAttributeType::BaseDamage), 0.0f);
}

TEST_F(ProfileTest, ArenaMapsUnlockWhenFreeReachedOrBought) {
    {
        auto p = Start();
        PVPMapUnlockState& team = p->pvpMapState.at(LevelType::PVPTeam);
        EXPECT_TRUE(team.GetUnlockState(3));
        EXPECT_FALSE(team.GetUnlockState(4));
        EXPECT_FALSE(team.GetUnlockState(9));
        p->SaveLevel(4);
        EXPECT_TRUE(team.GetUnlockState(4));  // reached by level, before the next update
        PVPMapUnlockState& zombie = p->pvpMapState.at(LevelType::PVPZombie);
        zombie.SetMapTypeUnlcok(6);
        p->SavePVPUnlockState();
    }
    auto p = Start();
    // Reads the raw flags, not GetUnlockState, to show that the map reached by level is now
    // recorded as unlocked beside the bought one.
    EXPECT_TRUE(p->pvpMapState.at(LevelType::PVPTeam).sceneTypeUnlockState.at(4));
    EXPECT_TRUE(p->pvpMapState.at(LevelType::PVPZombie).sceneTypeUnlockState.at(6));
}

}  // namespace
}  // namespace profile_test
