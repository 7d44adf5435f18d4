/*
 * Checks how coroutines run on a behaviour: when each kind of wait resumes, what stops a routine,
 * how errors are contained and how routines wait for one another. A test starts routines on a
 * host, steps frames and reads back counters or frame numbers that the routines wrote. A routine
 * runs inside StartRoutine up to its first real suspension, so counts already include that first
 * stretch before a frame is stepped. Results go through references to the test's locals, which
 * must live as long as the routine may still run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/Log.h"

using engine::Routine;
using engine::Runtime;
using engine::SceneObject;
using engine::Time;

namespace {
struct Host : engine::Behaviour {};

using Quiet = test_support::QuietLog;

// With id "a" and two steps it logs a0 in the frame it starts, a1 one frame later and aend one
// after that. The id is taken by value so that the suspended coroutine owns it; the log is a
// reference and must outlive the routine.
Routine Record(std::vector<std::string>& log, std::string id, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(id + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_await engine::NextFrame{};
    }
    log.push_back(id + "end@" + std::to_string(Time::frameCount()));
}

// Can be awaited directly because it has keepWaiting(). It holds a pointer, so the test can end
// the wait from outside by changing the flag.
struct Flag {
    bool* waiting;
    bool keepWaiting() const { return *waiting; }
};
}  // namespace

TEST(Routines, RunAtOnceToFirstSuspensionThenOncePerFrameInStartOrder) {
    Runtime rt;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    h->StartRoutine(Record(log, "a", 2));
    h->StartRoutine(Record(log, "b", 1));
    EXPECT_EQ(log, (std::vector<std::string>{"a0@0", "b0@0"}));
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a0@0", "b0@0", "a1@1", "bend@1", "aend@2"}));
}

TEST(Routines, EachWaitKindResumesWhenItShould) {
    Runtime rt;  // 1/60 s frames
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    struct Case {
        const char* name;
        std::function<Routine(int&)> make;
        int expectedFrame;  // frame in which the routine finishes; 0 means the same frame it started
    };
    bool flag = true;
    int counter = 0;
    // The routines are lambdas, and a coroutine reaches its captures through the closure object.
    // This list keeps the closures with captures alive for the whole test.
    const std::vector<Case> cases = {
        {"NextFrame",
         [](int& f) -> Routine {
             co_await engine::NextFrame{};
             f = static_cast<int>(Time::frameCount());
         },
         1},
        {"Seconds0",
         [](int& f) -> Routine {
             co_await engine::Seconds{0};
             f = static_cast<int>(Time::frameCount());
         },
         1},
        {"Seconds0.1",
         [](int& f) -> Routine {
             co_await engine::Seconds{0.1f};
             f = static_cast<int>(Time::frameCount());
         },
         6},
        {"RealSeconds0.1",
         [](int& f) -> Routine {
             co_await engine::RealSeconds{0.1f};
             f = static_cast<int>(Time::frameCount());
         },
         6},
        {"UntilTrue",
         [](int& f) -> Routine {
             co_await engine::Until{[] { return true; }};
             f = static_cast<int>(Time::frameCount());
         },
         0},
        {"UntilCounter",
         [&counter](int& f) -> Routine {
             // The condition is polled once when awaited and then once a frame: the counter is 1
             // at the start, 2 in frame 1 and 3 in frame 2, where the wait ends.
             co_await engine::Until{[&counter] { return ++counter >= 3; }};
             f = static_cast<int>(Time::frameCount());
         },
         2},
        {"WhileFalse",
         [](int& f) -> Routine {
             co_await engine::While{[] { return false; }};
             f = static_cast<int>(Time::frameCount());
         },
         0},
        {"KeepWaitingDone",
         [](int& f) -> Routine {
             bool w = false;
             Flag fl{&w};
             co_await fl;
             f = static_cast<int>(Time::frameCount());
         },
         0},
        {"KeepWaitingLater",
         [&flag](int& f) -> Routine {
             Flag fl{&flag};
             co_await fl;
             f = static_cast<int>(Time::frameCount());
         },
         3},
        {"EndOfFrame",
         [](int& f) -> Routine {
             // Awaited in frame 0, before a frame has been stepped, so the first end of frame to
             // come is that of frame 1.
             co_await engine::EndOfFrame{};
             f = static_cast<int>(Time::frameCount());
         },
         1},
        {"Nested",
         [](int& f) -> Routine {
             // The outer routine goes on in the same frame in which the inner one ends: two
             // NextFrame waits give frame 2, with no extra frame for the handover.
             co_await [](int) -> Routine {
                 co_await engine::NextFrame{};
                 co_await engine::NextFrame{};
             }(0);
             f = static_cast<int>(Time::frameCount());
         },
         2},
    };
    // Sized in full beforehand, because each routine keeps a reference to its element and growth
    // would move them. -1 marks a routine that never finished, as 0 is a valid result.
    std::vector<int> finished(cases.size(), -1);
    for (std::size_t i = 0; i < cases.size(); ++i) h->StartRoutine(cases[i].make(finished[i]));
    for (int frame = 1; frame <= 8; ++frame) {
        // Changed before frame 3 is stepped, so the poll in that frame is the first to see it.
        if (frame == 3) flag = false;
        rt.StepFrame();
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(finished[i], cases[i].expectedFrame) << cases[i].name;
    }
}

TEST(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealTimeWaitsGoOn) {
    Runtime rt;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    bool scaledDone = false, realDone = false;
    // The flag is passed as a parameter, not captured: the lambda is a temporary that is gone
    // after this statement, while the parameter lives in the coroutine.
    h->StartRoutine([](bool& d) -> Routine {
        co_await engine::Seconds{1};
        d = true;
    }(scaledDone));
    h->StartRoutine([](bool& d) -> Routine {
        co_await engine::RealSeconds{1};
        d = true;
    }(realDone));
    Time::set_timeScale(0);
    rt.RunFor(5);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    Time::set_timeScale(1);
    // A little over 1 s leaves room for rounding in the sum of frame times.
    rt.RunFor(1.05f);
    EXPECT_TRUE(scaledDone);
}

TEST(Routines, TwoSecondCallMadeBeforeATenSecondPauseRunsTwelveSecondsLater) {
    Runtime rt;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    double firedAt = -1;
    h->StartRoutine([](double& at) -> Routine {
        co_await engine::Seconds{2};
        at = Time::realtimeSinceStartupAsDouble();
    }(firedAt));
    rt.RunFor(0.5f);
    Time::set_timeScale(0);
    rt.RunFor(10);
    Time::set_timeScale(1);
    rt.RunFor(3);
    // Half a second passes before the pause, ten during it, and the remaining 1.5 s after it: 0.5
    // + 10 + 1.5 = 12. The tolerance of 0.05 s is three frames of 1/60 s.
    EXPECT_NEAR(firedAt, 12.0, 0.05);
}

TEST(Routines, StopOnDeactivationAndDestructionButNotOnDisable) {
    Runtime rt;
    auto* o = SceneObject::Create("h");
    auto* h = o->AddComponent<Host>();
    int ticks = 0;
    auto forever = [](int& t) -> Routine {
        while (true) {
            ++t;
            co_await engine::NextFrame{};
        }
    };
    auto handle = h->StartRoutine(forever(ticks));
    h->set_enabled(false);
    rt.StepFrame();
    // One tick came at the start and one in the frame just stepped, although the behaviour was
    // disabled.
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(handle.IsRunning());
    o->SetActive(false);
    rt.StepFrame();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(handle.IsRunning());
    o->SetActive(true);
    // Reactivation does not bring the old routine back, so a new one is started, which makes the
    // third tick at once. Destroying the object before the next frame prevents a fourth.
    h->StartRoutine(forever(ticks));
    engine::Destroy(o);
    rt.StepFrame();
    EXPECT_EQ(ticks, 3);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
    Quiet quiet;
    Runtime rt;
    auto* o = SceneObject::Create("h");
    auto* h = o->AddComponent<Host>();
    o->SetActive(false);
    bool ran = false;
    auto handle = h->StartRoutine([](bool& r) -> Routine {
        r = true;
        co_return;
    }(ran));
    EXPECT_FALSE(handle);
    // Creating the Routine object does not run its body; only a successful start does, so a
    // refused one leaves no trace.
    EXPECT_FALSE(ran);
}

TEST(Routines, StopFromInsideNeverResumesAgain) {
    Runtime rt;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    int steps = 0;
    // Assigned only once StartRoutine returns. The routine takes it by reference and reads it
    // after a NextFrame, when the assignment has been made; read earlier, it would still be empty.
    engine::RoutineHandle self;
    self = h->StartRoutine([](int& s, engine::RoutineHandle& me, Host* host) -> Routine {
        ++s;
        co_await engine::NextFrame{};
        ++s;
        host->StopRoutine(me);
        co_await engine::Until{[] { return true; }};  // satisfied, but the routine is stopped
        ++s;
    }(steps, self, h));
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());
    h->StopRoutine(self);  // stopping a finished handle does nothing
    // An empty handle is accepted too.
    h->StopRoutine({});
}

TEST(Routines, AnExceptionEndsOnlyThatRoutine) {
    Quiet quiet;
    Runtime rt;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    int other = 0;
    auto bad = h->StartRoutine([]() -> Routine {
        co_await engine::NextFrame{};
        // Thrown in frame 1, ahead of the counting routine, which was started later and must still
        // run in that frame. Its count is one at the start plus one for each of the two frames: 3.
        throw std::runtime_error("bad step");
    }());
    h->StartRoutine([](int& o) -> Routine {
        while (true) {
            ++o;
            co_await engine::NextFrame{};
        }
    }(other));
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(other, 3);
}

TEST(Routines, LifetimeBoundRoutinesStopWhenTheOwnerGoes) {
    Runtime rt;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    int ticks = 0;
    // Held by pointer so that the test can end it at a chosen moment, while the host and the
    // runtime live on.
    auto owner = std::make_unique<engine::Lifetime>();
    h->StartRoutine(
        [](int& t) -> Routine {
            while (true) {
                ++t;
                co_await engine::NextFrame{};
            }
        }(ticks),
        *owner);
    rt.StepFrame();
    // The routine has ticked at the start and in one frame. With its owner gone, the next frame
    // adds nothing, though the host is still active.
    owner.reset();
    rt.StepFrame();
    EXPECT_EQ(ticks, 2);
}

TEST(Routines, PersistentHostKeepsRunningAcrossASceneChange) {
    Runtime rt;
    auto* o = SceneObject::Create("game");
    engine::DontDestroyOnLoad(o);
    auto* h = o->AddComponent<Host>();
    int ticks = 0;
    h->StartRoutine([](int& t) -> Routine {
        while (true) {
            ++t;
            co_await engine::NextFrame{};
        }
    }(ticks));
    // Gives the scene change an object that is not persistent.
    SceneObject::Create("level");
    rt.DestroySceneObjects();
    rt.StepFrame();
    EXPECT_EQ(ticks, 2);
}

namespace {
// Throws from its wait condition once it has been polled `calmPolls` times.
struct Throwing {
    int* polls;
    int calmPolls;
    bool keepWaiting() const {
        // With calmPolls at 1, the first poll, made when the wait is awaited, returns true and the
        // second, made in the next frame, throws.
        if (++*polls > calmPolls) throw std::runtime_error("bad condition");
        return true;
    }
};

// Shows whether the frame reached its LateUpdate phase after the exception.
struct LateCounter : engine::Behaviour {
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

}  // namespace

// A wait condition that throws when polled on a later frame ends only its routine, logged with the host's
// name: routines after it in the same pass, LateUpdate and the following frames go on.
TEST(Routines, AConditionThatThrowsOnALaterPollEndsOnlyThatRoutine) {
    test_support::LogCapture log;
    struct Case {
        const char* name;
        std::function<Routine(int&)> make;
    };
    const std::vector<Case> cases = {
        {"Until",
         [](int& polls) -> Routine {
             auto ready = [&polls] {
                 // Throws on the second poll. The first returns false, so the routine really
                 // suspends and the error arises in the engine's own polling, not in the call to
                 // StartRoutine.
                 if (++polls > 1) throw std::runtime_error("bad condition");
                 return false;
             };
             co_await engine::Until{ready};
         }},
        {"While",
         [](int& polls) -> Routine {
             auto busy = [&polls] {
                 if (++polls > 1) throw std::runtime_error("bad condition");
                 return true;
             };
             co_await engine::While{busy};
         }},
        {"keepWaiting",
         [](int& polls) -> Routine {
             Throwing wait{&polls, 1};
             co_await wait;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        auto* o = SceneObject::Create("thrower");
        auto* h = o->AddComponent<Host>();
        auto* late = o->AddComponent<LateCounter>();
        // The value -1 means that the waiting routine has not gone on yet.
        int polls = 0, after = 0, waiterResumedAt = -1;
        auto bad = h->StartRoutine(c.make(polls));
        // Started after the thrower, so it comes later in the same pass.
        h->StartRoutine([](int& a) -> Routine {
            while (true) {
                ++a;
                co_await engine::NextFrame{};
            }
        }(after));
        // Waits on the failing routine by handle: an end by exception has to wake waiters just as
        // a normal end does.
        h->StartRoutine([](engine::RoutineHandle target, int& at) -> Routine {
            co_await target;
            at = static_cast<int>(Time::frameCount());
        }(bad, waiterResumedAt));
        EXPECT_EQ(polls, 1) << "polled once when awaited";
        // Emptied before each step, so the checks see the messages of that frame alone.
        log.Clear();
        EXPECT_NO_THROW(rt.StepFrame());
        EXPECT_EQ(log.Messages(engine::LogType::Exception),
                  (std::vector<std::string>{"thrower: routine ended by an exception: bad condition"}));
        EXPECT_FALSE(bad.IsRunning());
        EXPECT_EQ(after, 2) << "the routine after it ran in the same frame";
        EXPECT_EQ(late->lateUpdates, 1);
        EXPECT_EQ(waiterResumedAt, 1) << "a routine awaiting it goes on in the same frame";
        log.Clear();
        EXPECT_NO_THROW(rt.StepFrame());
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0u) << "never polled again";
        // One poll when awaited and one in frame 1; the second frame adds none.
        EXPECT_EQ(polls, 2);
        EXPECT_EQ(after, 3);
    }
}

// The routines awaiting one that ends go on in the same frame, in the order they were started (not the order
// they began to wait); one stopped meanwhile stays stopped. One awaiting a routine stopped from outside goes
// on at the next routine pass.
TEST(Routines, TheEndOfARoutineWakesItsWaitersInStartOrder) {
    Runtime rt;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    auto target = h->StartRoutine([](std::vector<std::string>& l) -> Routine {
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        l.push_back("target@" + std::to_string(Time::frameCount()));
    }(log));
    auto waiter = [](std::vector<std::string>& l, engine::RoutineHandle t, std::string id,
                     bool late) -> Routine {
        if (late) co_await engine::NextFrame{};
        co_await t;
        l.push_back(id + "@" + std::to_string(Time::frameCount()));
    };
    // In start order this comes before "second", but it reaches its wait in frame 1 and "second"
    // already in frame 0, so the two possible wake orders differ.
    h->StartRoutine(waiter(log, target, "first", true));  // begins to wait a frame later than "second"
    auto stopped = h->StartRoutine(waiter(log, target, "stopped", false));
    h->StartRoutine(waiter(log, target, "second", false));
    auto forever = h->StartRoutine([]() -> Routine {
        while (true) co_await engine::NextFrame{};
    }());
    h->StartRoutine(waiter(log, forever, "afterStop", false));
    rt.StepFrame();
    // Both stops fall between frames 1 and 2. "stopped" must never log, while the routine waiting
    // on "forever" goes on in frame 2, the frame in which "target" ends by itself.
    h->StopRoutine(stopped);
    h->StopRoutine(forever);
    rt.StepFrame();
    // One frame more than needed, so that a late or repeated wake would add an entry and fail the
    // comparison.
    rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"target@2", "first@2", "second@2", "afterStop@2"}));
}

namespace {
// Counts copies of itself (moves are free), to see whether an await copies its condition.
struct CountedCondition {
    int* copies;
    bool result;
    CountedCondition(int* c, bool r) : copies(c), result(r) {}
    CountedCondition(const CountedCondition& o) : copies(o.copies), result(o.result) { ++*copies; }
    // Has to be declared: with a copy constructor of its own, the class gets no implicit move, and
    // moves would fall back on the counted copy.
    CountedCondition(CountedCondition&& o) noexcept = default;
    bool operator()() const { return result; }
};
}  // namespace

// A temporary wait hands its condition over; a named one keeps its own, so that it can be awaited again.
TEST(Routines, AwaitingATemporaryConditionMovesItANamedOneIsCopied) {
    Runtime rt;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    struct Case {
        const char* name;
        std::function<Routine(int&, int&)> make;
        int copies;
        int awaits;
    };
    const std::vector<Case> cases = {
        {"temporary Until",
         [](int& copies, int& awaits) -> Routine {
             // True for Until, as false is for While, means there is nothing to wait for. The
             // routine passes straight through, so the counts concern the await itself and not
             // later polling.
             co_await engine::Until{CountedCondition(&copies, true)};
             ++awaits;
         },
         0, 1},
        {"temporary While",
         [](int& copies, int& awaits) -> Routine {
             co_await engine::While{CountedCondition(&copies, false)};
             ++awaits;
         },
         0, 1},
        {"named Until, awaited twice",
         [](int& copies, int& awaits) -> Routine {
             // Building it from a temporary costs no copy. Each of the two awaits then copies the
             // condition once, which gives 2; moving it out at the first await would leave the
             // second one a moved-from condition.
             engine::Until named{CountedCondition(&copies, true)};
             co_await named;
             ++awaits;
             co_await named;
             ++awaits;
         },
         2, 2},
    };
    for (const auto& c : cases) {
        int copies = 0, awaits = 0;
        h->StartRoutine(c.make(copies, awaits));
        // No frame is stepped before this, because the whole routine has finished within
        // StartRoutine.
        EXPECT_EQ(copies, c.copies) << c.name;
        EXPECT_EQ(awaits, c.awaits) << c.name << ": the condition held each time";
    }
}

namespace {
// Lets a test run code from inside a chosen phase of the frame. A hook left empty does nothing.
struct Hooks : engine::Behaviour {
    std::function<void()> fixed, update, late;
    void FixedUpdate() override {
        if (fixed) fixed();
    }
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (late) late();
    }
};

// Resumed with `Wait` until frame 3, then awaits Seconds{0}; notes the frame it goes on in.
template <class Wait>
Routine SecondsZeroInFrame3(int& at) {
    while (Time::frameCount() < 3) co_await Wait{};
    co_await engine::Seconds{0};
    at = static_cast<int>(Time::frameCount());
}
}  // namespace

// Seconds{0} always waits for a later frame, wherever in a frame it is awaited: never the same one.
TEST(Routines, ASecondsZeroAwaitedAfterTheFirstFrameResumesInTheNextFrame) {
    auto waitZero = [](int& at) -> Routine {
        co_await engine::Seconds{0};
        at = static_cast<int>(Time::frameCount());
    };
    auto inFrame3 = [](Hooks* h, int& at, auto waitZeroFn) {
        return [h, &at, waitZeroFn] {
            // The check for -1 lets the hook start one routine only, even if it is called again in
            // frame 3.
            if (Time::frameCount() == 3 && at == -1) {
                // Set before the start, because the routine writes its result to the same
                // variable. A 0 at the end would mean that it started but never resumed.
                at = 0;
                h->StartRoutine(waitZeroFn(at));
            }
        };
    };
    struct Case {
        const char* where;
        std::function<void(Hooks*, int&)> arrange;
        float timeScale;
    };
    const std::vector<Case> cases = {
        {"a routine resumed in frame 3",
         [](Hooks* h, int& at) { h->StartRoutine(SecondsZeroInFrame3<engine::NextFrame>(at)); }, 1},
        {"a routine resumed at the end of frame 3",
         [](Hooks* h, int& at) { h->StartRoutine(SecondsZeroInFrame3<engine::EndOfFrame>(at)); }, 1},
        {"a routine resumed in a fixed step of frame 3",
         [](Hooks* h, int& at) { h->StartRoutine(SecondsZeroInFrame3<engine::FixedStep>(at)); }, 1},
        {"Update of frame 3", [&](Hooks* h, int& at) { h->update = inFrame3(h, at, waitZero); }, 1},
        {"LateUpdate of frame 3", [&](Hooks* h, int& at) { h->late = inFrame3(h, at, waitZero); }, 1},
        {"FixedUpdate of frame 3", [&](Hooks* h, int& at) { h->fixed = inFrame3(h, at, waitZero); }, 1},
        {"Update of frame 3, time standing still",
         [&](Hooks* h, int& at) { h->update = inFrame3(h, at, waitZero); }, 0},
    };
    for (const auto& c : cases) {
        Runtime rt;
        auto* h = SceneObject::Create("h")->AddComponent<Hooks>();
        Time::set_timeScale(c.timeScale);
        int at = -1;
        c.arrange(h, at);
        // Runs two frames beyond the expected one, so a late resumption shows as 5 or 6 and an
        // early one as 3.
        for (int frame = 1; frame <= 6; ++frame) rt.StepFrame(0.02f, 0.02f);  // one fixed step per frame
        EXPECT_EQ(at, 4) << c.where;
    }
}
