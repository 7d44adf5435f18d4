/*
 * Tests calendar arithmetic on day numbers, the DateTime type built on it, and its 64-bit binary
 * form. Day numbers count from 1970-01-01, whereas DateTime ticks count from year 1. The binary
 * form marks the kind in its top two bits and stores local times as a UTC instant, so those tests
 * pin the clock and the local zone, and their fixtures reset both.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Error.h"
#include "engine/base/StaticReset.h"
#include "tests/support/PrintCase.h"

namespace engine {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

class DateTimeTest : public ::testing::Test {
protected:
    void TearDown() override { StaticReset::RunAll(); }
};

TEST(Calendar, DaysAndWeekdays) {
    EXPECT_EQ(calendar::DaysFromCivil(1970, 1, 1), 0);
    // 30 years of 365 days plus 7 leap days give 10957 for 1 January 2000; 31 and 29 more days
    // make 11017.
    EXPECT_EQ(calendar::DaysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(calendar::DaysFromCivil(1969, 12, 31), -1);
    EXPECT_EQ(calendar::DayOfWeek(0), 4);                                      // Thursday
    EXPECT_EQ(calendar::DayOfWeek(calendar::DaysFromCivil(2024, 1, 1)), 1);    // Monday
    // Day -4, so weekdays must also come out right for negative day numbers.
    EXPECT_EQ(calendar::DayOfWeek(calendar::DaysFromCivil(1969, 12, 28)), 0);  // Sunday
    // The round trip covers dates far outside DateTime's own range at the low end, and leap-year
    // edges: 59 is 1 March 1970, 11016 is 29 February 2000 and 19782 is 29 February 2024.
    for (int64_t d : {-800'000LL, -1LL, 0LL, 59LL, 11016LL, 19782LL, 2'900'000LL}) {
        const CivilTime c = calendar::CivilFromDays(d);
        EXPECT_EQ(calendar::DaysFromCivil(c.year, c.month, c.day), d);
    }
    const CivilTime leap = calendar::CivilFromDays(calendar::DaysFromCivil(2024, 2, 29));
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
}

TEST(Calendar, LocalCivilFieldsOnAHalfHourZone) {
    // Offsets are in minutes, so 330 is 5 h 30 min. 20:45:10 plus that is 26:15:10, which is
    // 02:15:10 on the next day; the 1234 ticks pass through unchanged.
    const FixedTimeZone ist(330);
    const UtcTime t =
        Clock::FromSeconds(calendar::FromCivil(CivilTime{2024, 5, 6, 20, 45, 10, 0})) + Ticks(1234);
    const CivilTime local = calendar::ToLocalCivil(ist, t);
    EXPECT_EQ(local, (CivilTime{2024, 5, 7, 2, 15, 10, 1234}));
    EXPECT_EQ(calendar::FromLocalCivil(ist, local), t);
}

TEST(DateTime, FieldsAndArithmetic) {
    const DateTime dt(2024, 5, 6, 12, 34, 56);
    EXPECT_EQ(dt.year(), 2024);
    EXPECT_EQ(dt.month(), 5);
    EXPECT_EQ(dt.day(), 6);
    EXPECT_EQ(dt.hour(), 12);
    EXPECT_EQ(dt.minute(), 34);
    EXPECT_EQ(dt.second(), 56);
    EXPECT_EQ(dt.dayOfWeek(), 1);
    EXPECT_EQ(dt.Date(), DateTime(2024, 5, 6));
    EXPECT_EQ(dt.AddDays(-1).dayOfWeek(), 0);
    // Twelve hours after 12:34:56 is 00:34:56 the next day, and Date() drops the time of day.
    EXPECT_EQ(dt.AddSeconds(3600 * 12).Date(), DateTime(2024, 5, 7));
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).dayOfWeek(), 1);
    // One second before the epoch has to give -1, not be rounded to 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).WallSecondsSinceEpoch(), -1);
}

TEST(DateTime, OutOfRangeValuesRaise) {
    EXPECT_THROW(DateTime(2023, 2, 29), OutOfRangeError);
    EXPECT_THROW(DateTime(0, 1, 1), OutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), OutOfRangeError);
    // The last whole second of the supported range; one more leaves year 9999.
    EXPECT_THROW(DateTime(9999, 12, 31, 23, 59, 59).AddSeconds(1), OutOfRangeError);
    EXPECT_THROW(DateTime(1, 1, 1).AddDays(-1), OutOfRangeError);
    // Converting this many seconds to ticks would overflow 64 bits, so the range must be enforced
    // without relying on a wrapped result.
    EXPECT_THROW(DateTime(2024, 1, 1).AddSeconds(INT64_MAX), OutOfRangeError);
}

struct ZoneCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::shared_ptr<const TimeZone> zone;
};

class BinaryRoundTrip : public ::testing::TestWithParam<ZoneCase> {
protected:
    void TearDown() override { StaticReset::RunAll(); }
};

TEST_P(BinaryRoundTrip, LocalNowSurvivesTheBinaryForm) {
    TimeZone::SetLocal(GetParam().zone);
    // The second and third values are 00:59:59 and 01:00:00 UTC on 31 March 2024, the fourth is
    // 01:00:00 UTC on 27 October 2024, both the last Sunday of the month. When clocks go back a
    // wall time occurs twice, so it could not identify the instant by itself.
    for (int64_t seconds : {1'700'000'000LL, 1'711'846'799LL, 1'711'846'800LL, 1'729'990'800LL}) {
        // The extra ticks check that the part below a second survives as well.
        Clock::SetFixed(Clock::FromSeconds(seconds) + Ticks(4'321));
        const DateTime now = DateTime::Now();
        const int64_t binary = now.ToBinary();
        // Local times set the top bit, which makes the number negative.
        EXPECT_LT(binary, 0);
        // The low bits hold the UTC instant in ticks since year 1.
        EXPECT_EQ(binary & 0x3FFF'FFFF'FFFF'FFFFLL,
                  DateTime::kUnixEpochTicks + seconds * kTicksPerSecond + 4'321);
        const DateTime back = DateTime::FromBinary(binary);
        EXPECT_EQ(back.kind(), DateTimeKind::Local);
        EXPECT_EQ(back, now);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, BinaryRoundTrip,
    ::testing::Values(ZoneCase{"utc", std::make_shared<FixedTimeZone>(0)},
                      ZoneCase{"plus8", std::make_shared<FixedTimeZone>(480)},
                      ZoneCase{"plus530", std::make_shared<FixedTimeZone>(330)},
                      ZoneCase{"minus330", std::make_shared<FixedTimeZone>(-210)},
                      ZoneCase{"dst", std::make_shared<RuleTimeZone>(60, 120, TransitionRule{3, -1, 0, 60},
                                                                     TransitionRule{10, -1, 0, 60})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateTimeTest, BinaryFormKeepsTheInstantAcrossAZoneChange) {
    TimeZone::SetLocal(std::make_shared<FixedTimeZone>(480));
    Clock::SetFixedSeconds(1'700'000'000);
    const int64_t binary = DateTime::Now().ToBinary();
    // At +480 minutes the wall time was 8 hours ahead of UTC. Decoding under offset 0 must give
    // the same instant, so the wall time now equals UTC.
    TimeZone::SetLocal(std::make_shared<FixedTimeZone>(0));
    EXPECT_EQ(DateTime::FromBinary(binary), DateTime::UtcNow());
    EXPECT_EQ(DateTime::FromBinary(binary).WallSecondsSinceEpoch(), 1'700'000'000);
}

TEST_F(DateTimeTest, UtcAndUnspecifiedBinaryForms) {
    const DateTime utc(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    // Bit 62 marks UTC. An unspecified time sets neither top bit, so its binary form is the plain
    // tick count.
    EXPECT_EQ(utc.ToBinary(), utc.ticks() | 0x4000'0000'0000'0000LL);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).kind(), DateTimeKind::Utc);
    const DateTime plain(2024, 1, 2, 3, 4, 5);
    EXPECT_EQ(plain.ToBinary(), plain.ticks());
    EXPECT_EQ(DateTime::FromBinary(plain.ToBinary()), plain);
    // Neither value has a valid tick count once the two top bits are taken off: the first reads as
    // unspecified, the second, starting with binary 10, as local.
    EXPECT_THROW(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFF0LL), ArgumentError);
    EXPECT_THROW(DateTime::FromBinary(static_cast<int64_t>(0xB000'0000'0000'0000ULL)), ArgumentError);
}

}  // namespace
}  // namespace engine
