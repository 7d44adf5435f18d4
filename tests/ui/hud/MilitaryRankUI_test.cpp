// The rank screens: the progress bar's fill through rank-ups and at the last rank, its close (refused
// during the fill, by the button or by itself, through the profile screen after a rank-up), and the rank
// reward's one claim through the rank award record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PrintCase.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/hud/MilitaryRankProgressUI.h"
#include "ui/hud/MilitaryRankRewardUI.h"

namespace hud_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

constexpr const char* kProfileScreen = "Test/PlayerInfoUI";

// The player profile screen, as far as the rank progress needs it: it is opened with a close callback.
class StandInProfile : public engine::Behaviour, public IPlayerInfoUI {
public:
    void InitUI() override {}
};

class RankTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        auto& ui = AssetsData::Prefabs->uiAssets;
        ui.militaryRankProgressUI.prefab.path = "Templates/UI/MilitaryRankProgressUI";
        ui.militaryRankRewardUI.prefab.path = "Templates/UI/MilitaryRankRewardUI";
        // The profile screen has no template of its own here, so a builder makes one under this
        // path. TearDown removes it again so that the registration does not outlast the test.
        engine::Template::RegisterBuilder(kProfileScreen,
                                          [](engine::SceneObject& o) { o.AddComponent<StandInProfile>(); });
        ui.playerInfoUI.prefab.path = kProfileScreen;
    }
    void TearDown() override {
        engine::Template::UnregisterBuilder(kProfileScreen);
        ResultTest::TearDown();
    }
    // The battle's `kills` after `before` lifetime kills, then the progress screen.
    MilitaryRankProgressUI* Open(std::int32_t before, std::int32_t kills) {
        // The lifetime count already includes the battle's kills, and the screen works back to its
        // starting point from the battle list. With 10 and 3 the profile holds 13 and the bar
        // starts at 10.
        Profile().killCount = before + kills;
        BattleData::BattleEndTask.killEnemyDatas.assign(static_cast<std::size_t>(kills),
                                                        KillEnemyData(false, KillWeaponType::AK47));
        FPSUIControl::Instance()->ShowMilitaryRankProgressUI([this] { ++closed; });
        return OnScreen<MilitaryRankProgressUI>();
    }
    static void Fill(MilitaryRankProgressUI& screen) {
        // The limit of 600 frames lets a bar that never finishes end in a failed check instead of
        // a hanging test.
        for (int i = 0; i < 600 && screen.updateProgress; ++i) Frames(1);
    }
    int closed = 0;
};

TEST_F(RankTest, TheBarFillsThroughARankUpAndTheCloseOpensTheProfileScreen) {
    // Starts at 10 of 12 and ends at 13 kills. Two kills fill rank 1, and the third is left over
    // as 1 of the 20 that rank 2 needs.
    MilitaryRankProgressUI* screen = Open(10, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->slider->value(), 10.0f / 12.0f);
    EXPECT_EQ(screen->progressText->text(), "10/12");
    EXPECT_EQ(screen->levelText1->text(), "Lv.1");
    EXPECT_EQ(screen->levelText2->text(), "Lv.2");
    EXPECT_TRUE(screen->isUpgrade);
    screen->OnClickCloseButton();
    EXPECT_TRUE(OnScreen<MilitaryRankProgressUI>() != nullptr) << "the close waits for the fill";

    bool rankUpPlayed = false;
    // Steps by hand instead of calling Fill, because the rank-up clip plays only during part of
    // the fill and has to be looked for in each frame.
    for (int i = 0; i < 600 && screen->updateProgress; ++i) {
        Frames(1);
        rankUpPlayed = rankUpPlayed || screen->rootAni->IsPlaying(MilitaryRankProgressUI::kRankUpClip);
    }
    EXPECT_TRUE(rankUpPlayed);
    EXPECT_EQ(screen->currentExp, 1);
    EXPECT_EQ(screen->progressText->text(), "1/20");
    EXPECT_EQ(screen->levelText1->text(), "Lv.2");
    EXPECT_TRUE(screen->levelIcon2->gameObject()->activeSelf()) << "rank 3 is still ahead";

    screen->close->onClick();
    StandInProfile* profileScreen = OnScreen<StandInProfile>();
    ASSERT_NE(profileScreen, nullptr) << "a rank-up opens the profile screen";
    // The close callback is held back while the profile screen is open, so whatever follows in the
    // chain cannot appear over it.
    EXPECT_EQ(closed, 0);
    profileScreen->onCloseEvt();
    EXPECT_EQ(closed, 1) << "the chain goes on when the profile screen closes";
}

struct CloseCase {
    const char* name;
    bool button;
};

class RankClose : public RankTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RankClose, WithoutARankUpTheCloseCallsBackAtOnce) {
    // Five kills stay below the 12 for rank 2, so no profile screen comes between the close and
    // the callback.
    MilitaryRankProgressUI* screen = Open(2, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isUpgrade);
    Fill(*screen);
    EXPECT_EQ(screen->progressText->text(), "5/12");
    if (GetParam().button) {
        screen->close->onClick();
    } else {
        // The two waits bracket the automatic close: nothing after 2.4 seconds, closed by 2.6.
        Seconds(2.4f);
        EXPECT_EQ(closed, 0);
        Seconds(0.2f);
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(OnScreen<MilitaryRankProgressUI>(), nullptr);
    EXPECT_EQ(OnScreen<StandInProfile>(), nullptr);
    // Long enough for the automatic close to have come due after a press of the button, so a
    // second callback would show up in the count.
    Seconds(3.0f);
    EXPECT_EQ(closed, 1) << "the automatic close does not follow the button's";
}

INSTANTIATE_TEST_SUITE_P(Ways, RankClose,
                         ::testing::Values(CloseCase{"ByTheButton", true}, CloseCase{"ByItself", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TopCase {
    const char* name;
    std::int32_t before;
    std::int32_t kills;
    bool nextIcon;  // at the start
    bool upgrade;
};

class RankTop : public RankTest, public ::testing::WithParamInterface<TopCase> {};

TEST_P(RankTop, TheBarStopsAtTheLastRankWithoutANextRank) {
    const TopCase& c = GetParam();
    MilitaryRankProgressUI* screen = Open(c.before, c.kills);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelIcon2->gameObject()->activeSelf(), c.nextIcon);
    EXPECT_EQ(screen->isUpgrade, c.upgrade);
    Fill(*screen);
    EXPECT_FALSE(screen->updateProgress) << "the fill ends";
    EXPECT_EQ(Profile().GetMilitaryRank(Profile().killCount), 3);
    // currentLevel is offset by levelInterval, so the difference is the rank itself.
    EXPECT_EQ(screen->currentLevel - screen->levelInterval, 3) << "no rank beyond the last row";
    EXPECT_FALSE(screen->levelIcon2->gameObject()->activeSelf());
    // The last row has 0 kills to the next rank, so there is no ratio to show and the bar is
    // expected full.
    EXPECT_FLOAT_EQ(screen->slider->value(), 1.0f) << "full at the last rank";
    screen->OnClickCloseButton();
    // After a rank-up the callback comes only from the profile screen's close; otherwise it has
    // already run. Both ways must end at exactly one call.
    if (c.upgrade) {
        ASSERT_NE(OnScreen<StandInProfile>(), nullptr);
        OnScreen<StandInProfile>()->onCloseEvt();
    }
    EXPECT_EQ(closed, 1);
}

// At 35 kills the player is already in rank 3, so there is no next icon from the start. At 30 the
// bar begins in rank 2 with the icon shown, and the fifth kill, at 35, is past the 32 for rank 3.
INSTANTIATE_TEST_SUITE_P(Ranks, RankTop,
                         ::testing::Values(TopCase{"KillsAtTheLastRank", 35, 5, false, false},
                                           TopCase{"ARankUpIntoTheLastRank", 30, 5, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RankTest, TheRankRewardIsClaimedOnceThroughTheAwardRecord) {
    Profile().killCount = 13;
    Profile().militaryRankAwardState.OnKillCountAdd();
    // Read before the screen opens, because opening it grants the goods and the later check needs
    // the count from before.
    const std::int32_t grenades = FPSPropState::GetPropState(FPSPropType::Grenade).count;
    FPSUIControl::Instance()->ShowMilitaryRankRewardUI();
    MilitaryRankRewardUI* screen = OnScreen<MilitaryRankRewardUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelText1->text(), "Lv:1");
    EXPECT_EQ(screen->levelText2->text(), "Lv:2");
    int shown = 0;
    for (const auto& icon : screen->icons) {
        if (!icon->gameObject()->activeSelf()) continue;
        ++shown;
        EXPECT_FALSE(icon->nameText->gameObject()->activeSelf()) << "no names or marks";
        EXPECT_FALSE(icon->trueGo->activeSelf());
        EXPECT_FALSE(icon->falseGo->activeSelf());
    }
    // Rank 2 lists two goods, 100 gold and 2 grenades, so two icons stay active.
    EXPECT_EQ(shown, 2);
    // Checked before the close button is pressed: the gold is announced by the opening, not by the
    // close.
    EXPECT_EQ(goldUpdates, (std::vector<std::pair<bool, bool>>{{true, true}}));
    screen->closeBtn->onClick();
    EXPECT_EQ(OnScreen<MilitaryRankRewardUI>(), nullptr);

    // Opened again, the rank is not paid twice.
    FPSUIControl::Instance()->ShowMilitaryRankRewardUI();
    // The amounts are read from the save store, which shows that the first claim was written and
    // that the second opening added nothing.
    const auto again = Reopen();
    EXPECT_EQ(again->playerGold, 100);
    EXPECT_EQ(again->propState[FPSPropType::Grenade].count, grenades + 2);
    // The award record counts from zero, so index 1 is rank 2.
    EXPECT_EQ(again->militaryRankAwardState.awardState[1], -1) << "claimed";
    EXPECT_FALSE(again->militaryRankAwardState.CanReceiveAward());
}

TEST_F(RankTest, TheRankRewardShowsAndGrantsAtMostSixGoods) {
    // Rank 3 lists seven goods of one each, gold and grenades in turn. The first six hold gold at
    // places 1, 3 and 5, which makes the 3 gold expected below; granting the seventh would make it
    // 4.
    Profile().killCount = 40;
    FPSUIControl::Instance()->ShowMilitaryRankRewardUI();
    MilitaryRankRewardUI* screen = OnScreen<MilitaryRankRewardUI>();
    ASSERT_NE(screen, nullptr);
    int shown = 0;
    for (const auto& icon : screen->icons) shown += icon->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(Reopen()->playerGold, 3);
}

TEST_F(RankTest, TheFirstRankShowsNoBadgeForRankZero) {
    // The left badge is the rank before the current one. At 0 kills the current rank is 1, so the
    // left one would be rank 0 and is hidden.
    Profile().killCount = 0;
    FPSUIControl::Instance()->ShowMilitaryRankRewardUI();
    MilitaryRankRewardUI* screen = OnScreen<MilitaryRankRewardUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->levelIcon1->gameObject()->activeSelf());
    EXPECT_TRUE(screen->levelIcon2->gameObject()->activeSelf());
}

}  // namespace
}  // namespace hud_test
