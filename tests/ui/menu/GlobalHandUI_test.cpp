// The guide hand: the target lifted above the overlay and put back as it was, and the two answers.
#include "ui/menu/GlobalHandUI.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/ui/hud/ResultFixture.h"
#include "ui/menu/MenuTypes.h"

namespace hud_test {
namespace {

// The types are registered and the prefab path is set after the base SetUp, so that ShowGuideHand
// can build the hand from a template.
class GuideHandTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        RegisterMenuTypes();
        AssetsData::Prefabs->uiAssets.globalHandPrefab.prefab.path = "Templates/UI/GlobalHandPrefab";
    }
    // Shows the hand over the target and returns the active copy, or null if none came up. The
    // reply is stored in answer when a button is pressed.
    GlobalHandUI* Guide(engine::SceneObject* target) {
        FPSUIControl::Instance()->ShowGuideHand(FunGuideOpenState::Weapon, target,
                                                [this](bool entered) { answer = entered; });
        return OnScreen<GlobalHandUI>();
    }
    // Empty means no reply yet, which a plain bool could not tell from backing out.
    std::optional<bool> answer;
};

// The canvas starts at order 5 with no override. It is raised to 19 while the hand is shown, and
// both values must be restored afterwards.
TEST_F(GuideHandTest, ATargetsOwnCanvasIsRaisedAndPutBack) {
    engine::SceneObject* button = engine::SceneObject::Create("WeaponTab");
    auto* canvas = button->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(5);
    GlobalHandUI* hand = Guide(button);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 19);
    Frames(2);
    EXPECT_EQ(hand->handTrans->position(), button->transform()->position()) << "the hand points at it";
    hand->enterBtn->onClick();
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_FALSE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 5);
    EXPECT_EQ(OnScreen<GlobalHandUI>(), nullptr);
}

// A target without a canvas is given one to be raised, and that one must be removed again.
TEST_F(GuideHandTest, ATargetWithoutACanvasEndsWithoutOneAndBackingOutAnswersNo) {
    engine::SceneObject* button = engine::SceneObject::Create("SignIn");
    GlobalHandUI* hand = Guide(button);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(button->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::Canvas>()->sortingOrder(), 19);
    hand->backBtn->onClick();
    // The removal of the added canvas is given a frame to take effect before it is looked for.
    Frames(1);
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_EQ(button->GetComponent<engine::Canvas>(), nullptr);
}

}  // namespace
}  // namespace hud_test
