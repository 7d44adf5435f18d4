// The mode header: the layout each mode shows and what each layout's refresh writes.
#include <gtest/gtest.h>

#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/LevelInfoUI.h"

namespace hud_test {
namespace {

// The mode has to stand in BattleData before the HUD is built, because the header picks its layout
// while opening. That is why each test calls Start for itself and there is no SetUp that opens the
// HUD. Until Start has run, hud_ is null and Header() must not be used.
class LevelInfoTest : public HudTest {
protected:
    LevelInfoUI& Header() { return *hud_->levelInfo.Get(); }
    void Start(LevelType mode) {
        BattleData::Mode.playMode = mode;
        // The zombie flag is kept apart from playMode, so both are written together here and
        // cannot disagree between tests.
        BattleData::Mode.IsPVPZombieMode = mode == LevelType::PVPZombie;
        hud_ = &Open();
    }
    // The mode travels in the event itself and BattleData is left alone, so a test can send a mode
    // other than the one the HUD was opened with.
    static void Refresh(LevelType mode) {
        bz_GlobalEvent<LevelType>::Send(EventData::BATTLE_UpdateLevelModeUI, mode);
    }
    BattleUI* hud_ = nullptr;
};

// One row of the table: a mode and which of the three layout roots must be active. In each row
// below exactly one flag is true, so a root left on from another layout fails the case.
struct LayoutCase {
    LevelType mode;
    bool kill, pvp, zombie;
};

class HeaderLayoutTest : public LevelInfoTest, public ::testing::WithParamInterface<LayoutCase> {};

// No refresh is sent here: the layout must already be right when Open returns.
TEST_P(HeaderLayoutTest, EachModeShowsItsOwnLayout) {
    const LayoutCase& c = GetParam();
    Start(c.mode);
    EXPECT_EQ(Header().killRoot->activeSelf(), c.kill);
    EXPECT_EQ(Header().pvpRoot->activeSelf(), c.pvp);
    EXPECT_EQ(Header().zombieRoot->activeSelf(), c.zombie);
}

INSTANTIATE_TEST_SUITE_P(Modes, HeaderLayoutTest,
                         ::testing::Values(LayoutCase{LevelType::Mission, true, false, false},
                                           LayoutCase{LevelType::Skyscraper, true, false, false},
                                           LayoutCase{LevelType::PVPMelee, false, true, false},
                                           LayoutCase{LevelType::PVPSniper, false, true, false},
                                           LayoutCase{LevelType::PVPTeam, false, true, false},
                                           LayoutCase{LevelType::PVPElimination, false, true, false},
                                           LayoutCase{LevelType::PVPZombie, false, false, true}));

// 7 kills of 20 fill the slider to 7 / 20 = 0.35, and 65 seconds read as 01:05. The crown is lit
// while time remains and turns gray when the countdown is exactly 0.
TEST_F(LevelInfoTest, TheKillLayoutShowsKillsOfTheTargetAndTheCrownTimer) {
    Start(LevelType::Mission);
    BattleData::Mode.LevelData->killCount = 20;
    BattleData::Settlement.KillCount = 7;
    BattleData::Settlement.PvpCountdown = 65;
    Refresh(LevelType::Mission);
    EXPECT_EQ(Header().KillCount->text(), "7/20");
    EXPECT_NEAR(Header().killSlider->value(), 0.35f, 1e-6f);
    EXPECT_EQ(Header().crownTxt->text(), "01:05");
    EXPECT_TRUE(Header().crownLight->activeSelf());
    EXPECT_FALSE(Header().crownGray->activeSelf());
    BattleData::Settlement.PvpCountdown = 0;
    Refresh(LevelType::Mission);
    EXPECT_EQ(Header().crownTxt->text(), "00:00");
    EXPECT_FALSE(Header().crownLight->activeSelf());
    EXPECT_TRUE(Header().crownGray->activeSelf());
}

// 125 seconds are 2 minutes and 5 seconds. Red takes the T kill count and blue the CT one; the
// values differ, so swapped sides would show.
TEST_F(LevelInfoTest, TheArenaLayoutShowsTheTargetTheClockAndBothScores) {
    Start(LevelType::PVPTeam);
    BattleData::Mode.LevelData->killCount = 30;
    BattleData::Settlement.PvpCountdown = 125;
    BattleData::Settlement.PvpTKillCount = 4;
    BattleData::Settlement.PvpCTKillCount = 9;
    Refresh(LevelType::PVPTeam);
    EXPECT_EQ(Header().targetCount->text(), "30");
    EXPECT_EQ(Header().targetTime->text(), "02:05");
    EXPECT_EQ(Header().redCount->text(), "4");
    EXPECT_EQ(Header().blueCount->text(), "9");
}

// Each side's number is its maximum less the kills scored by the other side: red 5 - 3 = 2, blue 5
// - 1 = 4. The clock's text carries the rounds instead, with the CT wins first.
TEST_F(LevelInfoTest, TheEliminationLayoutShowsRoundsAndThoseLeftStanding) {
    Start(LevelType::PVPElimination);
    BattleData::Mode.LevelData->tCountMax = 5;
    BattleData::Mode.LevelData->ctCountMax = 5;
    BattleData::Settlement.PvpCTKillCount = 3;  // T deaths
    BattleData::Settlement.PvpTKillCount = 1;   // CT deaths
    BattleData::Settlement.CTWinRound = 1;
    Refresh(LevelType::PVPElimination);
    EXPECT_EQ(Header().redCount->text(), "2");
    EXPECT_EQ(Header().blueCount->text(), "4");
    EXPECT_EQ(Header().targetTime->text(), "1 : 0");
}

// The expected values fit 50% for each human lost from the first count of 8: at 6 it is 100%, at 4
// it is 200%. A rise from 6 to 7 shows 0% for that one refresh, and the next refresh at 7 shows
// 50% again, one below 8. The zombie number is 10 less the people.
TEST_F(LevelInfoTest, TheZombieAttackBonusFollowsTheHumansLeftAndResetsWhenTheyGrow) {
    Start(LevelType::PVPZombie);
    struct Step {
        std::int32_t people;
        const char* attack;
        const char* zombies;
    };
    // The steps share one HUD and each depends on the count before it, so their order matters. The
    // repeated 7 and 9 are there on purpose, to tell a refresh after a rise from one without a
    // change.
    for (const Step& s : {Step{8, "0%", "2"}, Step{6, "100%", "4"}, Step{7, "0%", "3"}, Step{7, "50%", "3"},
                          Step{4, "200%", "6"}, Step{9, "0%", "1"}, Step{9, "0%", "1"}}) {
        SCOPED_TRACE(s.people);
        BattleData::Settlement.ZombieModePersonCount = s.people;
        Refresh(LevelType::PVPZombie);
        EXPECT_EQ(Header().zombieAttackProgress->text(), s.attack);
        EXPECT_EQ(Header().zombieCount->text(), s.zombies);
        EXPECT_EQ(Header().peopleCount->text(), std::to_string(s.people));
    }
}

TEST_F(LevelInfoTest, AZombiePlayerSeesTheZombieMarkInsteadOfTheCountDownAndBonus) {
    // Set before Start, since the mark is expected as soon as the HUD is open, without a refresh.
    BattleData::Settlement.PlayerIsZombie = true;
    Start(LevelType::PVPZombie);
    EXPECT_TRUE(Header().zombieImgUI->activeSelf());
    EXPECT_FALSE(Header().zombieAttackProgressUI->activeSelf());
    EXPECT_TRUE(Header().zombieModeUI->activeSelf());
}

TEST_F(LevelInfoTest, AModeWithoutALayoutLeavesTheHeaderUnchanged) {
    Start(LevelType::PVPTeam);
    BattleData::Settlement.PvpTKillCount = 3;
    Refresh(LevelType::PVPTeam);
    // The score is changed before the events go out, so a mode that wrongly wrote the header would
    // turn the 3 into an 8.
    BattleData::Settlement.PvpTKillCount = 8;
    for (int v : {2, 4, 7, 9}) Refresh(static_cast<LevelType>(v));
    EXPECT_EQ(Header().redCount->text(), "3");
}

// The first use alone would end at 5 s. The second, at 3 s, moves the end to 8 s, so the image is
// still on at 7.5 s and off at 8.1 s.
TEST_F(LevelInfoTest, TheSkillOverlayLastsFiveSecondsFromTheLatestUse) {
    Start(LevelType::PVPZombie);
    bz_GlobalEvent<>::Send(EventData::BATTLE_ZombieSkill2DEffect);
    Seconds(3.0f);
    bz_GlobalEvent<>::Send(EventData::BATTLE_ZombieSkill2DEffect);
    Seconds(4.5f);
    EXPECT_TRUE(Header().zombieEffectImage->enabled());
    Seconds(0.6f);
    EXPECT_FALSE(Header().zombieEffectImage->enabled());
}

}  // namespace
}  // namespace hud_test
