// The arena result: the player's gold reckoned and paid once at the opening, the two sides ranked by kills
// then deaths with each line's gold, the side totals (kills, or rounds in elimination; untouched without the
// mode's total-info function), the two stages, the advertisement gold and the next button.
#include "ui/hud/MatchResUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/match/MatchData.h"
#include "data/global/GameData.h"
#include "engine/system/Application.h"
#include "tests/support/PrintCase.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/menu/MenuTypes.h"
#include "ui/menu/RewardAdConfirmUI.h"

namespace hud_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Opens the arena result screen on a fixed, made-up match and checks what it pays, ranks and
// shows. SetUp writes the reward table, the mode settings, three bots and the player's settlement
// into shared static data, so a test must change the mode before it calls Open. Open shows the
// screen through FPSUIControl and returns the active copy, while the state passed to the close
// callback lands in reported. TearDown clears the match data so that the next test starts without
// these bots.
class ArenaResultTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        RegisterMenuTypes();
        // A base of 100, 10 a kill, 5 a death (twice that on the losing side).
        tables_->GameConst.clear();
        // The old rows are cleared before the read and the indexes rebuilt after it, so that
        // lookups find this row and not the one from the base fixture.
        ConfigTableSource::ReadTable(*tables_, 0,
                                     "ID\tPVPRewardBase\tPVPKillReward\tPVPDeadthReward\n1\t100\t10\t5\n",
                                     "GameConst.tsv");
        tables_->BuildIndexes();
        auto& ui = AssetsData::Prefabs->uiAssets;
        ui.pvpBattleResPrefab.prefab.path = "Templates/UI/PvpBattleResPrefab";
        ui.confirmUIPrefab.prefab.path = "Templates/UI/ConfirmUIPrefab";
        // Languages 1300 and 1301 are the fixture's "Cleared" and "Failed", which the tests
        // compare with the tip text.
        for (LevelModeConfigData& m : assets_.player->modes) {
            m.winLanguageID = 1300;
            m.loseLanguageID = 1301;
            m.winTxtColor = engine::Color::green;
            m.loseTxtColor = engine::Color::red;
            // Only team and elimination modes get the total-info bit. The totals test relies on
            // melee being left without it.
            if (m.mode == LevelType::PVPTeam || m.mode == LevelType::PVPElimination)
                m.selectTypes |= 1 << static_cast<int>(ModeFunctionType::ResEnableTotalInfo);
        }
        BattleData::Mode.playMode = LevelType::PVPTeam;
        Bot("Ally", false, 3, 2);
        Bot("Rook", true, 6, 1);
        Bot("Bishop", true, 6, 3);
        // The figures agree with each other: the player's 10 kills and Ally's 3 make the CT total
        // of 13, and Rook and Bishop with 6 each make the T total of 12. The rounds, 3 to 1,
        // differ from the kills, so a test can tell which pair a screen shows.
        BattleData::Settlement.PvpPlayerKillCount = 10;
        BattleData::Settlement.PlayerDeathCount = 4;
        BattleData::Settlement.PvpCTKillCount = 13;
        BattleData::Settlement.PvpTKillCount = 12;
        BattleData::Settlement.CTWinRound = 3;
        BattleData::Settlement.TWinRound = 1;
        IAPHandle::GetGold(0, true, false);
        Profile().playerName = "Hero";
    }
    void TearDown() override {
        // Reset here and not in the test that sets it, because a failed ASSERT leaves the test
        // body early while TearDown still runs.
        engine::Application::SetIsEditor(false);
        MatchData::Reset();
        ResultTest::TearDown();
    }
    // Puts a bot into two maps of its side under the same name, one for who it is and one for its
    // kills and deaths.
    static void Bot(const std::string& name, bool isT, int kills, int deaths) {
        BotsDefine row;
        row.RobotName = name;
        row.Rank = 2;
        MatchKDData kd;
        kd.name = name;
        kd.isT = isT;
        kd.killCount = kills;
        kd.deathCount = deaths;
        (isT ? MatchData::tBotsInfo : MatchData::ctBotsInfo).Set(name, row);
        (isT ? MatchData::tKDDatas : MatchData::ctKDDatas).Set(name, kd);
    }
    MatchResUI* Open(GameOverState state) {
        // The callback keeps a pointer to the fixture, so the screen must not report after the
        // test has ended.
        FPSUIControl::Instance()->ShowPVPBattleResUI(state,
                                                     [this](GameOverState s) { reported.push_back(s); });
        MatchResUI* screen = OnScreen<MatchResUI>();
        EXPECT_NE(screen, nullptr) << "the result template is there";
        return screen;
    }
    static std::vector<std::string> Names(const std::vector<BotsDefine>& infos) {
        std::vector<std::string> out;
        for (const BotsDefine& b : infos) out.push_back(b.RobotName);
        return out;
    }
    std::vector<GameOverState> reported;
};

TEST_F(ArenaResultTest, AWinPaysThePlayerOnceAndRanksBothSidesByKillsThenDeaths) {
    MatchResUI* screen = Open(GameOverState::CTWin);
    ASSERT_NE(screen, nullptr);
    // 100 + 10 x 10 + 1 x 5 x 4.
    EXPECT_EQ(screen->goldCount, 220);
    EXPECT_EQ(Profile().playerGold, 220);
    // Hero 10 kills, Rook 6/1, Bishop 6/3, Ally 3.
    EXPECT_EQ(Names(screen->blueInfos), (std::vector<std::string>{"Hero", "Ally"}));
    EXPECT_EQ(Names(screen->redInfos), (std::vector<std::string>{"Rook", "Bishop"}));
    // The order runs across both sides and not within each: Hero 1, Rook 2, Bishop 3, Ally 4. Each
    // side's list then keeps that order.
    EXPECT_EQ(screen->blueKDs[0].order, 1);
    EXPECT_EQ(screen->redKDs[0].order, 2) << "equal kills: fewer deaths first";
    EXPECT_EQ(screen->redKDs[1].order, 3);
    EXPECT_EQ(screen->blueKDs[1].order, 4);
    // An index into the blue list, where the player stands first.
    EXPECT_EQ(screen->playerLine, 0);
    EXPECT_EQ(screen->ctCountTxt.Get()->text(), "13");
    EXPECT_EQ(screen->tCountTxt.Get()->text(), "12");
    EXPECT_EQ(screen->tipResTxt.Get()->text(), "Cleared");

    MatchResItemUI* hero = screen->blueItems[0].Get();
    EXPECT_TRUE(hero->playerImg.Get()->gameObject()->activeSelf());
    EXPECT_EQ(hero->gold, 220);
    EXPECT_TRUE(hero->orderImg.Get()->gameObject()->activeSelf()) << "a medal for the first three";
    MatchResItemUI* ally = screen->blueItems[1].Get();
    EXPECT_FALSE(ally->playerImg.Get()->gameObject()->activeSelf());
    EXPECT_EQ(ally->orderText.Get()->text(), "4");
    // Base 100, 3 kills at 10 and 2 deaths at 5 make 140.
    EXPECT_EQ(ally->gold, 100 + 30 + 10);
    // The losing side's lines pay twice the death reward.
    EXPECT_EQ(screen->redItems[0].Get()->gold, 100 + 60 + 10);
    EXPECT_FALSE(screen->blueItems[2].Get()->gameObject()->activeSelf()) << "surplus lines hidden";

    EXPECT_TRUE(screen->step1Obj.Get()->activeSelf());
    EXPECT_FALSE(screen->isPresented);
    // The second stage comes by itself, so the test waits just over two seconds without pressing
    // anything.
    Seconds(2.1f);
    EXPECT_TRUE(screen->step2Obj.Get()->activeSelf());
    EXPECT_FALSE(screen->step1Obj.Get()->activeSelf());
    EXPECT_TRUE(screen->isPresented);

    screen->nextBtn.Get()->onClick.Invoke();
    EXPECT_EQ(reported, (std::vector<GameOverState>{GameOverState::CTWin}));
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(Profile().playerGold, 220) << "paid once";
}

TEST_F(ArenaResultTest, ALossDoublesTheDeathRewardAndANegativeSumPaysNothing) {
    MatchResUI* screen = Open(GameOverState::TERWin);
    ASSERT_NE(screen, nullptr);
    // The player is on the CT side, so a TERWin is a loss and the 4 deaths pay 10 each: 100 + 100
    // + 40 = 240.
    EXPECT_EQ(screen->goldCount, 100 + 100 + 2 * 5 * 4);
    EXPECT_EQ(screen->tipResTxt.Get()->text(), "Failed");
    screen->nextBtn.Get()->onClick.Invoke();

    // With a base of -500, the 100 for kills and at most 40 for deaths leave the sum below zero,
    // and the reward is held at 0.
    tables_->GameConst.clear();
    ConfigTableSource::ReadTable(
        *tables_, 0, "ID\tPVPRewardBase\tPVPKillReward\tPVPDeadthReward\n1\t-500\t10\t5\n", "GameConst.tsv");
    tables_->BuildIndexes();
    MatchKDData kd;
    kd.killCount = 10;
    kd.deathCount = 4;
    EXPECT_EQ(MatchData::GetRewardCoin(kd, true), 0);
}

TEST_F(ArenaResultTest, EliminationTotalsCountRoundsAndAModeWithoutTotalsLeavesThemAlone) {
    BattleData::Mode.playMode = LevelType::PVPElimination;
    MatchResUI* screen = Open(GameOverState::CTWin);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ctCountTxt.Get()->text(), "3");
    EXPECT_EQ(screen->tCountTxt.Get()->text(), "1");
    screen->nextBtn.Get()->onClick.Invoke();

    // This step depends on the one before it: the "3" was written by the elimination opening, and
    // the reopened screen still carries it because a mode without the bit writes no totals.
    BattleData::Mode.playMode = LevelType::PVPMelee;
    screen = Open(GameOverState::CTWin);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ctCountTxt.Get()->text(), "3") << "the totals keep what they showed";
}

TEST_F(ArenaResultTest, TheAdvertisementButtonPaysWhatTheConfirmationOffersEachTimeOneIsWatched) {
    engine::Application::SetIsEditor(true);  // advertisements are watched at once
    MatchResUI* screen = Open(GameOverState::CTWin);
    ASSERT_NE(screen, nullptr);
    // Opening the screen has already paid the match gold, so earlier updates are dropped and the
    // list holds just those of the advertisements.
    goldUpdates.clear();
    // Two rounds show that the button is not used up by the first advertisement; each one opens
    // the confirmation anew and pays again on top of the 220.
    for (int i = 0; i < 2; ++i) {
        screen->OnGetGold();
        auto* confirm = OnScreen<RewardAdConfirmUI>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getValue, GameData::WatchAdGetGoldValue);
        confirm->OnPlay();
    }
    EXPECT_EQ(Profile().playerGold, 220 + 2 * GameData::WatchAdGetGoldValue);
    EXPECT_EQ(goldUpdates, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
}

}  // namespace
}  // namespace hud_test
