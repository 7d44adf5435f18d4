#pragma once
// Timed routines on C++20 coroutines.
//
//   engine::Routine Blink(Image* img) {
//       while (true) { img->enabled = !img->enabled; co_await engine::Seconds{0.5f}; }
//   }
//   handle = behaviour->StartRoutine(Blink(img));
//
// A routine runs at once up to its first suspension. A wait whose condition already holds when awaited
// (a true predicate, a wait object that no longer keeps waiting, a finished routine or operation) resumes at
// once in the same frame; NextFrame and Seconds (even of 0) always wait for a later frame. Routines due in
// the same phase resume in the order they were started. A stopped routine never resumes; stopping from inside
// its own call chain is allowed. Routines belong to their host: they stop when the host's object is
// deactivated or destroyed (not when the behaviour is only disabled), or when a bound Lifetime ends.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Routine;

namespace detail {
struct RoutineState;
}

// Waits.
struct NextFrame {};
struct EndOfFrame {};
struct FixedStep {};
struct Seconds {
    float seconds = 0;
};
struct RealSeconds {
    float seconds = 0;
};
namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// g++ 12 destroys a temporary with an owning member twice when it sits in a co_await expression
// (co_await Until{[text] { ... }} frees `text` twice). Refuse such temporaries at compile time: name the
// callable first (auto ready = [text] { ... }; co_await Until{ready};), or capture only references,
// pointers and plain values.
template <class F>
constexpr void CheckAwaitedCallable() {
    using D = std::decay_t<F>;
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<D> || IsStdFunction<D>::value,
        "a callable with owning captures must be named before it is awaited (g++ 12 destroys "
        "temporaries in a co_await expression twice)");
}
}  // namespace detail

struct Until {
    Until() = default;
    template <class F>
    explicit Until(F&& p) : predicate(std::forward<F>(p)) {
        detail::CheckAwaitedCallable<F>();
    }
    std::function<bool()> predicate;
};
struct While {
    While() = default;
    template <class F>
    explicit While(F&& p) : predicate(std::forward<F>(p)) {
        detail::CheckAwaitedCallable<F>();
    }
    std::function<bool()> predicate;
};

// Anything with keepWaiting() is awaitable (polled once per frame): custom waits, file and HTTP requests,
// scene loads.
template <class T>
concept KeepWaiting = requires(const T& t) {
    { t.keepWaiting() } -> std::convertible_to<bool>;
};

// Refers to a started routine; null when starting was refused. Stopping a null or finished handle does
// nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return !state_.expired(); }
    bool operator==(const RoutineHandle& o) const {
        return !state_.owner_before(o.state_) && !o.state_.owner_before(state_);
    }
    const std::weak_ptr<detail::RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {

struct RoutinePromise {
    RoutineState* state = nullptr;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
        RoutinePromise* promise;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(FixedStep);
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(RealSeconds s);
    // A temporary wait gives its condition up; a named one keeps it (it may be awaited again).
    WaitAwaiter await_transform(Until&& u);
    WaitAwaiter await_transform(While&& w);
    WaitAwaiter await_transform(Until& u);
    WaitAwaiter await_transform(While& w);
    WaitAwaiter await_transform(RoutineHandle h);
    // A nested routine: started on the same host and awaited to its end.
    WaitAwaiter await_transform(Routine&& r);
    template <KeepWaiting T>
    WaitAwaiter await_transform(T& waitObject) {
        return AwaitPoll([&waitObject] { return !waitObject.keepWaiting(); });
    }
    template <KeepWaiting T>
    WaitAwaiter await_transform(const std::shared_ptr<T>& waitObject) {
        return AwaitPoll([waitObject] { return !waitObject->keepWaiting(); });
    }

private:
    WaitAwaiter AwaitCondition(std::function<bool()>& condition, bool whileTrue, bool take);
    WaitAwaiter AwaitPoll(std::function<bool()> done);
};

}  // namespace detail

// A routine not yet started: move it into StartRoutine. Destroying an unstarted routine frees its frame.
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
