/*
 * Turns each co_await in a routine into a wait record on its shared RoutineState. An
 * await_transform overload resets the record, fills in the kind and the condition for resuming,
 * and returns an awaiter whose ready flag decides whether the coroutine suspends at all. Handles
 * and waiters hold the state weakly, so they never keep a routine alive.
 */
#include "engine/core/Routine.h"

#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/core/internal/RoutineState.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    // A handle whose state is already freed reads as not running.
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

namespace detail {

RoutineState::~RoutineState() {
    // The state owns the coroutine frame; destroying it also destroys the locals of a routine
    // suspended midway.
    if (handle) handle.destroy();
}

// The first waiter takes the single slot; later ones go to the list, which is purged of expired
// entries before it grows.
void RoutineState::AddWaiter(RoutineState& w) {
    if (waiter.expired()) {
        waiter = w.weak_from_this();
        return;
    }
    std::erase_if(moreWaiters, [](const std::weak_ptr<RoutineState>& p) { return p.expired(); });
    moreWaiters.push_back(w.weak_from_this());
}

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void LogRoutineException(const RoutineState& s, const char* what) {
    Debug::LogException(s.hostName + ": routine ended by an exception: " + what);
}

void RoutinePromise::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrown only to learn its type and message; the exception ends here and does not reach
        // whoever resumed the routine.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (state) {
        LogRoutineException(*state, what.c_str());
        state->finished = true;
    } else {
        Debug::LogException("?: routine ended by an exception: " + what);
    }
}

namespace {
Runtime::Clock& ClockNow() {
    return Runtime::Current()->clock();
}
}  // namespace

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    state->wait = {};
    state->wait.kind = WaitKind::NextFrame;
    state->wait.afterFrame = ClockNow().frameCount;
    return {this, false};
}

// With frameCount 10 this stores 9 before the end-of-frame step, so frame 10 still qualifies, and
// 10 during it.
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(EndOfFrame) {
    World& w = Runtime::Current()->world();
    state->wait = {};
    state->wait.kind = WaitKind::EndOfFrame;
    // Awaited during this frame's end-of-frame step: the next frame's.
    state->wait.afterFrame = ClockNow().frameCount - (w.inEndOfFrame() ? 0 : 1);
    return {this, false};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(FixedStep) {
    state->wait = {};
    state->wait.kind = WaitKind::FixedStep;
    state->wait.afterFrame = Runtime::Current()->world().fixedStepCount();
    return {this, false};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Seconds s) {
    auto& c = ClockNow();
    state->wait = {};
    state->wait.kind = WaitKind::Seconds;
    state->wait.afterFrame = c.frameCount;
    // The deadline is on the clock the routine is running under: at fixedTime 2.0 inside a fixed
    // step, Seconds{0.5f} gives 2.5 even if time differs.
    state->wait.until = (c.inFixed ? c.fixedTime : c.time) + static_cast<double>(s.seconds);
    return {this, false};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(RealSeconds s) {
    auto& c = ClockNow();
    state->wait = {};
    state->wait.kind = WaitKind::RealSeconds;
    state->wait.until = c.realTime + static_cast<double>(s.seconds);
    // Zero or negative waits go straight on. A routine already stopped is made to suspend instead,
    // so its body runs no further; the other waits that can be ready at once do the same.
    return {this, s.seconds <= 0.0f && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Until&& u) {
    return AwaitCondition(u.predicate, false, true);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(While&& w) {
    return AwaitCondition(w.predicate, true, true);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Until& u) {
    return AwaitCondition(u.predicate, false, false);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(While& w) {
    return AwaitCondition(w.predicate, true, false);
}

RoutinePromise::WaitAwaiter RoutinePromise::AwaitCondition(std::function<bool()>& condition, bool whileTrue,
                                                           bool take) {
    // Tested before the condition may be moved away below. An empty condition counts as met;
    // otherwise Until is done on true (true != false) and While on false (false != true).
    const bool done = !condition || condition() != whileTrue;
    state->wait = {};
    state->wait.kind = whileTrue ? WaitKind::While : WaitKind::Until;
    if (take)
        state->wait.predicate = std::move(condition);
    else
        state->wait.predicate = condition;  // a named wait stays intact for whoever owns it
    return {this, done && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(RoutineHandle h) {
    auto target = h.State().lock();
    // An expired handle counts as finished, so awaiting a routine that is long gone does not hang.
    const bool done = !target || target->finished || target->stopped;
    state->wait = {};
    state->wait.kind = WaitKind::Routine;
    state->wait.nested = target;
    if (!done) target->AddWaiter(*state);
    return {this, done && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Routine&& r) {
    // The child may have ended, or not have started, by the time this returns; the parent then
    // continues without registering as a waiter.
    auto child = Runtime::Current()->world().StartNested(*state, std::move(r));
    const bool done = !child || child->finished || child->stopped;
    state->wait = {};
    state->wait.kind = WaitKind::Routine;
    state->wait.nested = child;
    if (!done) child->AddWaiter(*state);
    return {this, done && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::AwaitPoll(std::function<bool()> done) {
    // Polled once here, before the callable is moved into the record, so a wait object that is
    // already done costs no frame.
    const bool ready = done();
    state->wait = {};
    state->wait.kind = WaitKind::Poll;
    state->wait.predicate = std::move(done);
    return {this, ready && !state->stopped};
}

}  // namespace detail
}  // namespace engine
