#include "engine/core/Routine.h"

#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

namespace detail {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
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
    state->wait.until = (c.inFixed ? c.fixedTime : c.time) + static_cast<double>(s.seconds);
    return {this, false};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(RealSeconds s) {
    auto& c = ClockNow();
    state->wait = {};
    state->wait.kind = WaitKind::RealSeconds;
    state->wait.until = c.realTime + static_cast<double>(s.seconds);
    return {this, s.seconds <= 0.0f && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Until&& u) {
    return await_transform(u);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(While&& w) {
    return await_transform(w);
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Until& u) {
    const bool done = !u.predicate || u.predicate();
    state->wait = {};
    state->wait.kind = WaitKind::Until;
    state->wait.predicate = u.predicate;  // a copy: the wait object stays intact for whoever owns it
    return {this, done && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(While& w) {
    const bool done = !w.predicate || !w.predicate();
    state->wait = {};
    state->wait.kind = WaitKind::While;
    state->wait.predicate = w.predicate;
    return {this, done && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(RoutineHandle h) {
    auto target = h.State().lock();
    const bool done = !target || target->finished || target->stopped;
    state->wait = {};
    state->wait.kind = WaitKind::Routine;
    state->wait.nested = target;
    return {this, done && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Routine&& r) {
    auto child = Runtime::Current()->world().StartNested(*state, std::move(r));
    const bool done = !child || child->finished || child->stopped;
    state->wait = {};
    state->wait.kind = WaitKind::Routine;
    state->wait.nested = child;
    return {this, done && !state->stopped};
}

RoutinePromise::WaitAwaiter RoutinePromise::AwaitPoll(std::function<bool()> done) {
    const bool ready = done();
    state->wait = {};
    state->wait.kind = WaitKind::Poll;
    state->wait.predicate = std::move(done);
    return {this, ready && !state->stopped};
}

}  // namespace detail
}  // namespace engine
