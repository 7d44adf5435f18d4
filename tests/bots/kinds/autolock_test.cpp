// The aim-assist lock: one bot holds it at a time, the player's turning drops it and holds checks off for
// the delay, range and walls count, and a holder's reset frees it.
#include <gtest/gtest.h>

#include <string>

#include "bots/autolock/AutoLockTarget.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "player/input/FPSInputData.h"
#include "tests/bots/kinds/BotKindsWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Places one or two lock targets in front of the player's camera, lets frames run, and compares
// each target's own flag with the one lock record in BattleData::Player. The targets make their
// checks while time runs, so the tests change the input switch, the turning flag or the scene and
// then wait long enough for another check. SetUp supplies the player and camera, the pressed
// button and a default lock record that every test starts from.
class AutoLockTest : public bottest::KindsWorld {
protected:
    void SetUp() override {
        KindsWorld::SetUp();
        Player({0, 0, 0});
        FPSInputData::SetButtonState(ButtonInputType::AutoLock, true);
        BattleData::Player.AutoLockData = AutoLockData{};
    }

    // A bot's lock target whose check point stands 1.6 m up at `at` (level with the camera).
    AutoLockTarget* Bot(const char* name, Vector3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->set_position(at);
        SceneObject* point = SceneObject::Create("Check");
        point->transform()->SetParent(o->transform(), false);
        point->transform()->set_localPosition({0, 1.6f, 0});
        auto* t = o->AddComponent<AutoLockTarget>();
        // The check point is assigned before the reset and activation, so the target has it by the
        // time its checks can begin.
        t->checkPoint = point->transform();
        t->ResetData();
        t->SetActive(true);
        return t;
    }

    AutoLockData& lock() { return BattleData::Player.AutoLockData; }
};

TEST_F(AutoLockTest, TheFirstBotToPassKeepsTheLockAndTheOtherWaits) {
    AutoLockTarget* first = Bot("First", {0, 0, 10});
    AutoLockTarget* second = Bot("Second", {1, 0, 12});
    rt.RunFor(0.5f);
    ASSERT_TRUE(lock().AutoLockActive);
    EXPECT_TRUE(first->selfIsLocked);
    EXPECT_FALSE(second->selfIsLocked);
    const Vector3 angles = lock().AutoLockRotateAngles;
    // The first bot stands on the camera's axis, while the second is about 4.8 degrees to the
    // side, so a yaw near 0 also shows which of them is aimed at.
    EXPECT_NEAR(angles.y, 0.0f, 0.5f) << "straight ahead, level";
    rt.RunFor(1.0f);
    EXPECT_FALSE(second->selfIsLocked) << "checks of the other bot do nothing while the lock is held";
    first->ResetData();
    EXPECT_FALSE(lock().AutoLockActive) << "a holder's reset frees the lock";
    rt.RunFor(0.5f);
    EXPECT_TRUE(second->selfIsLocked);
    EXPECT_TRUE(lock().AutoLockActive);
}

TEST_F(AutoLockTest, TurningDropsTheLockAndTheHoldersFlagThenTheDelayHoldsChecksOff) {
    AutoLockTarget* first = Bot("First", {0, 0, 10});
    AutoLockTarget* second = Bot("Second", {1, 0, 12});
    rt.RunFor(0.5f);
    ASSERT_TRUE(first->selfIsLocked);
    BattleData::Player.IsRotateing = true;
    // One frame is enough to drop the lock, without waiting for a periodic check.
    rt.StepFrame();
    EXPECT_FALSE(lock().AutoLockActive);
    EXPECT_FALSE(first->selfIsLocked) << "the former holder no longer writes once another takes it";
    rt.RunFor(1.0f);
    EXPECT_FALSE(lock().AutoLockActive) << "nothing locks while the view turns";
    BattleData::Player.IsRotateing = false;
    // No lock exists 0.25 s after the turn ends and one does by 0.45 s, so the delay and the next
    // check together fall between the two.
    rt.RunFor(0.25f);
    EXPECT_FALSE(lock().AutoLockActive) << "within the delay after the turn";
    rt.RunFor(0.2f);
    ASSERT_TRUE(lock().AutoLockActive);
    // Either bot may win the lock again, so the test asks only that the two flags differ.
    EXPECT_NE(first->selfIsLocked, second->selfIsLocked) << "exactly one holder";
}

struct RangeCase {
    const char* label;
    float distance;
    bool locked;
};

class AutoLockRangeTest : public AutoLockTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AutoLockRangeTest, LocksOnlyWithinTheDistanceRange) {
    // The check point is level with the camera and straight ahead, so the z value is the distance
    // itself. The cases 2.9 and 101 lie just outside the limits of 3 and 100.
    AutoLockTarget* t = Bot("Bot", {0, 0, GetParam().distance});
    rt.RunFor(0.5f);
    EXPECT_EQ(t->selfIsLocked, GetParam().locked);
    EXPECT_EQ(lock().AutoLockActive, GetParam().locked);
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AutoLockRangeTest,
                         ::testing::Values(RangeCase{"TooNear", 2.9f, false}, RangeCase{"Far", 50.0f, true},
                                           RangeCase{"TooFar", 101.0f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AutoLockTest, AWallFreesTheLockAtTheNextCheck) {
    AutoLockTarget* t = Bot("Bot", {0, 0, 10});
    rt.RunFor(0.5f);
    ASSERT_TRUE(t->selfIsLocked);
    // The wall covers heights 0 to 3 halfway to the bot and so cuts the sight line at 1.6 m. It is
    // added after the lock is taken, to test losing a lock and not being refused one.
    Box("Wall", {0, 1.5f, 5}, {4, 3, 0.5f});
    rt.RunFor(0.5f);
    EXPECT_FALSE(t->selfIsLocked);
    EXPECT_FALSE(lock().AutoLockActive);
}

TEST_F(AutoLockTest, NothingWithoutTheSwitchOrWhenInactive) {
    FPSInputData::SetButtonState(ButtonInputType::AutoLock, false);
    AutoLockTarget* t = Bot("Bot", {0, 0, 10});
    rt.RunFor(0.5f);
    EXPECT_FALSE(t->selfIsLocked);
    FPSInputData::SetButtonState(ButtonInputType::AutoLock, true);
    // No frame runs between pressing the button and this call, so the target has no chance to lock
    // while both conditions hold.
    t->SetActive(false);
    rt.RunFor(0.5f);
    EXPECT_FALSE(t->selfIsLocked);
}

TEST(AutoLockDataTest, TheReachIsNeverBelowTheMinimum) {
    AutoLockData d;
    d.UpdateMaxDistance(1.0f);
    EXPECT_FLOAT_EQ(d.AutoLockDistanceMax, 3.0f);
    d.UpdateMaxDistance(40.0f);
    EXPECT_FLOAT_EQ(d.AutoLockDistanceMax, 40.0f);
    d.AutoLockActive = true;
    // Both forms of the reset restore the reach to 100; the argument decides whether a held lock
    // is dropped too.
    d.ResetData(false);
    EXPECT_TRUE(d.AutoLockActive);
    EXPECT_FLOAT_EQ(d.AutoLockDistanceMax, 100.0f);
    d.ResetData(true);
    EXPECT_FALSE(d.AutoLockActive);
}

}  // namespace
