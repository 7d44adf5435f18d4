#pragma once
// Time zones: the UTC offset in force at a UTC instant, daylight saving included. `TimeZone::Local()` is
// the device's zone (the C library's by default); tests replace it with a fixed or rule-based zone, and a
// registered static reset restores the system zone between tests.
#include <cstdint>
#include <memory>

namespace engine {

class TimeZone {
public:
    virtual ~TimeZone() = default;

    // Offset from UTC in seconds (east positive) at the instant `utcSeconds` (seconds since 1970 UTC).
    virtual int32_t OffsetAt(int64_t utcSeconds) const = 0;

    // The UTC instant at which the wall clock of this zone reads `localSeconds` (wall-clock seconds since
    // 1970-01-01 00:00). A wall time that occurs twice (clocks set back) resolves to the later instant;
    // one skipped by a forward change is read with the offset in force before the change.
    int64_t UtcFromLocal(int64_t localSeconds) const;
    int64_t LocalFromUtc(int64_t utcSeconds) const { return utcSeconds + OffsetAt(utcSeconds); }

    static std::shared_ptr<const TimeZone> Local();
    // Null restores the system zone.
    static void SetLocal(std::shared_ptr<const TimeZone> zone);
    static std::shared_ptr<const TimeZone> Utc();
};

// The device's zone through the C library (localtime_r and tm_gmtoff); follows TZ.
class SystemTimeZone final : public TimeZone {
public:
    int32_t OffsetAt(int64_t utcSeconds) const override;
};

class FixedTimeZone final : public TimeZone {
public:
    explicit FixedTimeZone(int32_t offsetMinutes) : offsetSeconds_(offsetMinutes * 60) {}
    int32_t OffsetAt(int64_t) const override { return offsetSeconds_; }

private:
    int32_t offsetSeconds_;
};

// A moment of a yearly change, fixed in UTC: "the last Sunday of March at 01:00 UTC" is
// {month 3, week -1, weekday 0, minuteOfDay 60}. `week` 1..5 counts the weekday's occurrences in the
// month (5 and -1 both mean the last one); `weekday` is 0 for Sunday through 6 for Saturday.
struct TransitionRule {
    int32_t month = 1;
    int32_t week = 1;
    int32_t weekday = 0;
    int32_t minuteOfDay = 0;

    // The UTC instant of the change in `year`.
    int64_t UtcSecondsIn(int32_t year) const;
};

// A zone with yearly daylight saving: `dstOffsetMinutes` from `dstStart` up to `dstEnd`, the standard
// offset otherwise. A start later in the year than the end describes a southern-hemisphere zone.
class RuleTimeZone final : public TimeZone {
public:
    RuleTimeZone(int32_t standardOffsetMinutes, int32_t dstOffsetMinutes, TransitionRule dstStart,
                 TransitionRule dstEnd);
    int32_t OffsetAt(int64_t utcSeconds) const override;

private:
    int32_t standard_;
    int32_t dst_;
    TransitionRule start_;
    TransitionRule end_;
};

}  // namespace engine
