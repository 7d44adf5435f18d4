#include "engine/time/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/base/StaticReset.h"
#include "engine/time/DateTime.h"
#include "tests/support/Env.h"
#include "tests/support/PrintCase.h"

namespace engine {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

int64_t Utc(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi, int32_t s) {
    return calendar::FromCivil(CivilTime{y, mo, d, h, mi, s, 0});
}

// Central-European style rules: +1 standard, +2 from the last Sunday of March to the last Sunday of
// October, both changes at 01:00 UTC.
RuleTimeZone EuropeanZone() {
    return RuleTimeZone(60, 120, TransitionRule{3, -1, 0, 60}, TransitionRule{10, -1, 0, 60});
}

// Southern-hemisphere rules: +10 standard, +11 from the first Sunday of October to the first Sunday
// of April (16:00 UTC the day before, local 03:00 / 02:00).
RuleTimeZone SouthernZone() {
    return RuleTimeZone(600, 660, TransitionRule{10, 1, 0, 16 * 60}, TransitionRule{4, 1, 0, 16 * 60});
}

struct OffsetCase {
    const char* name;
    int64_t utc;
    int32_t expected;
};

class RuleZoneOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(RuleZoneOffsets, OffsetAtInstant) {
    const auto& c = GetParam();
    const std::string name = c.name;
    const RuleTimeZone zone = name.rfind("south", 0) == 0 ? SouthernZone() : EuropeanZone();
    EXPECT_EQ(zone.OffsetAt(c.utc), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Transitions, RuleZoneOffsets,
                         ::testing::Values(OffsetCase{"winter", Utc(2024, 1, 15, 12, 0, 0), 3600},
                                           OffsetCase{"beforeSpring", Utc(2024, 3, 31, 0, 59, 59), 3600},
                                           OffsetCase{"atSpring", Utc(2024, 3, 31, 1, 0, 0), 7200},
                                           OffsetCase{"summer", Utc(2024, 7, 1, 0, 0, 0), 7200},
                                           OffsetCase{"beforeAutumn", Utc(2024, 10, 27, 0, 59, 59), 7200},
                                           OffsetCase{"atAutumn", Utc(2024, 10, 27, 1, 0, 0), 3600},
                                           // 2023's last Sunday of March is the 26th, not the 31st.
                                           OffsetCase{"otherYear", Utc(2023, 3, 26, 1, 0, 0), 7200},
                                           OffsetCase{"otherYearBefore", Utc(2023, 3, 25, 23, 0, 0), 3600},
                                           OffsetCase{"southJanuary", Utc(2024, 1, 10, 0, 0, 0), 39600},
                                           OffsetCase{"southJuly", Utc(2024, 7, 10, 0, 0, 0), 36000},
                                           // First Sunday of October 2024 is the 6th.
                                           OffsetCase{"southBeforeStart", Utc(2024, 10, 6, 15, 59, 59),
                                                      36000},
                                           OffsetCase{"southAtStart", Utc(2024, 10, 6, 16, 0, 0), 39600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransitionRule, PicksTheNthAndTheLastWeekday) {
    // March 2024: Sundays on 3, 10, 17, 24, 31.
    EXPECT_EQ((TransitionRule{3, 1, 0, 0}).UtcSecondsIn(2024), Utc(2024, 3, 3, 0, 0, 0));
    EXPECT_EQ((TransitionRule{3, 2, 0, 90}).UtcSecondsIn(2024), Utc(2024, 3, 10, 1, 30, 0));
    EXPECT_EQ((TransitionRule{3, 5, 0, 0}).UtcSecondsIn(2024), Utc(2024, 3, 31, 0, 0, 0));
    EXPECT_EQ((TransitionRule{3, -1, 0, 0}).UtcSecondsIn(2024), Utc(2024, 3, 31, 0, 0, 0));
    // February 2024 has only four Saturdays; the last one is the 24th.
    EXPECT_EQ((TransitionRule{2, -1, 6, 0}).UtcSecondsIn(2024), Utc(2024, 2, 24, 0, 0, 0));
}

TEST(TimeZone, FixedOffsetsIncludeHalfHours) {
    EXPECT_EQ(FixedTimeZone(480).OffsetAt(0), 28800);
    EXPECT_EQ(FixedTimeZone(330).OffsetAt(1'700'000'000), 19800);
    EXPECT_EQ(FixedTimeZone(-210).OffsetAt(-5), -12600);
    EXPECT_EQ(TimeZone::Utc()->OffsetAt(1'700'000'000), 0);
}

TEST(TimeZone, LocalFromWallTimeAcrossChanges) {
    const RuleTimeZone zone = EuropeanZone();
    // Plain times convert with the offset in force.
    EXPECT_EQ(zone.UtcFromLocal(Utc(2024, 1, 15, 13, 0, 0)), Utc(2024, 1, 15, 12, 0, 0));
    EXPECT_EQ(zone.UtcFromLocal(Utc(2024, 7, 1, 14, 0, 0)), Utc(2024, 7, 1, 12, 0, 0));
    // 02:30 is skipped on the spring morning: read with the winter offset.
    EXPECT_EQ(zone.UtcFromLocal(Utc(2024, 3, 31, 2, 30, 0)), Utc(2024, 3, 31, 1, 30, 0));
    // 02:30 happens twice in autumn: the later instant.
    EXPECT_EQ(zone.UtcFromLocal(Utc(2024, 10, 27, 2, 30, 0)), Utc(2024, 10, 27, 1, 30, 0));
    for (int64_t u : {Utc(2024, 3, 31, 0, 59, 59), Utc(2024, 3, 31, 1, 0, 0), Utc(2024, 10, 27, 1, 0, 0)}) {
        EXPECT_EQ(zone.UtcFromLocal(zone.LocalFromUtc(u)), u);
    }
}

TEST(TimeZone, LocalIsReplaceableAndResets) {
    TimeZone::SetLocal(std::make_shared<FixedTimeZone>(330));
    EXPECT_EQ(TimeZone::Local()->OffsetAt(0), 19800);
    StaticReset::RunAll();
    EXPECT_NE(dynamic_cast<const SystemTimeZone*>(TimeZone::Local().get()), nullptr);
}

// Sets TZ for the scope of a test and restores it after; the C library reads it again both times.
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) : env_("TZ", tz) { tzset(); }

private:
    // Destroyed last, once the old TZ is back.
    struct Reread {
        ~Reread() { tzset(); }
    } reread_;
    test_support::ScopedEnv env_;
};

TEST(SystemTimeZone, FollowsTheCLibraryZone) {
    const SystemTimeZone zone;
    {
        ScopedTz tz("UTC0");
        EXPECT_EQ(zone.OffsetAt(1'700'000'000), 0);
    }
    {
        ScopedTz tz("IST-5:30");
        EXPECT_EQ(zone.OffsetAt(1'700'000'000), 19800);
    }
    {
        ScopedTz tz("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(zone.OffsetAt(Utc(2024, 1, 15, 12, 0, 0)), 3600);
        EXPECT_EQ(zone.OffsetAt(Utc(2024, 7, 1, 12, 0, 0)), 7200);
        EXPECT_EQ(zone.OffsetAt(Utc(2024, 3, 31, 0, 59, 59)), 3600);
        EXPECT_EQ(zone.OffsetAt(Utc(2024, 3, 31, 1, 0, 0)), 7200);
    }
}

}  // namespace
}  // namespace engine
