/*
 * Checks the time helpers in Utils against a pinned clock and a chosen local time zone. The
 * fixture's At sets both, the helpers then read them, and TearDown runs the static resets. Tables
 * cover day and week boundaries, rounding, damaged stored times and duration texts, while single
 * tests cover conversions and clock changes. Many instants are offsets from one UTC+8 Monday
 * midnight, so an expected value can be worked out by adding seconds. Three kinds of day start
 * occur side by side: the UTC+8 clock, the device's whole-hour offset and the device's local
 * midnight.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/Utils.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeZone.h"
#include "tests/support/Log.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;

// Monday 2024-05-06 00:00 on the UTC+8 clock (Sunday 16:00 UTC).
constexpr int64_t kMonday8 = 1'714'924'800;
constexpr int64_t kDay = 86400;

// The offset is in minutes, so half-hour zones can be expressed: 480 is UTC+8, 330 is UTC+5:30 and
// -210 is UTC-3:30.
std::shared_ptr<const engine::TimeZone> Fixed(int32_t minutes) {
    return std::make_shared<engine::FixedTimeZone>(minutes);
}

// +1 in winter, +2 from the last Sunday of March to the last Sunday of October (01:00 UTC): on
// 1970-01-01 the offset is +1.
std::shared_ptr<const engine::TimeZone> Dst() {
    // Both offsets are in minutes. In each rule the first value is the month, -1 selects the last
    // such weekday, 0 is Sunday and the final 60 is minutes after midnight UTC.
    return std::make_shared<engine::RuleTimeZone>(60, 120, engine::TransitionRule{3, -1, 0, 60},
                                                  engine::TransitionRule{10, -1, 0, 60});
}

class UtilsTime : public ::testing::Test {
protected:
    // The local zone and the fixed clock are static state that outlives a test object. Without the
    // reset, one test's zone would leak into the next, including the tests below that set neither.
    void TearDown() override { engine::StaticReset::RunAll(); }
    static void At(std::shared_ptr<const engine::TimeZone> zone, int64_t utcSeconds) {
        engine::TimeZone::SetLocal(std::move(zone));
        Clock::SetFixedSeconds(utcSeconds);
    }
};

struct ZoneCase {
    // Becomes the last part of the gtest name, so it must be unique within the suite and use only
    // letters, digits and underscores.
    const char* name;
    std::function<std::shared_ptr<const engine::TimeZone>()> zone;
    int64_t now;
    int32_t timeZone;        // GetTimeZone
    // Empty when now is exactly midnight on the UTC+8 clock, where the helper gives no text
    // instead of a full day.
    const char* dayLeft;     // GetDayLeftTime
    const char* weekLeft;    // GetWeekLeftTime
    int64_t zeroTime;        // GetZeroTime
    int32_t nextDayStartIn;  // GetNextClockZeroDisTime(now, GetTimeZone())
};

class ClockRulesAcrossZones : public UtilsTime, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ClockRulesAcrossZones, DayWeekAndCountDown) {
    const auto& c = GetParam();
    At(c.zone(), c.now);
    EXPECT_EQ(Utils::GetTimeStamp(true), c.now);
    EXPECT_EQ(Utils::GetTimeZone(), c.timeZone);
    EXPECT_EQ(Utils::GetDayLeftTime(), c.dayLeft);
    EXPECT_EQ(Utils::GetWeekLeftTime(), c.weekLeft);
    EXPECT_EQ(Utils::GetZeroTime(), c.zeroTime);
    // The zone passed here is the whole-hour value. For plus530 that is 5, so 16:00 UTC reads as
    // 21:00 and 10800 seconds remain; the true local time of 21:30 would leave 9000.
    EXPECT_EQ(Utils::GetNextClockZeroDisTime(Utils::GetTimeStamp(true), Utils::GetTimeZone()),
              c.nextDayStartIn);
}

// plus8SundayNoon is 45296 seconds, or 12:34:56, into the day, leaving 86400 - 45296 = 41104
// seconds. The two utc rows show the week count jump at the UTC+8 Monday: an hour before it, 9h
// remain to Monday 00:00 UTC; at it, the count already runs to the Monday after, 8h plus 7 days.
// In dstSummer, zeroTime lies 17 hours back at 23:00 UTC, read with +1, while the next day start
// is 6 hours ahead at 22:00 UTC, read with +2.
INSTANTIATE_TEST_SUITE_P(
    Zones, ClockRulesAcrossZones,
    ::testing::Values(
        // UTC+8: the count-downs end exactly at the local day and week starts.
        ZoneCase{"plus8MondayStart", [] { return Fixed(480); }, kMonday8, 8, "", "7d 0h", kMonday8, 86400},
        ZoneCase{"plus8SundayStart", [] { return Fixed(480); }, kMonday8 - kDay, 8, "", "", kMonday8 - kDay,
                 86400},
        ZoneCase{"plus8SundayNoon", [] { return Fixed(480); }, kMonday8 - kDay + 45296, 8, "11h 25m 4s",
                 "11h 25m 4s", kMonday8 - kDay, 41104},
        ZoneCase{"plus8JustAfterMonday", [] { return Fixed(480); }, kMonday8 + 1, 8, "23h 59m 59s",
                 "6d 23h 59m", kMonday8, 86399},
        // UTC: the day count-down stays on UTC+8; the week ends at the device's Monday 00:00.
        ZoneCase{"utc", [] { return Fixed(0); }, kMonday8, 0, "", "7d 8h", kMonday8 - 16 * 3600, 28800},
        ZoneCase{"utcHourBefore", [] { return Fixed(0); }, kMonday8 - 3600, 0, "1h 0m 0s", "9h 0m 0s",
                 kMonday8 - 16 * 3600, 32400},
        // UTC+5:30: the refresh day starts at whole-hour offset +5, the week at local 00:00.
        ZoneCase{"plus530", [] { return Fixed(330); }, kMonday8, 5, "", "7d 2h 30m", kMonday8 - 77400, 10800},
        // Daylight saving: today's offset +2, but the 1970 offset +1 reads local midnights one hour late.
        ZoneCase{"dstSummer", Dst, kMonday8, 2, "", "7d 7h", kMonday8 - 61200, 21600},
        ZoneCase{"dstWinter", Dst, 1'704'888'000, 1, "4h 0m 0s", "4d 11h", 1'704'841'200, 39600},
        // East of UTC+8 the device's Monday comes first; once it has passed, the count-down runs to the
        // following week start instead of going negative.
        ZoneCase{"plus10AtLocalMonday", [] { return Fixed(600); }, kMonday8 - 7200, 10, "2h 0m 0s", "0m 0s",
                 kMonday8 - 7200, 86400},
        ZoneCase{"plus10AfterLocalMonday", [] { return Fixed(600); }, kMonday8 - 3600, 10, "1h 0m 0s",
                 "6d 23h", kMonday8 - 7200, 82800},
        ZoneCase{"plus10BeforeLocalMonday", [] { return Fixed(600); }, kMonday8 - 7201, 10, "2h 0m 1s",
                 "0m 1s", kMonday8 - 7200 - kDay, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UtilsTime, DstTransitionMovesTheWholeHourOffset) {
    At(Dst(), 1'711'846'799);  // 2024-03-31 00:59:59 UTC
    EXPECT_EQ(Utils::GetTimeZone(), 1);
    Clock::Advance(engine::Ticks(engine::kTicksPerSecond));
    EXPECT_EQ(Utils::GetTimeZone(), 2);
    // -210 minutes is -3.5 hours. The half is dropped toward zero, giving -3 where rounding down
    // would give -4.
    At(Fixed(-210), kMonday8);
    EXPECT_EQ(Utils::GetTimeZone(), -3);
}

struct NewDayCase {
    const char* name;
    int32_t timeZone;
    int64_t last;
    int64_t current;
    bool expected;
};

class NewDay : public ::testing::TestWithParam<NewDayCase> {};

// The answer turns true once current reaches the start of last's day plus 86400 seconds. It does
// not ask for 24 elapsed hours: from 23:59:59 one second is enough.
TEST_P(NewDay, StartsAtTheOffsetsMidnight) {
    const auto& c = GetParam();
    EXPECT_EQ(Utils::IsNewDay(c.last, c.current, c.timeZone), c.expected);
}

// With offset 0, kMonday8 - 57600 is Sunday 00:00 UTC, 16 hours before the base. In
// preEpochTruncates, -10 % 86400 is -10, so the day start becomes -10 - (-10) = 0 rather than
// -86400, and the next day begins only at 86400.
INSTANTIATE_TEST_SUITE_P(
    Rules, NewDay,
    ::testing::Values(NewDayCase{"sameInstant", 8, kMonday8 + 5, kMonday8 + 5, false},
                      NewDayCase{"lastSecondOfDay", 8, kMonday8, kMonday8 + 86399, false},
                      NewDayCase{"firstSecondOfNextDay", 8, kMonday8 + 86399, kMonday8 + 86400, true},
                      NewDayCase{"plus8SplitsAUtcDate", 8, kMonday8 - 1, kMonday8, true},
                      NewDayCase{"clockSetBack", 8, kMonday8 + 100, kMonday8, false},
                      NewDayCase{"utcMidnight", 0, kMonday8 - 57601, kMonday8 - 57600, true},
                      NewDayCase{"utcBeforeMidnight", 0, kMonday8 - 57602, kMonday8 - 57601, false},
                      // A +5:30 device counts whole hours: its refresh is at 19:00 UTC, not 18:30.
                      NewDayCase{"plus5At1900Utc", 5, kMonday8 + 10799, kMonday8 + 10800, true},
                      NewDayCase{"plus5At1830Utc", 5, kMonday8 + 8999, kMonday8 + 9000, false},
                      NewDayCase{"minus3At0300Utc", -3, kMonday8 - 46801, kMonday8 - 46800, true},
                      // Before 1970 the truncating remainder puts the day start at the epoch.
                      NewDayCase{"preEpochTruncates", 0, -10, 86399, false},
                      NewDayCase{"preEpochNextDay", 0, -10, 86400, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UtilsDay, ClockZeroAndNextDayStart) {
    EXPECT_EQ(Utils::GetClockZeroTime(kMonday8 + 12345, 8), kMonday8);
    EXPECT_EQ(Utils::GetClockZeroTime(kMonday8 + 12345, 0), kMonday8 - 57600);
    // At exact midnight the distance is a full day, not 0.
    EXPECT_EQ(Utils::GetNextClockZeroDisTime(kMonday8, 8), 86400);
    EXPECT_EQ(Utils::GetNextClockZeroDisTime(kMonday8 + 86399, 8), 1);
    // Extreme stored stamps wrap instead of overflowing.
    EXPECT_FALSE(Utils::IsNewDay(INT64_MAX, INT64_MAX, 8));
    (void)Utils::IsNewDay(INT64_MIN, INT64_MAX, 12);
    (void)Utils::GetNextClockZeroDisTime(INT64_MAX, 14);
    (void)Utils::GetClockZeroTime(INT64_MIN, -12);
}

struct NewWeekCase {
    const char* name;
    int64_t last;
    int64_t current;
    bool expected;
};

class NewWeek : public ::testing::TestWithParam<NewWeekCase> {};

// No zone is passed, since the rule is tied to UTC+8. Weeks are compared, not elapsed time: one
// second from Saturday to Sunday counts, seven days less a second from Sunday through Saturday
// does not, and going back into an earlier week counts too.
TEST_P(NewWeek, WeeksStartOnSundayOnTheUtc8Clock) {
    EXPECT_EQ(Utils::IsNewWeek(GetParam().last, GetParam().current), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NewWeek,
    ::testing::Values(NewWeekCase{"saturdayToSunday", kMonday8 - kDay - 1, kMonday8 - kDay, true},
                      NewWeekCase{"sundayToMonday", kMonday8 - kDay, kMonday8, false},
                      NewWeekCase{"sundayToSaturday", kMonday8 - kDay, kMonday8 + 6 * kDay - 1, false},
                      NewWeekCase{"backwards", kMonday8, kMonday8 - kDay - 1, true},
                      NewWeekCase{"same", kMonday8, kMonday8, false}),
    [](const auto& info) { return std::string(info.param.name); });

// These helpers start the week on Monday, unlike IsNewWeek. Sunday 12 May therefore still belongs
// to the week of 6 May, and the end of a week is exclusive: it is the next Monday at 00:00.
TEST(UtilsWeek, CalendarHelpers) {
    const DateTime monday = Utils::GetDateTimeSeconds(kMonday8);
    EXPECT_EQ(monday, DateTime(2024, 5, 6));
    EXPECT_EQ(monday.kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(Utils::StartOfWeek(DateTime(2024, 5, 12, 23, 59, 59)), DateTime(2024, 5, 6));
    EXPECT_EQ(Utils::StartOfWeek(DateTime(2024, 5, 6, 0, 0, 1)), DateTime(2024, 5, 6));
    EXPECT_EQ(Utils::GetEndOfWeek(DateTime(2024, 5, 8, 13, 0, 0)), DateTime(2024, 5, 13));
}

struct StampCase {
    const char* name;
    // Ticks of 100 ns since the Unix epoch: 10,000,000 make a second and 10,000 a millisecond.
    int64_t ticks;
    bool seconds;
    int64_t expected;
};

class TimeStampRounding : public UtilsTime, public ::testing::WithParamInterface<StampCase> {};

// A half goes to the nearest even number: 1.5 and 2.5 seconds both give 2, and -0.5 gives 0.
// Adding a half and truncating would turn 2.5 into 3.
TEST_P(TimeStampRounding, HalvesGoToEven) {
    Clock::SetFixed(engine::UtcTime(engine::Ticks(GetParam().ticks)));
    EXPECT_EQ(Utils::GetTimeStamp(GetParam().seconds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, TimeStampRounding,
    ::testing::Values(StampCase{"oneAndHalf", 15'000'000, true, 2},
                      StampCase{"twoAndHalf", 25'000'000, true, 2},
                      StampCase{"justPastHalf", 25'000'001, true, 3},
                      StampCase{"justBelowHalf", 24'999'999, true, 2},
                      StampCase{"negativeHalf", -5'000'000, true, 0}, StampCase{"milliHalf", 5'000, false, 0},
                      StampCase{"milliOneAndHalf", 15'000, false, 2},
                      StampCase{"milliNow", 17'149'248'001'234'567, false, 1'714'924'800'123}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UtilsTime, OfflineTimeRoundTrip) {
    for (const auto& zone : {Fixed(480), Fixed(0), Fixed(330), Dst()}) {
        At(zone, kMonday8 + 123);
        const std::string stored = Utils::GetDateTimeNowFormatStr();
        ASSERT_FALSE(stored.empty());
        // The text is the decimal form of the binary value. The Local kind sets the highest bit,
        // which makes the 64-bit number negative.
        EXPECT_EQ(stored.front(), '-');
        EXPECT_EQ(DateTime::FromBinary(std::stoll(stored)), DateTime::Now());
        // One tick short of 2h 30m 31s, so each unit must drop its remainder: 9030 seconds, not
        // 9031.
        Clock::Advance(engine::Ticks((2 * 3600 + 30 * 60 + 30) * engine::kTicksPerSecond + 9'999'999));
        EXPECT_EQ(Utils::GetOfflineTimeToInt(stored, TimeType::Hour), 2);
        EXPECT_EQ(Utils::GetOfflineTimeToInt(stored, TimeType::Minute), 150);
        EXPECT_EQ(Utils::GetOfflineTimeToInt(stored, TimeType::Second), 9030);
    }
}

TEST_F(UtilsTime, OfflineTimeSubtractsLocalClocks) {
    // Written at 00:30 UTC on the spring-change morning (local 01:30), read an hour later (local 03:30).
    At(Dst(), 1'711'845'000);
    const std::string stored = Utils::GetDateTimeNowFormatStr();
    Clock::Advance(engine::Ticks(3600 * engine::kTicksPerSecond));
    EXPECT_EQ(Utils::GetOfflineTimeToInt(stored, TimeType::Hour), 2);
    // The clock set back gives a negative count, truncated toward zero.
    Clock::Advance(engine::Ticks(-4 * 3600 * engine::kTicksPerSecond - 30 * 60 * engine::kTicksPerSecond));
    // The clock now stands at 21:00 UTC on the day before, local 22:00. From the stored 01:30 that
    // is -3.5 hours, which gives -3.
    EXPECT_EQ(Utils::GetOfflineTimeToInt(stored, TimeType::Hour), -3);
}

class DamagedOfflineTime : public UtilsTime, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedOfflineTime, CountsNoTimeAndLogs) {
    // The capture must exist before the first call to see its warning. Two calls with the same
    // text must give two warnings, so damage is reported on every call.
    test_support::LogCapture warningsLog;
    At(Fixed(480), kMonday8);
    EXPECT_EQ(Utils::GetOfflineTimeToInt(GetParam(), TimeType::Minute), 0);
    EXPECT_EQ(Utils::GetOfflineTimeToInt(GetParam(), TimeType::Second), 0);
    const std::vector<std::string> warnings = warningsLog.Messages(engine::LogType::Warning);
    EXPECT_EQ(warnings.size(), 2u);
}

// The texts include trailing characters, doubled signs and a number too large for 64 bits. Without
// a name generator gtest numbers the cases by position, so inserting a text renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedOfflineTime,
                         ::testing::Values("", "abc", "12x", "--5", "+-5", "99999999999999999999",
                                           // Local-kind bits with ticks beyond year 9999.
                                           "-5764607523034234880"));

TEST_F(UtilsTime, OfflineTimeAcceptsSurroundingSpaceAndSaturates) {
    At(Fixed(480), kMonday8);
    const std::string stored = Utils::GetDateTimeNowFormatStr();
    Clock::Advance(engine::Ticks(90 * engine::kTicksPerSecond));
    EXPECT_EQ(Utils::GetOfflineTimeToInt(" " + stored + "\n", TimeType::Minute), 1);
    // A date in year 1: the seconds no longer fit in 32 bits.
    const std::string ancient = std::to_string(DateTime(1, 1, 2, 0, 0, 0, DateTimeKind::Local).ToBinary());
    // Some two thousand years are about 64 billion seconds, far above INT32_MAX, so the count
    // saturates. The same span is about 17.7 million hours and still fits.
    EXPECT_EQ(Utils::GetOfflineTimeToInt(ancient, TimeType::Second), INT32_MAX);
    EXPECT_GT(Utils::GetOfflineTimeToInt(ancient, TimeType::Hour), 17'000'000);
}

TEST_F(UtilsTime, EpochConversions) {
    engine::TimeZone::SetLocal(Fixed(480));
    const DateTime local = Utils::ConvertIntDatetime(3600);
    // DateTime equality ignores the kind: Local and Utc results below both equal values built
    // without one. The kind therefore needs its own check.
    EXPECT_EQ(local, DateTime(1970, 1, 1, 9, 0, 0));
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    EXPECT_EQ(Utils::ConvertDataTimeToLong(DateTime(2024, 5, 6)), kMonday8);
    // Zones read with their 1970 offset: +1 for the daylight-saving zone even in summer.
    engine::TimeZone::SetLocal(Dst());
    // 01:00 minus the 1970 offset of one hour is 00:00 UTC. The summer offset of +2 would give a
    // value 3600 lower.
    EXPECT_EQ(Utils::ConvertDataTimeToLong(DateTime(2024, 7, 1, 1, 0, 0)), 1'719'792'000);
    EXPECT_EQ(Utils::ConvertDataTimeToLong(DateTime(1970, 1, 1, 0, 0, 0).AddTicks(-5'000'000)), -3600);

    const DateTime utc(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(Utils::UnixTimestampToDateTime(utc, 86400), DateTime(1970, 1, 2));
    EXPECT_EQ(Utils::UnixTimestampToDateTime(utc, 86400).kind(), DateTimeKind::Utc);
    // This helper reads the clock fields as UTC whatever the local zone is, so the result is 28800
    // above kMonday8, the same date read at UTC+8.
    EXPECT_EQ(Utils::DateTimeToUnixTimestamp(DateTime(2024, 5, 6)), 1'714'953'600);
    EXPECT_EQ(Utils::DateTimeToUnixTimestamp(utc.AddTicks(15'000'000)), 2);
    EXPECT_EQ(Utils::DateTimeToUnixTimestamp(utc.AddTicks(25'000'000)), 2);
}

struct TextCase {
    const char* name;
    std::function<std::string()> make;
    const char* expected;
};

class DurationTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(DurationTexts, Read) {
    EXPECT_EQ(GetParam().make(), GetParam().expected);
}

// From one day up, GetTimeString drops the seconds and shows minutes only when they are not zero:
// 90059 is 1d 1h 0m 59s and reads 1d 1h. The C++ remainder keeps the sign, so -61 gives -1 in both
// parts. GetCountDownFormat instead clamps negative input to zero, and without the hour field its
// minutes run past 59, so 3725 reads 62:05.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTexts,
    ::testing::Values(
        TextCase{"oneDay", [] { return Utils::GetTimeString(86400); }, "1d 0h"},
        TextCase{"dayAndHour", [] { return Utils::GetTimeString(90000); }, "1d 1h"},
        TextCase{"dayHourMinute", [] { return Utils::GetTimeString(90060); }, "1d 1h 1m"},
        TextCase{"daySecondsHidden", [] { return Utils::GetTimeString(90059); }, "1d 1h"},
        TextCase{"underAnHour", [] { return Utils::GetTimeString(3599); }, "59m 59s"},
        TextCase{"oneHour", [] { return Utils::GetTimeString(3600); }, "1h 0m 0s"},
        TextCase{"zero", [] { return Utils::GetTimeString(0); }, "0m 0s"},
        TextCase{"negative", [] { return Utils::GetTimeString(-61); }, "-1m -1s"},
        TextCase{"secondsPadded", [] { return Utils::GetSecondString(3725); }, "01:02:05"},
        TextCase{"hundredHours", [] { return Utils::GetSecondString(360000); }, "100:00:00"},
        TextCase{"secondsNegative", [] { return Utils::GetSecondString(-5); }, "00:00:-05"},
        TextCase{"countDownMinutes", [] { return Utils::GetCountDownFormat(65, false); }, "01:05"},
        TextCase{"countDownHours", [] { return Utils::GetCountDownFormat(3725, true); }, "01:02:05"},
        TextCase{"countDownTenHours", [] { return Utils::GetCountDownFormat(36000, true); }, "10:00:00"},
        TextCase{"countDownSeconds", [] { return Utils::GetCountDownFormat(5, false); }, "00:05"},
        TextCase{"countDownUnlimitedMinutes", [] { return Utils::GetCountDownFormat(3725, false); }, "62:05"},
        TextCase{"countDownHourUnder", [] { return Utils::GetCountDownFormat(59, true); }, "00:00:59"},
        TextCase{"countDownNegative", [] { return Utils::GetCountDownFormat(-5, false); }, "00:00"},
        TextCase{"countDownNegativeHours", [] { return Utils::GetCountDownFormat(-5, true); }, "00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
