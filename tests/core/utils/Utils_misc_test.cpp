/*
 * Checks the static helpers of Utils: angles, field of view, easing curves, layer masks, hex
 * colours, enum listing, shuffling, and queries for screen density and network. Pure functions are
 * tested from tables whose rows hold inputs and the expected result. Tests that depend on the
 * device or on chance plug a fake Java side, a screen density or a scripted random source into
 * process-wide state. The UtilsSystem fixture clears that state after each of its tests, so a new
 * test that plugs something in belongs on that fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/Utils.h"
#include "engine/base/Error.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "engine/system/Screen.h"
#include "engine/system/SystemInfo.h"
#include "testing/engine/FakeJava.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using engine::Vector3;

class UtilsSystem : public ::testing::Test {
protected:
    // Drops what a test plugged in as well as the density that ScreenDPI remembers. Without it,
    // the fallback test could still find the Java side of the test before it.
    void TearDown() override { engine::StaticReset::RunAll(); }
};

TEST(UtilsAngles, NormalizeAngleTakesOneStepAndKeepsTheResult) {
    // Each component is moved by 360 towards the range around zero: 190 - 360 = -170, -200 + 360 =
    // 160 and 540 - 360 = 180. Exactly 180 is left alone.
    const Vector3 r = Utils::NormalizeAngle(Vector3(190.0f, -200.0f, 540.0f));
    EXPECT_FLOAT_EQ(r.x, -170.0f);
    EXPECT_FLOAT_EQ(r.y, 160.0f);
    EXPECT_FLOAT_EQ(r.z, 180.0f);
    // The result is also kept in a static, which is read here before the next call, whose z is 0.
    EXPECT_FLOAT_EQ(Utils::angleV3.z, 180.0f);
    EXPECT_FLOAT_EQ(Utils::NormalizeAngle(Vector3(180.0f, -180.0f, 0.0f)).x, 180.0f);
}

TEST(UtilsAngles, AngleSignedFollowsTheAxis) {
    EXPECT_NEAR(Utils::AngleSigned(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Utils::AngleSigned(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
    // Opposite vectors have a zero cross product, so the axis gives no sign; the result must then
    // be +180 and not -180 or 0.
    EXPECT_NEAR(Utils::AngleSigned(Vector3::forward, Vector3::back, Vector3::up), 180.0f, 1e-4f);
}

struct HitCase {
    const char* name;
    Vector3 sender;
    Vector3 self;
    float expected;
};

class HitAngle : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitAngle, FractionOfATurn) {
    EXPECT_NEAR(Utils::GetHitAnale(GetParam().sender, GetParam().self), GetParam().expected, 1e-4f);
}

// The signed angle from sender to self, taken on the ground plane, becomes a share of a full turn:
// +90 degrees is 90/360 = 0.25 and -90 counts as 270/360 = 0.75. No turn at all gives 1 instead of
// 0, which also holds for a vertical sender, as nothing is left of it once its height is dropped.
INSTANTIATE_TEST_SUITE_P(
    Directions, HitAngle,
    ::testing::Values(HitCase{"same", Vector3(0, 0, 1), Vector3(0, 0, 1), 1.0f},
                      HitCase{"opposite", Vector3(0, 0, 1), Vector3(0, 0, -1), 0.5f},
                      HitCase{"quarterPositive", Vector3(0, 0, 1), Vector3(1, 0, 0), 0.25f},
                      HitCase{"quarterNegative", Vector3(1, 0, 0), Vector3(0, 0, 1), 0.75f},
                      HitCase{"heightIgnored", Vector3(0, 5, 1), Vector3(0, -3, 2), 1.0f},
                      HitCase{"verticalSender", Vector3(0, 1, 0), Vector3(0, 0, 1), 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The observer stands at the origin, so check is also the offset to the target; angles are in
// degrees.
struct FovCase {
    const char* name;
    Vector3 check;
    Vector3 selfEuler;
    float fov;
    float minDistance;
    float maxDistance;
    bool expected;
};

class FieldOfView : public ::testing::TestWithParam<FovCase> {};

TEST_P(FieldOfView, PitchAndYawWithinHalfTheAngle) {
    const auto& c = GetParam();
    EXPECT_EQ(Utils::InFOVAngle(c.check, Vector3::zero, c.selfEuler, c.fov, c.minDistance, c.maxDistance),
              c.expected);
}

// A target at (10, 0, 10) is 45 degrees off: outside 60/2 = 30 but inside 91/2 = 45.5. In the
// acrossNorth rows the target lies at 10 degrees and the view at 350, so the difference must wrap
// to 20 instead of 340; 41/2 = 20.5 admits it and 39/2 = 19.5 does not.
INSTANTIATE_TEST_SUITE_P(
    Targets, FieldOfView,
    ::testing::Values(
        FovCase{"ahead", Vector3(0, 0, 10), Vector3::zero, 60, 0, 100, true},
        FovCase{"tooNear", Vector3(0, 0, 10), Vector3::zero, 60, 11, 100, false},
        FovCase{"tooFar", Vector3(0, 0, 10), Vector3::zero, 60, 0, 9, false},
        FovCase{"yaw45Narrow", Vector3(10, 0, 10), Vector3::zero, 60, 0, 100, false},
        FovCase{"yaw45Wide", Vector3(10, 0, 10), Vector3::zero, 91, 0, 100, true},
        FovCase{"acrossNorth", Vector3(1.7632698f, 0, 10), Vector3(0, 350, 0), 41, 0, 100, true},
        FovCase{"acrossNorthNarrow", Vector3(1.7632698f, 0, 10), Vector3(0, 350, 0), 39, 0, 100, false},
        FovCase{"belowNarrow", Vector3(0, -10, 10), Vector3::zero, 60, 0, 100, false},
        FovCase{"belowWide", Vector3(0, -10, 10), Vector3::zero, 91, 0, 100, true},
        FovCase{"rollIgnored", Vector3(0, 0, 10), Vector3(0, 0, 120), 10, 0, 100, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The four arguments are elapsed time, start value, change and duration, so the end value is start
// plus change.
struct EaseCase {
    const char* name;
    std::function<float(float, float, float, float)> f;
    float mid;  // at t = d / 2 from 0 by 1
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, RunsFromStartToEnd) {
    const auto& f = GetParam().f;
    // Starts at 2 and changes by 3 over a duration of 4, so it must end at 5. Passing the end
    // value as the third argument would be wrong.
    EXPECT_NEAR(f(0.0f, 2.0f, 3.0f, 4.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(f(4.0f, 2.0f, 3.0f, 4.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(f(1.0f, 0.0f, 1.0f, 2.0f), GetParam().mid, 1e-5f);
}

// Midpoints follow from the power used: 0.5 squared is 0.25, and its ease-out mirror is 1 - 0.25 =
// 0.75. The exponential curve gives 1 - 2^-5 = 0.96875 and the quartic 1 - 0.5^4 = 0.9375.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(EaseCase{"QuadIn", Utils::QuadIn, 0.25f}, EaseCase{"QuadOut", Utils::QuadOut, 0.75f},
                      EaseCase{"ChangeQuadEaseIn", Utils::ChangeQuadEaseIn, 0.25f},
                      EaseCase{"ChangeQuadEaseOut", Utils::ChangeQuadEaseOut, 0.75f},
                      EaseCase{"ChangeCubicEaseIn", Utils::ChangeCubicEaseIn, 0.125f},
                      EaseCase{"ChangeCubicEaseOut", Utils::ChangeCubicEaseOut, 0.875f},
                      EaseCase{"ChangeExponentialEaseOut", Utils::ChangeExponentialEaseOut, 0.96875f},
                      EaseCase{"ChangeQuartOut", Utils::ChangeQuartOut, 0.9375f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UtilsEasing, ExponentialIsExactAtTheEndOnly) {
    // The formula alone would stop at 1 + 2 * (1 - 2^-10), about 2.998, so the end needs a case of
    // its own. That is why this compares exactly and the next line expects a value below 3.
    EXPECT_EQ(Utils::ChangeExponentialEaseOut(3.0f, 1.0f, 2.0f, 3.0f), 3.0f);
    EXPECT_LT(Utils::ChangeExponentialEaseOut(2.999f, 1.0f, 2.0f, 3.0f), 3.0f);
}

struct MaskCase {
    int32_t layer;
    int32_t mask;
    bool inMask;    // IsInLayerMask
    bool selected;  // IsSelectLayerMask
};

class LayerMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LayerMasks, Tests) {
    const auto& c = GetParam();
    EXPECT_EQ(Utils::IsInLayerMask(c.layer, c.mask), c.inMask);
    EXPECT_EQ(Utils::IsSelectLayerMask(c.layer, c.mask), c.selected);
}

// The shift count wraps at 32, so layer 35 tests bit 3, which is mask 8, and layer -1 tests bit
// 31. The two helpers disagree on bit 31 because the masked value is negative there: it is not
// greater than zero, yet it is not zero either.
INSTANTIATE_TEST_SUITE_P(Layers, LayerMasks,
                         ::testing::Values(MaskCase{0, 1, true, true}, MaskCase{3, 8, true, true},
                                           MaskCase{3, 4, false, false}, MaskCase{30, 1 << 30, true, true},
                                           // Layer 31 is the sign bit: never "in" a mask, yet selectable.
                                           MaskCase{31, -1, false, true}, MaskCase{31, INT_MIN, false, true},
                                           MaskCase{35, 8, true, true}, MaskCase{-1, -1, false, true}));

TEST(UtilsMasks, ReadsTheObjectsLayer) {
    engine::Runtime runtime;
    engine::SceneObject* obj = engine::SceneObject::Create("Bot");
    obj->set_layer(9);
    EXPECT_TRUE(Utils::IsInLayerMask(*obj, 1 << 9));
    EXPECT_FALSE(Utils::IsInLayerMask(*obj, 1 << 10));
    // The overload that takes an object must treat layer 31 just like the integer one, even with
    // all mask bits set.
    obj->set_layer(31);
    EXPECT_FALSE(Utils::IsInLayerMask(*obj, -1));
}

struct HexCase {
    const char* text;
    engine::Color32 expected;
};

class HexColours : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColours, Parse) {
    const engine::Color c = Utils::HexToColor(GetParam().text);
    const auto& e = GetParam().expected;
    EXPECT_FLOAT_EQ(c.r, e.r / 255.0f);
    EXPECT_FLOAT_EQ(c.g, e.g / 255.0f);
    EXPECT_FLOAT_EQ(c.b, e.b / 255.0f);
    EXPECT_FLOAT_EQ(c.a, e.a / 255.0f);
}

// The prefixes "0x" and "#" are removed wherever they occur, so the last text shrinks to 102030.
// The nine digits of 102030405 are not eight, so only the first six are read and alpha stays 255.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexColours,
    ::testing::Values(HexCase{"#FF000080", {255, 0, 0, 128}}, HexCase{"0x00FF00", {0, 255, 0, 255}},
                      HexCase{"F1810D", {241, 129, 13, 255}}, HexCase{"f1810d", {241, 129, 13, 255}},
                      // Only an exact eight-digit text carries alpha.
                      HexCase{"#102030405", {16, 32, 48, 255}}, HexCase{"0x#0x10#20#30", {16, 32, 48, 255}}));

TEST(UtilsColours, BadHexFails) {
    // Two kinds of failure are kept apart: too few characters for three colour pairs raise
    // OutOfRangeError, while a pair with a non-digit raises FormatError, including the alpha pair.
    EXPECT_THROW(Utils::HexToColor("#FF00"), engine::OutOfRangeError);
    EXPECT_THROW(Utils::HexToColor(""), engine::OutOfRangeError);
    EXPECT_THROW(Utils::HexToColor("GG0000"), engine::FormatError);
    EXPECT_THROW(Utils::HexToColor("FF00FFZZ"), engine::FormatError);
    // A non-ASCII character counts as one character and is not a digit.
    EXPECT_THROW(Utils::HexToColor("FF00F\xC3\xA9"), engine::FormatError);
}

TEST(UtilsColours, ColorToHexIsEightUpperCaseDigits) {
    EXPECT_EQ(Utils::ColorToHex(engine::Color32(255, 128, 0, 255)), "FF8000FF");
    EXPECT_EQ(Utils::ColorToHex(engine::Color32(1, 10, 171, 0)), "010AAB00");
    // The round trip passes through float channels, so the conversion back to bytes must land on
    // the same numbers.
    const engine::Color back = Utils::HexToColor(Utils::ColorToHex(engine::Color32(12, 34, 56, 78)));
    EXPECT_EQ(engine::Color32(back), engine::Color32(12, 34, 56, 78));
}

// A Java side that answers the display-metrics chain.
std::shared_ptr<engine::FakeJava> DisplayJava(float xdpi, float ydpi) {
    auto java = std::make_shared<engine::FakeJava>();
    const auto activity = java->AddObject("android.app.Activity");
    const auto windowManager = java->AddObject("android.view.WindowManager");
    const auto display = java->AddObject("android.view.Display");
    // Entry point of the chain: the activity yields the window manager, which yields the display,
    // whose getMetrics writes the densities.
    java->SetStaticField(engine::Java::kPlayerClass, "currentActivity", engine::JavaValue(activity));
    java->ScriptMethod("android.app.Activity", "getWindowManager", engine::JavaValue(windowManager));
    java->ScriptMethod("android.view.WindowManager", "getDefaultDisplay", engine::JavaValue(display));
    // The script is stored inside the fake, so capturing the shared_ptr would make the fake own
    // itself and it would not be freed. The raw pointer stays valid because the script lives no
    // longer than the fake.
    engine::FakeJava* raw = java.get();
    // getMetrics has no result; it fills the object passed as its first argument, hence the two
    // field writes and the empty return value.
    java->ScriptMethod("android.view.Display", "getMetrics",
                       [raw, xdpi, ydpi](engine::JavaObject, const engine::JavaArgs& args) {
                           raw->SetObjectField(args.at(0).asObject(), "xdpi", engine::JavaValue(xdpi));
                           raw->SetObjectField(args.at(0).asObject(), "ydpi", engine::JavaValue(ydpi));
                           return engine::JavaValue();
                       });
    return java;
}

TEST_F(UtilsSystem, DensityComesFromTheDisplayMetrics) {
    auto java = DisplayJava(420.0f, 440.0f);
    engine::Java::Plug(java);
    // A platform density unlike the Java one shows which source is used; the expected result is
    // the mean, (420 + 440) / 2 = 430.
    engine::Screen::SetDpi(96.0f);
    EXPECT_FLOAT_EQ(Utils::GetDeviceDPI(), 430.0f);
    EXPECT_FLOAT_EQ(Utils::ScreenDPI(), 430.0f);
    // The metrics object the measurement made is released; the activity stays with the Java side.
    const auto metrics = java->ObjectsOf("android.util.DisplayMetrics");
    // One metrics object for each of the two calls above, so GetDeviceDPI measures afresh instead
    // of sharing a stored value.
    ASSERT_EQ(metrics.size(), 2u);
    for (const auto& m : metrics) EXPECT_TRUE(java->IsReleased(m));
    EXPECT_FALSE(java->IsReleased(java->ObjectsOf("android.app.Activity").at(0)));
}

TEST_F(UtilsSystem, DensityFallsBackToThePlatform) {
    engine::Screen::SetDpi(320.0f);
    EXPECT_FLOAT_EQ(Utils::GetDeviceDPI(), 320.0f);  // nothing plugged in
    auto java = DisplayJava(420.0f, 440.0f);
    // Replaces the working getMetrics answer with a Java exception, which must end in the platform
    // value and not reach the caller.
    java->ScriptFailure("android.view.Display", "getMetrics", "java.lang.SecurityException");
    engine::Java::Plug(java);
    EXPECT_FLOAT_EQ(Utils::GetDeviceDPI(), 320.0f);
}

TEST_F(UtilsSystem, ScreenDpiIsMeasuredOnceAndFallsBackTo160) {
    engine::Screen::SetDpi(0.0f);
    EXPECT_FLOAT_EQ(Utils::ScreenDPI(), 160.0f);
    engine::Screen::SetDpi(300.0f);
    EXPECT_FLOAT_EQ(Utils::ScreenDPI(), 160.0f);  // kept from the first measurement
    engine::StaticReset::RunAll();
    // The density is set again after the reset, so the result does not depend on whether the reset
    // also clears the screen value.
    engine::Screen::SetDpi(300.0f);
    EXPECT_FLOAT_EQ(Utils::ScreenDPI(), 300.0f);
    EXPECT_FLOAT_EQ(Utils::FallbackDPI(), 160.0f);
}

TEST_F(UtilsSystem, NetworkIsAnyReachability) {
    engine::SystemInfo::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(Utils::HasNetwork());
    engine::SystemInfo::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Utils::HasNetwork());
    engine::SystemInfo::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Utils::HasNetwork());
}

// Declared out of numeric order on purpose, so a list in declaration order would fail. Compared as
// unsigned, -1 is 4294967295 and sorts last.
enum class Signed : int32_t { Minus = -1, Zero = 0, Two = 2, One = 1 };

}  // namespace

// A specialisation must stand in a namespace that encloses its template, so the unnamed namespace
// is closed before it and reopened after it. It also has to come before the first use of the table
// for Signed.
template <>
struct EnumInfo<Signed> {
    static constexpr std::array<EnumEntry<Signed>, 4> entries{
        {{Signed::Minus, "Minus"}, {Signed::Zero, "Zero"}, {Signed::Two, "Two"}, {Signed::One, "One"}}};
};

namespace {

TEST(UtilsEnums, ValuesAscendAsUnsignedAndNamesComeFromTheTable) {
    EXPECT_EQ(Utils::GetEnumTypes<Signed>(),
              (std::vector<Signed>{Signed::Zero, Signed::One, Signed::Two, Signed::Minus}));
    EXPECT_EQ(Utils::GetEnumTypes<TimeType>(),
              (std::vector<TimeType>{TimeType::Hour, TimeType::Minute, TimeType::Second}));
    EXPECT_EQ(EnumName(TimeType::Second), "Second");
    // A value that has no entry in the table falls back to its number as text.
    EXPECT_EQ(EnumName(static_cast<TimeType>(7)), "7");
}

TEST_F(UtilsSystem, ShuffleDrawsFromTheWholeListEachPass) {
    auto script = std::make_shared<engine::ScriptedRandom>();
    // One index for each pass over four elements; the list goes 40 20 30 10, then 40 10 30 20,
    // then 30 10 40 20 and ends as 30 20 40 10.
    script->QueueInts({3, 3, 0, 1});
    engine::Random::SetSource(script);
    std::vector<int> list{10, 20, 30, 40};
    Utils::Shuffle(list);
    // i=0 swaps with 3, i=1 with 3, i=2 with 0, i=3 with 1.
    EXPECT_EQ(list, (std::vector<int>{30, 20, 40, 10}));
    // The range stays 0 to 4 on all four draws. Narrowing it from pass to pass would give other
    // orders for the same random sequence.
    ASSERT_EQ(script->calls().size(), 4u);
    for (const auto& call : script->calls()) {
        EXPECT_EQ(call.intMin, 0);
        EXPECT_EQ(call.intMax, 4);
    }
    std::vector<std::string> empty;
    // An empty list must return without a draw, so the call count stays at four.
    Utils::Shuffle(empty);
    EXPECT_EQ(script->calls().size(), 4u);
}

}  // namespace
