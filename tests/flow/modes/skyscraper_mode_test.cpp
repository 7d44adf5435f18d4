// A tower floor: nothing starts until the buff screen closes, the kill target clears the floor, the clock
// loses it one second after it shows 0, head shots score no points, and the advertisement revive goes on
// where the floor stood, without the buff screen.
#include <gtest/gtest.h>

#include "flow/modes/PVPSkyscraperMode.h"
#include "tests/flow/modes/ModesFixture.h"

namespace modes_test {
namespace {

class SkyscraperTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        BattleData::InitData(LevelType::Skyscraper, 1);
        AISingleTData record;
        record.mouldData.modelType = AIModelType::Terrorist;
        record.mouldData.weapon = AIWeaponType::AK47;
        record.triggerRound = 1;
        Level().t = {record};
        Level().tCount = 10;
        Level().tCountMax = 3;
        Level().tSpawnDuration = 0.5f;
        Level().killCount = 3;
        S().PvpCountdown = 5;
    }
};

TEST_F(SkyscraperTest, NothingStartsWhileTheBuffScreenIsOpen) {
    auto* m = Start<PVPSkyscraperMode>();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(StubBuffScreen::last, nullptr);
    EXPECT_TRUE(m->triggerActionMap.empty());
    Seconds(8.0f);
    EXPECT_TRUE(AliveT().empty());
    EXPECT_EQ(S().PvpCountdown, 5);
    EXPECT_TRUE(requests.empty());
    StubBuffScreen::last->PressStart();
    Seconds(0.6f);
    EXPECT_EQ(AliveT().size(), 1u);
    EXPECT_EQ(S().PvpCountdown, 5);
    Seconds(0.5f);
    EXPECT_EQ(S().PvpCountdown, 4);
}

TEST_F(SkyscraperTest, TheKillTargetClearsTheFloorAndHeadShotsScoreNoPoints) {
    auto* m = Start<PVPSkyscraperMode>();
    StubBuffScreen::last->PressStart();
    Seconds(1.6f);
    ASSERT_EQ(AliveT().size(), 3u);
    Kill(AliveT()[0], "Hero", true, 3);
    Kill(AliveT()[0], "Hero", true, 0);
    EXPECT_EQ(S().KillHeadshotCount, 1);
    EXPECT_EQ(S().KillTargetScore, 0);
    EXPECT_EQ(S().KillCount, 2);
    EXPECT_TRUE(requests.empty());
    Seconds(0.6f);
    Kill(AliveT()[0], "Hero", true, 0);
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::CTWin});
    // The battle accepts the win and disables the mode: the later time-out sends nothing.
    m->DisabledLevel();
    Seconds(6.0f);
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(SkyscraperTest, OneShortWhenTheClockRunsOutLosesOneSecondAfterZero) {
    Start<PVPSkyscraperMode>();
    StubBuffScreen::last->PressStart();
    Seconds(1.6f);
    Kill(AliveT()[0], "Hero", true);
    Kill(AliveT()[0], "Hero", true);
    Seconds(3.6f);  // 5.2 s: the clock shows 0
    EXPECT_EQ(S().PvpCountdown, 0);
    EXPECT_TRUE(requests.empty());
    Seconds(1.0f);
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::TERWin});
}

TEST_F(SkyscraperTest, AfterTheAdvertisementReviveTheFloorGoesOnWithoutTheBuffScreen) {
    vHealthController* health = PlayerHealth();
    auto* m = Start<PVPSkyscraperMode>();
    StubBuffScreen::last->PressStart();
    Seconds(1.2f);
    Kill(AliveT()[0], "Hero", true);
    KillPlayer(health, "Bot");
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::AdTryAgain});
    m->DisabledLevel();
    S().IsAdRetryGame = true;
    const int clock = S().PvpCountdown;
    const std::size_t alive = AliveT().size();
    health->ResetHealth();
    m->EnabledLevel();
    EXPECT_EQ(StubBuffScreen::opened, 1);
    EXPECT_EQ(AliveT().size(), alive);
    EXPECT_EQ(S().KillCount, 1);
    Seconds(1.05f);
    EXPECT_EQ(S().PvpCountdown, clock - 1);
}

}  // namespace
}  // namespace modes_test
