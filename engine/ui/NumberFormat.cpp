/*
 * Formats numbers by working on decimal text instead of scaling in floating point. FixedOf prints
 * the magnitude as its shortest decimal, RoundDecimal rounds those digits, GroupWhole adds commas,
 * and the sign goes on last because the helpers expect unsigned text. Round reuses the same path
 * and parses the text back, so it agrees with what Fixed shows.
 */
#include "engine/ui/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

// Rounds a plain decimal ("123.456", no sign, no exponent) to `decimals` places, halves to even; the
// result has exactly `decimals` places.
std::string RoundDecimal(std::string_view digits, int decimals) {
    const std::size_t point = digits.find('.');
    std::string whole(digits.substr(0, point));
    std::string frac(point == std::string_view::npos ? std::string_view{} : digits.substr(point + 1));
    if (whole.empty()) whole = "0";
    if (static_cast<int>(frac.size()) <= decimals) {
        frac.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
    } else {
        const char next = frac[static_cast<std::size_t>(decimals)];
        const bool restNonZero =
            frac.find_first_not_of('0', static_cast<std::size_t>(decimals) + 1) != std::string::npos;
        frac.resize(static_cast<std::size_t>(decimals));
        // Whole and fraction are joined so that a carry can cross the point: 9.96 to one place
        // becomes 99, rounds to 00, gains a leading 1 and splits into 10.0.
        std::string all = whole + frac;
        const int last = all.back() - '0';
        // An exact half looks at the last kept digit: to no places, 2.5 stays 2 and 3.5 becomes 4.
        // Any nonzero digit after the 5 makes it more than half, so 2.51 becomes 3.
        const bool up = next > '5' || (next == '5' && (restNonZero || last % 2 == 1));
        if (up) {
            int i = static_cast<int>(all.size()) - 1;
            for (; i >= 0; --i) {
                if (all[static_cast<std::size_t>(i)] == '9') {
                    all[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++all[static_cast<std::size_t>(i)];
                    break;
                }
            }
            if (i < 0) all.insert(all.begin(), '1');
        }
        // Split by counting from the end, since a carry may have lengthened the whole part.
        whole = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
        frac = all.substr(all.size() - static_cast<std::size_t>(decimals));
    }
    return decimals > 0 ? whole + "." + frac : whole;
}

std::string GroupWhole(const std::string& number) {
    const std::size_t point = number.find('.');
    const std::size_t end = point == std::string::npos ? number.size() : point;
    std::string out;
    out.reserve(number.size() + end / 3);
    for (std::size_t i = 0; i < end; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567.89 becomes
        // 1,234,567.89. A leading minus would count as a digit and turn -123 into -,123.
        if (i > 0 && (end - i) % 3 == 0) out.push_back(',');
        out.push_back(number[i]);
    }
    out.append(number, end, std::string::npos);
    return out;
}

template <class T>
std::string FixedOf(T value, int decimals, bool grouped) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Out-of-range requests are clamped, so -2 places acts as 0.
    decimals = std::clamp(decimals, 0, 15);
    // The shortest decimal that reads back as the value, in plain notation.
    char buffer[512];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc()) return "NaN";
    std::string text =
        RoundDecimal(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), decimals);
    if (grouped) text = GroupWhole(text);
    // A value that rounds to nothing loses its sign: -0.001 to two places gives 0.00.
    const bool zero = text.find_first_not_of("0.,") == std::string::npos;
    if (std::signbit(value) && !zero) text.insert(text.begin(), '-');
    return text;
}

}  // namespace

std::string NumberFormat::Grouped(std::int64_t value) {
    const bool negative = value < 0;
    // The magnitude as unsigned, so the smallest value has one too.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    std::string text = GroupWhole(std::to_string(magnitude));
    return negative ? "-" + text : text;
}

std::string NumberFormat::Fixed(double value, int decimals, bool grouped) {
    return FixedOf(value, decimals, grouped);
}

// Stays in float so the shortest digits are those of the float: 0.1f starts from 0.1, where
// widening to double first would bring in extra digits.
std::string NumberFormat::Fixed(float value, int decimals, bool grouped) {
    return FixedOf(value, decimals, grouped);
}

// Halves are judged on the shortest decimal, so 2.675 to two places gives 2.68 although the stored
// binary value lies slightly below the half.
double NumberFormat::Round(double value, int decimals) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return value;
    // Ungrouped, because from_chars would stop reading at the first comma.
    const std::string text = FixedOf(value, decimals, false);
    double out = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

}  // namespace engine
