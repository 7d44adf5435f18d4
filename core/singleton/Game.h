#pragma once
// The persistent host of timed routines for code without a live component of its own: a call after a delay
// in game time, a call once a condition holds, a call on the next frame. Routines on it survive scene loads.
// Others start and stop their own routines on Game::Instance() directly.
#include <functional>

#include "core/singleton/PersistentSingleton.h"
#include "engine/core/Routine.h"

class Game : public PersistentSingleton<Game> {
public:
    static constexpr const char* kTypeName = "Game";

    // Runs `callback` once after `delaySec` seconds of scaled game time (postponed by any pause).
    static engine::RoutineHandle DelayedCall(std::function<void()> callback, float delaySec);
    // Runs `callback` once, in the first frame in which `predicate` holds (polled once per frame).
    static engine::RoutineHandle WaitCallUntil(std::function<bool()> predicate,
                                               std::function<void()> callback);
    // Runs `callback` on the next frame; a null callback is skipped. Cannot be cancelled.
    static void WaitNextFrameCallback(std::function<void()> callback);
    // Stops a routine started on the host; a null or finished handle is ignored.
    static void CancelCall(const engine::RoutineHandle& cor);
};
