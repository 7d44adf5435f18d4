// The settings dialog: what it shows in the menu and in a battle, each change applied at once to the
// input record and the audio, the write of the six settings when it closes (and only then), the events of
// each way of closing, and the pause it holds in a battle.
#include "ui/menu/SettingUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/data/BattleData.h"
#include "player/input/FPSInputData.h"
#include "tests/support/PrintCase.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

// Drives the dialog the way the game does: Open() goes through FPSUIControl, the tests press its
// real buttons, and two listeners record the global events a close may send. What was written is
// judged by Reopen(), which reads the store again, and not by the live profile.
class SettingTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // Both listeners capture this, so TearDown() has to unregister the same two delegates
        // before the fixture goes, or a later event would call into a destroyed test.
        bz_GlobalEvent<GameOverState>::Register(EventData::MODE_CheckGameOver, overListener);
        bz_GlobalEvent<>::Register(EventData::INPUT_UpdateAttackBtnAble, attackListener);
    }
    void TearDown() override {
        bz_GlobalEvent<GameOverState>::Unregister(EventData::MODE_CheckGameOver, overListener);
        bz_GlobalEvent<>::Unregister(EventData::INPUT_UpdateAttackBtnAble, attackListener);
        // The mode flag is static and the arena case sets it, so it is cleared here for the tests
        // that follow.
        BattleData::Mode.IsPVPMode = false;
        MetaTest::TearDown();
    }
    SettingUI* Open(bool inMenu, bool pause) {
        // The screen is looked up after the call and may be null, which is also how the tests see
        // that a dialog has closed.
        FPSUIControl::Instance()->ShowSettingUI(inMenu, pause);
        return Screen<SettingUI>();
    }
    static bool Shown(const engine::Weak<engine::Button>& b) {
        return b.Get() != nullptr && b.Get()->gameObject()->activeSelf();
    }

    // Keeps every request in order, so comparing the whole list also catches a request sent twice.
    std::vector<GameOverState> overs;
    int attackUpdates = 0;
    engine::Delegate<void(GameOverState)> overListener{[this](GameOverState s) { overs.push_back(s); }};
    engine::Delegate<void()> attackListener{[this] { ++attackUpdates; }};
};

TEST_F(SettingTest, TheMenuDialogShowsTheSavedSettingsAndSavesChangesOnlyWhenItCloses) {
    const float savedSniper = profile_->sniperSpeed;
    // A fraction tells truncating from rounding: the label shows 16 for 16.9 while the input
    // record keeps 16.9. The 55.5 set below shows as 55 for the same reason.
    profile_->SaveRotateSpeed(16.9f);
    profile_->SaveMusicVolume(0.25f);
    profile_->SaveAutoLock(true);
    SettingUI* dialog = Open(true, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Shown(dialog->closeBtn));
    EXPECT_FALSE(Shown(dialog->continueBtn));
    EXPECT_FALSE(Shown(dialog->homeBtn));
    EXPECT_FALSE(Shown(dialog->replayBtn));
    EXPECT_EQ(dialog->rotateSliderTxt.Get()->text(), "16");
    EXPECT_EQ(dialog->musicSliderTxt.Get()->text(), "25%");
    EXPECT_FLOAT_EQ(FPSInputData::RotateSpeed, 16.9f);
    EXPECT_TRUE(FPSInputData::ButtonAutoLockDown);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The desktop keys are listed.
    EXPECT_NE(dialog->controlsTxt.Get()->text().find("Reload: R"), std::string::npos);

    // Changes apply to the input record at once; nothing is written yet.
    dialog->sniperSlider.Get()->set_value(42.0f);
    dialog->fireSlider.Get()->set_value(55.5f);
    dialog->musicSlider.Get()->set_value(0.5f);
    dialog->autoToggle.Get()->set_isOn(true);
    dialog->autoLockToggle.Get()->set_isOn(false);
    EXPECT_FLOAT_EQ(FPSInputData::SniperRotateSpeed, 42.0f);
    EXPECT_FLOAT_EQ(FPSInputData::AttackRotateSpeed, 55.5f);
    EXPECT_EQ(dialog->fireSliderTxt.Get()->text(), "55");
    EXPECT_EQ(dialog->musicSliderTxt.Get()->text(), "50%");
    EXPECT_TRUE(FPSInputData::ButtonAutoFireDown);
    EXPECT_FALSE(FPSInputData::ButtonAutoLockDown);
    EXPECT_TRUE(dialog->autoBox.Get()->enabled());
    // The input record already holds 42 here while the store still has the old sniper speed, which
    // proves the slider alone writes nothing.
    EXPECT_FLOAT_EQ(Reopen()->sniperSpeed, savedSniper) << "a kill now keeps the settings saved before";

    Press(dialog->closeBtn);
    EXPECT_EQ(Screen<SettingUI>(), nullptr);
    // A close from the menu sends one attack button update and no game-over request; the battle
    // closes below do the opposite.
    EXPECT_EQ(attackUpdates, 1);
    EXPECT_TRUE(overs.empty());
    const auto saved = Reopen();
    // This slider was not touched, so the close must write back the full 16.9 and not the 16 of
    // its label.
    EXPECT_FLOAT_EQ(saved->rotateSpeed, 16.9f);
    EXPECT_FLOAT_EQ(saved->sniperSpeed, 42.0f);
    EXPECT_FLOAT_EQ(saved->fireRotateSpeed, 55.5f);
    EXPECT_FLOAT_EQ(saved->musicVolume, 0.5f);
    EXPECT_TRUE(saved->autoFire);
    EXPECT_FALSE(saved->autoLock);

    // The next battle starts from the saved values.
    FPSInputData::Clear();
    // The record is cleared first; otherwise the 42 left by the slider would pass the check
    // without having been read from the profile.
    FPSInputData::ResetData();
    EXPECT_FLOAT_EQ(FPSInputData::SniperRotateSpeed, 42.0f);
    EXPECT_TRUE(FPSInputData::ButtonAutoFireDown);
}

// One way out of a battle dialog. The name becomes the gtest suffix, so it must be unique and use
// only letters and digits; sent is the exact list of requests, empty for the continue button.
struct CloseCase {
    const char* name;
    bool pvp;
    SettingCloseType how;
    std::vector<GameOverState> sent;
};
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Adds only the parameter interface, because SettingTest already brings the gtest base class and
// TestWithParam would bring a second one.
class SettingCloseTest : public SettingTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SettingCloseTest, TheBattleDialogPausesAndEachButtonResumesAndRequestsItsEnd) {
    const CloseCase& c = GetParam();
    // Set before the dialog opens, because the replay button is hidden in an arena.
    BattleData::Mode.IsPVPMode = c.pvp;
    SettingUI* dialog = Open(false, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Shown(dialog->closeBtn));
    EXPECT_TRUE(Shown(dialog->continueBtn));
    EXPECT_TRUE(Shown(dialog->homeBtn));
    EXPECT_EQ(Shown(dialog->replayBtn), !c.pvp);
    // Changes one value so that the write on closing can be seen for each button.
    dialog->rotateSlider.Get()->set_value(30.0f);
    switch (c.how) {
        case SettingCloseType::None:
            Press(dialog->continueBtn);
            break;
        case SettingCloseType::Replay:
            Press(dialog->replayBtn);
            break;
        default:
            Press(dialog->homeBtn);
            break;
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(overs, c.sent);
    EXPECT_EQ(attackUpdates, 0);
    EXPECT_FLOAT_EQ(Reopen()->rotateSpeed, 30.0f);
}

// Replay has no arena case, since its button is not shown there.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SettingCloseTest,
    ::testing::Values(
        CloseCase{"ContinueSendsNothing", false, SettingCloseType::None, {}},
        CloseCase{"ReplayRequestsAReplay", false, SettingCloseType::Replay, {GameOverState::SettingReplay}},
        CloseCase{"HomeRequestsTheMenu", false, SettingCloseType::Home, {GameOverState::SettingHome}},
        CloseCase{"HomeInAnArena", true, SettingCloseType::Home, {GameOverState::SettingHome}}),
    [](const auto& info) { return std::string(info.param.name); });

// Replacing a dialog saves like a close but sends neither event, not even the attack button update
// of the menu's close button.
TEST_F(SettingTest, OpeningASecondDialogClosesTheFirstSilentlyWithItsValuesSaved) {
    SettingUI* first = Open(true, false);
    ASSERT_NE(first, nullptr);
    first->rotateSlider.Get()->set_value(20.0f);
    SettingUI* second = Open(false, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(attackUpdates, 0);
    EXPECT_TRUE(overs.empty());
    EXPECT_FLOAT_EQ(Reopen()->rotateSpeed, 20.0f);
    // The second dialog shows 20, so the first one's value was in place before the second filled
    // its sliders.
    EXPECT_EQ(second->rotateSliderTxt.Get()->text(), "20");
    // A battle that ends under the dialog closes it without a request.
    FPSUIControl::Instance()->HideSettingUI(SettingCloseType::None);
    EXPECT_EQ(Screen<SettingUI>(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(overs.empty());
}

}  // namespace
}  // namespace menu_test
