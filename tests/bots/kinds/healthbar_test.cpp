// The overhead bar: shown for its delay after each hit, the flag and name only in the arena modes, the
// sniper countdown, hidden by the killing hit, and scaled by the camera's distance.
#include "bots/healthbar/HealthBar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "tests/bots/kinds/BotKindsWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Drives the overhead bar through a real health controller on a bot 10 m from the player's camera.
// The fixture builds the bar's object tree by hand and wires it up; the tests then deal damage or
// start the countdown, let time run, and read which parts are active and what the slider, fill and
// texts hold. The fields must be assigned before Awake runs, and ResetData then puts the bar in
// its starting state.
class HealthBarTest : public bottest::KindsWorld {
protected:
    void SetUp() override {
        KindsWorld::SetUp();
        Player({0, 0, 0});
        bot = SceneObject::Create("Bot");
        bot->transform()->set_position({0, 0, 10});
        health = bot->AddComponent<vHealthController>();
        // ResetHealth fills the 200 points right here, so filling at start is turned off: the
        // tests hit the bot before any frame has run, and a later refill would undo that.
        health->fillHealthOnStart = false;
        health->maxHealth = 200;
        health->ResetHealth();
        SceneObject* root = Child(bot, "HealthBar");
        healthPart = Child(root, "Health");
        slider = healthPart->AddComponent<engine::Slider>();
        progress = Child(root, "Progress");
        fill = Child(progress, "Fill")->AddComponent<engine::Image>();
        text = Child(progress, "Text")->AddComponent<engine::Text>();
        info = Child(root, "Info");
        name = Child(info, "Name")->AddComponent<engine::Text>();
        bar = root->AddComponent<HealthBar>();
        bar->healthCtrl = health;
        bar->healthRoot = healthPart;
        bar->healthSlider = slider;
        bar->progressRoot = progress;
        bar->progressFill = fill;
        bar->progressTxt = text;
        bar->infoRoot = info;
        bar->nameText = name;
        bar->lerpDistanceRange = {5, 20};
        bar->lerpScaleRange = {1, 3};
        bar->lerpScaleProgressRange = {2, 4};
        // Called by hand because the references above were still null when the component was
        // added.
        bar->Awake();
        bar->ResetData("Viper", CountryType::UN);
    }

    // Parenting without keeping the world position puts each part at its parent's origin, so the
    // whole bar sits at the bot's position.
    static SceneObject* Child(SceneObject* parent, const char* childName) {
        SceneObject* o = SceneObject::Create(childName);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }

    void Hit(int value) {
        vDamage d(value);
        health->TakeDamage(&d);
    }

    SceneObject* bot = nullptr;
    vHealthController* health = nullptr;
    SceneObject* healthPart = nullptr;
    SceneObject* progress = nullptr;
    SceneObject* info = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* text = nullptr;
    engine::Text* name = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, ResetShowsNothingAndNamesTheBot) {
    EXPECT_FALSE(healthPart->activeSelf());
    EXPECT_FALSE(info->activeSelf());
    EXPECT_FALSE(progress->activeSelf());
    EXPECT_EQ(name->text(), "Viper");
    // A value of 1 stands for full health; the slider holds the fraction and not the points.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(HealthBarTest, AHitShowsTheBarUntilItsDelayAfterTheLastHit) {
    Hit(50);
    EXPECT_TRUE(healthPart->activeSelf());
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FALSE(info->activeSelf()) << "no flag and name in a mission";
    // The second hit restarts the 3 s delay. At 2.0 + 2.9 = 4.9 s the first hit's delay is long
    // over, yet the bar must still show; 0.2 s later, 3.1 s after the second hit, it must be gone.
    rt.RunFor(2.0f);
    Hit(50);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    rt.RunFor(2.9f);
    EXPECT_TRUE(healthPart->activeSelf()) << "3 s after the second hit, not the first";
    rt.RunFor(0.2f);
    EXPECT_FALSE(healthPart->activeSelf());
}

TEST_F(HealthBarTest, InTheArenaModesTheFlagAndNameShowWithTheHealth) {
    // The mode is switched after the bar was reset, so this passes only if the mode is read when
    // the hit arrives.
    BattleData::Mode.IsPVPMode = true;
    Hit(10);
    EXPECT_TRUE(healthPart->activeSelf());
    EXPECT_TRUE(info->activeSelf());
    rt.RunFor(3.2f);
    EXPECT_FALSE(info->activeSelf());
}

TEST_F(HealthBarTest, TheKillingHitHidesTheBarAtOnce) {
    // The countdown is started first, so that the killing hit has all kinds of visible parts to
    // hide. The hit of 50 leaves 150 points, and 500 is well past that.
    bar->EnabledFireProgress(2.0f);
    Hit(50);
    ASSERT_TRUE(healthPart->activeSelf());
    Hit(500);
    EXPECT_FALSE(healthPart->activeSelf());
    EXPECT_FALSE(info->activeSelf());
    EXPECT_FALSE(progress->activeSelf());
    bar->EnabledFireProgress(2.0f);
    EXPECT_FALSE(progress->activeSelf()) << "no countdown on a dead bot";
}

TEST_F(HealthBarTest, TheCountdownShowsTheSecondsLeftAndHidesAtItsEnd) {
    // Text is rounded to one decimal, so 2.37 starts as 2.4, while the fill runs on the exact
    // time: after 1 s it is 1 - 1/2.37, about 0.58.
    bar->EnabledFireProgress(2.37f);
    ASSERT_TRUE(progress->activeSelf());
    EXPECT_EQ(text->text(), "2.4");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    rt.RunFor(1.0f);
    EXPECT_NEAR(fill->fillAmount(), 1.0f - 1.0f / 2.37f, 0.03f);
    // The text follows every 0.1 s or so.
    EXPECT_NEAR(std::stof(text->text()), 1.37f, 0.15f);
    // This makes 2.3 s in total, just short of 2.37; the next 0.1 s passes the end.
    rt.RunFor(1.3f);
    EXPECT_TRUE(progress->activeSelf());
    rt.RunFor(0.1f);
    EXPECT_FALSE(progress->activeSelf());
}

TEST_F(HealthBarTest, NoCountdownForNothingOrInTheArenaModes) {
    // A wait of zero shows nothing at all, not even an empty ring or a text of 0.0.
    bar->EnabledFireProgress(0.0f);
    EXPECT_FALSE(progress->activeSelf());
    BattleData::Mode.IsPVPMode = true;
    bar->EnabledFireProgress(2.0f);
    EXPECT_FALSE(progress->activeSelf());
}

struct ScaleCase {
    const char* label;
    // The value is a distance along z from the bar, so a negative one is free to mean that there
    // is no camera.
    float cameraDistance;  // < 0: no camera
    float scale;
};

class HealthBarScaleTest : public HealthBarTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(HealthBarScaleTest, GrowsWithTheCameraDistance) {
    const ScaleCase& c = GetParam();
    if (c.cameraDistance < 0.0f)
        FPSPlayerControl::Instance()->playerCameraTrans = nullptr;
    else
        camera->transform()->set_position(bar->transform()->position() + Vector3{0, 0, -c.cameraDistance});
    // The clamped distance is divided by the top of its range and not by the width. At 10 m the
    // scale is 1 + 2 * 10 / 20 = 2, and at 5 m or nearer it is 1.5, so the lower scale of 1 is not
    // reached. Without a camera the result equals that of the near end.
    const Vector3 s = bar->GetCurrentScale({1, 3});
    EXPECT_NEAR(s.x, c.scale, 1e-4f);
    EXPECT_FLOAT_EQ(s.x, s.y);
    EXPECT_FLOAT_EQ(s.y, s.z);
}

// Range 5..20, scale 1..3: a + (b - a) * clamp(d, 5, 20) / 20.
INSTANTIATE_TEST_SUITE_P(Cases, HealthBarScaleTest,
                         ::testing::Values(ScaleCase{"Near", 1.0f, 1.5f},
                                           ScaleCase{"AtTheMinimum", 5.0f, 1.5f},
                                           ScaleCase{"Between", 10.0f, 2.0f}, ScaleCase{"Far", 40.0f, 3.0f},
                                           ScaleCase{"NoCamera", -1.0f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HealthBarTest, ShownPartsFaceTheCamera) {
    Hit(10);
    // The turn towards the camera happens during a frame. Left unrotated, the part would look
    // along +z, nearly opposite to the camera, and the product would be about -0.99.
    rt.StepFrame();
    const Vector3 toCamera =
        (camera->transform()->position() - healthPart->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Dot(healthPart->transform()->forward(), toCamera), 1.0f, 1e-3f);
}

TEST(HealthBarFormat, OneDecimalAtLeastOneDigit) {
    EXPECT_EQ(HealthBar::FormatSeconds(2.37f), "2.4");
    // Values round to the nearest tenth, so 0.04 reads 0.0, and a digit always stands before the
    // point.
    EXPECT_EQ(HealthBar::FormatSeconds(0.04f), "0.0");
    EXPECT_EQ(HealthBar::FormatSeconds(12.0f), "12.0");
}

}  // namespace
