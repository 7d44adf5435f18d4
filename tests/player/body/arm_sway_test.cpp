// The arm sway on a bare arm root under a body: the rest pose with nothing pushing, the shake alone, the
// limit on the look push, a stopped clock, and the snap to a new rest pose when it is switched on again;
// then on the player, switched by the weapon manager.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/body/FPSArmSwaying.h"
#include "player/body/FPSController.h"
#include "tests/player/PlayerWorld.h"

namespace {

using engine::Vector3;

class ArmSway : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* root = engine::SceneObject::Create("Player");
        body = root->AddComponent<FPSController>();
        engine::SceneObject* arm = engine::SceneObject::Create("ArmRoot");
        arm->transform()->SetParent(root->transform(), false);
        arm->transform()->set_localPosition(kRest);
        sway = arm->AddComponent<FPSArmSwaying>();
        sway->fpsController = body;
        sway->ShakeSpeed = 0.0f;
        rt.StepFrame();
    }
    void TearDown() override { engine::Time::set_timeScale(1.0f); }

    Vector3 Position() const { return sway->transform()->localPosition(); }
    Vector3 Rotation() const { return sway->transform()->localEulerAngles(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.StepFrame();
    }
    // The arm's turn after one frame of look input (from rest).
    float TurnAfterLook(engine::Vector2 look) {
        sway->transform()->set_localEulerAngles({0, 0, 0});
        sway->SetActive(true);
        body->mouseLook.LookAxis = look;
        Frames(1);
        body->mouseLook.LookAxis = {0, 0};
        const float yaw = Rotation().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

    static constexpr Vector3 kRest{0.1f, -0.2f, 0.3f};
    engine::Runtime rt;
    FPSController* body = nullptr;
    FPSArmSwaying* sway = nullptr;
};

TEST_F(ArmSway, WithNothingPushingAndNoShakeTheArmsStayAtTheRestPose) {
    sway->SetActive(true);
    Frames(120);
    EXPECT_LT((Position() - kRest).magnitude(), 1e-6f);
    EXPECT_LT(Rotation().magnitude(), 1e-4f);
}

TEST_F(ArmSway, TheShakeAloneTurnsTheArmsALittleAndNeverMovesThem) {
    sway->ShakeSpeed = 0.05f;
    sway->SetActive(true);
    float most = 0.0f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        EXPECT_LT((Position() - kRest).magnitude(), 1e-6f);
        Vector3 r = Rotation();
        for (float* c : {&r.x, &r.y, &r.z})
            if (*c > 180.0f) *c -= 360.0f;
        most = std::max(most, r.magnitude());
    }
    EXPECT_GT(most, 0.01f);
    // The spring holds it: a push of at most the amplitude per frame balances its pull within amplitude /
    // stiffness of the rest pose.
    EXPECT_LT(most, 2.0f / sway->RotationSpringStiffness * 1.05f);
}

TEST_F(ArmSway, TheLookPushIsLimitedSoAFlickSwaysNoMoreThanAFirmTurn) {
    const float gentle = TurnAfterLook({2, 0});
    const float firm = TurnAfterLook({12, 0});  // past the limit after scaling
    const float flick = TurnAfterLook({200, 0});
    EXPECT_LT(gentle, 0.0f);  // a look to the right swings the arms left
    EXPECT_LT(firm, gentle);
    EXPECT_FLOAT_EQ(flick, firm);
}

TEST_F(ArmSway, AStoppedClockPushesNothing) {
    sway->ShakeSpeed = 0.05f;
    sway->SetActive(true);
    engine::Time::set_timeScale(0.0f);
    body->mouseLook.LookAxis = {5, 3};
    Frames(30);
    EXPECT_LT((Position() - kRest).magnitude(), 1e-6f);
    EXPECT_LT(Rotation().magnitude(), 1e-4f);
}

TEST_F(ArmSway, SwitchingOnTakesTheCurrentPoseAsRestWithNoMotionCarriedOver) {
    sway->SetActive(true);
    body->mouseLook.LookAxis = {10, 10};
    Frames(3);
    body->mouseLook.LookAxis = {0, 0};
    ASSERT_GT(sway->m_RotationSpring->velocity().magnitude(), 0.0f);
    sway->SetActive(false);
    // The next weapon is placed somewhere else.
    const Vector3 placed{0.0f, -0.1f, 0.5f};
    sway->transform()->set_localPosition(placed);
    sway->transform()->set_localEulerAngles({0, 10, 0});
    sway->SetActive(true);
    Frames(60);
    EXPECT_LT((Position() - placed).magnitude(), 1e-6f);
    EXPECT_NEAR(Rotation().y, 10.0f, 1e-3f);
}

}  // namespace

namespace {

class ArmSwayOnThePlayer : public playertest::PlayerWorld {};

TEST_F(ArmSwayOnThePlayer, TheWeaponManagerSwitchesItOnWhenItPlacesAGunAndOffWithBattleInput) {
    SpawnPlayer({FPSShooterWeaponType::AK47});
    engine::SceneObject* root = manager->armSwaying.Get();
    ASSERT_NE(root, nullptr);
    auto* sway = root->GetComponent<FPSArmSwaying>();
    ASSERT_NE(sway, nullptr);
    EXPECT_EQ(sway->fpsController.Get(), body);
    EXPECT_EQ(sway->Controller.Get(), body->GetComponent<engine::CharacterController>());
    EXPECT_TRUE(sway->updateAble);
    EXPECT_EQ(sway->PositionOffset, root->transform()->localPosition());
    Run(1.0f);
    manager->SetActive(false);
    EXPECT_FALSE(sway->updateAble);
}

}  // namespace
