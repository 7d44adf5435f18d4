#include "engine/reflect/FieldCodec.h"

#include <cstdlib>

namespace engine::reflect::detail {

bool ReadDouble(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        // JSON has no literal for these, so they travel as text.
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<double>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

Json WriteDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

Json WriteFloat(float value) {
    if (!std::isfinite(value)) return WriteDouble(value);
    // The shortest text that reads back as this float, so 0.1f is stored as 0.1 rather than as the
    // nearest double's seventeen digits; reading it back as a float gives the same float.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace engine::reflect::detail
