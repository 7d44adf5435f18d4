/*
 * Checks that the shared input record's button setter and getter work on the same static flags,
 * and that a reset clears live input and loads the saved settings. The tests write the static
 * fields directly and then read them back, and the reset test needs a fresh profile when it
 * starts.
 */
#include <gtest/gtest.h>

#include "tests/player/PlayerWorld.h"

namespace {

using playertest::PlayerWorld;

class InputRecord : public PlayerWorld {};

TEST_F(InputRecord, ButtonFlagsByNameAndNothingOutsideTheFour) {
    struct Case {
        ButtonInputType type;
        // Points at the static flag itself, so the setter is checked without help from the getter.
        bool* flag;
    };
    const Case cases[] = {{ButtonInputType::Fire, &FPSInputData::ButtonFireDown},
                          {ButtonInputType::AutoFire, &FPSInputData::ButtonAutoFireDown},
                          {ButtonInputType::Crouch, &FPSInputData::ButtonCrouchDown},
                          {ButtonInputType::AutoLock, &FPSInputData::ButtonAutoLockDown}};
    for (const Case& c : cases) {
        for (bool value : {true, false}) {
            FPSInputData::SetButtonState(c.type, value);
            EXPECT_EQ(*c.flag, value);
            EXPECT_EQ(FPSInputData::GetButtonDown(c.type), value);
        }
    }
    // Fire is on before the loop writes false through values outside the enum, so a write that
    // slipped through to Fire would show in the last check. The values -1 and 4 sit right beside
    // the valid ones.
    FPSInputData::SetButtonState(ButtonInputType::Fire, true);
    for (int outside : {-1, 4, 99}) {
        FPSInputData::SetButtonState(static_cast<ButtonInputType>(outside), false);
        EXPECT_FALSE(FPSInputData::GetButtonDown(static_cast<ButtonInputType>(outside)));
    }
    EXPECT_TRUE(FPSInputData::ButtonFireDown);
}

TEST_F(InputRecord, ResetTakesTheSavedSettings) {
    // A new profile: look speeds 16, 10 and 70, AutoFire off, AutoLock on.
    FPSInputData::MovementX = 0.5f;
    // Live values are made non-zero first, otherwise the reset would have nothing to clear.
    FPSInputData::RotationXY = {3, 4};
    FPSInputData::ButtonFireDown = true;
    FPSInputData::ButtonCrouchDown = true;
    FPSInputData::ResetData();
    EXPECT_EQ(FPSInputData::MovementX, 0.0f);
    EXPECT_EQ(FPSInputData::RotationXY, engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(FPSInputData::RotateSpeed, 16.0f);
    EXPECT_FLOAT_EQ(FPSInputData::SniperRotateSpeed, 10.0f);
    EXPECT_FLOAT_EQ(FPSInputData::AttackRotateSpeed, 70.0f);
    EXPECT_FALSE(FPSInputData::ButtonAutoFireDown);
    EXPECT_TRUE(FPSInputData::ButtonAutoLockDown);
    EXPECT_FALSE(FPSInputData::ButtonFireDown);
    EXPECT_FALSE(FPSInputData::ButtonCrouchDown);

    // Each saved value differs from what the first reset gave, so a reset that left the old
    // settings in place would fail.
    LocalData::Current()->SaveRotateSpeed(20.0f);
    LocalData::Current()->SaveAutoFire(true);
    LocalData::Current()->SaveAutoLock(false);
    FPSInputData::ResetData();
    EXPECT_FLOAT_EQ(FPSInputData::RotateSpeed, 20.0f);
    EXPECT_TRUE(FPSInputData::ButtonAutoFireDown);
    EXPECT_FALSE(FPSInputData::ButtonAutoLockDown);
}

}  // namespace
