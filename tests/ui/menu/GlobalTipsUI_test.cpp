// The tip: its message, its clip on real time while the game is paused, and its own return to the pool.
#include "ui/menu/GlobalTipsUI.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/menu/MenuTypes.h"

namespace hud_test {
namespace {

class TipsTest : public ResultTest {
protected:
    void SetUp() override {
        // The base set-up runs first, since the lines after it add to what it prepares.
        ResultTest::SetUp();
        RegisterMenuTypes();
        AssetsData::Prefabs->uiAssets.globalTipsPrefab.prefab.path = "Templates/UI/GlobalTipsPrefab";
    }
    void TearDown() override {
        // The paused test ends with the scale at 0, and the scale is static, so it goes back to 1
        // here or later tests would start frozen.
        engine::Time::set_timeScale(1.0f);
        ResultTest::TearDown();
    }
};

TEST_F(TipsTest, ATipShownWhilePausedStillAnimatesAndLeavesByItself) {
    engine::Time::set_timeScale(0.0f);
    FPSUIControl::Instance()->ShowTipsUI("Not enough gold");
    GlobalTipsUI* tip = OnScreen<GlobalTipsUI>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->tipTxt->text(), "Not enough gold");
    Seconds(0.5f);
    const engine::AnimationState* clip = tip->ani->GetState(GlobalTipsUI::kClip);
    ASSERT_NE(clip, nullptr);
    // Half a second has passed with the scale at 0. A clip on game time would still stand at 0,
    // and the 0.3 bound leaves room for frame steps.
    EXPECT_GT(clip->time(), 0.3f) << "the clip follows real time";
    // This makes 1.7 s of real time since the tip opened, while game time has not moved.
    Seconds(1.2f);
    EXPECT_EQ(OnScreen<GlobalTipsUI>(), nullptr) << "released after its delay";
}

TEST_F(TipsTest, ATipInPlayPlaysItsClipDirectly) {
    FPSUIControl::Instance()->ShowTipsUI("Level not unlocked");
    GlobalTipsUI* tip = OnScreen<GlobalTipsUI>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->ani->IsPlaying(GlobalTipsUI::kClip));
    // At normal speed the animation component advances the clip itself, so the coroutine must stay
    // idle.
    EXPECT_FALSE(tip->aniCor.IsRunning());
    Seconds(1.6f);
    EXPECT_EQ(OnScreen<GlobalTipsUI>(), nullptr);
}

}  // namespace
}  // namespace hud_test
