// The scripted player's walk through the shipped menu to its next mission: every shown tab of the weapon
// screen, then the battle-ready screen, and the battle asked for is the profile's current level.
#include "app/MenuWalk.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/menu/MenuFixture.h"

namespace menu_test {
namespace {

class MenuWalkTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::Template::UnregisterBuilder("Templates/UI/BattleReadyUI");
    }
    // Steps the walk until it has asked for a battle; the frames it took, or -1.
    int Walk() {
        for (int frame = 0; frame < MenuWalk::kMaxFrames + 10; ++frame) {
            if (walk_.Step(*game_)) return frame;
            Step(1);
        }
        return -1;
    }
    MenuWalk walk_;
};

TEST_F(MenuWalkTest, TheWalkGoesThroughEveryShownTabAndThePlayButtonToTheCurrentLevel) {
    EnterMenuAt(5);
    const int frames = Walk();
    ASSERT_GE(frames, 0);
    EXPECT_LT(frames, MenuWalk::kMaxFrames) << "the menu's own walk started it, not the time limit";
    const std::vector<std::int32_t> expected = {
        static_cast<std::int32_t>(FPSWeaponEquipState::Equip2MainSlot),
        static_cast<std::int32_t>(FPSWeaponEquipState::Equip2SniperSlot),
        static_cast<std::int32_t>(FPSWeaponEquipState::Equip2ShotgunSlot),
        static_cast<std::int32_t>(FPSWeaponEquipState::Equip2MeleeSlot),
        static_cast<std::int32_t>(FPSWeaponEquipState::Equip2PropSlot)};
    EXPECT_EQ(walk_.tabsWalked(), expected);
    EXPECT_EQ(game_->currentMode, LevelType::Mission);
    EXPECT_EQ(game_->currentLevel, 5);
}

TEST_F(MenuWalkTest, OnAGuideLevelTheWalkTapsThroughTheGuideHands) {
    EnterMenuAt(2);
    ASSERT_GE(Walk(), 0);
    EXPECT_FALSE(walk_.tabsWalked().empty());
    EXPECT_EQ(game_->currentMode, LevelType::Mission);
    EXPECT_EQ(game_->currentLevel, 2);
}

}  // namespace
}  // namespace menu_test
