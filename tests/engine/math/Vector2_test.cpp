/*
 * Checks 2D vectors: signed angles from a table, then one pass over the arithmetic, indexing and
 * movement helpers. Counter-clockwise counts as positive, and a vector too short to have a
 * direction yields zero instead of an error.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/math/Mathf.h"
#include "tests/support/PrintCase.h"

namespace engine {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct Angle2Case {
    Vector2 from, to;
    float signedAngle;
};

class Vector2AngleTest : public ::testing::TestWithParam<Angle2Case> {};

// One expected value serves both calls, since the unsigned angle is the size of the signed one.
TEST_P(Vector2AngleTest, CountsCounterClockwisePositive) {
    const Angle2Case& c = GetParam();
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), Mathf::Abs(c.signedAngle), 1e-3f);
}

// Opposite vectors could be read as 180 or -180; the positive one is expected. A zero vector has
// no direction and gives 0.
INSTANTIATE_TEST_SUITE_P(Table, Vector2AngleTest,
                         ::testing::Values(Angle2Case{Vector2::right, Vector2::up, 90},
                                           Angle2Case{Vector2::right, Vector2::down, -90},
                                           Angle2Case{Vector2::up, Vector2(-1, 1), 45},
                                           Angle2Case{Vector2::right, Vector2::left, 180},
                                           Angle2Case{Vector2::zero, Vector2::up, 0}));

TEST(Vector2Ops, BasicsAndMovement) {
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    // Compares the squared length with 0 exactly, so a tiny leftover would show.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector2(1, 2) * Vector2(3, 4), Vector2(3, 8));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(10, 0), 4), Vector2(4, 0));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0, 5), 1), Vector2::up);
    EXPECT_EQ(Vector2(1, 2)[1], 2.0f);
    EXPECT_THROW(Vector2(1, 2)[2], OutOfRangeError);
    Vector2 velocity;
    Vector2 p = Vector2::zero;
    // 600 steps of 1/60 make ten seconds, fifty times the smoothing time. velocity carries the
    // motion from one call to the next, so it must outlive the loop body.
    for (int i = 0; i < 600; ++i) {
        p = Vector2::SmoothDamp(p, Vector2(3, -3), velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(p.x, 3.0f);
    }
    EXPECT_LT(Vector2::Distance(p, Vector2(3, -3)), 1e-3f);
}

}  // namespace
}  // namespace engine
