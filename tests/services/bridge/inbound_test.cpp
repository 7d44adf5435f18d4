/*
 * Raises callbacks on the bridge the way the Java library does and checks what reaches the
 * subscribers of EventAgent. A callback enters through the fake's proxy as a method name with Java
 * values, waits in the Daemon's queue and leaves it on the main thread, one entry per StepFrame;
 * the media source callback goes straight to its subscribers instead. Handlers append to a list
 * that the test reads afterwards, so raising, stepping and checking must come in that order.
 * EventAgent and Daemon are static state shared by the tests, and Init has to run before a test
 * raises anything. A second fixture holds touches down to open the library's debug screen.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/java/Java.h"
#include "services/bridge/AppProxy.h"
#include "services/bridge/Daemon.h"
#include "services/bridge/EventAgent.h"
#include "services/bridge/OrbiskProxy.h"
#include "testing/services/FakeOrbisk.h"
#include "tests/support/Log.h"

using engine::JavaArgs;
using engine::JavaValue;
using services_test::FakeOrbisk;

namespace {

// Starts the bridge before each test body. Members are built from top to bottom and destroyed in
// reverse, so the runtime exists before the fake and outlives it.
class Inbound : public ::testing::Test {
protected:
    void SetUp() override { OrbiskProxy::Init(); }

    // A recorder of what arrived on the main thread, in order.
    struct Arrival {
        // Text the handler built from its arguments, or just a mark that it ran.
        std::string what;
        std::thread::id thread;
        // Frame counter at the moment of arrival; two arrivals with the same number would mean
        // that one frame dispatched two callbacks.
        std::int64_t frame;
    };
    // Reads the thread and the frame while it runs, so it has to be called inside the handler, not
    // after it. The list has no lock: that holds only for handlers that run on the main thread,
    // and a handler called on another thread needs its own guard.
    void Record(std::string what) {
        arrivals.push_back({std::move(what), std::this_thread::get_id(), engine::Time::frameCount()});
    }

    test_support::QuietLog quiet;
    engine::Runtime rt;
    FakeOrbisk fake;
    std::vector<Arrival> arrivals;
};

// Raises three callbacks from threads other than the main one before any frame runs, then steps
// frame by frame. This separates queueing, which happens on the raising thread, from dispatch,
// which happens in StepFrame.
TEST_F(Inbound, CallbacksFromTheLibraryThreadsArriveOnePerFrameOnTheMainThreadInOrder) {
    const auto mainThread = std::this_thread::get_id();
    EventAgent::onBannerOpened +=
        [this](const std::string&, const std::string& placement) { Record(placement); };
    std::vector<std::thread::id> raisedOn;
    for (const char* placement : {"a", "b", "c"}) {
        raisedOn.push_back(fake.java->CallProxyFromThread(fake.Proxy(), "triggerBannerOpened",
                                                          {std::string("net"), std::string(placement)}));
    }
    for (const auto& id : raisedOn) EXPECT_NE(id, mainThread);
    EXPECT_TRUE(arrivals.empty()) << "nothing runs on the library's threads";
    EXPECT_EQ(Daemon::PendingCount(), 3u);

    // The sizes expected after each step are 1, 2, 3 and 3. The fourth frame finds an empty queue
    // and shows that nothing is delivered twice.
    for (std::size_t frame = 1; frame <= 4; ++frame) {
        rt.StepFrame();
        EXPECT_EQ(arrivals.size(), std::min<std::size_t>(frame, 3)) << "frame " << frame;
    }
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[0].what, "a");
    EXPECT_EQ(arrivals[1].what, "b");
    EXPECT_EQ(arrivals[2].what, "c");
    for (const auto& a : arrivals) EXPECT_EQ(a.thread, mainThread);
    // Consecutive frame numbers catch a dispatcher that skips a frame between two waiting
    // callbacks, which the sizes alone tie only to the steps of the loop.
    EXPECT_EQ(arrivals[1].frame, arrivals[0].frame + 1);
    EXPECT_EQ(arrivals[2].frame, arrivals[1].frame + 1);
}

// Four threads queue 25 numbered callbacks each at the same time. How the threads interleave is
// left open; only the order within one thread and the total of 100 are fixed.
TEST_F(Inbound, ConcurrentProducersKeepEachThreadsOrderAndLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    EventAgent::onRewardedAdEarnedReward +=
        [this](const std::string& network, const std::string&, const std::string&, std::int32_t amount) {
            Record(network + ":" + std::to_string(amount));
        };
    // Fetched once on the main thread and copied into every producer, so the threads share nothing
    // but the fake and the bridge behind it.
    const engine::JavaObject proxy = fake.Proxy();
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([this, proxy, t] {
            for (int i = 0; i < kEach; ++i) {
                fake.java->CallProxy(
                    proxy, "triggerRewardedAdEarnedReward",
                    {std::to_string(t), std::string("p"), std::string("coins"), std::int32_t{i}});
            }
        });
    }
    // Every producer must be finished before the count is read, otherwise callbacks could still be
    // on their way into the queue.
    for (auto& p : producers) p.join();
    EXPECT_EQ(Daemon::PendingCount(), static_cast<std::size_t>(kThreads * kEach));
    // One callback leaves per frame, so 4 * 25 = 100 callbacks need 100 frames.
    for (int f = 0; f < kThreads * kEach; ++f) rt.StepFrame();
    ASSERT_EQ(arrivals.size(), static_cast<std::size_t>(kThreads * kEach));
    // The next amount expected from each thread. If next[2] is 5, the next arrival that starts
    // with 2 must read "2:5"; a lost, repeated or swapped callback breaks the match.
    std::vector<int> next(kThreads, 0);
    for (const auto& a : arrivals) {
        // Takes the thread number from a single digit, so kThreads must stay at 10 or below.
        const int t = a.what[0] - '0';
        EXPECT_EQ(a.what, std::to_string(t) + ":" + std::to_string(next[t])) << "per-thread order";
        ++next[t];
    }
}

// Mixes texts, ints and a double, so that an argument passed in the wrong place or converted to
// another type shows up in the recorded text.
TEST_F(Inbound, ArgumentsArriveWithTheirJavaTypes) {
    EventAgent::onBannerLoaded +=
        [this](const std::string& n, const std::string& p, std::int32_t w, std::int32_t h) {
            Record(n + "/" + p + "/" + std::to_string(w) + "x" + std::to_string(h));
        };
    EventAgent::onAdRevenue += [this](const std::string& n, const std::string&, const std::string& f,
                                      const std::string&, const std::string& c, double revenue) {
        // std::to_string prints a double with six decimals, which is why 0.5 is expected as
        // "0.500000".
        Record(n + "/" + f + "/" + c + "/" + std::to_string(revenue));
    };
    fake.Raise("triggerBannerLoaded",
               {std::string("net"), std::string("bottom"), std::int32_t{320}, std::int32_t{50}});
    fake.Raise("triggerAdRevenue", {std::string("net"), std::string("p"), std::string("banner"),
                                    std::string("exact"), std::string("USD"), 0.5});
    // Two callbacks are waiting, so it takes two frames to deliver both.
    rt.StepFrame();
    rt.StepFrame();
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].what, "net/bottom/320x50");
    EXPECT_EQ(arrivals[1].what, "net/banner/USD/0.500000");
}

// A known method with bad arguments throws back to the caller during the call itself, before
// anything is queued. An unknown method name is accepted without an error, so a library that has
// more callbacks than the bridge knows does not fail.
TEST_F(Inbound, MalformedCallsAreRefusedAndUnknownOnesIgnored) {
    // Wrong count and wrong type are the caller's fault: refused, nothing queued.
    EXPECT_THROW(fake.Raise("triggerBannerLoaded", {std::string("net")}), engine::JavaError);
    // The count of four is right here, but the third value is a double where the width must be an
    // int, so only the type check can refuse it.
    EXPECT_THROW(
        fake.Raise("triggerBannerLoaded", {std::string("n"), std::string("p"), 1.0, std::int32_t{2}}),
        engine::JavaError);
    EXPECT_EQ(Daemon::PendingCount(), 0u);
    EXPECT_NO_THROW(fake.Raise("triggerSomethingNewer", {std::string("x")}));
    EXPECT_EQ(Daemon::PendingCount(), 0u);
}

TEST_F(Inbound, CallbackWithoutSubscriberLeavesTheQueueAndDoesNothing) {
    fake.Raise("triggerUserIdAvailable", {std::string("user-1")});
    fake.Raise("triggerBannerClosed", {std::string("net"), std::string("p")});
    // Added after the callback was raised and still called, because subscribers are looked up at
    // dispatch and not when the callback is queued.
    EventAgent::onBannerClosed += [this](const std::string&, const std::string&) { Record("closed"); };
    rt.StepFrame();
    // The user id callback used up this frame although nobody listens to it; the banner callback
    // waits for the next one.
    EXPECT_EQ(Daemon::PendingCount(), 1u);
    EXPECT_TRUE(arrivals.empty());
    rt.StepFrame();
    ASSERT_EQ(arrivals.size(), 1u) << "the next callback still runs on the next frame";
}

// Every callback the library makes, as the library makes it: its method name and arguments of its Java
// types. Each must reach its own event, and only that one.
struct LibraryCall {
    std::string method;
    JavaArgs args;
};

// Gives each text its own number, "t0", "t1" and so on, so that swapped arguments cannot pass as
// equal.
JavaArgs Texts(int n) {
    JavaArgs args;
    for (int i = 0; i < n; ++i) args.push_back("t" + std::to_string(i));
    return args;
}

// Takes the list by value and returns the extended copy, so the shared lists of two and three
// texts stay as they are. Then(Then(two, 320), 50) gives t0, t1, 320, 50.
JavaArgs Then(JavaArgs args, const JavaValue& v) {
    args.push_back(v);
    return args;
}

std::vector<LibraryCall> EveryLibraryCall() {
    const JavaArgs two = Texts(2);
    const JavaArgs three = Texts(3);
    std::vector<LibraryCall> calls{
        {"triggerNetworkInitialized", {}},
        {"triggerAdImpression", three},
        {"triggerAdRevenue", Then(Texts(5), 1.25)},
        {"triggerBannerLoaded", Then(Then(two, std::int32_t{320}), std::int32_t{50})},
        {"triggerBannerFailedToLoad", three},
        {"triggerRewardedAdEarnedReward", Then(three, std::int32_t{5})},
        {"triggerRewardedInterstitialAdEarnedReward", Then(three, std::int32_t{7})},
        {"triggerRemoteConfigFetched", Texts(1)},
        {"triggerUserIdAvailable", Texts(1)},
        {"triggerMediaSourceTracked", Texts(7)},
    };
    // Callbacks that carry two texts.
    for (const char* name :
         {"BannerOpened", "BannerClicked", "BannerClosed", "InterstitialAdLoaded", "InterstitialAdShowed",
          "InterstitialAdClicked", "InterstitialAdDismissed", "RewardedAdLoaded", "RewardedAdShowed",
          "RewardedAdClicked", "RewardedAdDismissed", "RewardedInterstitialAdLoaded",
          "RewardedInterstitialAdShowed", "RewardedInterstitialAdClicked", "RewardedInterstitialAdDismissed",
          "OpenAdLoaded", "OpenAdShowed", "OpenAdClicked", "OpenAdDismissed"})
        calls.push_back({std::string("trigger") + name, two});
    // Callbacks that carry three texts.
    for (const char* name :
         {"InterstitialAdFailedToLoad", "InterstitialAdFailedToShow", "RewardedAdFailedToLoad",
          "RewardedAdFailedToShow", "RewardedInterstitialAdFailedToLoad",
          "RewardedInterstitialAdFailedToShow", "OpenAdFailedToLoad", "OpenAdFailedToShow"})
        calls.push_back({std::string("trigger") + name, three});
    return calls;
}

// The values an event was raised with, as text.
template <class V>
std::string Shown(const V& v) {
    // Texts are returned as they are and numbers go through std::to_string, the same conversion
    // the test uses for its expected line, so both sides format doubles alike.
    if constexpr (std::is_convertible_v<V, std::string>)
        return v;
    else
        return std::to_string(v);
}

TEST_F(Inbound, EveryLibraryCallbackReachesItsOwnEventWithItsArguments) {
    std::vector<std::string> heard;
// Expands to one subscription per entry of the callback list. The macro must accept all four
// fields of an entry, though it uses only the name. The generic lambda fits whatever parameters
// the event has and joins them with spaces: BannerLoaded gives "BannerLoaded t0 t1 320 50".
#define SUBSCRIBE(Name, Delivery, Params, Args)               \
    EventAgent::on##Name += [&heard](const auto&... values) { \
        std::string line = #Name;                             \
        ((line += " " + Shown(values)), ...);                 \
        heard.push_back(line);                                \
    };
    SKIRMISH_AGENT_CALLBACKS(SUBSCRIBE)
#undef SUBSCRIBE
    const std::vector<LibraryCall> calls = EveryLibraryCall();
    // 10 calls written out, 19 with two texts and 8 with three make 37. A callback added to the
    // library's list above must raise this number too.
    ASSERT_EQ(calls.size(), 37u);
    for (const LibraryCall& call : calls) {
        SCOPED_TRACE(call.method);
        // Emptied for each call, so the comparison below sees only what this one callback caused.
        heard.clear();
        fake.Raise(call.method, call.args);
        rt.StepFrame();
        std::string expected = call.method.substr(std::string("trigger").size());
        for (const JavaValue& v : call.args) {
            if (v.type() == engine::JavaType::String)
                expected += " " + v.asString();
            else if (v.type() == engine::JavaType::Int)
                expected += " " + std::to_string(v.asInt());
            else
                expected += " " + std::to_string(v.asDouble());
        }
        // Comparing with a list of exactly one line fails when the event stays silent, when it is
        // raised twice and when a different event is raised as well.
        EXPECT_EQ(heard, (std::vector<std::string>{expected}));
        EXPECT_EQ(Daemon::PendingCount(), 0u);
    }

    // The handlers hold a reference to the local list, so they must be gone before the test
    // returns. The count of each event then confirms that ClearAll covers the whole callback list.
    EventAgent::ClearAll();
#define COUNT(Name, Delivery, Params, Args) EXPECT_EQ(EventAgent::on##Name.Count(), 0u) << #Name;
    SKIRMISH_AGENT_CALLBACKS(COUNT)
#undef COUNT
}

// No frame is stepped in this test: the handler has run by the time the call returns, on the
// thread that raised it, and the queue stays empty.
TEST_F(Inbound, MediaSourceReachesSubscribersAtOnceOnTheCallingThread) {
    std::mutex m;
    std::vector<std::thread::id> seen;
    EventAgent::onMediaSourceTracked +=
        [&](const std::string& source, const std::string&, const std::string&, const std::string&,
            const std::string&, const std::string&, const std::string&) {
            // The handler runs off the main thread, so it guards its own list and does not use
            // Record.
            std::lock_guard lock(m);
            seen.push_back(std::this_thread::get_id());
            EXPECT_EQ(source, "organic");
        };
    JavaArgs args{std::string("organic")};
    // Six fillers after the source make up the seven texts the callback requires.
    for (int i = 0; i < 6; ++i) args.push_back(std::string("-"));
    const auto thread = fake.java->CallProxyFromThread(fake.Proxy(), "triggerMediaSourceTracked", args);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], thread);
    EXPECT_EQ(Daemon::PendingCount(), 0u);
}

// An exception from a handler does not come out of StepFrame. The failed callback has already left
// the queue, so the next frame goes on with the one behind it.
TEST_F(Inbound, AFailingSubscriberEndsThatFramesDispatchAndIsNotRetried) {
    int calls = 0;
    EventAgent::onBannerClicked += [&](const std::string&, const std::string& p) {
        ++calls;
        if (p == "bad") throw std::runtime_error("handler fault");
    };
    fake.Raise("triggerBannerClicked", {std::string("n"), std::string("bad")});
    fake.Raise("triggerBannerClicked", {std::string("n"), std::string("good")});
    rt.StepFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Daemon::PendingCount(), 1u);
    rt.StepFrame();
    EXPECT_EQ(calls, 2);
    // A third frame with nothing queued: a retry of the failed callback would raise the count to
    // 3.
    rt.StepFrame();
    EXPECT_EQ(calls, 2);
}

TEST_F(Inbound, SubscribersAreCalledInOrderAndCanUnsubscribe) {
    auto first = [this](const std::string&, const std::string&) { Record("first"); };
    // Kept as a named Handler because -= needs the same handler that += was given; the first one
    // is never removed and can be a plain lambda.
    AgentEvent<const std::string&, const std::string&>::Handler second(
        [this](const std::string&, const std::string&) { Record("second"); });
    EventAgent::onBannerOpened += first;
    EventAgent::onBannerOpened += second;
    fake.Raise("triggerBannerOpened", {std::string("n"), std::string("p")});
    rt.StepFrame();
    EventAgent::onBannerOpened -= second;
    fake.Raise("triggerBannerOpened", {std::string("n"), std::string("p")});
    rt.StepFrame();
    // Two arrivals from the first callback and one from the second, raised after the removal.
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[0].what, "first");
    EXPECT_EQ(arrivals[1].what, "second");
    EXPECT_EQ(arrivals[2].what, "first");
}

// Tests the held touches that open the debug screen. The gesture settings are static, so they are
// set again before each test and do not depend on which test ran before.
class DebugGesture : public Inbound {
protected:
    void SetUp() override {
        // Skipping returns from SetUp before the bridge is started, and gtest then does not run
        // the test body.
        if (!Daemon::kGestureEnabled) GTEST_SKIP() << "the gesture exists in debug builds only";
        Inbound::SetUp();
        Daemon::gestureTouchCount = 3;
        Daemon::gestureHoldTime = 0.5f;
        // Drops the calls that Init made, so a test sees only those the gesture causes.
        fake.java->ClearCalls();
    }
    // Touch ids run from 0 to fingers - 1, so a test can lift one finger by its id or add another
    // under a free id such as 7.
    void Touch(int fingers) {
        for (int i = 0; i < fingers; ++i)
            engine::InputDriver::BeginTouch(i, engine::Vector2(10.0f * i, 10.0f));
    }
    std::size_t DebugScreens() const { return fake.CallsTo("debugAds").size(); }
};

TEST_F(DebugGesture, HoldingTheTouchesOpensTheDebugScreenOnceAndRestarts) {
    Touch(3);
    // 0.45 s stays under the hold time of 0.5 s; the next 0.1 s brings the total to 0.55 s and
    // crosses it once.
    rt.RunFor(0.45f);
    EXPECT_EQ(DebugScreens(), 0u);
    rt.RunFor(0.1f);
    EXPECT_EQ(DebugScreens(), 1u);
    EXPECT_LT(Daemon::touchDuration, 0.1f) << "the count restarts";
    // The restarted count was below 0.1 s, so 0.3 s more stays under 0.5 s and must not open a
    // second screen.
    rt.RunFor(0.3f);
    EXPECT_EQ(DebugScreens(), 1u);
    const auto call = fake.CallsTo("debugAds").at(0);
    EXPECT_EQ(call.args, (JavaArgs{fake.activity}));
}

// The hold counts only for exactly the configured number of touches: four reset it just as two do.
TEST_F(DebugGesture, ChangingTheTouchCountResets) {
    Touch(3);
    rt.RunFor(0.3f);
    EXPECT_GT(Daemon::touchDuration, 0.0f);
    engine::InputDriver::BeginTouch(7, engine::Vector2(1.0f, 1.0f));
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(Daemon::touchDuration, 0.0f) << "one more finger";
    // Back to three touches for two frames, so that lifting finger 0 is a change from the right
    // count to a lower one.
    engine::InputDriver::EndTouch(7);
    rt.StepFrame();
    rt.StepFrame();
    engine::InputDriver::EndTouch(0);
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(Daemon::touchDuration, 0.0f) << "one finger lifted";
    EXPECT_EQ(DebugScreens(), 0u);
}

// With a time scale of zero the held time does not advance, even over 2 s, four times the hold
// time.
TEST_F(DebugGesture, DoesNotGrowWhilePaused) {
    engine::Time::set_timeScale(0.0f);
    Touch(3);
    rt.RunFor(2.0f);
    EXPECT_EQ(Daemon::touchDuration, 0.0f);
    EXPECT_EQ(DebugScreens(), 0u);
}

}  // namespace
