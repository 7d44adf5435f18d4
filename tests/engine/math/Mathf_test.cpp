/*
 * Checks the scalar functions of Mathf against tables of inputs with hand-worked results.
 * Rounding, int conversion, angle differences and wrapping each pair a case struct with a
 * parameterized fixture, so a new case is one more row in a table. Plain tests cover single facts.
 * SmoothDamp is instead run as a simulation, feeding its value and velocity back in for many steps
 * and checking rules that must hold at each one.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/PrintCase.h"

namespace engine {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Both Round and RoundToInt are held to the one integer, so the two must agree.
struct RoundCase {
    float in;
    int32_t expected;
};

class RoundToIntTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToIntTest, RoundsHalfToEven) {
    EXPECT_EQ(Mathf::RoundToInt(GetParam().in), GetParam().expected);
    EXPECT_EQ(Mathf::Round(GetParam().in), static_cast<float>(GetParam().expected));
}

// Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. For -0.5 a float result
// of negative zero also passes, since it compares equal to 0. The value 0.49999997f catches
// rounding done as floor(x + 0.5), because that sum rounds up to 1.0f in float and would give 1.
INSTANTIATE_TEST_SUITE_P(Table, RoundToIntTest,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2},
                                           RoundCase{3.5f, 4}, RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                                           RoundCase{-2.5f, -2}, RoundCase{0.49999997f, 0},
                                           RoundCase{2.6f, 3}, RoundCase{-2.6f, -3}));

// The rows are filled by position, so the order of the four results matters: for -2.7 they are -2,
// -3, -2, -3.
struct ConvertCase {
    float in;
    int32_t trunc, floor, ceil, round;
};

class SafeConversionTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(SafeConversionTest, ConvertsWithoutUndefinedBehaviour) {
    const ConvertCase& c = GetParam();
    EXPECT_EQ(Mathf::TruncateToInt(c.in), c.trunc);
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
}

// Casting a float that int32_t can't hold is undefined in C++, so the conversions must saturate to
// these limits, and turn NaN into 0.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The edges are exact floats: 2147483648 is one past the int maximum and must saturate, while
// 2147483520 is the largest float below it and must come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeConversionTest,
    ::testing::Values(ConvertCase{2.7f, 2, 2, 3, 3}, ConvertCase{-2.7f, -2, -3, -2, -3},
                      ConvertCase{std::nanf(""), 0, 0, 0, 0}, ConvertCase{kInf, kMax, kMax, kMax, kMax},
                      ConvertCase{-kInf, kMin, kMin, kMin, kMin}, ConvertCase{3e9f, kMax, kMax, kMax, kMax},
                      ConvertCase{-3e9f, kMin, kMin, kMin, kMin},
                      ConvertCase{2147483648.0f, kMax, kMax, kMax, kMax},
                      ConvertCase{-2147483648.0f, kMin, kMin, kMin, kMin},
                      ConvertCase{2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520}));

struct AngleCase {
    float current, target, delta;
};

class DeltaAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DeltaAngleTest, GivesShortestSignedDifference) {
    EXPECT_NEAR(Mathf::DeltaAngle(GetParam().current, GetParam().target), GetParam().delta, 1e-4f);
}

// Results lie above -180 and up to 180 inclusive, so a half turn is +180 whether the target is 180
// or -180. Whole turns drop out: from 720 to 45 is 45.
INSTANTIATE_TEST_SUITE_P(Table, DeltaAngleTest,
                         ::testing::Values(AngleCase{0, 90, 90}, AngleCase{0, 270, -90},
                                           AngleCase{350, 10, 20}, AngleCase{10, 350, -20},
                                           AngleCase{0, 180, 180}, AngleCase{0, -180, 180},
                                           AngleCase{720, 45, 45}, AngleCase{-30, 30, 60}, AngleCase{0, 0, 0},
                                           AngleCase{90, 90 + 360, 0}));

struct RepeatCase {
    float t, length, repeat, pingPong;
};

class RepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTest, WrapsAndBounces) {
    const RepeatCase& c = GetParam();
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
}

// PingPong has a period of twice the length: with length 3, t = 4 has come back to 2 while Repeat
// gives 1. Negative t wraps upward in Repeat, so -1 gives 2, and PingPong mirrors it to 1.
INSTANTIATE_TEST_SUITE_P(Table, RepeatTest,
                         ::testing::Values(RepeatCase{0.5f, 3, 0.5f, 0.5f}, RepeatCase{3, 3, 0, 3},
                                           RepeatCase{4, 3, 1, 2}, RepeatCase{-1, 3, 2, 1},
                                           RepeatCase{7, 3, 1, 1}, RepeatCase{-0.25f, 1, 0.75f, 0.25f},
                                           RepeatCase{6, 3, 0, 0}));

// A tiny negative t is the hard case: -1e-9f + 360 rounds to exactly 360 in float, outside the
// half-open range, so wrapping by plain arithmetic is not enough.
TEST(MathfRepeat, NeverReturnsTheLengthItself) {
    for (float t : {-1e-9f, -1e-7f, -360.0f, 720.0f, -1e-30f}) {
        const float r = Mathf::Repeat(t, 360.0f);
        EXPECT_GE(r, 0.0f) << t;
        EXPECT_LT(r, 360.0f) << t;
    }
}

TEST(MathfScalar, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Lerp clamps t to 1 and stops at 4; the unclamped form carries on to 2 + 2 * 2 = 6.
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // An empty range gives 0 instead of dividing by zero. The reversed range below works out to (5
    // - 4) / (2 - 4) = -0.5, which is clamped to 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // The positive counterpart of the int minimum does not fit in int32_t, so Abs saturates.
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The result is not wrapped back into 0 to 360: halfway along the 20 degree arc from 350 is
    // 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

struct DampCase {
    float start, target, smoothTime, maxSpeed, dt;
};

class SmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ConvergesWithoutOvershoot) {
    const DampCase& c = GetParam();
    float value = c.start;
    float velocity = 0.0f;
    // Multiplying by the direction of travel lets the same two inequalities serve rising and
    // falling cases.
    const float dir = c.target > c.start ? 1.0f : -1.0f;
    float previous = value;
    for (int i = 0; i < 2000; ++i) {
        // The velocity is passed by reference and carries the motion from one step to the next, so
        // it must outlive the loop body.
        value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
        ASSERT_FALSE(std::isnan(value));
        ASSERT_FALSE(std::isnan(velocity));
        ASSERT_LE((value - c.target) * dir, 0.0f) << "overshot at step " << i;
        ASSERT_GE((value - previous) * dir, 0.0f) << "moved backwards at step " << i;
        if (c.maxSpeed < Mathf::Infinity) {
            // The small factor leaves room for float rounding in the step.
            ASSERT_LE(std::fabs(value - previous), c.maxSpeed * c.dt * 1.001f);
        }
        previous = value;
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
}

// The last two rows are the stress cases: a smooth time of zero, and a time step ten times the
// smooth time. The capped row needs at least 100 / 20 = 5 seconds, or 300 steps, well within the
// 2000 run.
INSTANTIATE_TEST_SUITE_P(Table, SmoothDampTest,
                         ::testing::Values(DampCase{0, 10, 0.3f, Mathf::Infinity, 1.0f / 60},
                                           DampCase{10, -5, 0.1f, Mathf::Infinity, 1.0f / 30},
                                           DampCase{0, 100, 0.5f, 20.0f, 1.0f / 60},
                                           DampCase{0, 1, 0.0f, Mathf::Infinity, 0.1f},
                                           DampCase{0, 1, 0.05f, Mathf::Infinity, 0.5f}));

// A velocity worked out as distance over time would be 0 / 0 here, so a zero step must leave the
// incoming velocity of 2 as it was.
TEST(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
    float velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), 3.0f);
    EXPECT_EQ(velocity, 0.0f);
}

// The short way from 350 to 10 goes up through 360, so both value and velocity must rise; damping
// the raw numbers would go down.
TEST(MathfSmoothDamp, AngleTakesTheShortWayRound) {
    float velocity = 0.0f;
    const float next = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_GT(next, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

}  // namespace
}  // namespace engine
