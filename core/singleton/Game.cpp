/*
 * Turns plain callbacks into routines run by the one Game host: each scheduling call moves its
 * arguments into a coroutine, whose frame keeps them alive across the wait, and Instance() creates
 * the host if needed.
 */
#include "core/singleton/Game.h"

#include "engine/base/Error.h"

namespace {

engine::Routine DelayedCallRoutine(std::function<void()> callback, float delaySec) {
    co_await engine::Seconds{delaySec};
    // An empty callback is reported only here, after the delay, not to the code that scheduled it.
    if (!callback) throw engine::NullReferenceError();
    callback();
}

engine::Routine WaitCallUntilRoutine(std::function<bool()> predicate, std::function<void()> callback) {
    if (!predicate) throw engine::NullReferenceError();
    co_await engine::Until{std::move(predicate)};
    if (!callback) throw engine::NullReferenceError();
    callback();
}

engine::Routine NextFrameRoutine(std::function<void()> callback) {
    co_await engine::NextFrame{};
    if (callback) callback();
}

}  // namespace

engine::RoutineHandle Game::DelayedCall(std::function<void()> callback, float delaySec) {
    return Instance()->StartRoutine(DelayedCallRoutine(std::move(callback), delaySec));
}

engine::RoutineHandle Game::WaitCallUntil(std::function<bool()> predicate, std::function<void()> callback) {
    return Instance()->StartRoutine(WaitCallUntilRoutine(std::move(predicate), std::move(callback)));
}

void Game::WaitNextFrameCallback(std::function<void()> callback) {
    Instance()->StartRoutine(NextFrameRoutine(std::move(callback)));
}

void Game::CancelCall(const engine::RoutineHandle& cor) {
    // Tested before Instance(), so cancelling a null handle never creates the host.
    if (!cor) return;
    Instance()->StopRoutine(cor);
}
