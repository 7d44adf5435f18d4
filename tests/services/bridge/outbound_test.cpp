/*
 * Calls the operations the game uses on OrbiskProxy and compares them with the Java calls that the
 * fake recorded. A table pairs each simple operation with its expected static call, and one
 * parameterised test runs every row. Separate tests cover what a row cannot express: map arguments
 * and the release of their Java objects, the order of steps in Init, Java errors, and a desktop
 * build where no call may leave. The fake keeps its recordings after an operation returns, so the
 * tests act first and inspect afterwards. The Base64 text used for uploaded bytes is checked on
 * its own at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "services/bridge/Daemon.h"
#include "services/bridge/Invoker.h"
#include "services/bridge/OrbiskProxy.h"
#include "testing/services/FakeOrbisk.h"
#include "tests/support/PrintCase.h"

using engine::FakeJava;
using engine::JavaArgs;
using engine::JavaType;
using engine::JavaValue;
using services_test::FakeOrbisk;
using services_test::kInvokerKt;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// One outbound operation: what the game calls, and the one static Java call it must become.
struct OutboundCase {
    const char* label;
    std::function<bool()> call;  // returns the operation's answer (false for operations without one)
    const char* javaMethod;
    // Return type the bridge must ask Java for. Boolean also tells the test to script an answer
    // and to expect it back.
    JavaType result;
    // The expected arguments; an empty function of the activity means "no activity argument".
    std::function<JavaArgs(const FakeOrbisk&)> args;
};

// Expected arguments for operations that pass nothing.
JavaArgs None(const FakeOrbisk&) {
    return {};
}

template <class F>
std::function<bool()> Void(F f) {
    return [f] {
        f();
        return false;
    };
}

// Built on first use and kept for the whole run, so it does not depend on the order in which
// globals are initialised. The overloads of LogEvent and UploadFile have one row each, because
// they share a Java method name and differ only in their arguments.
const std::vector<OutboundCase>& Cases() {
    static const std::vector<OutboundCase> cases{
        {"SetBannerEnable", Void(&OrbiskProxy::SetBannerEnable), "setBannerEnable", JavaType::Void, None},
        {"IsBannerVisible", &OrbiskProxy::IsBannerVisible, "isBannerVisible", JavaType::Boolean, None},
        {"ShowBanner", Void(&OrbiskProxy::ShowBanner), "showBanner", JavaType::Void, None},
        {"HideBanner", Void(&OrbiskProxy::HideBanner), "hideBanner", JavaType::Void, None},
        {"SetMediumRectangleEnable", Void(&OrbiskProxy::SetMediumRectangleEnable), "setMediumRectangleEnable",
         JavaType::Void, None},
        {"IsMediumRectangleVisible", &OrbiskProxy::IsMediumRectangleVisible, "isMediumRectangleVisible",
         JavaType::Boolean, None},
        {"ShowMediumRectangle", Void(&OrbiskProxy::ShowMediumRectangle), "showMediumRectangle",
         JavaType::Void, None},
        {"ShowMediumRectangleWithAnchors",
         Void([] { OrbiskProxy::ShowMediumRectangleWithAnchors(1, 2, 3, 4); }),
         "showMediumRectangleWithAnchors", JavaType::Void,
         [](const FakeOrbisk&) {
             // Four different numbers, so that two swapped anchors would show.
             return JavaArgs{1, 2, 3, 4};
         }},
        {"HideMediumRectangle", Void(&OrbiskProxy::HideMediumRectangle), "hideMediumRectangle",
         JavaType::Void, None},
        {"DestoryMediumRectangle", Void(&OrbiskProxy::DestoryMediumRectangle), "destoryMediumRectangle",
         JavaType::Void, None},
        {"SetInterstitialAdEnable", Void(&OrbiskProxy::SetInterstitialAdEnable), "setInterstitialAdEnable",
         JavaType::Void, None},
        {"IsInterstitialAdReady", &OrbiskProxy::IsInterstitialAdReady, "isInterstitialAdReady",
         JavaType::Boolean, None},
        {"ShowInterstitialAd", Void(&OrbiskProxy::ShowInterstitialAd), "showInterstitialAd", JavaType::Void,
         None},
        {"SetRewardedAdEnable", Void(&OrbiskProxy::SetRewardedAdEnable), "setRewardedAdEnable",
         JavaType::Void, None},
        {"IsRewardedAdReady", &OrbiskProxy::IsRewardedAdReady, "isRewardedAdReady", JavaType::Boolean, None},
        {"ShowRewardedAd", Void(&OrbiskProxy::ShowRewardedAd), "showRewardedAd", JavaType::Void, None},
        {"SetRewardedInterstitialAdEnable", Void(&OrbiskProxy::SetRewardedInterstitialAdEnable),
         "setRewardedInterstitialAdEnable", JavaType::Void, None},
        {"IsRewardedInterstitialAdReady", &OrbiskProxy::IsRewardedInterstitialAdReady,
         "isRewardedInterstitialAdReady", JavaType::Boolean, None},
        {"ShowRewardedInterstitialAd", Void(&OrbiskProxy::ShowRewardedInterstitialAd),
         "showRewardedInterstitialAd", JavaType::Void, None},
        {"SetOpenAdEnable", Void(&OrbiskProxy::SetOpenAdEnable), "setOpenAdEnable", JavaType::Void, None},
        {"IsOpenAdReady", &OrbiskProxy::IsOpenAdReady, "isOpenAdReady", JavaType::Boolean, None},
        {"ShowOpenAd", Void(&OrbiskProxy::ShowOpenAd), "showOpenAd", JavaType::Void, None},
        {"DebugAds", Void(&OrbiskProxy::DebugAds), "debugAds", JavaType::Void,
         [](const FakeOrbisk& f) { return JavaArgs{f.activity}; }},
        {"IsPrivacyOptionsRequired", &OrbiskProxy::IsPrivacyOptionsRequired, "isPrivacyOptionsRequired",
         JavaType::Boolean, None},
        {"ShowPrivacyOptionsForm", Void(&OrbiskProxy::ShowPrivacyOptionsForm), "showPrivacyOptionsForm",
         JavaType::Void, None},
        {"LogABTesting", Void([] { OrbiskProxy::LogABTesting("10048"); }), "logABTesting", JavaType::Void,
         [](const FakeOrbisk&) { return JavaArgs{std::string("10048")}; }},
        {"LogMissionBegin", Void([] { OrbiskProxy::LogMissionBegin("m1"); }), "logMissionBegin",
         JavaType::Void, [](const FakeOrbisk&) { return JavaArgs{std::string("m1")}; }},
        {"LogMissionCompleted", Void([] { OrbiskProxy::LogMissionCompleted("m2"); }), "logMissionCompleted",
         JavaType::Void, [](const FakeOrbisk&) { return JavaArgs{std::string("m2")}; }},
        {"LogMissionFailed", Void([] { OrbiskProxy::LogMissionFailed("m3", "timeout"); }), "logMissionFailed",
         JavaType::Void,
         [](const FakeOrbisk&) {
             // The mission comes first and the reason second, in the order of the C++ call.
             return JavaArgs{std::string("m3"), std::string("timeout")};
         }},
        {"LogLevel", Void([] { OrbiskProxy::LogLevel(7); }), "logLevel", JavaType::Void,
         [](const FakeOrbisk&) { return JavaArgs{7}; }},
        {"LogEvent text", Void([] { OrbiskProxy::LogEvent("E", "p", std::string("v")); }), "logEvent",
         JavaType::Void,
         [](const FakeOrbisk&) {
             return JavaArgs{std::string("E"), std::string("p"), std::string("v")};
         }},
        {"LogEvent int", Void([] { OrbiskProxy::LogEvent("E", "p", std::int32_t{3}); }), "logEvent",
         JavaType::Void,
         [](const FakeOrbisk&) {
             // The value stays an int on its way to Java and is not turned into text.
             return JavaArgs{std::string("E"), std::string("p"), std::int32_t{3}};
         }},
        {"LogEvent float", Void([] { OrbiskProxy::LogEvent("E", "p", 2.5f); }), "logEvent", JavaType::Void,
         [](const FakeOrbisk&) {
             // A float here and a double in the next row, with the same number, so that each width
             // has its own case.
             return JavaArgs{std::string("E"), std::string("p"), 2.5f};
         }},
        {"LogEvent double", Void([] { OrbiskProxy::LogEvent("E", "p", 2.5); }), "logEvent", JavaType::Void,
         [](const FakeOrbisk&) {
             return JavaArgs{std::string("E"), std::string("p"), 2.5};
         }},
        {"LogFeedback", Void([] { OrbiskProxy::LogFeedback("nice"); }), "logFeedback", JavaType::Void,
         [](const FakeOrbisk&) { return JavaArgs{std::string("nice")}; }},
        {"UploadFile bytes", Void([] {
             // Five bytes leave a last group of two, so the expected text also covers padding.
             OrbiskProxy::UploadFile("a.bin", {'f', 'o', 'o', 'b', 'a'});
         }),
         "uploadFile", JavaType::Void,
         [](const FakeOrbisk&) {
             // The bytes travel as Base64 text: "foo" becomes "Zm9v" and the remaining "ba"
             // becomes "YmE=". The overload that takes a path sends its one text unencoded.
             return JavaArgs{std::string("a.bin"), std::string("Zm9vYmE=")};
         }},
        {"UploadFile path", Void([] { OrbiskProxy::UploadFile("/sdcard/log.txt"); }), "uploadFile",
         JavaType::Void, [](const FakeOrbisk&) { return JavaArgs{std::string("/sdcard/log.txt")}; }},
        {"LoopbackTest", Void(&OrbiskProxy::LoopbackTest), Invoker::kLoopbackMethod, JavaType::Void, None},
    };
    return cases;
}

// Builds a new runtime and a new fake for every row, so the recorded calls belong to that row
// alone.
class OutboundCall : public ::testing::TestWithParam<OutboundCase> {
protected:
    engine::Runtime rt;
    FakeOrbisk fake;
};

// Runs one row and requires exactly one call of the library, with matching class, method, return
// type and arguments. Init is not called first: these operations reach Java without it.
TEST_P(OutboundCall, BecomesOneTypedStaticCallOnTheLibraryClass) {
    const OutboundCase& c = GetParam();
    // Scripted as true because false is also what Void reports and what a build without Java
    // answers; only true proves that the value came from the library.
    if (c.result == JavaType::Boolean) fake.java->ScriptStatic(kInvokerKt, c.javaMethod, JavaValue(true));
    const bool answer = c.call();
    // Reads of the activity are not calls of the library.
    std::vector<FakeJava::Call> calls;
    // Only static field reads are left out. Any other extra call, such as a method lookup, would
    // make the count differ from one.
    for (const auto& call : fake.java->calls()) {
        if (call.kind != FakeJava::CallKind::GetStaticField) calls.push_back(call);
    }
    // Stops the test here when the count is wrong, since the checks below index the first call.
    ASSERT_EQ(calls.size(), 1u) << c.label;
    EXPECT_EQ(calls[0].kind, FakeJava::CallKind::CallStatic);
    EXPECT_EQ(calls[0].className, kInvokerKt);
    EXPECT_EQ(calls[0].name, c.javaMethod);
    EXPECT_EQ(calls[0].result, c.result);
    EXPECT_EQ(calls[0].args, c.args(fake));
    // True is expected for Boolean rows, from the scripted answer, and false for the others, from
    // the Void wrapper.
    EXPECT_EQ(answer, c.result == JavaType::Boolean) << "a boolean call returns the library's answer";
}

// gtest allows only letters, digits and underscores in these names, so "LogEvent text" becomes
// "LogEvent_text".
INSTANTIATE_TEST_SUITE_P(EveryOperation, OutboundCall, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = info.param.label;
    for (char& ch : name) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

// For operations that need more than a single row: each test gets its own runtime and fake, and
// Init runs only where a test calls it.
class Outbound : public ::testing::Test {
protected:
    engine::Runtime rt;
    FakeOrbisk fake;
};

// The switch is kept on the C++ side. Not even a read of the activity is allowed, as the recorded
// calls are checked unfiltered.
TEST_F(Outbound, NonRewardedSwitchMakesNoJavaCall) {
    OrbiskProxy::invoker().SetNonRewardedAdsDisabled();
    EXPECT_TRUE(fake.java->calls().empty());
}

// Follows a text map into Java: a HashMap is created, put is looked up once, each key and value is
// wrapped as a Java string, and all of these objects are released once the event has been sent.
TEST_F(Outbound, TextMapIsAHashMapFilledThroughPutWithReleasedStringWrappers) {
    OrbiskProxy::LogEvent("TaskComplete", EventParams{{"ID", "7"}, {"Time", "daily"}, {"Level", "3"}});
    const auto sends = fake.CallsTo("logEvent");
    ASSERT_EQ(sends.size(), 1u);
    ASSERT_EQ(sends[0].args.size(), 2u);
    EXPECT_EQ(sends[0].args[0], JavaValue(std::string("TaskComplete")));
    const engine::JavaObject map = sends[0].args[1].asObject();
    EXPECT_EQ(fake.java->ClassOf(map), "java.util.HashMap");
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Compared as a list, so the order counts as well: the entries must be put in the order the
    // caller wrote them.
    EXPECT_EQ(fake.java->MapTexts(map), (Entries{{"ID", "7"}, {"Time", "daily"}, {"Level", "3"}}));
    // Keys and values are java.lang.String objects, put through the looked-up handle.
    for (const auto& [k, v] : fake.java->MapEntries(map)) {
        EXPECT_EQ(fake.java->ClassOf(k.asObject()), "java.lang.String");
        EXPECT_EQ(fake.java->ClassOf(v.asObject()), "java.lang.String");
    }
    // The lookup and the calls made through the handle are recorded under the same name. With
    // three entries that makes four records, the lookup first; looking put up again for every
    // entry would make six.
    const auto lookups = fake.java->CallsNamed("put");
    ASSERT_FALSE(lookups.empty());
    EXPECT_EQ(lookups[0].kind, FakeJava::CallKind::GetMethod);
    EXPECT_EQ(lookups[0].signature, Invoker::kPutSignature);
    EXPECT_EQ(lookups.size(), 1u + 3u) << "one lookup, then one call through the handle per entry";
    // Zero although the test still holds the map and the recorded arguments, so these do not count
    // as live. A wrapper that the bridge forgot to release would.
    EXPECT_EQ(fake.java->LiveObjectCount(), 0u) << "wrappers and the map are released";
}

// An event with no parameters is still sent and carries an empty map; the bridge neither drops the
// event nor leaves out the argument.
TEST_F(Outbound, EmptyMapStillSendsTheEvent) {
    OrbiskProxy::LogEvent("Nothing", EventParams{});
    const auto sends = fake.CallsTo("logEvent");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_TRUE(fake.java->MapTexts(sends[0].args[1].asObject()).empty());
}

// A map with mixed value types goes to another Java method with two maps under the same keys: one
// holds the values as text, the other their type names. The receiver can then rebuild {"i", -4}
// from "-4" and "Int32".
TEST_F(Outbound, TypedMapSendsValueTextsAndTypeNames) {
    OrbiskProxy::LogEvent(
        "Typed",
        EventValueParams{
            {"i", std::int32_t{-4}}, {"f", 1.5f}, {"d", 0.25}, {"b", true}, {"s", std::string("x")}});
    // Shows that the typed event is not sent a second time through the plain method.
    EXPECT_TRUE(fake.CallsTo("logEvent").empty());
    const auto sends = fake.CallsTo("logEventWithTypes");
    ASSERT_EQ(sends.size(), 1u);
    ASSERT_EQ(sends[0].args.size(), 3u);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // The texts are part of the contract: true is written "True" with a capital, and 1.5f and 0.25
    // carry no trailing zeros, unlike the output of std::to_string.
    EXPECT_EQ(fake.java->MapTexts(sends[0].args[1].asObject()),
              (Entries{{"i", "-4"}, {"f", "1.5"}, {"d", "0.25"}, {"b", "True"}, {"s", "x"}}));
    // The names are those .NET uses for these types, so a float is "Single" and a 32-bit int is
    // "Int32".
    EXPECT_EQ(fake.java->MapTexts(sends[0].args[2].asObject()),
              (Entries{{"i", "Int32"}, {"f", "Single"}, {"d", "Double"}, {"b", "Boolean"}, {"s", "String"}}));
    EXPECT_EQ(fake.java->LiveObjectCount(), 0u);
}

// Init must have the dispatcher in place before the library starts, so that a callback raised
// during the start already has a queue to go to. It then hands over the activity, the player's
// view and the proxy, in that order.
TEST_F(Outbound, InitStartsTheDispatcherFirstThenTheLibraryWithActivityViewAndProxy) {
    bool dispatcherFirst = false;
    // The handler runs in the middle of Init, at the moment the library is started. Checking the
    // instance after Init would not show which of the two came first.
    fake.java->ScriptStatic(kInvokerKt, "initOrbisk", FakeJava::StaticHandler([&](const JavaArgs&) {
                                dispatcherFirst = Daemon::Instance() != nullptr;
                                return JavaValue();
                            }));
    OrbiskProxy::Init();
    EXPECT_TRUE(dispatcherFirst);
    // Stops the test before the pointer is used below.
    ASSERT_NE(Daemon::Instance(), nullptr);
    EXPECT_EQ(Daemon::Instance()->gameObject()->name(), "__MAIN_THREAD_DISPATCHER__");
    // Persistent, so the dispatcher stays when scenes change and queued callbacks keep being
    // delivered.
    EXPECT_TRUE(Daemon::Instance()->gameObject()->isPersistent());

    const auto inits = fake.CallsTo("initOrbisk");
    ASSERT_EQ(inits.size(), 1u);
    ASSERT_EQ(inits[0].args.size(), 3u);
    EXPECT_EQ(inits[0].args[0], JavaValue(fake.activity));
    EXPECT_EQ(inits[0].args[1], JavaValue(fake.view));
    const auto proxies = fake.java->Proxies("com.orbisk.IAppProxy");
    // Exactly one proxy is created, and it must be the very object passed to the library, as
    // callbacks arrive through it.
    ASSERT_EQ(proxies.size(), 1u);
    EXPECT_EQ(inits[0].args[2], JavaValue(proxies[0]));
    // The view is read from a field of the activity, once, by the name kept in Invoker.
    const auto views = fake.java->CallsNamed("getFieldValue");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].args, (JavaArgs{fake.activity, Invoker::playerViewField}));
    // Init also keeps the screen from going to sleep; the desktop test below checks that this does
    // not happen there.
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

// An exception thrown on the Java side comes out of the operation as a JavaError. The bridge does
// not swallow it, so callers must be ready for it.
TEST_F(Outbound, JavaFailuresReachTheCaller) {
    fake.java->ScriptFailure(kInvokerKt, "showBanner", "java.lang.IllegalStateException: not started");
    EXPECT_THROW(OrbiskProxy::ShowBanner(), engine::JavaError);
}

// Uses no fixture, because a fixture's fake would live for the whole test, while the second half
// needs the fake to be gone. Without a device build the operations do nothing, questions answer
// false and no dispatcher is created.
TEST(OutboundDesktop, NothingLeavesTheDesktopBuildAndNothingFails) {
    engine::Runtime rt;
    {
        FakeOrbisk fake("SM-G960F", /*deviceBuild=*/false);
        OrbiskProxy::Init();
        OrbiskProxy::LogABTesting("10048");
        OrbiskProxy::LogEvent("E", EventParams{{"a", "b"}});
        EXPECT_FALSE(OrbiskProxy::IsRewardedAdReady());
        EXPECT_TRUE(fake.java->calls().empty());
        EXPECT_EQ(Daemon::Instance(), nullptr) << "the bridge is not started";
    }
    // With no Java side plugged in at all.
    EXPECT_NO_THROW({
        OrbiskProxy::Init();
        OrbiskProxy::ShowBanner();
        OrbiskProxy::LogEvent("E", "p", std::string("v"));
    });
    // Init has run twice by now, and neither run may change the sleep setting.
    EXPECT_NE(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

// Input bytes and the Base64 text they must give.
struct Base64Case {
    std::vector<std::uint8_t> bytes;
    const char* text;
};

class Base64Text : public ::testing::TestWithParam<Base64Case> {};

// Compares whole strings, so missing padding or an added line break would fail as well.
TEST_P(Base64Text, IsStandardWithPadding) {
    EXPECT_EQ(Invoker::Base64(GetParam().bytes), GetParam().text);
}

// The inputs cover a last group of one, two and three bytes: one byte ends in "==", two end in
// "=", three need no padding. The bytes FB FF BF split into the six-bit values 62, 63, 62, 63 and
// so give "+/+/", which tells the standard alphabet from the URL one with its "-" and "_". Four
// zero bytes give "AAAA" and "AA==", which shows that a zero does not end the input.
INSTANTIATE_TEST_SUITE_P(Lengths, Base64Text,
                         ::testing::Values(Base64Case{{}, ""}, Base64Case{{'f'}, "Zg=="},
                                           Base64Case{{'f', 'o'}, "Zm8="},
                                           Base64Case{{'f', 'o', 'o'}, "Zm9v"},
                                           Base64Case{{0xFB, 0xFF, 0xBF}, "+/+/"},
                                           Base64Case{{0x00, 0x00, 0x00, 0x00}, "AAAAAA=="}));

}  // namespace
