/*
 * Turns two enum values into the text that analytics events carry, through one shared lookup by
 * position.
 */
#include "services/analytics/AnalyticsEnums.h"

#include <array>
#include <string_view>

namespace {

// A value outside the table comes back as its number: 1 in kTaskTimes gives "weekly", 3 gives "3".
template <std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, std::int32_t v) {
    if (v >= 0 && v < static_cast<std::int32_t>(N)) return std::string(names[static_cast<std::size_t>(v)]);
    return std::to_string(v);
}

// Order is the mapping: an entry's position must equal the enum's stored value.
constexpr std::array<std::string_view, 4> kResults{"win", "failure", "interruption", "start"};
constexpr std::array<std::string_view, 3> kTaskTimes{"daily", "weekly", "permanent"};

}  // namespace

std::string LogLevelResultName(LogLevelResult result) {
    return NameOf(kResults, static_cast<std::int32_t>(result));
}

std::string TaskTimeEnumName(TaskTimeEnum time) {
    return NameOf(kTaskTimes, static_cast<std::int32_t>(time));
}
