/*
 * Drives a weighted picker, a jittered grid and a shuffling index picker from a scripted random
 * source, so that a pick follows from the queued draws and can be worked out by hand. The fixture
 * installs the script before a test body runs and takes it out afterwards. A test queues values,
 * calls the picker, then compares the results with the draws the script recorded. Values are used
 * in queue order, so a change in how many draws a picker makes, or in which order, shifts the
 * later picks as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/random/FisherYatesRandom.h"
#include "core/random/Random2D.h"
#include "core/random/WeightNum.h"
#include "engine/base/Error.h"
#include "engine/math/Random.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using engine::ScriptedRandom;
using engine::Vector2;

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::SetSource(script); }
    // The source is installed through a static call and would outlast this test, leaving a later
    // one to draw from the old script.
    void TearDown() override { engine::Random::ResetForTests(); }

    // Filters the recorded draws down to integer ranges, in the order made, so that their bounds
    // can be checked by index whatever other draws lie between them.
    std::vector<ScriptedRandom::Call> IntCalls() const {
        std::vector<ScriptedRandom::Call> out;
        for (const auto& c : script->calls()) {
            if (c.form == ScriptedRandom::Form::RangeInt) out.push_back(c);
        }
        return out;
    }

    // Handed to the engine in SetUp; the test keeps its own handle to queue values and to read
    // back the calls.
    std::shared_ptr<ScriptedRandom> script = std::make_shared<ScriptedRandom>();
};

// ---- WeightNum ----

struct WeightedCase {
    const char* label;
    std::vector<float> weights;
    // What the script returns for the float draw; it may lie beyond the total of the weights.
    float draw;
    int expected;
};

class WeightedPickTest : public PickerTest, public ::testing::WithParamInterface<WeightedCase> {};

TEST_P(WeightedPickTest, DrawGoesToTheFirstItemWhoseRunningSumReachesIt) {
    const WeightedCase& c = GetParam();
    std::vector<int> items;
    for (int i = 0; i < static_cast<int>(c.weights.size()); ++i) items.push_back(i);
    // The case is const, while the picker works on the caller's own lists (GetDataNotRepeat erases
    // from them), so it gets a local copy.
    std::vector<float> weights = c.weights;
    WeightNum<int> picker;
    picker.InitData(items, weights);
    // One case queues 200 against a total of 100, which is outside the range the picker asks for.
    script->SetCheckRanges(false);
    script->QueueFloat(c.draw);
    EXPECT_EQ(picker.GetData(true), c.expected);
    ASSERT_EQ(script->calls().size(), 1u);
    EXPECT_EQ(script->calls()[0].form, ScriptedRandom::Form::RangeFloat);
    EXPECT_FLOAT_EQ(script->calls()[0].floatMin, 0.0f);
    // The upper bound is the total of the truncated weights, so 1.5 and 2.5 give a draw up to 3,
    // not 4.
    EXPECT_FLOAT_EQ(script->calls()[0].floatMax, picker.Total);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, WeightedPickTest,
    ::testing::Values(WeightedCase{"BoundaryGoesToEarlier", {85, 12, 3}, 85.0f, 0},
                      WeightedCase{"JustAboveBoundary", {85, 12, 3}, 85.0001f, 1},
                      WeightedCase{"SecondBoundary", {85, 12, 3}, 97.0f, 1},
                      WeightedCase{"Top", {85, 12, 3}, 100.0f, 2},
                      WeightedCase{"ZeroDrawTakesZeroWeight", {0, 10}, 0.0f, 0},
                      WeightedCase{"AnyOtherDrawSkipsZeroWeight", {0, 10}, 0.001f, 1},
                      WeightedCase{"FractionalFirst", {1.5f, 2.5f}, 1.5f, 0},
                      WeightedCase{"FractionalSecond", {1.5f, 2.5f}, 1.6f, 1},
                      WeightedCase{"FractionalTopOfTruncatedTotal", {1.5f, 2.5f}, 3.0f, 1},
                      WeightedCase{"NothingReachedFallsBackToFirst", {85, 12, 3}, 200.0f, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Truncation is toward zero and comes before the addition: 1.5 and 2.5 count as 1 + 2 = 3, and
// 0.9, 0.9, -1.7 as 0 + 0 - 1 = -1. Adding first would give 4 and 0.
TEST_F(PickerTest, TotalTruncatesEachWeightFirst) {
    EXPECT_EQ(WeightNum<int>::GetTotal({1.5f, 2.5f}), 3);
    EXPECT_EQ(WeightNum<int>::GetTotal({85, 12, 3}), 100);
    EXPECT_EQ(WeightNum<int>::GetTotal({0.9f, 0.9f, -1.7f}), -1);
    std::vector<int> items{1, 2};
    std::vector<float> weights{1.5f, 2.5f};
    WeightNum<int> picker;
    picker.InitData(items, weights);
    EXPECT_FLOAT_EQ(picker.Total, 3.0f);
    EXPECT_EQ(picker.Length, 2);
}

TEST_F(PickerTest, InTurnPicksCycleFromTheFirstAfterEachInitAndDrawNothing) {
    std::vector<std::string> items{"a", "b", "c"};
    std::vector<float> weights{1, 1, 1};
    WeightNum<std::string> picker;
    picker.InitData(items, weights);
    std::string seen;
    // Five picks over three items show the wrap from the last item back to the first.
    for (int i = 0; i < 5; ++i) seen += picker.GetData(false);
    EXPECT_EQ(seen, "abcab");
    picker.InitData(items, weights);
    EXPECT_EQ(picker.GetData(false), "a");
    EXPECT_TRUE(script->calls().empty());
}

TEST_F(PickerTest, EmptyItemsFailBeforeAnyDraw) {
    std::vector<int> items;
    std::vector<float> weights;
    WeightNum<int> picker;
    // Before InitData there are no lists at all, which is a different error from lists that are
    // empty.
    EXPECT_THROW(picker.GetData(true), engine::NullReferenceError);
    picker.InitData(items, weights);
    EXPECT_THROW(picker.GetData(true), engine::OutOfRangeError);
    EXPECT_THROW(picker.GetData(false), engine::OutOfRangeError);
    EXPECT_THROW(picker.GetDataNotRepeat(), engine::OutOfRangeError);
    // The emptiness check has to come before the draw, otherwise a failed pick would use up a
    // random value.
    EXPECT_TRUE(script->calls().empty());
}

// The picker holds on to the vectors given to InitData and erases the picked item and its weight
// from both, so they must outlive it and stay equally long. The total shrinks with them: 6, then 5
// without the 1, then 3 without the 2. The last draw, 2, is below the remaining weight 3 and takes
// "c".
TEST_F(PickerTest, NotRepeatRemovesThePickFromTheCallersLists) {
    std::vector<std::string> items{"a", "b", "c"};
    std::vector<float> weights{1, 2, 3};
    WeightNum<std::string> picker;
    picker.InitData(items, weights);
    script->QueueInts({1, 2, 2});
    EXPECT_EQ(picker.GetDataNotRepeat(), "a");  // 1 <= 1
    EXPECT_EQ(items, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(weights, (std::vector<float>{2, 3}));
    EXPECT_EQ(picker.GetDataNotRepeat(), "b");  // 2 <= 2
    EXPECT_EQ(picker.GetDataNotRepeat(), "c");
    EXPECT_TRUE(items.empty());
    const auto calls = IntCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].intMax, 6);  // integer draw in [0, total) over the current weights
    EXPECT_EQ(calls[1].intMax, 5);
    EXPECT_EQ(calls[2].intMax, 3);
}

// ---- Random2D ----

TEST_F(PickerTest, Random2DGivesOneJitteredPointPerCellInShuffledCycles) {
    // Cell k (row-major) is jittered by u_k; every swap partner is drawn over the whole list.
    auto queueCycle = [&](float sign) {
        for (int k = 0; k < 6; ++k) script->QueueInsideUnitCircle(Vector2(sign * 0.1f * k, -0.1f * k));
        script->QueueInts({5, 5, 5, 5, 5, 5});
    };
    queueCycle(1.0f);
    // Two rows of three cells, 0.5 wide, centred on (10, 20): x runs 10 - 0.5, 10, 10 + 0.5 and y
    // is 20 - 0.25 or 20 + 0.25.
    Random2D area(Vector2(10.0f, 20.0f), 0.5f, 2, 3);

    const float xs[] = {9.5f, 10.0f, 10.5f};
    const float ys[] = {19.75f, 20.25f};
    ASSERT_EQ(area.centerPoints.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(area.centerPoints[k].x, xs[k % 3]);
        EXPECT_FLOAT_EQ(area.centerPoints[k].y, ys[k / 3]);
    }
    // Swapping each position with the last turns p0..p5 into p5, p0, p1, p2, p3, p4.
    const int order[] = {5, 0, 1, 2, 3, 4};
    for (int n = 0; n < 6; ++n) {
        const int k = order[n];
        const Vector2 p = area.GetRandomPoint();
        // The jitter is scaled by half the cell size, 0.25, so a point from the unit circle stays
        // within its own cell. For cell 5 that is 10.5 + 0.25 * 0.5 = 10.625.
        EXPECT_FLOAT_EQ(p.x, xs[k % 3] + 0.25f * 0.1f * k) << n;
        EXPECT_FLOAT_EQ(p.y, ys[k / 3] - 0.25f * 0.1f * k) << n;
    }
    for (const auto& c : IntCalls()) {
        EXPECT_EQ(c.intMin, 0);
        EXPECT_EQ(c.intMax, 6);
    }
    // The six points used up the six jitters and six swap partners, with nothing left over.
    EXPECT_TRUE(script->Exhausted());

    // The seventh call starts a new cycle with fresh jitter.
    queueCycle(-1.0f);
    // The same partners put cell 5 first again, now jittered by (-0.5, -0.5): (10.5 - 0.125, 20.25
    // - 0.125).
    const Vector2 p = area.GetRandomPoint();
    EXPECT_FLOAT_EQ(p.x, xs[2] - 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(p.y, ys[1] - 0.25f * 0.5f);
    EXPECT_EQ(area.index, 1);
}

TEST_F(PickerTest, Random2DWithoutCellsFailsInsteadOfReading) {
    Random2D area(Vector2(0.0f, 0.0f), 1.0f, 0, 3);
    // Zero rows give an empty list, so there is no first point to hand out.
    EXPECT_THROW(area.GetRandomPoint(), engine::OutOfRangeError);
}

// ---- FisherYatesRandom ----

TEST_F(PickerTest, FisherYatesCyclesAvoidRepeatingAcrossTheSeam) {
    FisherYatesRandom picker;
    // Cycle 1: [0,1,2] -> swap(0,2) -> [2,1,0], k=1 keeps.
    // Cycle 2: [2,1,0] -> [0,1,2] starts with the previous value 0, so again: swap(0,1), swap(1,2) ->
    // [1,2,0].
    script->QueueInts({2, 1, 2, 1, 1, 2});
    std::vector<int32_t> seen;
    for (int i = 0; i < 6; ++i) seen.push_back(picker.Next(3));
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 1, 0, 1, 2, 0}));
    const auto calls = IntCalls();
    // Three shuffles at two draws apiece; the last of the three positions has no partner left to
    // choose.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].intMin, 0);
    EXPECT_EQ(calls[1].intMin, 1);  // partner drawn from k on
    EXPECT_EQ(calls[1].intMax, 3);
    EXPECT_TRUE(script->Exhausted());
}

// With two values a shuffle takes one draw. The retry that avoids a repeat across cycles is
// capped, so an unlucky source cannot loop forever: 1 draw for the first cycle and 10 for the
// second make 11.
TEST_F(PickerTest, FisherYatesGivesUpAfterTenShuffles) {
    FisherYatesRandom picker;
    script->QueueInt(0);
    EXPECT_EQ(picker.Next(2), 0);
    EXPECT_EQ(picker.Next(2), 1);
    // Every reshuffle leaves 1 first: ten shuffles, then 1 repeats.
    script->QueueInts({1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(picker.Next(2), 1);
    EXPECT_TRUE(script->Exhausted());
    EXPECT_EQ(IntCalls().size(), 11u);
}

// A range with at most one value needs no permutation, so these calls return early and leave the
// cycle state at its initial values. With reversed bounds Range gives the second one: Range(4, 2)
// is 2.
TEST_F(PickerTest, FisherYatesSmallRangesDrawNothing) {
    FisherYatesRandom picker;
    EXPECT_EQ(picker.Next(1), 0);
    EXPECT_EQ(picker.Next(0), 0);
    EXPECT_EQ(picker.Next(-4), 0);
    EXPECT_EQ(picker.Range(3, 3), 3);
    EXPECT_EQ(picker.Range(4, 2), 2);
    EXPECT_TRUE(picker.randomIndices.empty());
    EXPECT_EQ(picker.prevValue, -1);
    EXPECT_TRUE(script->calls().empty());
}

TEST_F(PickerTest, FisherYatesRangeHandsOutMinToMax) {
    FisherYatesRandom picker;
    script->QueueInts({0, 2});  // [5,6,7] -> k=1 swaps with 2 -> [5,7,6]
    // Both ends are included, so 5 to 7 is a permutation of length 3 with 5 added to the index.
    EXPECT_EQ(picker.Range(5, 7), 5);
    EXPECT_EQ(picker.Range(5, 7), 7);
    EXPECT_EQ(picker.Range(5, 7), 6);
}

TEST_F(PickerTest, FisherYatesLengthChange) {
    FisherYatesRandom picker;
    script->QueueInts({0, 1});
    EXPECT_EQ(picker.Next(3), 0);
    // A new length rebuilds the permutation but stays in the cycle: position 1 of [0, 1], no shuffle.
    EXPECT_EQ(picker.Next(2), 1);
    // Handing out the last position wraps the index to 0, which makes the next call shuffle.
    EXPECT_EQ(picker.randomIndex, 0);

    // Shrinking below the position reached starts a new cycle instead of reading past the end.
    script->QueueInts({0, 1, 2});
    // Partners 0, 1, 2 swap positions with themselves, so three calls give 0, 1, 2 and leave the
    // index at 3, past the end of a list of two.
    picker = FisherYatesRandom();
    picker.Next(4);
    picker.Next(4);
    picker.Next(4);
    ASSERT_EQ(picker.randomIndex, 3);
    script->QueueInt(1);
    EXPECT_EQ(picker.Next(2), 1);  // [0, 1] shuffled to [1, 0]
    EXPECT_EQ(picker.randomIndex, 1);
    EXPECT_TRUE(script->Exhausted());
}

}  // namespace
