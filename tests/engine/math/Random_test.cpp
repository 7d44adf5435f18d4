/*
 * Exercises the static Random front end, the seeded generator XorShiftRandom and the
 * ScriptedRandom source that tests can plug in. Calls on Random are answered by whichever source
 * is installed, so the source and its seed are state shared between tests, and the fixture resets
 * them around each test that uses them. Seeded runs check ranges and repeatability, pinned numbers
 * hold the generator's sequence still, and scripted runs check which form each call takes and what
 * happens when the script has nothing suitable to give.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Error.h"
#include "engine/math/XorShiftRandom.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/support/PrintCase.h"

namespace engine {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Resets on both sides: before, so a test does not depend on what ran earlier, and after, so a
// scripted source does not stay installed for the next one.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::ResetForTests(); }
    void TearDown() override { Random::ResetForTests(); }
};

struct IntRangeCase {
    int32_t a, b;
};

class RandomIntRangeTest : public RandomTest, public ::testing::WithParamInterface<IntRangeCase> {};

// Draws 2000 values from a fixed seed, so a failure repeats. Each must lie in [a, b), and an empty
// or reversed range must return a.
TEST_P(RandomIntRangeTest, StaysInHalfOpenRange) {
    const auto [a, b] = GetParam();
    Random::InitState(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = Random::Range(a, b);
        if (b <= a) {
            ASSERT_EQ(v, a);
            continue;
        }
        ASSERT_GE(v, a);
        ASSERT_LT(v, b);
        sawLow |= v == a;
        // b - 1 cannot overflow here: the check above has already dealt with b <= a, which
        // includes the smallest int.
        sawHigh |= v == b - 1;
    }
    // Widening to 64 bits matters for the full int range, whose width of 4294967295 does not fit
    // in 32. Both ends are expected only in short ranges: with 30 values, the chance of missing a
    // given one in 2000 draws is about 1 in 10^29.
    if (b > a && static_cast<int64_t>(b) - a <= 30) {
        EXPECT_TRUE(sawLow);
        EXPECT_TRUE(sawHigh);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RandomIntRangeTest,
    ::testing::Values(IntRangeCase{0, 30}, IntRangeCase{1, 21}, IntRangeCase{2, 22}, IntRangeCase{18, 27},
                      IntRangeCase{5, 6}, IntRangeCase{5, 5}, IntRangeCase{5, -3}, IntRangeCase{-10, -2},
                      IntRangeCase{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
                      IntRangeCase{std::numeric_limits<int32_t>::max(),
                                   std::numeric_limits<int32_t>::min()}));

// Unlike the int form, the float form may return its upper end, and reversed bounds are accepted
// as the same interval.
TEST_F(RandomTest, FloatRangeStaysWithinBothEndsInEitherOrder) {
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(1.0f, 6.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 6.0f);
        const float w = Random::Range(0.3f, -0.2f);
        ASSERT_GE(w, -0.2f);
        ASSERT_LE(w, 0.3f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // The width of this range overflows to infinity, so computing max - min directly would give a
    // result that is not finite.
    const float huge = Random::Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isfinite(huge));
}

TEST_F(RandomTest, PointsLieInTheirShapes) {
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    }
}

// Mixes int, float and circle draws in one sequence, so a form that kept state outside the seed
// would show up. The neighbouring seed 1235 must give a different sequence.
TEST_F(RandomTest, SameSeedGivesSameSequence) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-5.0f, 5.0f));
            out.push_back(Random::insideUnitCircle().x);
        }
        return out;
    };
    Random::InitState(1234);
    const std::vector<float> first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(1235);
    EXPECT_NE(draw(), first);
}

TEST(XorShiftRandom, SequenceIsFixedAcrossPlatforms) {
    // Pinned outputs: changing the generator or its seeding breaks every recorded determinism hash.
    XorShiftRandom r(42);
    for (uint32_t expected : {1543815037u, 1481044185u, 3710778427u, 2324458198u})
        EXPECT_EQ(r.NextUInt32(), expected);
    XorShiftRandom forms(42);
    // Shows how a range is derived from the raw draws pinned above: 1543815037 / 2^32 is about
    // 0.3594, and times 1000 that gives 359. The second draw is about 0.3448 of the way from -5 to
    // 5, which is -1.5517.
    EXPECT_EQ(forms.Range(0, 1000), 359);
    EXPECT_FLOAT_EQ(forms.Range(-5.0f, 5.0f), -1.55167568f);
    // An xorshift state of all zeros produces zeros for ever, so seed 0 has to be turned into some
    // other state.
    XorShiftRandom zero(0);
    EXPECT_NE(zero.NextUInt32(), 0u);
}

TEST(XorShiftRandom, IntRangeIsRoughlyUniform) {
    XorShiftRandom r(99);
    std::array<int, 7> counts{};
    constexpr int kDraws = 70000;
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 7))];
    // Each bucket should get 10000 with a margin of 1000, more than ten standard deviations, so
    // ordinary scatter does not fail it.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 7, kDraws / 7 / 10);
}

// Queues answers per form, then checks that each call receives its own. Plain floats serve both
// the float ranges and value(), in the order they were queued.
TEST_F(RandomTest, ScriptedSourceDictatesEveryForm) {
    auto script = std::make_shared<ScriptedRandom>();
    script->QueueInts({0, 29}).QueueFloats({1.0f, 6.0f, 0.0f, 1.0f});
    script->QueueInsideUnitCircle(Vector2(0.6f, -0.8f)).QueueInsideUnitSphere(Vector3(0, 0.5f, 0));
    script->QueueOnUnitSphere(Vector3::up);
    Random::SetSource(script);

    EXPECT_EQ(Random::Range(0, 30), 0);
    EXPECT_EQ(Random::Range(0, 30), 29);
    EXPECT_EQ(Random::Range(3, 3), 3);  // empty range: answered without drawing
    EXPECT_EQ(Random::Range(1.0f, 6.0f), 1.0f);
    EXPECT_EQ(Random::Range(1.0f, 6.0f), 6.0f);
    EXPECT_EQ(Random::value(), 0.0f);
    EXPECT_EQ(Random::Range(0, 1.0), 1.0f);  // mixed arguments take the float form
    EXPECT_EQ(Random::insideUnitCircle(), Vector2(0.6f, -0.8f));
    EXPECT_EQ(Random::insideUnitSphere(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(Random::onUnitSphere(), Vector3::up);
    EXPECT_TRUE(script->Exhausted());

    using Form = ScriptedRandom::Form;
    const auto& calls = script->calls();
    // The empty range counts as a call although it used no queued value, which makes ten calls for
    // nine answers. This has to be fatal because the lines below index into the list.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0].form, Form::RangeInt);
    EXPECT_EQ(calls[0].intMin, 0);
    EXPECT_EQ(calls[0].intMax, 30);
    EXPECT_EQ(calls[2].intMin, 3);
    EXPECT_EQ(calls[2].intMax, 3);
    EXPECT_EQ(calls[3].form, Form::RangeFloat);
    EXPECT_EQ(calls[3].floatMin, 1.0f);
    EXPECT_EQ(calls[3].floatMax, 6.0f);
    EXPECT_EQ(calls[5].form, Form::Value);
    EXPECT_EQ(calls[7].form, Form::InsideUnitCircle);
    EXPECT_EQ(calls[9].form, Form::OnUnitSphere);
}

// draw is a plain function pointer, so the lambdas in the table cannot capture anything. mentions
// is the text the error message must contain.
struct DryCase {
    const char* name;
    void (*draw)();
    const char* mentions;
};

class ScriptedRandomDryTest : public RandomTest, public ::testing::WithParamInterface<DryCase> {};

TEST_P(ScriptedRandomDryTest, RunningDryThrowsNamingTheCall) {
    Random::SetSource(std::make_shared<ScriptedRandom>());
    try {
        GetParam().draw();
        // Reached only when the draw did not throw.
        FAIL() << "expected InvalidOperationError";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptedRandomDryTest,
    ::testing::Values(DryCase{"Int", [] { Random::Range(0, 30); }, "Range(0, 30)"},
                      DryCase{"Float", [] { Random::Range(0.0f, 100.0f); }, "Range(0, 100)"},
                      DryCase{"Value", [] { Random::value(); }, "value"},
                      DryCase{"Circle", [] { Random::insideUnitCircle(); }, "insideUnitCircle"},
                      DryCase{"Ball", [] { Random::insideUnitSphere(); }, "insideUnitSphere"},
                      DryCase{"Sphere", [] { Random::onUnitSphere(); }, "onUnitSphere"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each value lies just outside what its call could return: 30 is the excluded end, 6.5 exceeds 6,
// and (1, 1) has squared length 2. With the checks turned off, the same 30 goes through.
TEST_F(RandomTest, ScriptedValuesOutsideTheCallsRangeAreRefused) {
    auto script = std::make_shared<ScriptedRandom>();
    Random::SetSource(script);
    script->QueueInt(30);
    EXPECT_THROW(Random::Range(0, 30), InvalidOperationError);
    script->QueueFloat(6.5f);
    EXPECT_THROW(Random::Range(1.0f, 6.0f), InvalidOperationError);
    script->QueueInsideUnitCircle(Vector2(1, 1));
    EXPECT_THROW(Random::insideUnitCircle(), InvalidOperationError);
    script->SetCheckRanges(false);
    script->QueueInt(30);
    EXPECT_EQ(Random::Range(0, 30), 30);
}

TEST_F(RandomTest, SourceCanBeSwappedAndRestored) {
    EXPECT_THROW(Random::SetSource(nullptr), ArgumentNullError);
    Random::InitState(5);
    const float expected = Random::value();
    Random::InitState(5);
    Random::SetSource(std::make_shared<ScriptedRandom>());
    Random::InitState(99);  // reseeds the default generator, not the script
    EXPECT_THROW(Random::value(), InvalidOperationError);
    Random::ResetSource();
    // Needed because the seed 99 above reached the default generator while the script was
    // installed.
    Random::InitState(5);
    EXPECT_EQ(Random::value(), expected);
    Random::ResetForTests();
    Random::InitState(0);
    const float fresh = Random::value();
    Random::ResetForTests();
    // Shows that a reset leaves the generator in the same state as seeding it with 0.
    EXPECT_EQ(Random::value(), fresh);
}

}  // namespace
}  // namespace engine
