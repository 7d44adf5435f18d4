/*
 * Turns clock ticks into whole-second stamps, decides from two stamps whether a day or week has
 * turned, and formats the time that remains. The day rules shift a stamp by a whole-hour offset
 * and take the remainder by 86400, while the week rules go through calendar values read in UTC+8.
 * ConvertDataTimeToLong and ConvertIntDatetime use the device's zone instead.
 * GetDateTimeNowFormatStr writes the text that GetOfflineTimeToInt later reads back.
 */
#include <charconv>
#include <limits>
#include <optional>

#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "engine/base/Debug.h"
#include "engine/base/Error.h"

// Time stamps, the day and week rules, calendar conversions and remaining-time texts.

using engine::DateTime;
using engine::DateTimeKind;

namespace {

constexpr int64_t kUtc8Seconds = 28800;

// Save data can hold any number; the day arithmetic wraps like the platform's unchecked 64-bit integers
// instead of overflowing.
int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t WrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// (t + 3600 * zone) mod 86400, the remainder of truncating division.
int64_t DayRemainder(int64_t t, int32_t timeZone) {
    // The remainder keeps the sign of the shifted time, so it is negative for times before 1970 on
    // the shifted clock.
    return WrapAdd(t, WrapMul(3600, timeZone)) % Utils::OneDayTimeStamp;
}

int64_t DayStart(int64_t t, int32_t timeZone) {
    // With t = 100000 and zone 8 the remainder is 128800 % 86400 = 42400, so the day began at
    // 57600, which is 16:00 UTC or midnight in UTC+8.
    return WrapSub(t, DayRemainder(t, timeZone));
}

// n / d rounded to the nearest integer, ties to even (d > 0).
int64_t DivRoundHalfEven(int64_t n, int64_t d) {
    int64_t q = n / d;
    int64_t r = n % d;
    // Division truncates toward zero, so a negative remainder is moved into 0..d-1 first; the tie
    // test below relies on that. For -5 / 2, q = -2 and r = -1 become -3 and 1, a tie with odd q,
    // which rounds to -2.
    if (r < 0) {
        q -= 1;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
    return q;
}

int32_t SaturateToInt32(double v) {
    // Converting a double outside the int32 range is undefined behaviour, so both ends are caught
    // before the cast.
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Takes the zone's offset as it was at the start of 1970, not today's. Both conversions that use
// it must keep the same choice, or they stop being inverses.
int64_t LocalOffsetAtEpochTicks() {
    return static_cast<int64_t>(engine::TimeZone::Local()->OffsetAt(0)) * engine::kTicksPerSecond;
}

// At least two digits, as the platform's "D2": the sign, then the magnitude padded with zeros.
std::string TwoDigits(int32_t v) {
    const bool negative = v < 0;
    // Negating in unsigned arithmetic also works for the smallest int32, whose magnitude does not
    // fit in an int32.
    const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is dropped here; "+-5" must then be
    // refused, or it would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the end of the text rejects trailing characters such as "12x"; ec catches numbers
    // too large for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int64_t Utils::GetTimeStamp(bool bflag) {
    const int64_t ticks = engine::Clock::UtcNowTicks();
    return DivRoundHalfEven(ticks, bflag ? engine::kTicksPerSecond : engine::kTicksPerMillisecond);
}

int32_t Utils::GetTimeZone() {
    const int64_t now = engine::Clock::UtcNowTicks() / engine::kTicksPerSecond;
    return engine::TimeZone::Local()->OffsetAt(now) / 3600;
}

bool Utils::IsNewDay(int64_t lastTime, int64_t currentTime, int32_t timeZone) {
    if (currentTime == lastTime) return false;
    // True once currentTime reaches the midnight after lastTime, even if only a second has passed:
    // in zone 0, 86399 to 86400 is a new day. A clock set back gives false.
    return WrapSub(currentTime, DayStart(lastTime, timeZone)) >= OneDayTimeStamp;
}

bool Utils::IsNewWeek(int64_t lastTime, int64_t currentTime) {
    auto weekStart = [](int64_t t) {
        const DateTime d = GetDateTimeSeconds(t);
        // dayOfWeek counts from Sunday as 0, so the week compared here begins on Sunday, whereas
        // StartOfWeek begins on Monday.
        return d.Date().AddDays(-d.dayOfWeek());
    };
    // Inequality means that a move back into an earlier week also counts as a new week.
    return weekStart(lastTime) != weekStart(currentTime);
}

int64_t Utils::GetClockZeroTime(int64_t timeStamp, int32_t timeZone) {
    return DayStart(timeStamp, timeZone);
}

int32_t Utils::GetNextClockZeroDisTime(int64_t timeNow, int32_t timeZone) {
    // Exactly at midnight the remainder is 0 and the result is a full 86400, not 0.
    return static_cast<int32_t>(OneDayTimeStamp - DayRemainder(timeNow, timeZone));
}

int64_t Utils::GetZeroTime() {
    // Today is the device's local day here, not the UTC+8 day or a day at a given offset.
    return ConvertDataTimeToLong(DateTime::Now().Date());
}

std::string Utils::GetDayLeftTime() {
    const int64_t r = WrapAdd(GetTimeStamp(true), kUtc8Seconds) % OneDayTimeStamp;
    if (r == 0) return "";
    return GetTimeString(static_cast<int32_t>(OneDayTimeStamp - r));
}

std::string Utils::GetWeekLeftTime() {
    const int64_t now = GetTimeStamp(true);
    const DateTime endOfWeek = GetEndOfWeek(GetDateTimeSeconds(now));
    int64_t left = ConvertDataTimeToLong(endOfWeek) - now;
    // East of UTC+8 the local reading of the UTC+8 Monday comes before that Monday begins on the UTC+8
    // clock; rather than show a negative remainder, count down to the week start after it.
    if (left < 0) left = ConvertDataTimeToLong(endOfWeek.AddDays(7)) - now;
    if (left == OneDayTimeStamp) return "";
    return GetTimeString(static_cast<int32_t>(left));
}

DateTime Utils::GetDateTimeSeconds(int64_t timestamp) {
    // Starting at 08:00 makes the calendar fields read as UTC+8 without any zone lookup: stamp
    // 57600 reads as 2 January 1970, 00:00.
    return DateTime(1970, 1, 1, 8, 0, 0).AddSeconds(timestamp);
}

DateTime Utils::StartOfWeek(const DateTime& dateTime) {
    // Days since Monday: Monday (1) gives 0 and Sunday (0) gives 6, so Sunday closes the week.
    const int32_t diff = (dateTime.dayOfWeek() + 6) % 7;
    return dateTime.AddDays(-diff).Date();
}

DateTime Utils::GetEndOfWeek(const DateTime& date) {
    // The end is the following Monday at 00:00, the first moment outside the week.
    return StartOfWeek(date).AddDays(7);
}

int64_t Utils::ConvertDataTimeToLong(const DateTime& dt) {
    const int64_t epochOnLocalClock = DateTime::kUnixEpochTicks + LocalOffsetAtEpochTicks();
    // The ticks of dt are read as device local time whatever its kind says, so a UTC value must be
    // converted by the caller first.
    const int64_t span = dt.ticks() - epochOnLocalClock;
    return span / 10000 / 1000;
}

std::string Utils::GetDateTimeNowFormatStr() {
    // The number is in the encoding DateTime::FromBinary reads, not a stamp in seconds.
    return std::to_string(DateTime::LocalBinaryAt(engine::Clock::UtcNow()));
}

int32_t Utils::GetOfflineTimeToInt(std::string_view lastTimeFormat, TimeType type) {
    std::optional<DateTime> last;
    if (const auto binary = ParseInt64(lastTimeFormat)) {
        try {
            // A number can parse and still be no valid date; the error is swallowed so that both
            // failures reach the warning below.
            last = DateTime::FromBinary(*binary);
        } catch (const engine::Error&) {
        }
    }
    if (!last) {
        engine::Debug::LogWarning("GetOfflineTimeToInt: the stored time \"" + std::string(lastTimeFormat) +
                                  "\" is not a date; counting no time away.");
        return 0;
    }
    // If the clock was set back the difference, and so the result, can be negative. Fractions are
    // cut: 5400 seconds give 1 hour or 90 minutes.
    const double ticks = static_cast<double>(DateTime::Now() - *last);
    switch (type) {
        case TimeType::Hour:
            return SaturateToInt32(ticks / (3600.0 * engine::kTicksPerSecond));
        case TimeType::Second:
            return SaturateToInt32(ticks / static_cast<double>(engine::kTicksPerSecond));
        case TimeType::Minute:
            break;
    }
    // Minutes are also the answer for a type outside the three named values.
    return SaturateToInt32(ticks / (60.0 * engine::kTicksPerSecond));
}

DateTime Utils::ConvertIntDatetime(int64_t seconds) {
    return DateTime(DateTime::kUnixEpochTicks + LocalOffsetAtEpochTicks(), DateTimeKind::Local)
        .AddSeconds(seconds);
}

int64_t Utils::DateTimeToUnixTimestamp(const DateTime& dateTime) {
    return DivRoundHalfEven(dateTime.ticks() - DateTime::kUnixEpochTicks, engine::kTicksPerSecond);
}

DateTime Utils::UnixTimestampToDateTime(const DateTime& target, int64_t timestamp) {
    // Only the kind of target is used; its date and time play no part.
    return DateTime(DateTime::kUnixEpochTicks, target.kind()).AddSeconds(timestamp);
}

std::string Utils::GetTimeString(int32_t leftTime) {
    const int32_t days = leftTime / 86400;
    const int32_t hours = leftTime % 86400 / 3600;
    const int32_t minutes = leftTime % 3600 / 60;
    const int32_t seconds = leftTime % 60;
    if (leftTime >= 86400) {
        // From one day up seconds are never shown, and minutes only when not zero: 90000 gives "1d
        // 1h", 90060 gives "1d 1h 1m".
        if (leftTime % 3600 < 60) return StrExt::Format("{0}d {1}h", days, hours);
        return StrExt::Format("{0}d {1}h {2}m", days, hours, minutes);
    }
    if (leftTime % 86400 < 3600) return StrExt::Format("{0}m {1}s", minutes, seconds);
    return StrExt::Format("{0}h {1}m {2}s", hours, minutes, seconds);
}

std::string Utils::GetSecondString(int32_t second) {
    // Hours are not wrapped into days, so 90000 gives "25:00:00".
    return TwoDigits(second / 3600) + ":" + TwoDigits(second % 3600 / 60) + ":" + TwoDigits(second % 60);
}

std::string Utils::GetCountDownFormat(int32_t s, bool hasHour) {
    std::string hourPiece;
    if (hasHour) {
        if (s < 3600) {
            hourPiece = "00:";
        } else if (s < 36000) {
            hourPiece = "0" + std::to_string(s / 3600) + ":";
        } else {
            hourPiece = std::to_string(s / 3600) + ":";
        }
    }
    // Without the hour piece the minutes run on past 59: 3725 gives "62:05", but "01:02:05" with
    // hours.
    const int32_t m = hasHour ? s % 3600 : s;
    std::string minutePiece;
    if (m < 60) {
        minutePiece = "00:";
    } else if (m < 600) {
        minutePiece = "0" + std::to_string(m / 60) + ":";
    } else {
        minutePiece = std::to_string(m / 60) + ":";
    }
    const int32_t x = s % 60;
    std::string secondPiece;
    // Together with the tests above, this makes a negative s show as all zeros, without a minus
    // sign.
    if (x <= 0) {
        secondPiece = "00";
    } else if (x < 10) {
        secondPiece = "0" + std::to_string(x);
    } else {
        secondPiece = std::to_string(x);
    }
    return StrExt::Format("{0}{1}{2}", hourPiece, minutePiece, secondPiece);
}
