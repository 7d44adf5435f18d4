/*
 * Checks the crosshair's spread, the accuracy derived from it, the arm sprites and the head-shot
 * marker in a running player world. The fixture spawns a player with a gun, takes the sight from
 * the weapon manager and gives it known offsets and speeds. Tests of the spread then freeze the
 * body and the manager, write the player's flags and input by hand, and step time at 60 frames a
 * second. Results are read from the sight's own fields and from the accuracy it publishes to
 * BattleData.
 */
#include <gtest/gtest.h>

#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "player/sight/FPSWeaponSight.h"
#include "tests/player/PlayerWorld.h"

namespace {

using playertest::PlayerWorld;

class Sight : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        SpawnPlayer({FPSShooterWeaponType::AK47});
        Run(0.2f);
        sight = manager->sight.Get();
        ASSERT_NE(sight, nullptr);
        ASSERT_TRUE(sight->isActive);
        // Fixed numbers replace the gun's own: arm offset 0.15 at rest and 0.6 at full spread,
        // growth of 30 a second while firing, and a restore of 2 a second. The expected values
        // below are worked out from these.
        sight->ResetData(0.15f, 0.6f, 30.0f, 2.0f);
    }
    // The body and the weapons stop writing the player's flags; the test sets them.
    void HoldFlags(bool onGround, bool shooting) {
        body->SetActive(false);
        manager->isActive = false;
        BattleData::Player.IsOnGround = onGround;
        BattleData::Player.IsShooting = shooting;
        BattleData::Player.IsAimTarget = false;
    }

    FPSWeaponSight* sight = nullptr;
};

TEST_F(Sight, AtRestTheSpreadClosesToTheStandingRestAndOnToZeroCrouched) {
    HoldFlags(true, false);
    sight->currentProgress = 1.0f;
    Run(0.2f);
    // Restoring at 2 a second takes 0.4 off in 0.2 s, so 1.0 falls to 0.6. Accuracy is then 1 -
    // 0.4 / 0.8 = 0.5, measured from the standing rest of 0.2.
    EXPECT_NEAR(sight->currentProgress, 0.6f, 0.04f);
    EXPECT_NEAR(sight->accuracy, 1.0f - (0.6f - 0.2f) / 0.8f, 0.05f);
    // Another 0.25 s would take off 0.5 and pass the rest value, so this also checks the clamp at
    // 0.2.
    Run(0.25f);
    EXPECT_FLOAT_EQ(sight->currentProgress, 0.2f);  // the standing rest value
    EXPECT_FLOAT_EQ(sight->accuracy, 1.0f);
    EXPECT_FLOAT_EQ(BattleData::Player.AimAccuracy, 1.0f);

    FPSInputData::ButtonCrouchDown = true;
    Run(0.15f);
    EXPECT_FLOAT_EQ(sight->currentProgress, 0.0f);
    EXPECT_FLOAT_EQ(sight->accuracy, 1.0f);
    FPSInputData::ButtonCrouchDown = false;
}

TEST_F(Sight, WalkingSpreadsToItsCapAndJumpingAddsOnTop) {
    HoldFlags(true, false);
    FPSInputData::MovementY = 1.0f;
    Frames(3);  // 0.05 s at 10 per second
    EXPECT_NEAR(sight->currentProgress, 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(sight->currentProgress, 0.5f, 1e-4f);  // the walking cap
    // Walking accuracy at a spread of 0.5 is 0.5, not the 0.625 that the standing formula would
    // give.
    EXPECT_NEAR(BattleData::Player.AimAccuracy, 0.5f, 1e-4f);

    // Walking in the air: capped by the walk, then the jump adds frame time x 20.
    BattleData::Player.IsOnGround = false;
    Run(0.5f);
    EXPECT_NEAR(sight->currentProgress, 0.5f + 20.0f / 60.0f, 1e-3f);

    // In the air without walking it grows on to 1.
    FPSInputData::MovementY = 0.0f;
    Run(0.2f);
    EXPECT_FLOAT_EQ(sight->currentProgress, 1.0f);

    // Walking crouched shrinks it at the restore speed.
    BattleData::Player.IsOnGround = true;
    FPSInputData::ButtonCrouchDown = true;
    FPSInputData::MovementY = 1.0f;
    sight->currentProgress = 0.4f;
    Frames(6);
    // Six frames are 0.1 s, and at 2 a second that takes 0.4 down to 0.2.
    EXPECT_NEAR(sight->currentProgress, 0.2f, 1e-3f);
    FPSInputData::ButtonCrouchDown = false;
    FPSInputData::MovementY = 0.0f;
}

TEST_F(Sight, FiringSpreadsAtTheGunsShakeSpeed) {
    HoldFlags(true, true);
    Frames(6);  // 0.1 s at 30 per second, from 0
    EXPECT_NEAR(sight->currentProgress, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sight->accuracy, 0.0f);
    // At 30 a second the spread hits its ceiling of 1 within the six frames. The slower speed of 3
    // gives 0.3 in the same time, which shows the rate itself and that a reset starts again from
    // 0.
    sight->ResetData(0.15f, 0.6f, 3.0f, 2.0f);
    Frames(6);
    EXPECT_NEAR(sight->currentProgress, 0.3f, 1e-4f);
}

TEST_F(Sight, TheArmsSitBetweenTheirRestAndSpreadOffsets) {
    sight->UpdateSprite(0.5f);
    // Half way between the offsets: 0.15 + (0.6 - 0.15) * 0.5 = 0.375, mirrored for the opposite
    // arm.
    EXPECT_NEAR(sight->right->localPosition().x, 0.375f, 1e-5f);
    EXPECT_NEAR(sight->left->localPosition().x, -0.375f, 1e-5f);
    EXPECT_NEAR(sight->top->localPosition().y, 0.375f, 1e-5f);
    EXPECT_NEAR(sight->bottom->localPosition().y, -0.375f, 1e-5f);
    // A reset publishes 0 until the next frame's step.
    sight->ResetData(0.1f, 0.4f, 30.0f, 2.0f);
    EXPECT_FLOAT_EQ(BattleData::Player.AimAccuracy, 0.0f);
    EXPECT_NEAR(sight->right->localPosition().x, 0.1f, 1e-5f);
}

TEST_F(Sight, TheArmsTurnRedWhileTheAimRayRestsOnATarget) {
    Face({0, 1.2f, 10});
    Frames(2);
    EXPECT_TRUE(BattleData::Player.IsAimTarget);
    EXPECT_TRUE(sight->sightIsAim);
    EXPECT_EQ(sight->leftRender->sprite, sight->redIcon);
    EXPECT_EQ(sight->bottomRender->sprite, sight->redIcon);
    Face({0, 2, 16});
    Frames(2);
    EXPECT_FALSE(sight->sightIsAim);
    EXPECT_EQ(sight->rightRender->sprite, sight->greenIcon);
}

TEST_F(Sight, AHeadShotShowsTheMarkerOnceForItsTimeAndALaterHitDoesNotExtendIt) {
    ASSERT_FALSE(sight->centerPoint->activeSelf());
    bz_GlobalEvent<bool>::Send(EventData::BATTLE_PlayerHeadShot, true);
    Frames(1);
    EXPECT_TRUE(sight->centerPoint->activeSelf());
    EXPECT_TRUE(sight->leftTop->activeSelf());
    Run(0.1f);
    bz_GlobalEvent<bool>::Send(EventData::BATTLE_PlayerHeadShot, true);
    // By now about 0.24 s have passed since the first hit but only 0.12 s since the second, so a
    // marker that restarted its time would still show.
    Run(0.12f);
    EXPECT_FALSE(sight->centerPoint->activeSelf());  // 0.2 s after the first, not the second
    EXPECT_FALSE(sight->rightDown->activeSelf());
    Run(0.3f);
    EXPECT_FALSE(sight->centerPoint->activeSelf());

    // A body hit in the same frame cancels a pending marker.
    bz_GlobalEvent<bool>::Send(EventData::BATTLE_PlayerHeadShot, true);
    bz_GlobalEvent<bool>::Send(EventData::BATTLE_PlayerHeadShot, false);
    Frames(1);
    EXPECT_FALSE(sight->centerPoint->activeSelf());
}

}  // namespace
