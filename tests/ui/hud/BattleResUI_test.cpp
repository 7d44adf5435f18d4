// The mission result: what opening it grants (gold, stars, weapon energy, an unlock), the order its
// opening clip's events and the presentation show things in, the item-received screen after an unlock, and
// the next button's one report, early or late.
#include "ui/hud/BattleResUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PrintCase.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/hud/ItemGetUI.h"

namespace hud_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

class MissionResultTest : public ResultTest {
protected:
    // Ends mission level 1 with `kills` kills (`headshots` of them head shots) worth `score`, with time left
    // on the clock; the level's star scores are 10, 20 and 30, the crown 40.
    BattleResUI* Open(GameOverState state, std::int32_t score, std::int32_t kills = 3,
                      std::int32_t headshots = 1) {
        BattleData::InitData(LevelType::Mission, 1);
        SettlementData& s = BattleData::Settlement;
        s.LevelStar1Score = 10;
        s.LevelStar2Score = 20;
        s.LevelStar3Score = 30;
        s.LevelCrownScore = 40;
        s.KillTargetScore = score;
        s.PvpCountdown = 20;
        s.KillCount = kills;
        s.KillHeadshotCount = headshots;
        // The callback captures the fixture, so what the screen reports lands in `reports` in
        // order and repeated reports show up as extra entries.
        FPSUIControl::Instance()->ShowKillBattleResUI(state,
                                                      [this](GameOverState r) { reports.push_back(r); });
        return OnScreen<BattleResUI>();
    }
    // Runs frames until the predicate holds or `seconds` of game time have passed.
    template <class P>
    static bool RunUntil(P done, float seconds = 8.0f) {
        // Assumes 60 frames to a second, so the default 8 seconds allow 480 frames. The predicate
        // is tested before each frame, so one that already holds costs no time, and the test after
        // the loop covers the last frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Looks at the object's own active flag, not at its parents', and takes a null component as
    // not shown.
    static bool Shown(engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    std::vector<GameOverState> reports;
};

TEST_F(MissionResultTest, TheOpeningClipsEventsDriveThePresentationInOrder) {
    BattleResUI* screen = Open(GameOverState::CTWin, 25);  // two stars, a first star: the AK47 gains energy
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isShowWeaponAni);
    struct Step {
        const char* name;
        std::function<bool()> happened;
    };
    // The table is in the expected order, and its names double as the expected list. The star
    // steps count positions passed, not stars earned: the count reaches 3 here although the score
    // of 25 earns two.
    const std::vector<Step> steps = {
        {"first star position", [&] { return screen->starCount >= 1; }},
        {"second star position", [&] { return screen->starCount >= 2; }},
        {"third star position", [&] { return screen->starCount >= 3; }},
        {"next button", [&] { return Shown(screen->nextBtn.Get()); }},
        {"kill line", [&] { return Shown(screen->killItem.Get()); }},
        {"head-shot line", [&] { return Shown(screen->headshotItem.Get()); }},
        {"gold count", [&] { return screen->goldTextAni->aniAble; }},
        {"reward panel out", [&] { return screen->rewardAni->IsPlaying(BattleResUI::kHideRewardClip); }},
        {"weapon panel in", [&] { return screen->weaponAni->IsPlaying(BattleResUI::kShowWeaponClip); }},
        {"energy bar", [&] { return screen->weaponSlider->aniAble; }},
        {"gold counter told", [&] { return !goldUpdates.empty(); }},
        {"presented", [&] { return screen->isPresented; }},
    };
    std::vector<std::string> order;
    std::vector<bool> seen(steps.size(), false);
    EXPECT_FALSE(Shown(screen->killItem.Get()));
    EXPECT_FALSE(Shown(screen->nextBtn.Get()));
    // Stops as soon as each step has been seen, or after 8 seconds; a step that never came is then
    // missing from `order`, and the comparison names it.
    for (int frame = 0; frame < 8 * 60 && order.size() < steps.size(); ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // A step is recorded the first time it holds, since some, such as a playing clip, stop
            // being true later. Steps that first hold in the same frame are recorded in table
            // order, so the test tells order apart between frames, not within one.
            if (!seen[i] && steps[i].happened()) {
                seen[i] = true;
                order.emplace_back(steps[i].name);
            }
        }
    }
    std::vector<std::string> expected;
    for (const Step& s : steps) expected.emplace_back(s.name);
    EXPECT_EQ(order, expected);
    // 25 passes the star scores 10 and 20 but not 30, so the left and centre stars are lit and the
    // right one stays dark.
    EXPECT_TRUE(screen->startLeft->enabled());
    EXPECT_TRUE(screen->startCenter->enabled());
    EXPECT_FALSE(screen->startRight->enabled());
    EXPECT_EQ(screen->goldTextAni->currentValue, screen->result.resultGold);
    // One update in the whole presentation, sent without flying coins but with the count.
    EXPECT_EQ(goldUpdates, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_TRUE(screen->rootAni->IsPlaying(BattleResUI::kButtonClip));
    EXPECT_TRUE(reports.empty()) << "only the next button reports";
}

TEST_F(MissionResultTest, AFirstStarThatUnlocksAGunShowsItAndEverythingGrantedSurvivesAReopen) {
    // Five short of the 150 that unlock the gun. A first star is worth 10, so the total would be
    // 155, and the checks below expect it to be held at 150.
    IAPHandle::GetWeapon(FPSShooterWeaponType::AK47, 145, true);
    BattleResUI* screen = Open(GameOverState::CTWin, 45);  // all stars and the crown
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isUnlockWeapon);
    EXPECT_EQ(screen->weaponPrgsTargetCount, 150);
    EXPECT_FLOAT_EQ(screen->weaponPrgsTargetMax, 1.0f);
    EXPECT_TRUE(screen->crownRoot->activeSelf());
    EXPECT_EQ(screen->weaponPrgsTotalTxt->text(), " / 150");
    // Granted before anything is shown.
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::AK47));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::AK47));

    // The grants were checked above without running a frame; from here on the test follows the
    // presentation that shows them.
    ASSERT_TRUE(RunUntil([] { return OnScreen<ItemGetUI>() != nullptr; })) << "the unlock screen opens";
    ItemGetUI* unlock = OnScreen<ItemGetUI>();
    EXPECT_EQ(unlock->weaponCount, -1);
    Seconds(1.0f);
    EXPECT_FALSE(screen->isPresented) << "the presentation waits for the unlock screen";
    unlock->closeButton->onClick();
    // Closing the unlock screen finishes the presentation within the same call, so no frame is run
    // before this check.
    EXPECT_TRUE(screen->isPresented);
    screen->nextBtn->onClick();
    EXPECT_EQ(reports, std::vector<GameOverState>{GameOverState::CTWin});

    // The gold is written with the return to the menu; the stars, level and weapon at once.
    Profile().SaveDeferredChanges();
    // The remaining checks read the reopened profile, so they cover what was stored and not just
    // what the running game holds.
    const auto again = Reopen();
    // Three kills at 10, one head shot at 5, the three stars at 100, 200 and 300, and 1000 for the
    // crown: 1635.
    EXPECT_EQ(again->playerGold, 3 * 10 + 5 + 100 + 200 + 300 + 1000);
    EXPECT_EQ(again->levelStarState[1].starCount, 3);
    EXPECT_TRUE(again->levelStarState[1].isCrown);
    EXPECT_EQ(again->currLevel, 2);
    EXPECT_EQ(again->shotWeaponState[FPSShooterWeaponType::AK47].energy, 150);
    EXPECT_TRUE(again->shotWeaponState[FPSShooterWeaponType::AK47].equiped);
}

// One finished level: the state the player starts from, then what the result must show and leave
// behind.
struct EnergyCase {
    const char* name;
    GameOverState state;
    // Stars already saved for level 1 before the result opens; 0 saves no record.
    std::int32_t savedStars;
    bool allGunsUnlocked;
    // Whether the weapon panel is expected to take part in the presentation.
    bool panel;
    // A negative value means the energy must be the same as before the screen opened.
    std::int32_t energy;  // the AK47's afterwards
    std::int32_t gold;
};

class ResultEnergy : public MissionResultTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(ResultEnergy, OnlyAFirstStarChargesTheNextGun) {
    const EnergyCase& c = GetParam();
    // The saved stars and unlocked guns must be in place before Open, because opening the result
    // is what grants the rewards.
    if (c.savedStars > 0) Profile().SaveLevelStarState(1, c.savedStars, false);
    if (c.allGunsUnlocked) {
        IAPHandle::GetWeapon(FPSShooterWeaponType::AK47, -1, true);
        IAPHandle::GetWeapon(FPSShooterWeaponType::AWP, -1, true);
    }
    // Read after the setup above, since unlocking the gun may itself have set its energy.
    const std::int32_t before = FPSWeaponState::GetWeaponState(FPSShooterWeaponType::AK47).energy;
    // A score of 35 passes the three star scores but not the crown's 40, so the cases differ only
    // in their end state and starting profile.
    BattleResUI* screen = Open(c.state, 35);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->isShowWeaponAni, c.panel);
    ASSERT_TRUE(RunUntil([&] { return screen->isPresented; }));
    // None of these cases completes a gun, so the presentation must end without the item-received
    // screen.
    EXPECT_EQ(OnScreen<ItemGetUI>(), nullptr);
    EXPECT_EQ(FPSWeaponState::GetWeaponState(FPSShooterWeaponType::AK47).energy,
              c.energy < 0 ? before : c.energy);
    EXPECT_EQ(Profile().playerGold, c.gold);
    EXPECT_EQ(goldUpdates.size(), 1u) << "told even when nothing was paid";
    screen->nextBtn->onClick();
    EXPECT_EQ(reports, std::vector<GameOverState>{c.state == GameOverState::CTWin ? GameOverState::CTWin
                                                                                  : GameOverState::TERWin});
    // Winning level 1 moves the player on to level 2; a loss leaves the level alone.
    EXPECT_EQ(Profile().currLevel, c.state == GameOverState::CTWin ? 2 : 1);
}

// Gold starts with 35 for the kills, 3 * 10 + 5. A loss adds nothing for stars despite the score
// of 35. A win with three new stars adds 100 + 200 + 300, making 635. With star one already held
// its 100 is not paid again, which leaves 535, and the gun gets no energy either.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultEnergy,
    ::testing::Values(
        EnergyCase{"ALossPaysKillsOnly", GameOverState::TERWin, 0, false, false, 0, 35},
        EnergyCase{"AFirstStarChargesTheAK47", GameOverState::CTWin, 0, false, true, 10, 635},
        EnergyCase{"StarOneHeldBeforeGivesNoEnergy", GameOverState::CTWin, 1, false, false, 0, 535},
        EnergyCase{"NoGunLeftToUnlockShowsNoPanel", GameOverState::CTWin, 0, true, false, -1, 635}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionResultTest, NothingEarnedGrantsNothingAndStillRefreshesTheGoldCounter) {
    // No score, kills or head shots: the presentation must still run to its end with nothing to
    // count.
    BattleResUI* screen = Open(GameOverState::TERWin, 0, 0, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->result.resultGold, 0);
    ASSERT_TRUE(RunUntil([&] { return screen->isPresented; }));
    EXPECT_EQ(Profile().playerGold, 0);
    EXPECT_EQ(goldUpdates.size(), 1u);
}

TEST_F(MissionResultTest, NextDuringThePresentationStopsItAndReportsOnce) {
    // 145 energy makes this first star unlock the gun, so an uninterrupted presentation would open
    // the item-received screen. Its absence below then shows that the rest really stopped.
    IAPHandle::GetWeapon(FPSShooterWeaponType::AK47, 145, true);
    BattleResUI* screen = Open(GameOverState::CTWin, 25);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(screen->killItem.Get()); }));
    screen->BtnToClose();
    EXPECT_EQ(reports, std::vector<GameOverState>{GameOverState::CTWin});
    EXPECT_EQ(OnScreen<BattleResUI>(), nullptr) << "back in its pool";
    // Lets time run on after the close, so that a step still scheduled would have its chance to
    // fire and be noticed.
    Seconds(6.0f);
    EXPECT_TRUE(goldUpdates.empty()) << "the rest of the presentation does not happen";
    EXPECT_EQ(OnScreen<ItemGetUI>(), nullptr);
    // The second press reaches a screen already back in its pool; it must not report the result
    // again.
    screen->BtnToClose();
    EXPECT_EQ(reports.size(), 1u);
    // What was granted stays granted.
    EXPECT_EQ(Profile().playerGold, 3 * 10 + 5 + 100 + 200);
    // The gun was granted when the screen opened, so cutting the presentation short takes nothing
    // away.
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::AK47));
}

}  // namespace
}  // namespace hud_test
