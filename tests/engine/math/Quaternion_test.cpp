/*
 * Pins down how rotations behave, partly against directions worked out by hand and partly by
 * checking one operation against another. The two helpers at the top carry most comparisons: one
 * compares vectors component by component, the other compares rotations by the angle between them,
 * so q and -q pass as equal. The tables fix the turning directions and the Euler order first, and
 * the later tests lean on Euler angles as their reference. Degenerate input such as zero vectors,
 * parallel axes and quaternions that are not unit length must give a defined result instead of
 * NaN.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "tests/support/PrintCase.h"

namespace engine {
// The round-trip table's cases are vectors of this namespace.
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup
namespace {

// The tolerance is absolute and applies to each component separately, so a failure names the axis
// that is off. The default of 1e-4 suits vectors of about unit length; angles in degrees carry
// larger rounding errors, and some callers pass a wider tolerance for them.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Measures the angle between the two rotations because a component comparison would reject -q,
// which turns vectors exactly as q does. The components are printed only on failure.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tolDegrees = 0.05f) {
    EXPECT_LT(Quaternion::Angle(a, b), tolDegrees)
        << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs (" << b.x << "," << b.y << "," << b.z
        << "," << b.w << ")";
}

// One row: rotation applied to input must give expected. The name becomes the test's suffix, so it
// has to be unique in the table and made of letters, digits or underscores.
struct TurnCase {
    const char* name;
    Quaternion rotation;
    Vector3 input, expected;
};

class QuaternionConventionTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuaternionConventionTest, TurnsTheWayTheWorldExpects) {
    ExpectNear(GetParam().rotation * GetParam().input, GetParam().expected);
}

// The single-axis rows fix the sign of each turn. RollAppliedFirst fixes the order: roll takes up
// to left, then yaw 90 takes left to forward, whereas yaw first would leave up alone and end at
// left. TiltedDiagonal uses an angle with unequal sine and cosine, so swapping them shows: (0, 1,
// 1) pitched by 55 gives about (0, -0.246, 1.393).
INSTANTIATE_TEST_SUITE_P(
    Table, QuaternionConventionTest,
    ::testing::Values(
        TurnCase{"PitchTiltsForwardDown", Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},
        TurnCase{"YawTurnsRight", Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},
        TurnCase{"NegativeYawTurnsLeft", Quaternion::Euler(0, -90, 0), Vector3::forward, Vector3::left},
        TurnCase{"RollTurnsUpToLeft", Quaternion::Euler(0, 0, 90), Vector3::up, Vector3::left},
        TurnCase{"AngleAxisMatchesEuler", Quaternion::AngleAxis(90, Vector3::up), Vector3::forward,
                 Vector3::right},
        // Roll, then pitch, then yaw: the pitched-down forward is then yawed, staying down.
        TurnCase{"YawAppliedLast", Quaternion::Euler(45, 90, 0), Vector3::forward,
                 Vector3(std::sqrt(0.5f), -std::sqrt(0.5f), 0)},
        TurnCase{"RollAppliedFirst", Quaternion::Euler(0, 90, 90), Vector3::up, Vector3::forward},
        TurnCase{"TiltedDiagonal", Quaternion::Euler(55, 0, 0), Vector3(0, 1, 1),
                 Vector3(0, std::cos(55 * Mathf::Deg2Rad) - std::sin(55 * Mathf::Deg2Rad),
                         std::sin(55 * Mathf::Deg2Rad) + std::cos(55 * Mathf::Deg2Rad))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionCompose, ProductAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    ExpectNear((yaw * pitch) * Vector3::forward, yaw * (pitch * Vector3::forward));
    // Yaw acts first and sends forward to right, which lies on the pitch axis and so stays put.
    // Applied the other way round, the result would be down.
    ExpectNear((pitch * yaw) * Vector3::forward, Vector3::right);
    // Spells out the Euler order as a product: yaw * pitch * roll, with roll rightmost and
    // therefore applied first.
    ExpectSameRotation(
        Quaternion::Euler(30, 40, 50),
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50));
}

class EulerRoundTripTest : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTripTest, ReadsBackTheSameRotationInRange) {
    const Quaternion q = Quaternion::Euler(GetParam());
    const Vector3 e = q.eulerAngles();
    // The range is half open: 360 itself must be reported as 0. The -0.0001 row probes this edge,
    // since a tiny negative angle has to wrap without landing on 360.
    for (float c : {e.x, e.y, e.z}) {
        EXPECT_GE(c, 0.0f);
        EXPECT_LT(c, 360.0f);
    }
    // Compares rotations, not angles, because several triples describe one rotation: (120, 0, 0)
    // equals (60, 180, 180), and either is a valid answer here.
    ExpectSameRotation(Quaternion::Euler(e), q);
}

// At a pitch of 90 or -90, yaw and roll turn about the same line and cannot be told apart. (90,
// 30, 60) is the same rotation as (90, 330, 0), so only their combination can be recovered.
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTripTest,
                         ::testing::Values(Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(-10, -20, -30),
                                           Vector3(89, 200, 359), Vector3(90, 45, 0), Vector3(-90, 45, 0),
                                           Vector3(90, 30, 60), Vector3(270, 0, 0), Vector3(0, 720, 0),
                                           Vector3(45, 180, 180), Vector3(-0.0001f, 0, 0),
                                           Vector3(0, 359.9f, 0), Vector3(120, 0, 0)));

struct EulerValueCase {
    Vector3 in, out;
};

class EulerReadBackTest : public ::testing::TestWithParam<EulerValueCase> {};

// Stricter than the round trip: the exact triple must come back. The comparison does not wrap, so
// where 0 is expected a reading of 359.999 fails.
TEST_P(EulerReadBackTest, GivesCanonicalAngles) {
    ExpectNear(Quaternion::Euler(GetParam().in).eulerAngles(), GetParam().out, 2e-3f);
}

// Negative angles come back with 360 added, so -10 reads as 350, and whole turns drop out, so 370
// reads as 10.
INSTANTIATE_TEST_SUITE_P(Table, EulerReadBackTest,
                         ::testing::Values(EulerValueCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerValueCase{{-10, -20, -30}, {350, 340, 330}},
                                           EulerValueCase{{0, 0, 0}, {0, 0, 0}},
                                           EulerValueCase{{-90, 0, 0}, {270, 0, 0}},
                                           EulerValueCase{{0, 370, 0}, {0, 10, 0}},
                                           EulerValueCase{{55, 123, 0}, {55, 123, 0}}));

// Uses the form without an up argument. The directions are not all unit length, so the call must
// cope with unnormalised input.
TEST(QuaternionLookRotation, PointsForwardAlongTheGivenDirection) {
    for (const Vector3& f :
         {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 2, 3), Vector3(-1, -0.5f, 0.2f)}) {
        const Quaternion q = Quaternion::LookRotation(f);
        ExpectNear(q * Vector3::forward, f.normalized());
        // Up stays in the vertical plane through forward and has no roll.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-5f);
        // A level right axis alone would also allow a view rolled by 180 degrees; the positive
        // sign rules out hanging upside down.
        EXPECT_GT(Vector3::Dot(q * Vector3::up, Vector3::up), 0.0f);
    }
    ExpectNear(Quaternion::LookRotation(Vector3::right).eulerAngles(), Vector3(0, 90, 0));
}

struct LookEdgeCase {
    const char* name;
    Vector3 forward, up, expectedEuler;
};

class LookRotationEdgeTest : public ::testing::TestWithParam<LookEdgeCase> {};

// Covers directions that leave the orientation undetermined: forward parallel to up, or either of
// them zero. The result must be finite, unit length and equal to one agreed set of angles.
TEST_P(LookRotationEdgeTest, IsDefined) {
    const LookEdgeCase& c = GetParam();
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    // A zero forward has no direction to compare with, so that row is judged by its angles alone.
    if (c.forward.sqrMagnitude() > 0) ExpectNear(q * Vector3::forward, c.forward.normalized());
    ExpectNear(q.eulerAngles(), c.expectedEuler, 1e-3f);
}

// Looking straight up gives a pitch of 270, which is -90, with yaw and roll settled at 0.
// BackwardAlongUp has a usable forward but a useless up, and must still come out as a plain half
// turn of yaw.
INSTANTIATE_TEST_SUITE_P(
    Table, LookRotationEdgeTest,
    ::testing::Values(LookEdgeCase{"FloorNormal", Vector3::up, Vector3::up, {270, 0, 0}},
                      LookEdgeCase{"ScaledFloorNormal", Vector3(0, 5, 0), Vector3::up, {270, 0, 0}},
                      LookEdgeCase{"CeilingNormal", Vector3::down, Vector3::up, {90, 0, 0}},
                      LookEdgeCase{"ZeroForward", Vector3::zero, Vector3::up, {0, 0, 0}},
                      LookEdgeCase{"ZeroUp", Vector3::forward, Vector3::zero, {0, 0, 0}},
                      LookEdgeCase{"BackwardAlongUp", Vector3::back, Vector3::back, {0, 180, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionSlerp, NormalisesNonUnitInputs) {
    // A pitch clamp builds (tan(a/2), 0, 0, 1): the right rotation, but not unit length.
    const float half = 30.0f * Mathf::Deg2Rad;
    // With a = 60 degrees this is (0.577, 0, 0, 1), of length about 1.155. Dividing by the length
    // gives (0.5, 0, 0, 0.866), a pitch of 60.
    const Quaternion clamped(std::tan(half), 0, 0, 1);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const Quaternion s = Quaternion::Slerp(Quaternion::identity, clamped, t);
        EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-5f) << t;
        const Quaternion l = Quaternion::Lerp(Quaternion::identity, clamped, t);
        EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f) << t;
    }
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, clamped, 1.0f), Quaternion::Euler(60, 0, 0));
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, clamped, 0.5f), Quaternion::Euler(30, 0, 0));
}

// Yaw 10 and yaw 350 lie 20 degrees apart through 0, so halfway is no turn at all; the long way
// round would give yaw 180.
TEST(QuaternionSlerp, FollowsTheShorterArcAndClamps) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity);
    // The same rotation as b with the opposite sign. Of b and negB one has a negative dot product
    // with a, so the two calls together cover both signs.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::identity);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    // Without clamping, t = 2 carries on past the end: 10 degrees becomes 20.
    ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, Quaternion::Euler(0, 10, 0), 2.0f),
                       Quaternion::Euler(0, 20, 0));
    // Equal ends have an angle of zero between them, where the usual division by its sine would
    // break down.
    ExpectSameRotation(Quaternion::Slerp(a, a, 0.3f), a);
}

TEST(QuaternionOps, AngleAxisRoundTripAndInverse) {
    const Quaternion q = Quaternion::AngleAxis(70, Vector3(1, 2, 3));
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3(1, 2, 3).normalized());
    // No rotation has no axis of its own, so right is the agreed answer. The variables still hold
    // the values from q, which shows that both are overwritten.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right);
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero), Quaternion::identity);

    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(4, 5, 6)), Vector3(4, 5, 6));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // A yaw of 270 is 90 the other way, and Angle reports the smaller of the two.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
    // Equality also treats q and -q as the same rotation.
    EXPECT_EQ(Quaternion(0, 0, 0, -1), Quaternion::identity);
}

struct FromToCase {
    Vector3 from, to;
};

class FromToRotationTest : public ::testing::TestWithParam<FromToCase> {};

// Checks only where from ends up, not which axis was used, since opposite vectors can be joined by
// a half turn about any perpendicular axis.
TEST_P(FromToRotationTest, MapsFromOntoTo) {
    const Quaternion q = Quaternion::FromToRotation(GetParam().from, GetParam().to);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    ExpectNear(q * GetParam().from.normalized(), GetParam().to.normalized());
}

// The forward/back and up/down rows have a zero cross product and so need an axis from elsewhere.
// The last row is parallel with different lengths, which must count as no turn.
INSTANTIATE_TEST_SUITE_P(Table, FromToRotationTest,
                         ::testing::Values(FromToCase{Vector3::forward, Vector3::up},
                                           FromToCase{Vector3::forward, Vector3::back},
                                           FromToCase{Vector3::up, Vector3::down},
                                           FromToCase{Vector3(1, 2, 3), Vector3(-3, 1, 0.5f)},
                                           FromToCase{Vector3(1, 1, 0), Vector3(2, 2, 0)}));

// A step of 30 covers a third of the 90 degree gap, a step of 200 stops at the target, and a gap
// of zero must not divide by zero.
TEST(QuaternionRotateTowards, StepsByAtMostTheLimitAndLandsExactly) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 200), to);
    ExpectSameRotation(Quaternion::RotateTowards(to, to, 5), to);
}

}  // namespace
}  // namespace engine
