/*
 * Checks 3D vectors: the handedness of the cross product, approximate equality, degenerate
 * lengths, angles, projections, conversions and smoothed movement. Since EXPECT_EQ on vectors uses
 * their tolerant equality, tests that need a true zero compare the squared length instead. The
 * other results are small enough to work out by hand.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "tests/support/PrintCase.h"

namespace engine {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// The first three lines go once round the cycle right, up, forward; swapping the operands in the
// last one flips the result.
TEST(Vector3Basics, CrossFollowsTheLeftHandedFrame) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
}

// A difference of about 1e-6 counts as equal and one of 1e-4 does not, so the tolerance has to lie
// between them.
TEST(Vector3Basics, EqualityIsApproximate) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.000001f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1.0001f, 2, 3));
}

// Brackets the length below which a vector has no direction: 1e-6 becomes zero, while 2e-5 is
// still scaled up to unit length.
TEST(Vector3Basics, NormalizeFallsBackToZeroForTinyVectors) {
    EXPECT_EQ(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized(), Vector3::right);
    Vector3 v(0, 0, 0);
    v.Normalize();
    EXPECT_EQ(v.sqrMagnitude(), 0.0f);
}

struct AngleCase {
    Vector3 from, to;
    float angle;
};

class Vector3AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Vector3AngleTest, MeasuresDegrees) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    // Seen around up, a turn from forward to the right is positive and to the left negative, so
    // the sign follows the target's x. That shortcut works only because the rows with a nonzero
    // angle all start from forward.
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.angle * (c.to.x < 0 ? -1.0f : 1.0f),
                1e-3f);
}

// The square of 1e-20 is 1e-40, below the normal float range, and the angle must still come out as
// 0 and not NaN.
INSTANTIATE_TEST_SUITE_P(Table, Vector3AngleTest,
                         ::testing::Values(AngleCase{Vector3::forward, Vector3::right, 90},
                                           AngleCase{Vector3::forward, Vector3::left, 90},
                                           AngleCase{Vector3::forward, Vector3(1, 0, 1), 45},
                                           AngleCase{Vector3::forward, Vector3::forward * 5, 0},
                                           AngleCase{Vector3::forward, Vector3::zero, 0},
                                           AngleCase{Vector3(1e-20f, 0, 0), Vector3::right, 0}));

// Project works out as dot 8 over squared length 4, so twice (0, 2, 0). Projecting onto a zero
// vector would divide by zero and must give zero. The MoveTowards pair shows a full step of 3 and
// one cut short at a target only 1 away.
TEST(Vector3Ops, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(6, 0, -5));
    EXPECT_EQ(Vector3::Min(v, Vector3(4, 1, 5)), Vector3(3, 1, 5));
    EXPECT_EQ(Vector3::Max(v, Vector3(4, 1, 5)), Vector3(4, 4, 5));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2), Vector3(0, 0, 2));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0, 1), 2), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, v, 2), v);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, v, 2), v * 2);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(0, 0, 10), 3), Vector3(0, 0, 3));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(0, 0, 1), 3), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero, Vector3(0, 3, 4)), 5.0f);
}

// Going up in size fills the new components with 0, and going down drops the extra ones. The first
// three conversions are implicit, while the last is written as a cast.
TEST(Vector3Ops, ConversionsBetweenVectorKinds) {
    const Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(v3, Vector3(1, 2, 0));
    const Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_EQ(v2, Vector2(1, 2));
    const Vector4 v4 = Vector3(1, 2, 3);
    EXPECT_EQ(v4, Vector4(1, 2, 3, 0));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

TEST(Vector3SmoothDamp, ConvergesWithoutOvershoot) {
    const Vector3 target(10, -4, 2);
    for (float smoothTime : {0.05f, 0.3f, 1.0f}) {
        Vector3 value = Vector3::zero;
        // Starts from rest for each smoothing time, since SmoothDamp updates the velocity it is
        // given.
        Vector3 velocity = Vector3::zero;
        float previousDistance = Vector3::Distance(value, target);
        // 3000 steps of 1/60 are 50 seconds, fifty times the longest smoothing time.
        for (int i = 0; i < 3000; ++i) {
            value = Vector3::SmoothDamp(value, target, velocity, smoothTime, Mathf::Infinity, 1.0f / 60);
            const float distance = Vector3::Distance(value, target);
            // The distance may not grow from one step to the next, which rules out overshoot; the
            // slack of 1e-5 is for rounding close to the target.
            ASSERT_LE(distance, previousDistance + 1e-5f) << smoothTime << " step " << i;
            // Straight-line approach: every point stays on the segment toward the target.
            ASSERT_NEAR(Vector3::Angle(target - Vector3::zero, value - Vector3::zero), 0.0f, 0.05f);
            previousDistance = distance;
        }
        EXPECT_LT(Vector3::Distance(value, target), 1e-3f);
    }
}

}  // namespace
}  // namespace engine
