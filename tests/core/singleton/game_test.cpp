/*
 * Checks the lifetime of the singletons and the timed or conditional calls that Game runs on them.
 * A Runtime is created first in a test, because the singleton objects live in its world and its
 * frames drive the routines. Time moves forward only when a test steps or runs the runtime, so
 * moments and poll counts can be predicted. The instances must survive a scene change but end with
 * their runtime.
 */
#include "core/singleton/Game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/singleton/PersistentSingleton.h"
#include "core/singleton/SingletonT.h"
#include "core/singleton/WaitForSecondsRealtime.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/Log.h"

using engine::Runtime;
using engine::Time;

namespace {
using Quiet = test_support::QuietLog;

class FPSBattleControl : public PersistentSingleton<FPSBattleControl> {
public:
    // The object name is built from this text: upper case, between double underscores.
    static constexpr const char* kTypeName = "FPSBattleControl";
    void Awake() override { ++awakes; }
    // Static, so it carries over between tests; a test that reads it has to reset it first.
    static inline int awakes = 0;
};

class Counter : public SingletonT<Counter> {
    // The constructor is private, so the base needs friendship to create the one instance.
    friend class SingletonT<Counter>;
    Counter() = default;

public:
    int value = 0;
};
}  // namespace

TEST(PersistentSingleton, OneNamedPersistentInstanceAcrossSceneLoads) {
    Runtime rt;
    FPSBattleControl::awakes = 0;
    Game* g = Game::Instance();
    EXPECT_EQ(g->gameObject()->name(), "__GAME__");
    EXPECT_TRUE(g->gameObject()->isPersistent());
    EXPECT_EQ(Game::Instance(), g);
    auto* b = FPSBattleControl::Instance();
    EXPECT_EQ(b->gameObject()->name(), "__FPSBATTLECONTROL__");
    EXPECT_EQ(FPSBattleControl::awakes, 1);
    // Removes what belongs to the scene; the two persistent hosts are what remains in the count
    // below.
    rt.DestroySceneObjects();
    rt.StepFrame();
    EXPECT_EQ(Game::Instance(), g);
    EXPECT_EQ(FPSBattleControl::Instance(), b);
    EXPECT_EQ(rt.world().ObjectCount(), 2u);
}

TEST(PersistentSingleton, ADestroyedInstanceIsReplacedAndAFreshRuntimeStartsClean) {
    {
        Runtime rt;
        Game* g = Game::Instance();
        engine::Destroy(g->gameObject());
        // No frame runs between Destroy and this call, so Instance has to notice the destroyed
        // object itself rather than return the old pointer.
        Game* again = Game::Instance();
        EXPECT_NE(again, g);
        EXPECT_FALSE(again->IsDestroyed());
        // Left behind on purpose: the next runtime must see 0 again, not this 5.
        Counter::Instance().value = 5;
    }
    Runtime rt;
    EXPECT_EQ(rt.world().ObjectCount(), 0u);
    EXPECT_EQ(Counter::Instance().value, 0);
    Game::Instance();
    // Counter has been used by now too, but it is a plain object and adds nothing to the world.
    EXPECT_EQ(rt.world().ObjectCount(), 1u);
}

// The delay counts scaled time. Ten seconds at scale 0 contribute nothing, then the full 2 seconds
// pass at scale 1, so the call fires at 10 + 2 = 12 in real time.
TEST(Game, DelayedCallIsPostponedByAPause) {
    Runtime rt;
    double firedAt = -1;
    Game::DelayedCall([&] { firedAt = Time::realtimeSinceStartupAsDouble(); }, 2.0f);
    Time::set_timeScale(0);
    rt.RunFor(10);
    Time::set_timeScale(1);
    rt.RunFor(3);
    EXPECT_NEAR(firedAt, 12.0, 0.05);
}

TEST(Game, WaitCallUntilPollsUntilTrueAndCanBeCancelled) {
    Runtime rt;
    int frames = 0, calls = 0, neverCalls = 0;
    Game::WaitCallUntil([&] { return ++frames >= 3; }, [&] { ++calls; });
    auto never = Game::WaitCallUntil([] { return false; }, [&] { ++neverCalls; });
    rt.RunFor(1);
    EXPECT_EQ(calls, 1);
    // Polling stops with the first true result, although the runtime went on for the rest of the
    // second.
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(never.IsRunning());
    Game::CancelCall(never);
    EXPECT_FALSE(never.IsRunning());
    Game::CancelCall(never);  // already stopped
    Game::CancelCall({});     // null
    // A condition that already holds runs the call at once.
    Game::WaitCallUntil([] { return true; }, [&] { ++calls; });
    // No frame has run since the call above, so the first check happens inside WaitCallUntil
    // itself.
    EXPECT_EQ(calls, 2);
}

TEST(Game, NextFrameCallAndNullCallbacks) {
    Quiet quiet;
    Runtime rt;
    int calls = 0;
    Game::WaitNextFrameCallback([&] { ++calls; });
    Game::WaitNextFrameCallback(nullptr);
    EXPECT_EQ(calls, 0);
    rt.StepFrame();
    EXPECT_EQ(calls, 1);
    // Starts after the next-frame calls, so that it counts just what the null delayed call
    // reports.
    test_support::LogCapture errorsLog;
    auto h = Game::DelayedCall(nullptr, 0.1f);
    int other = 0;
    Game::DelayedCall([&] { ++other; }, 0.2f);
    rt.RunFor(0.5f);
    const std::vector<std::string> errors = errorsLog.Messages(engine::LogType::Exception);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(errors.size(), 1u);
    // The failing null call must not take the later one down with it.
    EXPECT_EQ(other, 1);
}

TEST(WaitForSecondsRealtime, ReArmedWaitsTheFullTimeEachUseEvenWhilePaused) {
    Runtime rt;
    Time::set_timeScale(0);
    WaitForSecondsRealtime wait(2.0f);
    std::vector<double> resumedAt;
    // The lambda captures nothing and takes references as parameters. A coroutine keeps its
    // parameters, but captures would live in the temporary lambda, which is gone before the first
    // resume.
    Game::Instance()->StartRoutine([](WaitForSecondsRealtime& w, std::vector<double>& at) -> engine::Routine {
        for (int i = 0; i < 2; ++i) {
            // Sets the deadline to 2 seconds from now, which gives 2 and then 4.
            w.ResetDelayTime();
            co_await w;
            at.push_back(Time::realtimeSinceStartupAsDouble());
        }
        co_await w;  // not re-armed: resumes at once
        at.push_back(Time::realtimeSinceStartupAsDouble());
    }(wait, resumedAt));
    rt.RunFor(5);
    ASSERT_EQ(resumedAt.size(), 3u);
    EXPECT_NEAR(resumedAt[0], 2.0, 0.02);
    EXPECT_NEAR(resumedAt[1], 4.0, 0.02);
    EXPECT_DOUBLE_EQ(resumedAt[2], resumedAt[1]);
}

// A string of 100 characters is too long for the usual inline buffer, so each captured copy owns
// heap memory and a double release or a dangling copy would show. The condition holds on its
// second poll and assigns 100 characters; the delayed call then appends 100. In the reverse order
// the assignment would leave just 100.
TEST(Game, CallbacksWithOwningCapturesAreOwnedOnce) {
    Runtime rt;
    const std::string text(100, 'x');
    int frames = 0;
    std::string seen;
    Game::WaitCallUntil([&frames, text] { return ++frames >= 2 && !text.empty(); },
                        [&seen, text] { seen = text; });
    Game::DelayedCall([&seen, text] { seen += text; }, 0.1f);
    rt.RunFor(0.5f);
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Game, AConditionThatThrowsEndsOnlyItsOwnCall) {
    test_support::LogCapture log;
    Runtime rt;
    int polls = 0, waited = 0, delayed = 0, badCalls = 0;
    // The first poll happens inside this call and returns false, so the throw on the second one
    // comes from a running routine in a later frame.
    auto bad = Game::WaitCallUntil(
        [&polls]() -> bool {
            if (++polls > 1) throw std::runtime_error("bad condition");
            return false;
        },
        [&] { ++badCalls; });
    int frames = 0;
    Game::WaitCallUntil([&frames] { return ++frames >= 3; }, [&] { ++waited; });
    Game::DelayedCall([&] { ++delayed; }, 0.1f);
    EXPECT_NO_THROW(rt.RunFor(0.5f));
    EXPECT_EQ(log.Messages(engine::LogType::Exception),
              (std::vector<std::string>{"__GAME__: routine ended by an exception: bad condition"}));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(badCalls, 0);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(delayed, 1);
}
