// The damped spring on a transform and the smooth noise.
#include "engine/core/Spring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

using engine::Spring;
using engine::Vector3;

// Only x has a distance to cover, since y and z start on their rest values; after 400 more steps x
// may be off by 1e-4, while y has the tighter bound of 1e-6.
TEST(Spring, SettlesOnItsRestStateAndWritesEachStepToItsTarget) {
    engine::Runtime rt;
    engine::SceneObject* o = engine::SceneObject::Create("Arm");
    o->transform()->set_localPosition({0, 1, 0});
    Spring s(o->transform(), Spring::Target::LocalPosition);
    EXPECT_EQ(s.State, Vector3(0, 1, 0));  // starts where the transform is
    EXPECT_EQ(s.RestState, s.State);
    s.RestState = {1, 1, 0};
    s.Stiffness = {0.1f, 0.1f, 0.1f};
    s.Damping = {0.8f, 0.8f, 0.8f};
    s.Step();
    // velocity = (1, 0, 0) x 0.1 x 0.8
    EXPECT_NEAR(s.State.x, 0.08f, 1e-6f);
    EXPECT_EQ(o->transform()->localPosition(), s.State);
    for (int i = 0; i < 400; ++i) s.Step();
    EXPECT_NEAR(s.State.x, 1.0f, 1e-4f);
    EXPECT_NEAR(s.State.y, 1.0f, 1e-6f);
    EXPECT_NEAR(s.velocity().magnitude(), 0.0f, 1e-4f);
}

TEST(Spring, AForceMovesTheStateByItInTheNextStepAndStopEndsTheMotion) {
    engine::Runtime rt;
    engine::SceneObject* o = engine::SceneObject::Create("Arm");
    Spring s(o->transform(), Spring::Target::LocalEulerAngles);
    // Zero stiffness takes away the pull towards the rest state and a damping factor of 1 keeps
    // the whole velocity, so the force alone shows: y goes 0, 2, 4.
    s.Stiffness = {0, 0, 0};
    s.Damping = {1, 1, 1};
    s.AddForce({0, 2, 0});
    s.Step();
    EXPECT_NEAR(s.State.y, 2.0f, 1e-6f);
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 2.0f, 1e-3f);
    s.Step();  // no damping: the motion goes on
    EXPECT_NEAR(s.State.y, 4.0f, 1e-6f);
    s.State = {0, 10, 0};
    // No step runs between the assignment to State and the check of the transform, so Stop(true)
    // itself has to write the 10 degrees out as well as clear the velocity of 2.
    s.Stop(true);
    EXPECT_EQ(s.velocity(), Vector3::zero);
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 10.0f, 1e-3f);
    s.Step();
    EXPECT_NEAR(s.State.y, 10.0f, 1e-6f);
}

TEST(Spring, KeepsSteppingAfterItsTransformIsGone) {
    engine::Runtime rt;
    engine::SceneObject* o = engine::SceneObject::Create("Arm");
    Spring s(o->transform(), Spring::Target::LocalPosition);
    // Destroy comes before the force, the step and the stop, so the calls that would write to the
    // transform run after it. State must still move along x.
    engine::Destroy(o);
    s.AddForce({1, 0, 0});
    s.Step();
    s.Stop(true);
    EXPECT_GT(s.State.x, 0.0f);
}

TEST(SmoothNoise, IsBoundedContinuousCentredOnZeroAndTheSameOnEveryRun) {
    double sum[3] = {0, 0, 0};
    const int n = 20000;
    Vector3 previous = engine::SmoothNoise::At(0.0f);
    float maxJump = 0.0f;
    // The samples run from t = 0.01 to t = 200 in steps of 0.01. Sums are kept in double so that
    // 20000 additions do not lose the small mean being checked.
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) * 0.01f;
        const Vector3 v = engine::SmoothNoise::At(t);
        for (float c : {v.x, v.y, v.z}) {
            EXPECT_GE(c, -1.0f);
            EXPECT_LE(c, 1.0f);
        }
        sum[0] += v.x;
        sum[1] += v.y;
        sum[2] += v.z;
        // The jump is measured over three axes together: at most 0.03 on each gives a length of
        // 0.03 x sqrt(3), about 0.052, which stays under the limit of 0.06.
        maxJump = std::max(maxJump, (v - previous).magnitude());
        previous = v;
    }
    // A step of 1/100 of the noise's period never jumps far (eased, at most 1.5 x 2 x 0.01 per axis).
    EXPECT_LT(maxJump, 0.06f);
    for (double s : sum) EXPECT_LT(std::fabs(s / n), 0.1);
    // The axes are separate curves.
    const Vector3 v = engine::SmoothNoise::At(12.5f);
    // This fails only when the three axes agree at once; two equal values at one moment are
    // allowed.
    EXPECT_FALSE(v.x == v.y && v.y == v.z);
    EXPECT_EQ(engine::SmoothNoise::At(12.5f), v);
}

}  // namespace
