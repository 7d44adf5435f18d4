// The tower result: the title and floor line, the round's rewards (granted on a win, shown missed on a
// loss), the settlement of the floor just played and the three buttons' reports.
#include "ui/hud/SkyscraperResUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PrintCase.h"
#include "tests/ui/hud/ResultFixture.h"

namespace hud_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Open puts the profile and battle data in place, shows the screen through FPSUIControl and hands
// back the live screen. What the screen reports through its callback collects in reports, in order
// of arrival.
class TowerResultTest : public ResultTest {
protected:
    // Opens the result of `floor` in tower round `round`, as the battle controller does.
    SkyscraperResUI* Open(std::int32_t floor, std::int32_t round, GameOverState state) {
        // Floor, round and battle data are set before the screen is shown, because rewards and
        // settlement are expected to be done by the time Open returns; no frame runs in between.
        Profile().SaveFloor(floor);
        Profile().climbTowerState.currentTurn = round;
        BattleData::InitData(LevelType::Skyscraper, floor);
        // The callback captures the fixture, so a button may report at any time up to the end of
        // the test.
        FPSUIControl::Instance()->ShowSkyscraperResUI(state,
                                                      [this](GameOverState s) { reports.push_back(s); });
        return OnScreen<SkyscraperResUI>();
    }
    // Counts icons by their own active flag, since unused icons stay in the list switched off.
    static int ShownIcons(const SkyscraperResUI& screen) {
        int n = 0;
        for (const auto& w : screen.icons) n += w->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<GameOverState> reports;
};

// gold is compared with the whole saved balance, so the rows rely on a profile that starts with
// none. grenades is compared as an increase over the count before the screen opened.
struct RoundCase {
    const char* name;
    std::int32_t floor;
    std::int32_t round;
    bool win;
    int icons;
    std::int32_t gold;      // granted
    std::int32_t grenades;  // granted
    bool awp;               // granted
    int goldUpdates;
};

class TowerRounds : public TowerResultTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(TowerRounds, ShowTheRoundsRewardsAndGrantThemOnlyOnAWin) {
    const RoundCase& c = GetParam();
    // Has to be read before Open, since a win grants the goods while the screen is opening.
    const std::int32_t grenadesBefore = FPSPropState::GetPropState(FPSPropType::Grenade).count;
    SkyscraperResUI* screen = Open(c.floor, c.round, c.win ? GameOverState::CTWin : GameOverState::TERWin);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownIcons(*screen), c.icons);
    // The shown icons are expected to be packed at the front of the list, so the first c.icons
    // entries are the ones to examine. Their marks follow the result of the battle: the true mark
    // on a win, the false mark with the mask on a loss.
    for (int i = 0; i < c.icons; ++i) {
        AwardIcon& icon = *screen->icons[static_cast<std::size_t>(i)];
        EXPECT_EQ(icon.trueGo->activeSelf(), c.win);
        EXPECT_EQ(icon.falseGo->activeSelf(), !c.win);
        EXPECT_EQ(icon.mask->gameObject()->activeSelf(), !c.win);
    }
    EXPECT_EQ(static_cast<int>(goldUpdates.size()), c.goldUpdates);
    // The guard keeps front() away from an empty list in the rows that expect no gold update.
    if (c.goldUpdates > 0) {
        EXPECT_EQ(goldUpdates.front(), std::make_pair(true, true));
    }
    // A win on floor 1 leaves the profile on floor 2; a loss leaves it on floor 1, ready to be
    // played again.
    EXPECT_EQ(Profile().currFloor, c.win ? c.floor + 1 : c.floor) << "the floor is settled after the rewards";

    // Written at once: the next launch has them.
    const auto again = Reopen();
    EXPECT_EQ(again->playerGold, c.gold);
    EXPECT_EQ(again->propState[FPSPropType::Grenade].count, grenadesBefore + c.grenades);
    // The gun has no count to compare, so an energy of at least 350 stands for having been granted
    // it. The rows without the gun must stay below that figure.
    EXPECT_EQ(again->shotWeaponState[FPSShooterWeaponType::AWP].energy >= 350, c.awp);
    EXPECT_EQ(again->currFloor, c.win ? c.floor + 1 : c.floor);
}

// The first two rows share floor and round, so both show two icons, but only the win grants 300
// gold and 2 grenades. Round 4 shows no icons and grants none of the goods, yet its win still
// moves the floor on. The name field becomes the test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Floors, TowerRounds,
    ::testing::Values(RoundCase{"AWinOfRoundOne", 1, 1, true, 2, 300, 2, false, 1},
                      RoundCase{"ALossShowsTheRewardsMissedAndGrantsNothing", 1, 1, false, 2, 0, 0, false, 0},
                      RoundCase{"RoundTwoGrantsAGunWithoutAGoldUpdate", 1, 2, true, 1, 0, 0, true, 0},
                      RoundCase{"ARoundOutsideOneToThreeShowsNothing", 1, 4, true, 0, 0, 0, false, 0},
                      RoundCase{"OnlyTheFirstSixOfSevenGoods", 2, 1, true, 6, 3, 3, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TowerResultTest, TheTitleAndFloorLineAreThoseOfTheFloorPlayed) {
    SkyscraperResUI* screen = Open(1, 1, GameOverState::CTWin);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleTxt->text(), "Cleared");
    EXPECT_EQ(screen->titleTxt->color, engine::Color::green);
    // The floor number sits in a colour tag of its own, so the text must match with the markup
    // included.
    EXPECT_EQ(screen->floorTxt->text(), "Floor <color=#FF0000FF>1</color>/50");
    // Next and replay exclude each other: a win offers the next floor and hides replay.
    EXPECT_TRUE(screen->nextBtn->gameObject()->activeSelf());
    EXPECT_FALSE(screen->relplayBtn->gameObject()->activeSelf());
    EXPECT_FALSE(screen->goldRootUI->goldAddBtn->gameObject()->activeSelf()) << "no gold offer here";
}

// report is the one state the callback should receive for the pressed button.
struct ButtonCase {
    const char* name;
    GameOverState state;
    bool next;  // press next (a win) or replay (a loss) rather than back
    GameOverState report;
};

class TowerButtons : public TowerResultTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TowerButtons, ReportOnceAndReturnTheScreen) {
    const ButtonCase& c = GetParam();
    SkyscraperResUI* screen = Open(1, 1, c.state);
    ASSERT_NE(screen, nullptr);
    const bool win = c.state == GameOverState::CTWin;
    EXPECT_EQ(screen->titleTxt->text(), win ? "Cleared" : "Failed");
    // Next and replay share one flag, since the result decides which of them is on offer; back is
    // there after both results.
    engine::Button* button =
        c.next ? (win ? screen->nextBtn.Get() : screen->relplayBtn.Get()) : screen->backBtn.Get();
    // Calling onClick directly would work on a hidden button too, so visibility is checked first.
    ASSERT_TRUE(button->gameObject()->activeSelf());
    button->onClick();
    EXPECT_EQ(reports, std::vector<GameOverState>{c.report});
    EXPECT_EQ(OnScreen<SkyscraperResUI>(), nullptr);
    // The button is pressed again after its screen has been returned, so the object must outlive
    // its release and its handler must no longer reach the callback.
    button->onClick();
    EXPECT_EQ(reports.size(), 1u) << "a released screen reports nothing more";
}

// Back passes the battle's own result through unchanged, while next and replay report a state of
// their own: a win gives NextLevel, a loss gives SettingReplay.
INSTANTIATE_TEST_SUITE_P(
    Reports, TowerButtons,
    ::testing::Values(ButtonCase{"NextFloor", GameOverState::CTWin, true, GameOverState::NextLevel},
                      ButtonCase{"Replay", GameOverState::TERWin, true, GameOverState::SettingReplay},
                      ButtonCase{"BackAfterAWin", GameOverState::CTWin, false, GameOverState::CTWin},
                      ButtonCase{"BackAfterALoss", GameOverState::TERWin, false, GameOverState::TERWin}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hud_test
