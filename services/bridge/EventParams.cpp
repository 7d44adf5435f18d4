/*
 * Converts a typed event value to its text and its type name by visiting the variant, with one
 * overload for each alternative.
 */
#include "services/bridge/EventParams.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace {

template <class F>
std::string ShortestText(F value) {
    char buf[64];
    // Without a format argument this writes the shortest text that reads back to the same value.
    // It adds no terminating zero, so the text ends at res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    if (res.ec != std::errc()) return {};
    std::string out(buf, res.ptr);
    if (out == "inf") return "Infinity";
    if (out == "-inf") return "-Infinity";
    if (out == "nan" || out == "-nan") return "NaN";
    // Only an exponent can still contain this letter here: "1e+20" becomes "1E+20".
    for (char& c : out) {
        if (c == 'e') c = 'E';
    }
    return out;
}

}  // namespace

std::string EventValueText(const EventValue& value) {
    struct Visit {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        // Kept apart from double because widening would lengthen the text: 0.1f gives "0.1", but
        // as a double it would give "0.10000000149011612".
        std::string operator()(float v) const { return ShortestText(v); }
        std::string operator()(double v) const { return ShortestText(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visit{}, value);
}

const char* EventValueTypeName(const EventValue& value) {
    struct Visit {
        const char* operator()(std::int32_t) const { return "Int32"; }
        const char* operator()(float) const { return "Single"; }
        const char* operator()(double) const { return "Double"; }
        const char* operator()(bool) const { return "Boolean"; }
        const char* operator()(const std::string&) const { return "String"; }
    };
    return std::visit(Visit{}, value);
}
