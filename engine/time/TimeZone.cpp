/*
 * Finds the UTC offset at an instant, from the C library or from yearly rules, and inverts it to
 * turn wall time into UTC. UtcFromLocal relies only on OffsetAt, so it serves each kind of zone.
 * The shared local zone is guarded by a mutex and handed out as a shared_ptr, so a caller's zone
 * outlives a later SetLocal.
 */
#include "engine/time/TimeZone.h"

#include <ctime>
#include <mutex>

#include "engine/base/StaticReset.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

struct LocalZoneState {
    std::mutex mutex;
    std::shared_ptr<const TimeZone> zone;
};

LocalZoneState& State() {
    static LocalZoneState state;
    return state;
}

const StaticReset kReset([] { TimeZone::SetLocal(nullptr); });

// Zones never change offset twice within this span, so the offsets on either side of a wall time are
// the only two candidates for it.
constexpr int64_t kTransitionSearch = 2 * 86400;

}  // namespace

int64_t TimeZone::UtcFromLocal(int64_t localSeconds) const {
    // Wall time is passed as if it were UTC; the two-day margin outweighs that error of a few
    // hours.
    const int32_t before = OffsetAt(localSeconds - kTransitionSearch);
    const int32_t after = OffsetAt(localSeconds + kTransitionSearch);
    const int64_t withBefore = localSeconds - before;
    const int64_t withAfter = localSeconds - after;
    // A candidate is right only if its offset is really in force at the instant it yields. When
    // clocks go from +1 h to 0 at 01:00 UTC, 01:30 fits both 00:30 and 01:30 UTC, and the later is
    // returned.
    const bool beforeFits = OffsetAt(withBefore) == before;
    const bool afterFits = OffsetAt(withAfter) == after;
    if (beforeFits && afterFits) return withBefore > withAfter ? withBefore : withAfter;
    if (afterFits) return withAfter;
    // Also reached when neither fits, for a skipped time: if clocks go from 0 to +1 h at 01:00
    // UTC, 01:30 becomes 01:30 UTC, which reads 02:30.
    return withBefore;
}

std::shared_ptr<const TimeZone> TimeZone::Local() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Created on demand, which is why SetLocal(nullptr) is enough to restore the system zone.
    if (!s.zone) s.zone = std::make_shared<SystemTimeZone>();
    return s.zone;
}

void TimeZone::SetLocal(std::shared_ptr<const TimeZone> zone) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.zone = std::move(zone);
}

std::shared_ptr<const TimeZone> TimeZone::Utc() {
    static const auto utc = std::make_shared<FixedTimeZone>(0);
    return utc;
}

int32_t SystemTimeZone::OffsetAt(int64_t utcSeconds) const {
    // tzset picks up a TZ changed since the last call; localtime_r alone need not.
    tzset();
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    // An instant the library can't break down is treated as having no offset.
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return static_cast<int32_t>(tm.tm_gmtoff);
}

int64_t TransitionRule::UtcSecondsIn(int32_t year) const {
    const int64_t first = calendar::DaysFromCivil(year, month, 1);
    const int32_t firstDow = calendar::DayOfWeek(first);
    // Days from the 1st to the first wanted weekday: if the 1st is a Friday (5), Sunday (0) is (0
    // - 5 + 7) % 7 = 2 days on, the 3rd.
    int64_t day = first + (weekday - firstDow + 7) % 7;
    if (week == -1 || week >= 5) {
        const int32_t nextYear = month == 12 ? year + 1 : year;
        const int32_t nextMonth = month == 12 ? 1 : month + 1;
        const int64_t monthEnd = calendar::DaysFromCivil(nextYear, nextMonth, 1);
        while (day + 7 < monthEnd) day += 7;
    } else if (week > 1) {
        day += 7 * static_cast<int64_t>(week - 1);
    }
    return day * 86400 + static_cast<int64_t>(minuteOfDay) * 60;
}

RuleTimeZone::RuleTimeZone(int32_t standardOffsetMinutes, int32_t dstOffsetMinutes, TransitionRule dstStart,
                           TransitionRule dstEnd)
    : standard_(standardOffsetMinutes * 60), dst_(dstOffsetMinutes * 60), start_(dstStart), end_(dstEnd) {}

int32_t RuleTimeZone::OffsetAt(int64_t utcSeconds) const {
    const int32_t year = calendar::ToCivil(utcSeconds).year;
    const int64_t start = start_.UtcSecondsIn(year);
    const int64_t end = end_.UtcSecondsIn(year);
    // Start is inclusive and end exclusive. When start comes later in the year, daylight time
    // spans New Year, so either side of the gap counts.
    const bool inDst =
        start < end ? (utcSeconds >= start && utcSeconds < end) : (utcSeconds >= start || utcSeconds < end);
    return inDst ? dst_ : standard_;
}

}  // namespace engine
