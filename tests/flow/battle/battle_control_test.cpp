// The game-over dispatch: the first request of a running battle wins, the advertisement revive is offered
// once per battle, and every ending reaches the top-level callback exactly once.
#include <gtest/gtest.h>

#include "bots/links/AIBattleLinks.h"
#include "tests/flow/battle/FlowFixture.h"

namespace flow_test {
namespace {

class BattleControlTest : public FlowTest {
protected:
    // The battle data has to be set up before Init, which starts the battle from it. The callback
    // writes to this fixture's list, where each reported ending adds one entry.
    void StartMission(int level = 1) {
        BattleData::InitData(LevelType::Mission, level);
        FPSBattleControl::Instance()->Init([this](GameOverState s) { ends.push_back(s); });
    }
    std::vector<GameOverState> ends;
};

TEST_F(BattleControlTest, TheFirstRequestWinsAndTheResultSettlesOnce) {
    const int levelBefore = profile_->currLevel;
    StartMission();
    ASSERT_EQ(BattleData::Mode.state, GameOverState::Gameing);
    EXPECT_EQ(FakeHud::resets, 1);
    EXPECT_EQ(FakeInput::resets, 1);
    EXPECT_TRUE(FPSBattleControl::Instance()->IsRegistered());

    // The last kill and the player's death in the same frame: only the first is acted on.
    GameOver(GameOverState::CTWin);
    GameOver(GameOverState::AdTryAgain);
    GameOver(GameOverState::TERWin);
    EXPECT_EQ(BattleData::Mode.state, GameOverState::CTWin);
    EXPECT_EQ(FakeConfirm::continues, 0);
    // The state changes at once, but the callback is held back until the end sequence has run.
    EXPECT_TRUE(ends.empty());

    // A frame, the end sound, one second, then the result (settled here: no result screen is built).
    Seconds(1.2f);
    ASSERT_EQ(ends, std::vector<GameOverState>{GameOverState::CTWin});
    EXPECT_FALSE(FPSBattleControl::Instance()->IsRegistered());
    // Both screens are let go with the battle, so the next one has to open them again.
    EXPECT_EQ(FPSUIControl::Instance()->BattleStateUI(), nullptr);
    EXPECT_EQ(FPSUIControl::Instance()->BattleInputUI(), nullptr);
    EXPECT_GT(profile_->currLevel, levelBefore);
    // Requests after the battle change nothing.
    GameOver(GameOverState::TERWin);
    // Waits as long as the first result took, so a second result would have had time to arrive.
    Seconds(1.2f);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(BattleControlTest, TheAdvertisementReviveIsOfferedOncePerBattle) {
    std::vector<int> counts;
    // Kept in a variable because the same handler is needed to unregister it. It refers to the
    // local list, so it must be off the bus before the test returns.
    const auto counter = [&counts](std::int32_t n) { counts.push_back(n); };
    bz_GlobalEvent<std::int32_t>::Register(EventData::BATTLE_UpdateReviveCountDown, counter);
    StartMission();

    GameOver(GameOverState::AdTryAgain);
    ASSERT_NE(FakeConfirm::last, nullptr);
    EXPECT_EQ(FakeConfirm::continues, 1);
    EXPECT_TRUE(BattleData::Settlement.IsAdRetryGame);
    GameOver(GameOverState::CTWin);  // while the offer is open: dropped
    FakeConfirm::last->Answer(true);

    // All four numbers are out by 3.5 seconds while the battle is still held; it runs again by 4.2
    // seconds. Play therefore resumes some time after the 0, not together with it.
    Seconds(3.5f);
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(BattleData::Mode.state, GameOverState::AdTryAgain);
    Seconds(0.7f);
    EXPECT_EQ(BattleData::Mode.state, GameOverState::Gameing);
    EXPECT_TRUE(ends.empty());
    // The revive reopens the HUD and controls and keeps the offer spent.
    EXPECT_EQ(FakeHud::resets, 2);
    EXPECT_TRUE(BattleData::Settlement.IsAdRetryGame);

    // With the offer spent, the same request opens no dialog and turns straight into a defeat,
    // reported as TERWin.
    GameOver(GameOverState::AdTryAgain);
    EXPECT_EQ(FakeConfirm::continues, 1);
    Seconds(1.2f);
    EXPECT_EQ(ends, std::vector<GameOverState>{GameOverState::TERWin});
    bz_GlobalEvent<std::int32_t>::Unregister(EventData::BATTLE_UpdateReviveCountDown, counter);
}

TEST_F(BattleControlTest, ADeclinedOrMissingOfferIsADefeat) {
    // The declined case has to come first, because the dropped dialog entry stays empty for the
    // rest of the test. The second pass also shows that a new battle can start after a settled
    // one.
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no confirm dialog" : "declined");
        ends.clear();
        if (missing) Drop(&PreCreatedUIAssets::confirmUIPrefab);
        StartMission();
        GameOver(GameOverState::AdTryAgain);
        if (!missing) {
            ASSERT_NE(FakeConfirm::last, nullptr);
            FakeConfirm::last->Answer(false);
        }
        Seconds(1.2f);
        EXPECT_EQ(ends, std::vector<GameOverState>{GameOverState::TERWin});
    }
}

TEST_F(BattleControlTest, HomeRecordsAnInterruptedBattleAndReportsNone) {
    StartMission();
    // Set by hand so that the false checked below proves that leaving for home clears it.
    BattleData::BattleEndTask.isEndGame = true;
    GameOver(GameOverState::SettingHome);
    Frames(4);
    // The callback receives None, not the SettingHome that was sent, and within a few frames,
    // without the one-second wait of a normal result.
    EXPECT_EQ(ends, std::vector<GameOverState>{GameOverState::None});
    EXPECT_FALSE(BattleData::BattleEndTask.isEndGame);
    EXPECT_FALSE(FPSBattleControl::Instance()->IsRegistered());
}

TEST_F(BattleControlTest, ReplayRestartsWithFreshDataAndAFreshMode) {
    StartMission();
    const auto firstMode = FPSLevelControl::Instance()->levelMode;
    // Values a fresh battle would not have, planted so that the reset can be seen. The spent
    // revive offer must become available again too.
    BattleData::Settlement.KillCount = 3;
    BattleData::Settlement.IsAdRetryGame = true;
    GameOver(GameOverState::SettingReplay);
    Frames(3);
    EXPECT_EQ(BattleData::Mode.state, GameOverState::Gameing);
    EXPECT_EQ(BattleData::Settlement.KillCount, 0);
    EXPECT_FALSE(BattleData::Settlement.IsAdRetryGame);
    EXPECT_NE(FPSLevelControl::Instance()->levelMode, firstMode);
    // A replay stays inside the same run, so the top-level callback hears nothing.
    EXPECT_TRUE(ends.empty());
}

TEST_F(BattleControlTest, TheBotsReachTheLevelAndTheBattleSoundsOnlyWhileTheBattleRuns) {
    StartMission();
    Frames(3);
    // Guards the front() call below, which is undefined on an empty list.
    ASSERT_FALSE(BattleData::Mode.LevelData->areas.empty());
    const LevelAreaData& first = BattleData::Mode.LevelData->areas.front();
    // Areas are asked for as bits, with the enum value as the bit position: value 3 gives mask 8.
    const std::int32_t mask = 1 << static_cast<int>(first.area);
    engine::Transform* marker = AIBattleLinks::GetAreaTrans(mask);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->position(), first.position);
    EXPECT_EQ(FPSLevelControl::Instance()->areaList.size(), 1u);
    // Only checks that the hooks are filled in; none of the three is called directly here.
    EXPECT_TRUE(AIBattleLinks::getWaypointArea);
    EXPECT_TRUE(AIBattleLinks::tryPlayRadio);
    EXPECT_TRUE(AIBattleLinks::playHeadShotAudio);

    GameOver(GameOverState::SettingHome);
    Frames(4);
    // The lookup has to cope with its hook being gone and return null, since bots may still ask
    // after the battle has ended.
    EXPECT_EQ(AIBattleLinks::GetAreaTrans(mask), nullptr);
    EXPECT_FALSE(AIBattleLinks::getWaypointArea);
    EXPECT_FALSE(AIBattleLinks::tryPlayRadio);
    EXPECT_FALSE(AIBattleLinks::playHeadShotAudio);
}

}  // namespace
}  // namespace flow_test
