#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputDriver.h"
#include "tests/player/PlayerWorld.h"
#include "tests/player/TouchPanel.h"

namespace {

using engine::Vector3;
using playertest::PlayerWorld;
using playertest::SoundLog;
using playertest::TouchPanel;

float Yaw(const engine::Transform* t) {
    float y = t->eulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

float Pitch(const engine::Transform* t) {
    float x = t->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

class Body : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        sounds = engine::SceneObject::Create("Sounds")->AddComponent<SoundLog>();
        SpawnPlayer({FPSShooterWeaponType::AK47});
        Run(0.3f);  // settled on the floor
        ASSERT_TRUE(BattleData::Player.IsOnGround);
        sounds->started.clear();
    }
    Vector3 Position() const { return body->transform()->position(); }

    SoundLog* sounds = nullptr;
};

TEST_F(Body, ATouchOnTheStickWalksTheBodyAndADragOnThePadTurnsTheView) {
    TouchPanel panel(/*copyStick=*/true);
    Frames(1);
    const Vector3 start = Position();
    // Full forward on the stick for one second: the body walks at the gun's speed (250 = the player's own,
    // 5).
    engine::InputDriver::BeginTouch(1, {200, 200});
    Frames(1);
    engine::InputDriver::MoveTouch(1, {200, 300});
    Run(1.0f);
    EXPECT_TRUE(BattleData::Player.IsMoveing);
    EXPECT_NEAR(Position().z - start.z, 5.0f, 0.25f);
    EXPECT_NEAR(Position().x - start.x, 0.0f, 1e-3f);
    engine::InputDriver::EndTouch(1);
    Frames(2);
    EXPECT_FALSE(BattleData::Player.IsMoveing);

    // One inch to the right on the look pad at the default speed 16: 16 x sensitivity 2 = 32 degrees.
    engine::InputDriver::BeginTouch(2, {800, 400});
    Frames(1);
    engine::InputDriver::MoveTouch(2, {960, 400});
    Frames(1);
    EXPECT_TRUE(BattleData::Player.IsRotateing);
    Run(1.0f);
    EXPECT_NEAR(Yaw(body->transform()), 32.0f, 0.1f);
    EXPECT_NEAR(BattleData::Player.GlobalRotate, 32.0f, 0.1f);
    // The same inch upwards tilts the camera up (negative pitch).
    engine::InputDriver::MoveTouch(2, {960, 560});
    Run(1.0f);
    EXPECT_NEAR(Pitch(body->cameraTrans), -32.0f, 0.1f);
    EXPECT_FALSE(BattleData::Player.IsRotateing);
    engine::InputDriver::EndTouch(2);
}

struct WalkCase {
    float x, y;
    float expectX, expectZ;  // units per second
};

class Walking : public Body, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walking, OnlyAFullCornerIsScaledDown) {
    const WalkCase& c = GetParam();
    const Vector3 start = Position();
    FPSInputData::MovementX = c.x;
    FPSInputData::MovementY = c.y;
    Run(1.0f);
    EXPECT_NEAR(Position().x - start.x, c.expectX, 0.08f);
    EXPECT_NEAR(Position().z - start.z, c.expectZ, 0.08f);
}

INSTANTIATE_TEST_SUITE_P(Stick, Walking,
                         ::testing::Values(WalkCase{1, 1, 5 * 0.7071f, 5 * 0.7071f},
                                           WalkCase{1, 0.99f, 5, 4.95f}, WalkCase{0, -1, 0, -5},
                                           WalkCase{-0.5f, 0, -2.5f, 0}));

TEST_F(Body, AJumpAskedForInTheAirFiresOnTheLandingFrame) {
    body->TriggerJump();
    Frames(1);
    Frames(1);
    EXPECT_FALSE(BattleData::Player.IsOnGround);
    EXPECT_NEAR(body->moveDirection.y, 6.0f - 20.0f * 2.0f / 60.0f, 0.35f);
    // Asked again at the top of the jump; it waits for the ground.
    Run(0.25f);
    body->TriggerJump();
    int airborne = 0;
    while (!BattleData::Player.IsOnGround && airborne < 120) {
        Frames(1);
        ++airborne;
    }
    ASSERT_LT(airborne, 120);
    // The frame after touching down jumps again: the player never rests on the ground in between.
    Frames(1);
    EXPECT_FALSE(BattleData::Player.IsOnGround);
    EXPECT_FALSE(body->canJump);
    Run(1.0f);
    EXPECT_EQ(sounds->Names(), (std::vector<std::string>{"Jump", "Jump"}));
}

TEST_F(Body, CrouchShrinksAtOnceAndLowersTheEyeButKeepsTheAirborneSpeed) {
    FPSInputData::SetButtonState(ButtonInputType::Crouch, true);
    Frames(1);
    EXPECT_FLOAT_EQ(body->controller->height(), 1.0f);
    EXPECT_EQ(body->controller->center(), Vector3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(body->charaCollider->height(), 1.0f);
    EXPECT_EQ(body->charaCollider->center(), Vector3(0, 0.5f, 0));
    Run(1.0f);
    EXPECT_NEAR(body->cameraPivot->localPosition().y, 0.95f, 1e-3f);

    // Crouched on the ground the body walks at 3.
    Vector3 start = Position();
    FPSInputData::MovementY = 1;
    Run(0.5f);
    EXPECT_NEAR(Position().z - start.z, 1.5f, 0.08f);

    // Standing up and jumping, then crouching in the air: the airborne speed stays 5 until landing.
    FPSInputData::SetButtonState(ButtonInputType::Crouch, false);
    Run(0.3f);
    body->TriggerJump();
    Frames(2);
    ASSERT_FALSE(BattleData::Player.IsOnGround);
    FPSInputData::SetButtonState(ButtonInputType::Crouch, true);
    start = Position();
    Frames(6);
    EXPECT_NEAR((Position().z - start.z) / 0.1f, 5.0f, 0.1f);
    EXPECT_FLOAT_EQ(body->controller->height(), 1.0f);
    ASSERT_TRUE(RunUntil([] { return BattleData::Player.IsOnGround; }, 120));
    Frames(2);
    start = Position();
    Frames(30);
    EXPECT_NEAR((Position().z - start.z) / 0.5f, 3.0f, 0.1f);
}

TEST_F(Body, FootstepsFollowTheStickAboveHalfAndNeverWhileCrouched) {
    // The gun's speed sets the step rate: 5 x 0.4 / 5 = 0.4 s.
    EXPECT_FLOAT_EQ(body->walkClipDuration, 0.4f);
    FPSInputData::MovementY = 0.4f;
    Run(1.0f);
    EXPECT_TRUE(sounds->started.empty());

    FPSInputData::MovementY = 0.6f;
    Run(0.9f);
    // The first step plays the second clip of the list.
    EXPECT_EQ(sounds->Names(), (std::vector<std::string>{"Step2", "Step1"}));

    // In the air too.
    sounds->started.clear();
    body->TriggerJump();
    Run(0.45f);
    EXPECT_FALSE(BattleData::Player.IsOnGround);
    EXPECT_EQ(sounds->Names(), (std::vector<std::string>{"Jump", "Step2"}));

    RunUntil([] { return BattleData::Player.IsOnGround; }, 120);
    sounds->started.clear();
    FPSInputData::SetButtonState(ButtonInputType::Crouch, true);
    Run(1.5f);
    EXPECT_TRUE(sounds->started.empty());
}

TEST_F(Body, AZombieStandingStillHealsEveryFiveSeconds) {
    vHealthController* health = FPSPlayerControl::Instance()->playerHealthMgr.Get();
    ASSERT_NE(health, nullptr);
    health->maxHealth = 100;
    health->ResetHealth();
    health->ChangeHealth(10);  // sets the health
    BattleData::Settlement.PlayerIsZombie = true;
    BattleData::Player.PlayerIdleAddHealthRate = 0.2f;
    Run(4.9f);
    EXPECT_FLOAT_EQ(health->currentHealth(), 10.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(health->currentHealth(), 30.0f);  // a fifth of the maximum
    Run(5.0f);
    EXPECT_FLOAT_EQ(health->currentHealth(), 50.0f);

    // A step restarts the count.
    Run(4.0f);
    body->transform()->set_position(Position() + Vector3(0.001f, 0, 0));
    Run(4.0f);
    EXPECT_FLOAT_EQ(health->currentHealth(), 50.0f);
    Run(1.2f);
    EXPECT_FLOAT_EQ(health->currentHealth(), 70.0f);

    // Not a zombie: no healing.
    BattleData::Settlement.PlayerIsZombie = false;
    Run(6.0f);
    EXPECT_FLOAT_EQ(health->currentHealth(), 70.0f);
}

TEST_F(Body, TheAimLockTakesOverTheLookButNotTheCameraKick) {
    AutoLockData& lock = BattleData::Player.AutoLockData;
    lock.AutoLockActive = true;
    lock.AutoLockRotateAngles = Vector3(10, 45, 0);
    lock.AutoLockRecoverSpeed = 20.0f;
    FPSInputData::RotationXY = {30, 30};  // ignored while the lock holds
    body->gunOffset = Vector3(5, 5, 0);   // ignored too
    Run(1.0f);
    EXPECT_NEAR(Yaw(body->transform()), 45.0f, 0.05f);
    EXPECT_NEAR(Pitch(body->cameraTrans), 10.0f, 0.05f);

    // A kick jolts the camera up at once, even under the lock, and is then pulled back.
    PlayerData& p = BattleData::Player;
    p.CameraFireOffsetAble = true;
    p.CameraFireOffsetVer = 3.0f;
    p.CameraFireOffsetHor = 0.0f;
    p.CameraFireRecoverSpeed = 5.0f;
    Frames(1);
    EXPECT_FALSE(p.CameraFireOffsetAble);
    EXPECT_LT(Pitch(body->cameraTrans), 10.0f - 2.0f);
    Run(1.0f);
    EXPECT_NEAR(Pitch(body->cameraTrans), 10.0f, 0.05f);

    // Without the lock the look works again, and the pitch is held at the limit.
    lock.AutoLockActive = false;
    FPSInputData::RotationXY = {0, -45};  // 90 degrees down from 10: past the limit
    Frames(1);
    FPSInputData::RotationXY = {0, 0};
    Run(1.0f);
    EXPECT_NEAR(body->cameraTrans->forward().y, -1.0f, 1e-4f);  // straight down, no further
}

TEST_F(Body, TheDeathTiltStopsAtThirtyFiveDegreesAndASpawnLevelsTheView) {
    body->SetActive(false);
    body->PlayDeathAnim();  // the first step runs at once, then one per frame
    EXPECT_FALSE(body->weaponCamera->enabled());
    EXPECT_NEAR(Pitch(body->cameraTrans), 1.0f, 1e-3f);
    Frames(20);
    EXPECT_NEAR(Pitch(body->cameraTrans), 21.0f, 1e-3f);
    Frames(80);
    EXPECT_NEAR(Pitch(body->cameraTrans), 35.0f, 1e-3f);

    body->PlayDeathAnim();
    Frames(10);
    body->ResetData(true);
    Frames(5);
    EXPECT_NEAR(Pitch(body->cameraTrans), 0.0f, 1e-4f);
    EXPECT_TRUE(body->weaponCamera->enabled());
    EXPECT_TRUE(body->weaponCamera->gameObject()->activeSelf());
    EXPECT_EQ(body->gameObject()->tag(), "Player");
    EXPECT_EQ(body->gameObject()->layer(), 8);
}

TEST_F(Body, TheHeldWeaponSetsTheSpeedAndTheStepRate) {
    body->UpdateSpeed(300.0f);
    EXPECT_FLOAT_EQ(body->walkSpeed, 6.0f);
    EXPECT_FLOAT_EQ(body->jumpSpeed, BattleData::Player.DefaultJumpSpeed);
    EXPECT_FLOAT_EQ(body->walkClipDuration, 6.0f * 0.4f / 5.0f);
    BattleData::Player.PlayerMoveSpeedScale = 0.2f;
    body->UpdateSpeed(250.0f);
    EXPECT_FLOAT_EQ(body->walkSpeed, 6.0f);
    body->UpdateLayerAndTag("Zombie", 19);
    EXPECT_EQ(body->gameObject()->tag(), "Zombie");
    EXPECT_EQ(body->gameObject()->layer(), 19);
}

}  // namespace
