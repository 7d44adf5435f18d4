/*
 * Tests the replaceable process-wide clock: pinned to an instant, driven by a callback, or
 * following the system. The fixture resets it after each test, so a pinned time cannot leak.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include "engine/base/StaticReset.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { StaticReset::RunAll(); }
};

TEST_F(ClockTest, PinnedClockStaysAndAdvances) {
    Clock::SetFixedSeconds(1'700'000'000);
    EXPECT_EQ(Clock::UtcNowTicks(), 1'700'000'000 * kTicksPerSecond);
    EXPECT_EQ(Clock::UtcNowTicks(), 1'700'000'000 * kTicksPerSecond);
    Clock::Advance(Ticks(kTicksPerSecond / 2));
    EXPECT_EQ(Clock::UtcNowTicks(), 1'700'000'000 * kTicksPerSecond + kTicksPerSecond / 2);
}

TEST_F(ClockTest, SourceIsCalledAndResetRestoresTheSystemClock) {
    int64_t calls = 0;
    // The source counts its own calls, so each reading is one second later than the last and
    // cached readings would show.
    Clock::SetSource([&] { return Clock::FromSeconds(++calls); });
    EXPECT_EQ(Clock::UtcNowTicks(), 1 * kTicksPerSecond);
    EXPECT_EQ(Clock::UtcNowTicks(), 2 * kTicksPerSecond);

    StaticReset::RunAll();
    const auto system = std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
    const auto diff = Clock::UtcNow() - system;
    EXPECT_LT(std::chrono::abs(diff), std::chrono::seconds(5));
    // Still 2 after the reading above, so the reset really dropped the source.
    EXPECT_EQ(calls, 2);
}

TEST_F(ClockTest, SystemClockHasSubSecondPrecision) {
    // Two readings a few milliseconds apart differ by less than a second yet by more than nothing.
    const auto a = Clock::UtcNow();
    // Spins until the reading changes. A clock cut to whole seconds would jump by a full second
    // and fail the check below.
    while (Clock::UtcNow() == a) {
    }
    EXPECT_LT(Clock::UtcNow() - a, std::chrono::seconds(1));
}

}  // namespace
}  // namespace engine
