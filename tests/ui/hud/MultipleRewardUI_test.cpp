// The reward multiplier: the arrow's zones over one swing, what a watched advertisement pays from each
// press, a refusal letting the arrow swing on, one advertisement per press pause, and the close's report.
#include "ui/hud/MultipleRewardUI.h"

#include <gtest/gtest.h>

#include <map>

#include "data/global/GameData.h"
#include "engine/system/Application.h"
#include "tests/ui/hud/ResultFixture.h"

namespace hud_test {
namespace {

class MultiplierTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        engine::Application::SetIsEditor(true);  // advertisements are watched at once
        engine::SceneObject* root = engine::SceneObject::Create("Multiplier");
        engine::SceneObject::Create("Arrow", root);
        screen = root->AddComponent<MultipleRewardUI>();
        screen->s_arrow = root->transform()->Find("Arrow")->gameObject();
        root->SetActive(false);
        root->SetActive(true);
        screen->onClose = [this](bool paid) { closes.push_back(paid); };
    }
    void TearDown() override {
        engine::Application::SetIsEditor(false);
        ResultTest::TearDown();
    }
    void RunUntilZone(Mult zone) {
        for (int i = 0; i < 600 && screen->s_mult != zone; ++i) Frames(1);
    }
    MultipleRewardUI* screen = nullptr;
    std::vector<bool> closes;
};

TEST_F(MultiplierTest, TheZonesShareOneSwingAsTheDialShowsThem) {
    screen->PlayUIAni();
    std::map<Mult, int> steps;
    const int n = 15000;  // one swing in steps of 0.1 ms
    for (int i = 0; i < n; ++i) {
        runtime_->StepFrame(1.5f / n, 1.5f / n);
        ++steps[screen->s_mult];
    }
    EXPECT_NEAR(steps[Mult::Five] / static_cast<double>(n), 0.2325, 0.002);
    EXPECT_NEAR(steps[Mult::Four] / static_cast<double>(n), 0.4175, 0.002);
    EXPECT_NEAR(steps[Mult::Two] / static_cast<double>(n), 0.35, 0.002);
}

TEST_F(MultiplierTest, PlayInTheMiddlePaysFiveTimesAfterTheAdvertisement) {
    screen->PlayUIAni();
    RunUntilZone(Mult::Five);
    screen->ClickAdBtn();
    EXPECT_FALSE(screen->s_isUpdate) << "the arrow stops";
    screen->ClickAdBtn();  // a second press in the pause starts nothing more
    Seconds(0.45f);
    EXPECT_TRUE(closes.empty()) << "the advertisement waits half a second";
    Seconds(0.1f);
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(Reopen()->playerGold, 5 * GameData::MultipleRewardGoldCount) << "written at once";
}

TEST_F(MultiplierTest, ARefusedAdvertisementLetsTheArrowSwingOn) {
    // The device build, with no advertisement pop-up in this catalogue: no advertisement can be shown.
    engine::Application::SetIsEditor(false);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    screen->PlayUIAni();
    RunUntilZone(Mult::Four);
    screen->ClickAdBtn();
    Seconds(0.6f);
    EXPECT_TRUE(screen->s_isUpdate);
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(Profile().playerGold, 0);
    screen->OnCloseUI();
    EXPECT_EQ(closes, std::vector<bool>{false}) << "closed unpaid";
}

TEST_F(MultiplierTest, APressBeforeTheArrowMovedStillPaysTwice) {
    screen->ClickAdBtn();
    EXPECT_EQ(closes, std::vector<bool>{true}) << "at once, with no pause";
    EXPECT_EQ(Reopen()->playerGold, 2 * GameData::MultipleRewardGoldCount);
}

TEST_F(MultiplierTest, ClosingDuringThePauseStartsNoAdvertisement) {
    screen->PlayUIAni();
    Frames(3);
    screen->ClickAdBtn();
    screen->OnCloseUI();
    Seconds(1.0f);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(Profile().playerGold, 0);
}

}  // namespace
}  // namespace hud_test
