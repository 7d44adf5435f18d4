/*
 * Checks the small value types for colours, rectangles and boxes with numbers that can be followed
 * by hand. The colour tests deal with conversion between float and byte channels and with where
 * results are clamped. The shape tests deal mostly with edges: a rectangle includes its minimum
 * edges only and ignores shared edges, while a box includes its faces and counts touching as
 * intersecting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "tests/support/PrintCase.h"

namespace engine {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct ByteCase {
    float in;
    uint8_t out;
};

class Color32ConversionTest : public ::testing::TestWithParam<ByteCase> {};

// Puts the same value in all four channels, so alpha must convert by the same rule as the colours.
TEST_P(Color32ConversionTest, ClampsAndRoundsEachChannel) {
    const Color32 c = Color(GetParam().in, GetParam().in, GetParam().in, GetParam().in);
    EXPECT_EQ(c, Color32(GetParam().out, GetParam().out, GetParam().out, GetParam().out));
}

// 0.5 scales to 127.5 and rounds up to 128. NaN needs its own handling because converting it to an
// integer is undefined in C++. 10/255 must return as 10, which truncation could turn into 9.
INSTANTIATE_TEST_SUITE_P(Table, Color32ConversionTest,
                         ::testing::Values(ByteCase{0.0f, 0}, ByteCase{1.0f, 255}, ByteCase{0.5f, 128},
                                           ByteCase{-3.0f, 0}, ByteCase{7.0f, 255},
                                           ByteCase{std::nanf(""), 0}, ByteCase{10.0f / 255.0f, 10}));

TEST(ColorOps, ArithmeticLerpAndRoundTrip) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    // Float colours are not limited to 1, so extrapolation and addition may pass it, in alpha as
    // well.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, 2.0f), Color(2, 0, 0, 2));
    EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white * Color(0.5f, 0.25f, 1, 1), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 2.0f),
              Color32(255, 255, 255, 255));
    // 200 doubled is 400, which must stop at 255 and not wrap round to 144.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(200, 200, 200, 200), 2.0f),
              Color32(255, 255, 255, 255));
}

struct RectPointCase {
    Vector2 point;
    bool inside;
};

class RectContainsTest : public ::testing::TestWithParam<RectPointCase> {};

TEST_P(RectContainsTest, IncludesMinEdgesOnly) {
    const Rect r(1, 2, 3, 4);  // x in [1, 4), y in [2, 6)
    EXPECT_EQ(r.Contains(GetParam().point), GetParam().inside);
    // Covers the same area as r, but from the opposite corner with negative sizes. It contains
    // points only when the flag allows inversion, and the minimum edges are still the ones
    // included.
    const Rect inverted(4, 6, -3, -4);
    EXPECT_EQ(inverted.Contains(GetParam().point, true), GetParam().inside);
    EXPECT_FALSE(inverted.Contains(GetParam().point));
}

INSTANTIATE_TEST_SUITE_P(Table, RectContainsTest,
                         ::testing::Values(RectPointCase{{1, 2}, true}, RectPointCase{{2.5f, 4}, true},
                                           RectPointCase{{4, 3}, false}, RectPointCase{{2, 6}, false},
                                           RectPointCase{{0.999f, 3}, false}));

TEST(RectOps, CornersAndOverlap) {
    const Rect r(1, 2, 3, 4);
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    EXPECT_EQ(r.max(), Vector2(4, 6));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), r);
    EXPECT_TRUE(r.Overlaps(Rect(3, 5, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1)));  // shares an edge only
    // Spans 3 to 5 on both axes and so really overlaps r, but a negative size counts only with the
    // flag set.
    EXPECT_FALSE(r.Overlaps(Rect(5, 5, -2, -2)));
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, -2, -2), true));
    Rect e = r;
    // Moves the left edge and keeps the right one at 4, so the width grows from 3 to 4.
    e.SetXMin(0);
    EXPECT_EQ(e, Rect(0, 2, 4, 4));
}

TEST(BoundsOps, EncapsulateContainAndDistance) {
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    // The second constructor argument is the full size, so the box began at -1 to 1. Stretching it
    // to x = 3 moves the centre to 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 5, 0)), Vector3(3, 1, 0));
    EXPECT_EQ(b.ClosestPoint(Vector3(0, 0, 0)), Vector3(0, 0, 0));
    // The nearest point is (3, 1, 0), 2 away on both x and y, so the squared distance is 4 + 4.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(5, 3, 0)), 8.0f);
    EXPECT_EQ(b.SqrDistance(Vector3(1, 0, 0)), 0.0f);
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(4.5f, 0, 0), Vector3(2, 2, 2))));
    // A box of zero size is still a point that belongs to the union, which is why the maximum
    // stays at 10.
    Bounds c(Vector3(10, 10, 10), Vector3::zero);
    c.Encapsulate(b);
    EXPECT_EQ(c.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(c.max(), Vector3(10, 10, 10));
}

}  // namespace
}  // namespace engine
