#pragma once
// A started routine as the world keeps it: its coroutine, its host, what it waits for, and the routines
// that wait for it to end.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::detail {

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Seconds,
    RealSeconds,
    Until,
    While,
    Poll,
    Routine
};

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Seconds (scaled time) / RealSeconds (real time)
    std::int64_t afterFrame = 0;      // the frame in which the wait began: NextFrame and Seconds resume later
    std::function<bool()> predicate;  // Until / While / Poll (returns true when done)
    std::weak_ptr<RoutineState> nested;
};

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<RoutinePromise> handle;
    std::weak_ptr<detail::LifeToken> host;      // the host behaviour's token
    std::weak_ptr<detail::LifeToken> lifetime;  // an optional extra Lifetime
    Behaviour* hostBehaviour = nullptr;
    std::uint64_t sequence = 0;
    bool stopped = false;
    bool finished = false;
    bool running = false;
    bool hasLifetime = false;
    bool counted = false;  // counted among its host's live routines
    Wait wait;
    std::string hostName;
    // The routines that awaited this one, told directly when it ends. The first needs no allocation; an
    // entry whose routine has since gone or moved on to another wait is skipped.
    std::weak_ptr<RoutineState> waiter;
    std::vector<std::weak_ptr<RoutineState>> moreWaiters;

    void AddWaiter(RoutineState& w);
    ~RoutineState();
};

// Logs an exception that ended a routine, with its host's name.
void LogRoutineException(const RoutineState& s, const char* what);

}  // namespace engine::detail
