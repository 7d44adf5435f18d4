/*
 * Answers "now" from a pinned instant if there is one, else from the installed source, else from
 * the system clock. Each setter clears the other's field, so the last call wins.
 */
#include "engine/time/Clock.h"

#include <optional>

#include "engine/base/StaticReset.h"

namespace engine {
namespace {

struct ClockState {
    Clock::Source source;
    std::optional<UtcTime> fixed;
};

ClockState& State() {
    // Built on first use, so a call made while other static objects are still being initialised
    // finds it ready.
    static ClockState state;
    return state;
}

const StaticReset kReset([] { Clock::Reset(); });

}  // namespace

UtcTime Clock::UtcNow() {
    auto& s = State();
    if (s.fixed) return *s.fixed;
    if (s.source) return s.source();
    return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

void Clock::SetSource(Source source) {
    auto& s = State();
    // UtcNow looks at the pin first, so a pin left here would hide the new source.
    s.fixed.reset();
    s.source = std::move(source);
}

void Clock::SetFixed(UtcTime t) {
    auto& s = State();
    s.source = nullptr;
    s.fixed = t;
}

void Clock::SetFixedSeconds(int64_t secondsSinceEpoch) {
    SetFixed(FromSeconds(secondsSinceEpoch));
}

void Clock::Advance(Ticks delta) {
    auto& s = State();
    if (s.fixed) *s.fixed += delta;
}

void Clock::Reset() {
    auto& s = State();
    s.source = nullptr;
    s.fixed.reset();
}

}  // namespace engine
