/*
 * Turns a whole text into a decimal int32: "-12" parses, while "", "+5", "12x" and "2147483648"
 * give nullopt.
 */
#include "data/config/ConfigEnums.h"

#include <charconv>

std::optional<std::int32_t> ParseConfigInt32(std::string_view text) {
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return v;
}
