// The framework's helpers around a fighter: two-bone IK and the hand placements, companion following,
// cover points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "bots/framework/vAICompanion.h"
#include "bots/framework/vAICover.h"
#include "bots/framework/vControlAI.h"
#include "bots/framework/vIKSolver.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

using bottest::BotWorld;
using engine::SceneObject;
using engine::Vector3;

// Checks the IK solver, the weapon hand-placement lookup, the companion and the cover logic on
// scenes built in code, with results read back from transforms and component state. The IK tests
// pose a shoulder, elbow and hand chain and call the solver directly. The follow and cover tests
// bake a floor into a navigation mesh, then call the component once before each stepped frame,
// since the agent needs frames to walk. The world starts up in the base SetUp, so each fixture
// calls that before it creates objects.
class IKTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        shoulder = SceneObject::Create("Shoulder");
        shoulder->transform()->set_position({0, 1.5f, 0});
        elbow = SceneObject::Create("Elbow", shoulder);
        // The slight dip at the elbow makes both bones about 0.304 long, so the arm can reach
        // about 0.608 from the shoulder while the hand starts 0.6 away.
        elbow->transform()->set_localPosition({0.3f, -0.05f, 0});
        hand = SceneObject::Create("Hand", elbow);
        hand->transform()->set_localPosition({0.3f, 0.05f, 0});
    }
    SceneObject* shoulder = nullptr;
    SceneObject* elbow = nullptr;
    SceneObject* hand = nullptr;
};

TEST_F(IKTest, TheHandReachesAReachableGoalAndTheBonesKeepTheirLengths) {
    vIKSolver ik(hand->transform());
    ASSERT_TRUE(ik.isValid());
    // Both lengths are measured before the solve, because AnimationToIK moves the very transforms
    // they come from.
    const float upper = Vector3::Distance(shoulder->transform()->position(), elbow->transform()->position());
    const float lower = Vector3::Distance(elbow->transform()->position(), hand->transform()->position());
    // The goal is offset from the shoulder by (0.2, -0.3, 0.3), about 0.469 away and so inside the
    // 0.608 reach; the hand can therefore be expected to land on it exactly.
    ik.SetIKPosition({0.2f, 1.2f, 0.3f});
    ik.SetIKRotation(engine::Quaternion::Euler({0, 45, 0}));
    ik.SetIKWeight(1.0f);
    ik.AnimationToIK();
    EXPECT_LT(Vector3::Distance(hand->transform()->position(), {0.2f, 1.2f, 0.3f}), 1e-3f);
    EXPECT_NEAR(Vector3::Distance(shoulder->transform()->position(), elbow->transform()->position()), upper,
                1e-4f);
    EXPECT_NEAR(Vector3::Distance(elbow->transform()->position(), hand->transform()->position()), lower,
                1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(hand->transform()->rotation(), engine::Quaternion::Euler({0, 45, 0})),
              0.1f);
}

TEST_F(IKTest, WeightsBlendAndOutOfReachStretchesTowardTheGoal) {
    vIKSolver ik(hand->transform());
    const Vector3 before = hand->transform()->position();
    // From the shoulder this goal is about 3.35 away, far past the reach, so at full weight only
    // the direction of the arm can be checked and not the hand's position.
    ik.SetIKPosition({0, 0, 3});
    ik.SetIKWeight(0.0f);
    ik.AnimationToIK();
    EXPECT_EQ(hand->transform()->position(), before) << "weight 0 leaves the pose";
    // A weight above 1 is clamped when it is set, so 5 reads back as 1.
    ik.SetIKWeight(5.0f);
    EXPECT_EQ(ik.weight(), 1.0f);
    ik.AnimationToIK();
    const Vector3 toGoal = (Vector3(0, 0, 3) - shoulder->transform()->position()).normalized();
    const Vector3 toHand = (hand->transform()->position() - shoulder->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(toGoal, toHand), 0.999f) << "stretched straight at it";
    // The solver gets only the end bone and has to find the other two above it. The shoulder has
    // no parent, so the chain is incomplete and the solver reports itself invalid.
    vIKSolver broken(shoulder->transform());
    EXPECT_FALSE(broken.isValid());
    broken.SetIKWeight(1);
    broken.AnimationToIK();  // nothing to move
}

// Each stance gets its own x value from 1 to 4, so a mixed-up choice shows at once. The first
// argument of GetIKAdjust is aiming and the second crouching.
TEST(WeaponIKAdjust, OffsetsByStanceAndAdjustmentsByCategory) {
    vWeaponIKAdjustList list;
    list.weaponIKAdjusts.resize(2);
    list.weaponIKAdjusts[0].weaponCategories = {"UIIK_AK47", "UIIK_M4"};
    list.weaponIKAdjusts[1].weaponCategories = {"UIIK_AWP"};
    // The reference and the pointers compared below stay good only because the list is not resized
    // after this point.
    auto& a = list.weaponIKAdjusts[0];
    a.standing.weaponHandOffset.position = {1, 0, 0};
    a.crouching.weaponHandOffset.position = {2, 0, 0};
    a.standingAiming.weaponHandOffset.position = {3, 0, 0};
    a.crouchingAiming.weaponHandOffset.position = {4, 0, 0};
    EXPECT_EQ(a.GetIKAdjust(false, false).weaponHandOffset.position.x, 1);
    EXPECT_EQ(a.GetIKAdjust(false, true).weaponHandOffset.position.x, 2);
    EXPECT_EQ(a.GetIKAdjust(true, false).weaponHandOffset.position.x, 3);
    EXPECT_EQ(a.GetIKAdjust(true, true).weaponHandOffset.position.x, 4);
    EXPECT_EQ(list.GetWeaponIK("UIIK_M4"), &list.weaponIKAdjusts[0]);
    EXPECT_EQ(list.GetWeaponIK("UIIK_AWP"), &list.weaponIKAdjusts[1]);
    EXPECT_EQ(list.GetWeaponIK("UIIK_Knife"), nullptr);
}

class FollowTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        // With its centre at -0.5 and a height of 1 the floor's top lies at y = 0, where the
        // figures stand. It has to exist before the mesh is built from the scene.
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        ASSERT_TRUE(engine::NavMesh::BuildFromScene());
        SceneObject* o = SceneObject::Create("Mate");
        o->AddComponent<engine::NavMeshAgent>()->acceleration = 30;
        ai = o->AddComponent<vControlAI>();
        ai->runningSpeed = 4;
        companion = o->AddComponent<vAICompanion>();
        player = SceneObject::Create("Player");
        player->transform()->set_position({0, 0, 10});
        companion->followTarget = player->transform();
    }
    // Seconds become frames at 60 to the second, so 4 s makes 240 passes. Follow is repeated
    // before each frame, so the decision to move or stand is taken afresh from the current gap.
    void Follow(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            companion->Follow(*ai, vAIMovementSpeed::Running);
            rt.StepFrame();
        }
    }
    // Height is dropped, so a difference in y between the two origins does not count as distance.
    float Gap() const {
        Vector3 d = player->transform()->position() - ai->transform()->position();
        d.y = 0;
        return d.magnitude();
    }
    vControlAI* ai = nullptr;
    vAICompanion* companion = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(FollowTest, RunsUpWhenFarAndStandsWithinReach) {
    Follow(4.0f);
    EXPECT_LE(Gap(), companion->maxDistance + 0.1f);
    EXPECT_FALSE(companion->isFollowing());
    const Vector3 resting = ai->transform()->position();
    // One metre towards the bot shortens the gap, so it stays within maxDistance and gives no
    // reason to move.
    player->transform()->set_position(player->transform()->position() - Vector3(0, 0, 1));
    Follow(1.0f);
    EXPECT_LT(Vector3::Distance(ai->transform()->position(), resting), 0.3f) << "within reach it stays";
    // With forceFollow set the bot has to close in to minDistance instead of stopping at
    // maxDistance. The player is now up to 20 m away, and 8 s at a speed of 4 covers 32 m.
    companion->forceFollow = true;
    player->transform()->set_position({0, 0, -10});
    Follow(8.0f);
    EXPECT_LE(Gap(), companion->minDistance + 0.3f) << "forced, it comes all the way";
}

TEST_F(FollowTest, CoverIsTheNearestFreePointFacingTheThreat) {
    SceneObject* threat = Figure("Threat", {0, 0, 12});
    SceneObject* away = SceneObject::Create("Away");
    away->transform()->set_position({2, 0, 2});
    // This point is nearer, about 2.8 m against 4.2 m for the other, but turned half round it
    // looks away from the threat at z = 12. Choosing by distance alone would pick it and fail the
    // test.
    away->transform()->set_eulerAngles({0, 180, 0});
    away->AddComponent<vAICoverPoint>();
    SceneObject* facing = SceneObject::Create("Facing");
    facing->transform()->set_position({-3, 0, 3});
    auto* point = facing->AddComponent<vAICoverPoint>();
    ai->SetCurrentTarget(threat->transform());
    auto* cover = ai->gameObject()->AddComponent<vAICover>();
    // The bot gets at most 240 frames to walk there, and the loop ends as soon as it is in cover,
    // so a bot that never arrives fails the check below instead of hanging the test.
    for (int i = 0; i < 240 && !cover->inCover(); ++i) {
        cover->UpdateCover(*ai, vAIMovementSpeed::Running);
        rt.StepFrame();
    }
    EXPECT_TRUE(cover->inCover());
    EXPECT_EQ(cover->coverPoint.Get(), point);
    EXPECT_EQ(point->occupant.Get(), ai->transform());
    EXPECT_TRUE(ai->isCrouching);
    // Exit has to undo both effects of taking cover: the point is free for another bot, and this
    // one stands up again.
    cover->Exit(*ai);
    EXPECT_TRUE(point->isFree());
    EXPECT_FALSE(ai->isCrouching);
}

}  // namespace
