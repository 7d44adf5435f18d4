/*
 * Checks how a rigid body turns forces, gravity, drag, constraints, sleep and direct moves into
 * velocity and position. Each test first creates its own Runtime, in which a frame is exactly one
 * physics step, then builds bodies in it and steps a known number of times. That lets the expected
 * values be worked out by hand from the step length of 0.02 s. Tables cover the force modes and
 * the explosion falloff.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/support/PrintCase.h"

using namespace engine;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// With equal lengths one StepFrame runs one physics step, and 50 frames are one second. The
// arithmetic in the tests below depends on it.
RuntimeOptions OneStepPerFrame() {
    RuntimeOptions o;
    o.frameStep = 0.02f;
    o.fixedDeltaTime = 0.02f;
    return o;
}

// A small sphere that nothing disturbs: gravity and angular drag are off, so velocity changes only
// by what the test applies. Needs a live Runtime, which every caller creates first.
Rigidbody* FreeBody(float mass, Vector3 at = Vector3::zero) {
    auto* o = SceneObject::Create("Body");
    o->transform()->set_position(at);
    o->AddComponent<SphereCollider>()->set_radius(0.1f);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->set_mass(mass);
    rb->set_useGravity(false);
    rb->set_angularDrag(0);
    return rb;
}

struct ForceCase {
    const char* label;
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step of a push of 10 on mass 2
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// Force and Acceleration act over the step, Impulse and VelocityChange at once; Force and Impulse
// are divided by the mass. With a push of 10, mass 2 and 0.02 s: 10 / 2 * 0.02 = 0.1, 10 * 0.02 =
// 0.2, 10 / 2 = 5, and 10.
TEST_P(ForceModes, ChangeVelocityAsTheirUnitsSay) {
    Runtime rt{OneStepPerFrame()};
    Rigidbody* rb = FreeBody(2.0f);
    rb->AddForce({0, 0, 10}, GetParam().mode);
    rt.StepFrame();
    EXPECT_NEAR(rb->velocity().z, GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
    // A second step without a new push. If the force were kept, the Force case would reach 0.2
    // here.
    rt.StepFrame();
    EXPECT_NEAR(rb->velocity().z, GetParam().expectedSpeed, 1e-4f) << "a force lasts one step only";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ExplosionCase {
    const char* label;
    Vector3 body;
    // A radius of 0 means no falloff at all, not an empty blast. The upwards value lowers the
    // point the push comes from, which tilts the push up.
    float radius, upwards;
    Vector3 expectedVelocity;
};

class ExplosionForce : public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(ExplosionForce, FallsLinearlyAndLiftsByTheModifier) {
    Runtime rt{OneStepPerFrame()};
    const ExplosionCase& c = GetParam();
    Rigidbody* rb = FreeBody(1.0f, c.body);
    // The strength falls as 1 - distance / radius, so 5 out of 10 leaves 50. In the lifted case
    // the direction runs from (0, -5, 0) to the body, 45 degrees up, while the strength still uses
    // the real distance of 5: 50 * 0.7071 = 35.355 on each axis. A body at the centre has no
    // direction and is sent straight up.
    rb->AddExplosionForce(100.0f, Vector3::zero, c.radius, c.upwards, ForceMode::VelocityChange);
    // Read without a step in between, so the velocity change must be visible as soon as the call
    // returns.
    EXPECT_NEAR(Vector3::Distance(rb->velocity(), c.expectedVelocity), 0.0f, 1e-3f)
        << rb->velocity().x << "," << rb->velocity().y << "," << rb->velocity().z;
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ExplosionForce,
    ::testing::Values(ExplosionCase{"at_centre_goes_up", {0, 0, 0}, 10, 0, {0, 100, 0}},
                      ExplosionCase{"half_way", {5, 0, 0}, 10, 0, {50, 0, 0}},
                      ExplosionCase{"at_radius_nothing", {10, 0, 0}, 10, 0, {0, 0, 0}},
                      ExplosionCase{"beyond_radius_nothing", {0, 0, 12}, 10, 0, {0, 0, 0}},
                      ExplosionCase{"no_radius_full", {0, 0, 30}, 0, 0, {0, 0, 100}},
                      ExplosionCase{"lifted", {5, 0, 0}, 10, 5, {35.3553f, 35.3553f, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RigidbodyTest, FallsUnderGravityAndHonoursConstraints) {
    Runtime rt{OneStepPerFrame()};
    Rigidbody* falling = FreeBody(1.0f, {0, 10, 0});
    falling->set_useGravity(true);
    Rigidbody* pinned = FreeBody(1.0f, {5, 10, 0});
    pinned->set_useGravity(true);
    // Gravity stays on for this body, so it is the frozen axis that holds its height. X is left
    // free.
    pinned->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    pinned->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    // Fifty steps make one second: the falling body reaches -9.81 m/s, and the pinned one slides
    // from x = 5 to 5 + 3 * 1 = 8.
    for (int i = 0; i < 50; ++i) rt.StepFrame();
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(pinned->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(pinned->transform()->position().x, 8.0f, 0.1f);
}

TEST(RigidbodyTest, DragSlowsTheBody) {
    Runtime rt{OneStepPerFrame()};
    Rigidbody* rb = FreeBody(1.0f);
    rb->set_drag(1.0f);
    rb->set_velocity({10, 0, 0});
    rt.StepFrame();
    // Drag divides the velocity by 1 + drag * step, giving 9.804. Multiplying by 1 - 0.02 would
    // give 9.8, which the tolerance of 0.001 tells apart.
    EXPECT_NEAR(rb->velocity().x, 10.0f / 1.02f, 1e-3f);
}

TEST(RigidbodyTest, TeleportedByItsTransform) {
    Runtime rt{OneStepPerFrame()};
    Rigidbody* rb = FreeBody(1.0f);
    rb->set_velocity({1, 0, 0});
    rt.StepFrame();
    // Moves the object by its transform and not through the body; the next step must start from
    // here and not write the old pose back.
    rb->transform()->set_position({0, 50, 0});
    rt.StepFrame();
    EXPECT_NEAR(rb->transform()->position().y, 50.0f, 1e-4f);
    // The teleport put x back to 0 and kept the velocity, so one step at 1 m/s gives 0.02. Without
    // the teleport it would be 0.04.
    EXPECT_NEAR(rb->transform()->position().x, 0.02f, 1e-4f);
}

TEST(RigidbodyTest, KinematicMovePushesADynamicBody) {
    Runtime rt{OneStepPerFrame()};
    auto* pusher = SceneObject::Create("Pusher");
    pusher->AddComponent<BoxCollider>();
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->set_isKinematic(true);
    Rigidbody* box = FreeBody(1.0f, {1.2f, 0, 0});
    for (int i = 0; i < 50; ++i) {
        // A new target before every step, 0.02 further each time, so the pusher travels at 1 m/s
        // and ends at exactly 1.0.
        kin->MovePosition({0.02f * static_cast<float>(i + 1), 0, 0});
        rt.StepFrame();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
    // The ball started at 1.2 with no gravity and no velocity, so only the pusher can have brought
    // it this far.
    EXPECT_GT(box->transform()->position().x, 1.55f) << "pushed ahead of the pusher";
}

TEST(RigidbodyTest, SleepHoldsUntilWakeUp) {
    Runtime rt{OneStepPerFrame()};
    Rigidbody* rb = FreeBody(1.0f, {0, 10, 0});
    rb->set_useGravity(true);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Gravity is on during these ten steps, so the unchanged height shows that a sleeping body is
    // not integrated.
    rt.RunFor(0.2f);
    EXPECT_NEAR(rb->transform()->position().y, 10.0f, 1e-5f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rt.RunFor(0.2f);
    // Ten steps of free fall cover about 0.2 m, twice what this bound asks for.
    EXPECT_LT(rb->transform()->position().y, 9.9f);
}

TEST(RigidbodyTest, CollidersAddedBeforeOrAfterTheBodyMoveWithIt) {
    Runtime rt{OneStepPerFrame()};
    auto* o = SceneObject::Create("Crate");
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    // The lid comes after the body and sits on a child, while the crate's own box was there before
    // the body. Both must find the same body.
    auto* child = SceneObject::Create("Lid", o);
    child->transform()->set_localPosition({0, 1, 0});
    auto* lid = child->AddComponent<BoxCollider>();
    EXPECT_EQ(o->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(lid->attachedRigidbody(), rb);
    rt.RunFor(0.5f);
    RaycastHit hit;
    // The ray is aimed at the lid's present height, after half a second of falling. A collider
    // left behind at the starting height would be missed.
    ASSERT_TRUE(Physics::Raycast({5, child->transform()->position().y, 0}, Vector3::left, hit));
    EXPECT_EQ(hit.collider, lid);
    EXPECT_EQ(hit.rigidbody, rb);
    // Without its body the crate's colliders stay where they are.
    rb->set_enabled(false);
    // The link is gone as soon as the body is disabled, with no step needed.
    EXPECT_EQ(lid->attachedRigidbody(), nullptr);
    const float y = o->transform()->position().y;
    rt.RunFor(0.5f);
    // Compared for exact equality, since without an enabled body nothing may write to the
    // transform at all.
    EXPECT_EQ(o->transform()->position().y, y);
}

}  // namespace
