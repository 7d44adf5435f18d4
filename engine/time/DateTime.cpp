/*
 * Converts between day counts, calendar fields, ticks and the 64-bit stored form. The calendar
 * functions count from 1970 and DateTime counts from year 1, so kUnixEpochTicks bridges the two.
 * The constructors refuse values outside 0..kMaxTicks, and the Add methods return through a
 * constructor, so ticks_ is never negative. Local values use whatever TimeZone::Local() is at the
 * moment of the call, both when made from an instant and when turned into or out of the binary
 * form.
 */
#include "engine/time/DateTime.h"

#include <string>

#include "engine/base/Error.h"

namespace engine {
namespace {

// Rounds toward minus infinity, where C++ division rounds toward zero. One second before 1970 must
// fall on day -1, yet -1 / 86400 is 0; with the floor, the remainder left for the time of day is
// not negative.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr int64_t kSecondsPerDay = 86400;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ULL;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// 2^62, one more than kTicksMask: the amount by which negative UTC ticks are wrapped to fit the 62
// tick bits.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Passes valid ticks through and throws for the rest; callers that detect an overflow pass -1 to
// raise the same error.
int64_t CheckedTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) {
        throw OutOfRangeError("The date-time is outside the range 0001-01-01 to 9999-12-31.");
    }
    return ticks;
}

}  // namespace

namespace calendar {

// Civil-from-days and days-from-civil on 400-year eras, valid for any year an int32 holds.
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // The fraction yields the days before each month counted from March: 0 for March, 155 / 5 = 31
    // for April, 308 / 5 = 61 for May.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01.
    // For 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

CivilTime CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era doe is 146096,
    // which would give year 400 undivided by corrections; 146096 - 100 + 4 - 1 = 145999 gives 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    CivilTime c;
    c.year = static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    c.month = static_cast<int32_t>(m);
    c.day = static_cast<int32_t>(d);
    return c;
}

int32_t DayOfWeek(int64_t daysSinceEpoch) {
    // 1970-01-01 was a Thursday.
    const int64_t r = (daysSinceEpoch + 4) % 7;
    // The remainder keeps the sign of the dividend: day -5 gives -1, which becomes 6, a Saturday.
    return static_cast<int32_t>(r < 0 ? r + 7 : r);
}

CivilTime ToCivil(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t sod = seconds - days * kSecondsPerDay;
    CivilTime c = CivilFromDays(days);
    c.hour = static_cast<int32_t>(sod / 3600);
    c.minute = static_cast<int32_t>(sod % 3600 / 60);
    c.second = static_cast<int32_t>(sod % 60);
    return c;
}

int64_t FromCivil(const CivilTime& c) {
    return DaysFromCivil(c.year, c.month, c.day) * kSecondsPerDay + c.hour * 3600LL + c.minute * 60LL +
           c.second;
}

CivilTime ToLocalCivil(const TimeZone& zone, UtcTime t) {
    const int64_t ticks = t.time_since_epoch().count();
    // Floored so that subSecondTicks stays in 0..9'999'999 before 1970 too: tick -1 is second -1
    // plus 9'999'999 ticks.
    const int64_t seconds = FloorDiv(ticks, kTicksPerSecond);
    CivilTime c = ToCivil(zone.LocalFromUtc(seconds));
    c.subSecondTicks = static_cast<int32_t>(ticks - seconds * kTicksPerSecond);
    return c;
}

UtcTime FromLocalCivil(const TimeZone& zone, const CivilTime& c) {
    // Zones work in whole seconds, so the sub-second ticks are added back after the conversion.
    // Repeated and skipped wall times are settled by UtcFromLocal.
    const int64_t utc = zone.UtcFromLocal(FromCivil(c));
    return UtcTime(Ticks(utc * kTicksPerSecond + c.subSecondTicks));
}

}  // namespace calendar

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month has to be tested before the day, because DaysInMonth indexes its table with it.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw OutOfRangeError(
            "Year, month, day, hour, minute and second describe an unrepresentable date-time.");
    }
    const int64_t seconds = calendar::FromCivil(CivilTime{year, month, day, hour, minute, second, 0});
    ticks_ = kUnixEpochTicks + seconds * kTicksPerSecond;
}

DateTime DateTime::FromUtcTime(UtcTime t, DateTimeKind kind) {
    int64_t ticks = t.time_since_epoch().count();
    // Only Local shifts the reading; Utc and Unspecified both keep the UTC wall clock and differ
    // just in their tag.
    if (kind == DateTimeKind::Local) {
        const int64_t seconds = FloorDiv(ticks, kTicksPerSecond);
        ticks += static_cast<int64_t>(TimeZone::Local()->OffsetAt(seconds)) * kTicksPerSecond;
    }
    return DateTime(kUnixEpochTicks + ticks, kind);
}

DateTime DateTime::Now() {
    return FromUtcTime(Clock::UtcNow(), DateTimeKind::Local);
}
DateTime DateTime::UtcNow() {
    return FromUtcTime(Clock::UtcNow(), DateTimeKind::Utc);
}

CivilTime DateTime::civil() const {
    const int64_t sinceEpoch = ticks_ - kUnixEpochTicks;
    const int64_t seconds = FloorDiv(sinceEpoch, kTicksPerSecond);
    CivilTime c = calendar::ToCivil(seconds);
    c.subSecondTicks = static_cast<int32_t>(sinceEpoch - seconds * kTicksPerSecond);
    return c;
}

int32_t DateTime::hour() const {
    // Plain division is enough here and in minute() and second(), since ticks_ is never negative
    // and day 0 starts at midnight.
    return static_cast<int32_t>(ticks_ / kTicksPerSecond % kSecondsPerDay / 3600);
}
int32_t DateTime::minute() const {
    return static_cast<int32_t>(ticks_ / kTicksPerSecond % 3600 / 60);
}
int32_t DateTime::second() const {
    return static_cast<int32_t>(ticks_ / kTicksPerSecond % 60);
}

int32_t DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int32_t>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum = 0;
    // CheckedTicks(-1) throws, so a wrapped sum is never used. A sum that fits 64 bits but leaves
    // the calendar is refused by the constructor below.
    if (__builtin_add_overflow(ticks_, ticks, &sum)) CheckedTicks(-1);
    return DateTime(sum, kind_);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    int64_t ticks = 0;
    if (__builtin_mul_overflow(seconds, kTicksPerSecond, &ticks)) CheckedTicks(-1);
    return AddTicks(ticks);
}

DateTime DateTime::AddDays(int64_t days) const {
    int64_t ticks = 0;
    if (__builtin_mul_overflow(days, kTicksPerDay, &ticks)) CheckedTicks(-1);
    return AddTicks(ticks);
}

int64_t DateTime::WallSecondsSinceEpoch() const {
    // Truncation differs from the floor used elsewhere: half a second before 1970 gives 0 here,
    // while civil() reads 23:59:59.
    return (ticks_ - kUnixEpochTicks) / kTicksPerSecond;
}

int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Unspecified:
            return ticks_;
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kKindUtc);
        case DateTimeKind::Local:
            break;
    }
    const int64_t wallSeconds = FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerSecond);
    const int64_t utcSeconds = TimeZone::Local()->UtcFromLocal(wallSeconds);
    // Subtracts only the zone offset, so the sub-second ticks survive. At one hour east of UTC,
    // 0001-01-01 00:30 becomes -18'000'000'000 ticks.
    int64_t utcTicks = ticks_ - (wallSeconds - utcSeconds) * kTicksPerSecond;
    // A local time just after 0001-01-01 can lie before it in UTC; it wraps into the top of the range.
    if (utcTicks < 0) utcTicks += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kKindLocal);
}

int64_t DateTime::LocalBinaryAt(UtcTime t) {
    int64_t ticks = -1;
    // The builtin stores the wrapped sum even when it overflows, so -1 is put back to make
    // CheckedTicks throw. Unlike ToBinary, an instant before year 1 is refused here, not wrapped.
    if (__builtin_add_overflow(kUnixEpochTicks, t.time_since_epoch().count(), &ticks)) ticks = -1;
    CheckedTicks(ticks);
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kKindLocal);
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // With the top bit clear the ticks are a wall clock to be taken as is; with it set they are a
    // UTC instant, and the bit below it is ignored.
    if ((bits & kKindLocal) == 0) {
        if (ticks > kMaxTicks)
            throw ArgumentError("The binary date " + std::to_string(data) + " is out of range.");
        return DateTime(ticks, (bits & kKindUtc) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // Values in the last day below 2^62 are instants before year 1 that ToBinary wrapped; this
    // makes them negative again.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    // A day of slack at both ends, because the UTC instant of a valid local time can lie outside
    // the calendar by the zone's offset.
    if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay) {
        throw ArgumentError("The binary date " + std::to_string(data) + " is out of range.");
    }
    const int64_t utcSeconds = FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
    // The offset comes from the current local zone, so the same number reads as a different wall
    // time after the zone changes.
    int64_t local = ticks + static_cast<int64_t>(TimeZone::Local()->OffsetAt(utcSeconds)) * kTicksPerSecond;
    // Within a day of either end the local reading is clamped to the calendar rather than refused.
    if (local < 0) local = 0;
    if (local > kMaxTicks) local = kMaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

}  // namespace engine
