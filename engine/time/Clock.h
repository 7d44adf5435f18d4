#pragma once
// The wall clock: the current UTC instant in 100-nanosecond ticks since 1970-01-01 00:00 UTC.
// Everything that needs "now" in calendar terms reads it here, so tests can pin or step the time.
// The source is global; a registered static reset puts the system clock back between tests.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// 100-nanosecond ticks: the precision of the stored date forms and of the clock.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMillisecond = 10'000;

class Clock {
public:
    using Source = std::function<UtcTime()>;

    static UtcTime UtcNow();
    // Ticks since 1970-01-01 00:00 UTC.
    static int64_t UtcNowTicks() { return UtcNow().time_since_epoch().count(); }

    // Replaces the source of "now"; an empty source restores the system clock.
    static void SetSource(Source source);
    // Pins the clock at `t` until it is set again or reset.
    static void SetFixed(UtcTime t);
    static void SetFixedSeconds(int64_t secondsSinceEpoch);
    // Moves a pinned clock; has no effect on the system clock.
    static void Advance(Ticks delta);
    static void Reset();

    static UtcTime FromSeconds(int64_t secondsSinceEpoch) {
        return UtcTime(Ticks(secondsSinceEpoch * kTicksPerSecond));
    }
};

}  // namespace engine
