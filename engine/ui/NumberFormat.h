#pragma once
// Number texts for the interface in one fixed culture, whatever the device's: '.' as the decimal point,
// ',' between groups of three digits and '-' before a negative number. A value is first written as the
// shortest decimal that reads back as the same float or double, and that decimal is rounded, halves to
// the even neighbour (so 0.125 at two places is "0.12" and 2.5 at none is "2"), which is the rounding
// the rest of the game uses. A negative value that rounds to zero is written without a sign. Infinities
// and not-a-number are written "Infinity", "-Infinity" and "NaN".
#include <cstdint>
#include <string>

namespace engine {

class NumberFormat {
public:
    // Digit groups and no decimals: 1234567 -> "1,234,567".
    static std::string Grouped(std::int64_t value);
    // `decimals` places (0..15, clamped), with or without digit groups: (1234.5678, 2, true) ->
    // "1,234.57".
    static std::string Fixed(double value, int decimals, bool grouped = false);
    static std::string Fixed(float value, int decimals, bool grouped = false);
    // The same rounding as a number: (0.125, 2) -> 0.12. Values too large to need rounding are returned
    // as they are.
    static double Round(double value, int decimals);
};

}  // namespace engine
