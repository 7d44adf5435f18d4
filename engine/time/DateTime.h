#pragma once
// Calendar arithmetic (proleptic Gregorian) and a date-time value in 100-nanosecond ticks since
// 0001-01-01 00:00, tagged with what its wall clock is: UTC, the local zone, or unspecified.
// Out-of-range results (before year 1 or after year 9999) raise engine::OutOfRangeError.
#include <cstdint>

#include "engine/time/Clock.h"
#include "engine/time/TimeZone.h"

namespace engine {

struct CivilTime {
    int32_t year = 1970;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t subSecondTicks = 0;  // 0..9'999'999

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

namespace calendar {
// Days since 1970-01-01 of a calendar date, and back.
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day);
CivilTime CivilFromDays(int64_t days);
// 0 = Sunday ... 6 = Saturday.
int32_t DayOfWeek(int64_t daysSinceEpoch);
// Wall-clock seconds since 1970-01-01 00:00 to calendar fields, and back (sub-second ticks ignored).
CivilTime ToCivil(int64_t seconds);
int64_t FromCivil(const CivilTime& c);
// The calendar fields of a UTC instant on a zone's wall clock, and the instant of such fields.
CivilTime ToLocalCivil(const TimeZone& zone, UtcTime t);
UtcTime FromLocalCivil(const TimeZone& zone, const CivilTime& c);
}  // namespace calendar

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;

    DateTime() = default;
    DateTime(int64_t ticks, DateTimeKind kind);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
             int32_t second = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // Now on the local zone's wall clock, and now in UTC, from engine::Clock.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromUtcTime(UtcTime t, DateTimeKind kind);

    int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    CivilTime civil() const;
    int32_t year() const { return civil().year; }
    int32_t month() const { return civil().month; }
    int32_t day() const { return civil().day; }
    int32_t hour() const;
    int32_t minute() const;
    int32_t second() const;
    int32_t dayOfWeek() const;  // 0 = Sunday
    // The same day at 00:00, same kind.
    DateTime Date() const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddDays(int64_t days) const;
    // Wall-clock seconds since 1970-01-01 00:00 of the same wall clock, truncated toward zero.
    int64_t WallSecondsSinceEpoch() const;

    // The 64-bit binary form: local times are stored as their UTC instant with the top two bits 10
    // (so the number is negative); UTC and unspecified times keep their ticks with kind bits 01 / 00.
    int64_t ToBinary() const;
    // The binary form of the local time at the instant `t`, without going through the wall clock (which
    // would be ambiguous in the hour that repeats when clocks go back).
    static int64_t LocalBinaryAt(UtcTime t);
    // Raises engine::ArgumentError when the ticks lie outside the calendar's range.
    static DateTime FromBinary(int64_t data);

    // Difference of the two wall clocks in ticks (kinds are not reconciled).
    friend int64_t operator-(const DateTime& a, const DateTime& b) { return a.ticks_ - b.ticks_; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
