// The reckoning of an ended mission: stars and crown earned and earned first, the gold they and the kills
// pay, and the settlement it makes once paid.
#include "battle/data/MissionResult.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/battle/BattleFixture.h"
#include "tests/support/PrintCase.h"

namespace battle_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Kills 10, head shots 5, stars 100, 200, 300, the crown 1000; the level's star scores 10, 20, 30, the
// crown 40.
Tables RewardTables() {
    Tables t;
    t.GameConst =
        "ID\tKillReward\tHeadshotReward\tStar1Rewrad\tStar2Rewrad\tStar3Rewrad\tCrownReward\tTowerMaxLevel\n"
        "1\t10\t5\t100\t200\t300\t1000\t4\n";
    return t;
}

// The saved fields are what the profile holds of level 1 before the battle, and the first fields
// mark what is earned now and was not held then. Only those firsts pay star and crown gold, so
// stars can be 3 while gold stays at 35.
struct ReckonCase {
    const char* name;
    GameOverState state;
    std::int32_t savedStars;
    bool savedCrown;
    std::int32_t score;
    // The time left counts for the crown as well as the score: 40 points with 1 left earn it, 99
    // points with 0 left do not.
    std::int32_t countdown;
    // Expected.
    std::int32_t stars;
    bool crown;
    bool first1, first2, first3, firstCrown;
    std::int32_t gold;  // 3 kills and 1 head shot pay 35 before the stars
};

class Reckoning : public BattleTest, public ::testing::WithParamInterface<ReckonCase> {
protected:
    // The reward row is installed before InitData starts a mission on level 1, the same level
    // whose stars the test saves beforehand and reads back after paying.
    void SetUp() override {
        BattleTest::SetUp();
        Install(RewardTables());
        BattleData::InitData(LevelType::Mission, 1);
    }
};

TEST_P(Reckoning, PaysTheKillsAndWhatIsEarnedForTheFirstTime) {
    const ReckonCase& c = GetParam();
    // What is already held has to be in the profile before Reckon runs, because the first flags
    // come from comparing it with this battle. A case that holds nothing writes no record at all,
    // so it also covers a level without saved stars.
    if (c.savedStars > 0 || c.savedCrown) Profile().SaveLevelStarState(1, c.savedStars, c.savedCrown);
    SettlementData& s = BattleData::Settlement;
    s.LevelStar1Score = 10;
    s.LevelStar2Score = 20;
    s.LevelStar3Score = 30;
    s.LevelCrownScore = 40;
    s.KillTargetScore = c.score;
    s.PvpCountdown = c.countdown;
    s.KillCount = 3;
    s.KillHeadshotCount = 1;

    // Reckon works from the settlement filled in above and the profile's saved stars. With one
    // star held and a score of 35, all three thresholds are met, but star 1 is not a first, so the
    // gold is 3 * 10 + 5 + 200 + 300 = 535.
    const MissionResult r = MissionResult::Reckon(c.state);
    EXPECT_EQ(r.stars, c.stars);
    EXPECT_EQ(r.currGetCrown, c.crown);
    EXPECT_EQ(r.firstGetStar1, c.first1);
    EXPECT_EQ(r.firstGetStar2, c.first2);
    EXPECT_EQ(r.firstGetStar3, c.first3);
    EXPECT_EQ(r.firstGetCrown, c.firstCrown);
    EXPECT_EQ(r.prevGetStar1, c.savedStars > 0);
    EXPECT_EQ(r.prevGetCrown, c.savedCrown);
    EXPECT_EQ(r.killReward, 30);
    EXPECT_EQ(r.headshotReward, 5);
    EXPECT_EQ(r.killTarget, 5) << "the level's enemy count";
    EXPECT_EQ(r.resultGold, c.gold);
    EXPECT_EQ(r.Report(), c.state == GameOverState::CTWin ? GameOverState::CTWin : GameOverState::TERWin);

    // The gold is read after Reckon and just before Pay, so the difference is what Pay adds by
    // itself.
    const std::int32_t goldBefore = Profile().playerGold;
    r.Pay();
    EXPECT_EQ(Profile().playerGold, goldBefore + c.gold);
    const FPSStarState saved = FPSStarState::GetStarState(1);
    // Pay merges with the saved record: the star count is the higher of the two and a crown once
    // held stays. A loss that earns nothing leaves the record at 0 stars.
    EXPECT_EQ(saved.starCount, std::max(c.savedStars, c.stars));
    EXPECT_EQ(saved.isCrown, c.savedCrown || c.crown);
    // A win on level 1 moves the profile on to level 2, and a loss leaves it at 1.
    EXPECT_EQ(Profile().currLevel, c.state == GameOverState::CTWin ? 2 : 1);
}

// The loss is given 40 points and 30 left, enough for three stars and the crown on a win, to show
// that the outcome is decisive. In the last case stars 1 and 2 are held, so the gold is 35 + 300 +
// 1000 = 1335.
INSTANTIATE_TEST_SUITE_P(
    Missions, Reckoning,
    ::testing::Values(ReckonCase{"ALossPaysKillsAndHeadShotsOnly", GameOverState::TERWin, 0, false, 40, 30, 0,
                                 false, false, false, false, false, 35},
                      ReckonCase{"AFirstWinWithOneStar", GameOverState::CTWin, 0, false, 15, 30, 1, false,
                                 true, false, false, false, 135},
                      ReckonCase{"OneStarHeldThreeEarnedPaysStarsTwoAndThree", GameOverState::CTWin, 1, false,
                                 35, 30, 3, false, false, true, true, false, 535},
                      ReckonCase{"NoTimeLeftEarnsNoCrownWhateverTheScore", GameOverState::CTWin, 3, false, 99,
                                 0, 3, false, false, false, false, false, 35},
                      ReckonCase{"ACrownAlreadyHeldPaysNothingMore", GameOverState::CTWin, 3, true, 99, 5, 3,
                                 true, false, false, false, false, 35},
                      ReckonCase{"AFirstCrownOnAllStarsHeld", GameOverState::CTWin, 3, false, 40, 1, 3, true,
                                 false, false, false, true, 1035},
                      ReckonCase{"TwoStarsHeldThenAllPayTheThirdStarAndTheCrown", GameOverState::CTWin, 2,
                                 false, 40, 1, 3, true, false, false, true, true, 1335}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace battle_test
