/*
 * Drives a character controller through small box scenes and checks where it ends up, which sides
 * it touched and whether it is grounded. The fixture builds a floor and a player and lets it
 * settle, so that a test starts from a standing controller. Tests then add obstacles and call Walk
 * once per frame; Walk steps the runtime, works out the fall from the grounded state of the last
 * move, and moves the controller. Steps and Slopes reuse that fixture with tables of heights and
 * angles on both sides of the configured limits.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/support/PrintCase.h"

using namespace engine;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Makes a box collider without a rigidbody. The position is the centre of the box, so a box
// standing on the floor needs half its height as y; the angles are in degrees.
SceneObject* Box(const char* name, Vector3 pos, Vector3 size, Vector3 euler = Vector3::zero) {
    auto* o = SceneObject::Create(name);
    o->transform()->set_position(pos);
    o->transform()->set_eulerAngles(euler);
    o->AddComponent<BoxCollider>()->set_size(size);
    return o;
}

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        player = SceneObject::Create("Player");
        cc = player->AddComponent<CharacterController>();
        cc->set_height(2.0f);
        // Half the height puts the bottom of the capsule at the object's origin (1 - 2 / 2 = 0),
        // so Y() reads the height of the feet. Tests that change the height change the centre with
        // it to keep this true.
        cc->set_center({0, 1, 0});
        cc->set_radius(0.5f);
        cc->set_stepOffset(0.3f);
        cc->set_slopeLimit(45.0f);
        Settle();
    }
    // One frame of walking at `velocity` (m/s) with gravity.
    CollisionFlags Walk(const Vector3& velocity) {
        rt.StepFrame();
        // isGrounded still tells the result of the previous Move here. On the ground the speed is
        // held at -1, about 0.017 m per frame, which keeps pressing the controller onto the floor
        // so that it goes on finding it. In the air each frame adds 9.81 / 60, about 0.16 m/s.
        fall_ = cc->isGrounded() ? -1.0f : fall_ - 9.81f * kDt;
        return cc->Move((velocity + Vector3{0, fall_, 0}) * kDt);
    }
    void Settle() {
        // Thirty frames are half a second, enough to drop onto the floor and to take up a changed
        // height.
        for (int i = 0; i < 30; ++i) Walk(Vector3::zero);
    }
    float Y() const { return player->transform()->position().y; }

    static constexpr float kDt = 1.0f / 60.0f;
    Runtime rt;
    SceneObject* player = nullptr;
    CharacterController* cc = nullptr;
    float fall_ = 0;
};

TEST_F(ControllerTest, StandsOnTheFloorGrounded) {
    EXPECT_TRUE(cc->isGrounded());
    // An exact match, so a standing controller must not report its sides or its head as touched.
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(Y(), cc->skinWidth(), 0.02f) << "the feet keep the skin width above the floor";
}

TEST_F(ControllerTest, SlidesAlongAWall) {
    Box("Wall", {1.5f, 1, 0}, {1, 2, 40});  // face at x = 1
    CollisionFlags seen = CollisionFlags::None;
    // The flags of all frames are joined, so a touch in any of the 120 moves counts. The walk asks
    // for 6 m along x and 6 m along z.
    for (int i = 0; i < 120; ++i) seen = seen | Walk({3, 0, 3});
    const Vector3 p = player->transform()->position();
    // The wall face at 1 less the radius of 0.5 leaves the centre at most x = 0.5.
    EXPECT_LE(p.x, 1.0f - 0.5f + 1e-3f) << "never into the wall";
    EXPECT_GT(p.x, 0.3f);
    EXPECT_GT(p.z, 5.0f) << "keeps going along it";
    EXPECT_TRUE(Any(seen & CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().z, 3.0f, 0.05f) << "the velocity of the last move";
    // The walk asked for 3 m/s toward the wall; the velocity shows the distance really covered,
    // which is none on that axis.
    EXPECT_NEAR(cc->velocity().x, 0.0f, 0.05f);
}

struct StepCase {
    const char* label;
    // Compared with the fixture's step offset of 0.3; the cases at 0.27 and 0.35 lie close on both
    // sides of it.
    float stepHeight;
    bool climbs;
};

class Steps : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsOnlyStepsWithinTheOffset) {
    const float h = GetParam().stepHeight;
    Box("Step", {0, h * 0.5f, 3}, {6, h, 2});  // front face at z = 2
    // Two seconds at 2 m/s ask for 4 m, which is no further than the back edge of the step at z =
    // 4, so a controller that climbed is still on top.
    for (int i = 0; i < 120; ++i) Walk({0, 0, 2});
    const Vector3 p = player->transform()->position();
    if (GetParam().climbs) {
        EXPECT_NEAR(p.y, h + cc->skinWidth(), 0.03f);
        EXPECT_GT(p.z, 2.5f);
    } else {
        EXPECT_LT(p.y, 0.1f);
        EXPECT_LT(p.z, 2.0f) << "the rounded foot may reach over the edge, the body may not";
    }
    EXPECT_TRUE(cc->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{"low", 0.15f, true}, StepCase{"just_below", 0.27f, true},
                                           StepCase{"just_above", 0.35f, false},
                                           StepCase{"high", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct SlopeCase {
    const char* label;
    // Compared with the fixture's slope limit of 45 degrees.
    float degrees;
    bool walksUp;
};

class Slopes : public ControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalksUpOnlySlopesWithinTheLimit) {
    const float a = GetParam().degrees;
    // A long ramp rising toward +z from z = 2, tilted about x (positive pitch tilts forward down, so negate).
    const float len = 20.0f;
    const float rad = a * Mathf::Deg2Rad;
    // The centre is chosen so that the lower edge of the top face lies exactly at y = 0, z = 2,
    // and the ramp starts without a step. From that edge it goes half the length up the slope and
    // half the thickness down the normal. At 20 degrees this gives a centre of about y = 2.95, z =
    // 11.57.
    Box("Ramp",
        {0, std::sin(rad) * len * 0.5f - std::cos(rad) * 0.5f,
         2 + std::cos(rad) * len * 0.5f + std::sin(rad) * 0.5f},
        {6, 1, len}, {-a, 0, 0});
    int groundedFrames = 0, frames = 0;
    for (int i = 0; i < 150; ++i) {
        Walk({0, 0, 3});
        // Counting starts a metre past the foot of the ramp, which leaves out the frames of the
        // change from floor to slope.
        if (player->transform()->position().z > 3.0f) {
            ++frames;
            groundedFrames += cc->isGrounded() ? 1 : 0;
        }
    }
    const Vector3 p = player->transform()->position();
    if (GetParam().walksUp) {
        EXPECT_GT(p.y, 1.0f);
        EXPECT_EQ(groundedFrames, frames) << "grounded all the way up";
    } else {
        // The controller may ride up a little at the foot of the ramp, but must not gain height
        // with 150 frames of pushing.
        EXPECT_LT(p.y, 0.45f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{"gentle", 20.0f, true},
                                           SlopeCase{"near_limit", 40.0f, true},
                                           SlopeCase{"steep", 60.0f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ControllerTest, CrouchAndStandUnderALowCeilingStaysStable) {
    Box("Ceiling", {0, 1.4f + 0.25f, 0}, {4, 0.5f, 4});  // underside at 1.4, over the player
    cc->set_height(1.0f);
    cc->set_center({0, 0.5f, 0});
    Settle();
    const float groundY = Y();
    // Three rounds, because an error in resizing that shifts the feet a little each time adds up
    // and then breaks the 0.01 tolerance.
    for (int round = 0; round < 3; ++round) {
        cc->set_height(1.7f);
        cc->set_center({0, 0.85f, 0});
        for (int i = 0; i < 30; ++i) {
            Walk(Vector3::zero);
            ASSERT_NEAR(Y(), groundY, 0.01f) << "neither pushed into the floor nor through the ceiling "
                                             << round << " " << i << " h=" << cc->effectiveHeight();
        }
        // The requested 1.7 does not fit under 1.4. The controller keeps the request in height()
        // and shows the height it really has in effectiveHeight().
        EXPECT_LE(cc->effectiveHeight(), 1.4f + 1e-3f);
        EXPECT_GT(cc->effectiveHeight(), 1.2f) << "grows as far as the room allows";
        EXPECT_EQ(cc->height(), 1.7f);
        cc->set_height(1.0f);
        cc->set_center({0, 0.5f, 0});
        for (int i = 0; i < 10; ++i) Walk(Vector3::zero);
        EXPECT_EQ(cc->effectiveHeight(), 1.0f);
    }
    // Stand up, walk out from under the ceiling: full height again, still on the floor.
    cc->set_height(1.7f);
    cc->set_center({0, 0.85f, 0});
    // Asks for 4.5 m of walking, while the ceiling ends at z = 2. The height was requested under
    // the ceiling and is not set again, so the controller has to grow by itself once there is
    // room.
    for (int i = 0; i < 90; ++i) Walk({0, 0, 3});
    EXPECT_EQ(cc->effectiveHeight(), 1.7f);
    EXPECT_NEAR(Y(), groundY, 0.01f);
    RaycastHit hit;
    // Starts above the head and looks down, so the first thing hit is the top of the controller
    // itself, which is also a collider. This checks that queries see the restored height and not
    // only the getter.
    ASSERT_TRUE(Physics::Raycast(player->transform()->position() + Vector3{0, 5, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.point.y, Y() + 1.7f, 0.01f);
}

TEST_F(ControllerTest, IgnoresTriggersAndItsOwnParts) {
    // Spans z = 1.5 to 2.5 across the path. The walk asks for 3 m, so ending beyond 2.5 means that
    // nothing held it back.
    auto* volume = Box("Volume", {0, 1, 2}, {4, 2, 1});
    volume->GetComponent<BoxCollider>()->set_isTrigger(true);
    // This solid capsule sits inside the controller's own shape. If children were not skipped, the
    // controller would collide with its own body in every move.
    auto* body = SceneObject::Create("Body", player);
    body->AddComponent<CapsuleCollider>()->set_height(1.9f);
    body->transform()->set_localPosition({0, 0.95f, 0});
    for (int i = 0; i < 60; ++i) Walk({0, 0, 3});
    EXPECT_GT(player->transform()->position().z, 2.5f);
}

TEST_F(ControllerTest, HeadHitsTheCeilingWhenJumping) {
    Box("Ceiling", {0, 2.5f + 0.25f, 0}, {4, 0.5f, 4});  // underside at 2.5
    // Calls Move directly, without gravity or a frame step. The head starts near 2 and the full
    // move would take it to about 4, so the ceiling has to cut it short.
    const CollisionFlags f = cc->Move({0, 2, 0});
    EXPECT_TRUE(Any(f & CollisionFlags::Above));
    EXPECT_LE(Y() + 2.0f, 2.5f + 1e-3f);
}

}  // namespace
