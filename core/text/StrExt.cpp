/*
 * Expands short format strings into text through one shared builder. The Format overloads with
 * fewer arguments fill up with zeros and end in the four-argument one, which empties the builder,
 * lets ConcatFormat scan the string and copies the result out. ConcatFormat copies literal runs
 * and hands each placeholder's argument to ConcatFormatValue, which sends integers on to Concat
 * and appends texts directly. An error thrown midway leaves partial text in the builder, which the
 * next Format call clears.
 */
#include "core/text/StrExt.h"

#include "engine/base/Error.h"

namespace {

[[noreturn]] void Malformed(std::string_view format) {
    throw engine::FormatError("Input string was not in a correct format: \"" + std::string(format) + "\"");
}

}  // namespace

StringBuilder& StringBuilderExtensions::Concat(StringBuilder& builder, uint32_t value, uint32_t pad_amount,
                                               char pad_char, uint32_t base_val) {
    if (base_val < 2 || base_val > 16) throw engine::ArgumentError("The base must lie between 2 and 16.");
    // Base 2 is the longest case: a 32-bit value has at most 32 digits.
    char digits[32];
    int32_t count = 0;
    // Digits come out lowest first, so 10 in base 10 is stored as '0', '1' and reversed below;
    // testing after the body gives the value 0 its one digit.
    do {
        digits[count++] = ms_digits[value % base_val];
        value /= base_val;
    } while (value != 0);
    // Pad first, then the digits: the same text as writing pad characters and overwriting their tail.
    if (pad_amount > static_cast<uint32_t>(count)) {
        const uint32_t pad = pad_amount - static_cast<uint32_t>(count);
        // Anything beyond the builder's maximum fails there; clamp only to keep the count an int32.
        builder.Append(pad_char, pad > 0x7FFF'FFFFu ? 0x7FFF'FFFF : static_cast<int32_t>(pad));
    }
    char ordered[32];
    for (int32_t i = 0; i < count; ++i) ordered[i] = digits[count - 1 - i];
    builder.Append(std::string_view(ordered, static_cast<size_t>(count)));
    return builder;
}

StringBuilder& StringBuilderExtensions::Concat(StringBuilder& builder, int32_t value, uint32_t pad_amount,
                                               char pad_char, uint32_t base_val) {
    if (value < 0) {
        // Written ahead of the padding, so -5 padded to 3 digits reads "-005".
        builder.Append('-');
        // The magnitude in unsigned arithmetic, so that the smallest int32 is exact.
        const uint32_t magnitude = 0u - static_cast<uint32_t>(value);
        return Concat(builder, magnitude, pad_amount, pad_char, base_val);
    }
    return Concat(builder, static_cast<uint32_t>(value), pad_amount, pad_char, base_val);
}

StringBuilder& StringBuilderExtensions::ConcatFormatValue(StringBuilder& builder, const FormatArg& arg,
                                                          uint32_t padding, uint32_t base_value,
                                                          uint32_t /*decimal_places*/,
                                                          const char* paramName) {
    // Padding and base affect integers only. A negative Int keeps its sign in hexadecimal too:
    // -255 in base 16 gives "-FF", not a two's complement pattern.
    switch (arg.kind()) {
        case FormatArg::Kind::Int:
            return Concat(builder, arg.intValue(), padding, ms_default_pad_char, base_value);
        case FormatArg::Kind::UInt:
            return Concat(builder, arg.uintValue(), padding, ms_default_pad_char, base_value);
        case FormatArg::Kind::Text:
            return builder.Append(arg.text());
        case FormatArg::Kind::NullText:
            throw engine::ArgumentNullError(paramName);
    }
    return builder;
}

// Works in one pass: `i` is the scan position and `start` the first byte not yet copied. With 7
// and 120, "HP {0:000}/{1}" appends "HP ", "007", "/" and "120".
StringBuilder& StringBuilderExtensions::ConcatFormat(StringBuilder& builder, std::string_view format_string,
                                                     const FormatArg& arg1, const FormatArg& arg2,
                                                     const FormatArg& arg3, const FormatArg& arg4) {
    const std::string_view f = format_string;
    const size_t n = f.size();
    size_t start = 0;
    size_t i = 0;
    while (i < n) {
        if (f[i] != '{') {
            ++i;
            continue;
        }
        // Bytes of '{', '}', ':' and digits never occur inside a multi-byte UTF-8 sequence, so scanning
        // bytes finds exactly the characters.
        if (i > start) builder.Append(f.substr(start, i - start));
        if (i + 1 >= n) Malformed(f);
        if (f[i + 1] == '{') {
            builder.Append('{');
            // Stepping over both braces keeps the second from opening a placeholder, so "{{0}"
            // gives "{0}".
            i += 2;
            start = i;
            continue;
        }
        const char selector = f[i + 1];
        uint32_t padding = 0;
        uint32_t base = 10;
        uint32_t decimals = ms_default_decimal_places;
        size_t k = i + 2;
        if (k < n && f[k] == ':') {
            ++k;
            while (k < n && f[k] == '0') {
                ++padding;
                ++k;
            }
            if (k < n && f[k] == 'X') {
                base = 16;
                ++k;
                if (k < n && f[k] >= '0' && f[k] <= '9') {
                    // This digit replaces the count of zeros read before the X: "00X" pads to 2,
                    // "00X4" to 4. Only one digit is read, so "X12" pads to 1 and the 2 is
                    // skipped.
                    padding = static_cast<uint32_t>(f[k] - '0');
                    ++k;
                }
            } else if (k < n && f[k] == '.') {
                ++k;
                decimals = 0;
                while (k < n && f[k] == '0') {
                    ++decimals;
                    ++k;
                }
            }
        }
        while (k < n && f[k] != '}') ++k;
        // Checked before the argument is appended, so an unclosed placeholder adds no value,
        // though the literal text ahead of it is already in the builder.
        if (k >= n) Malformed(f);
        switch (selector) {
            case '0':
                ConcatFormatValue(builder, arg1, padding, base, decimals, "arg1");
                break;
            case '1':
                ConcatFormatValue(builder, arg2, padding, base, decimals, "arg2");
                break;
            case '2':
                ConcatFormatValue(builder, arg3, padding, base, decimals, "arg3");
                break;
            case '3':
                ConcatFormatValue(builder, arg4, padding, base, decimals, "arg4");
                break;
            default:
                break;
        }
        i = k + 1;
        start = i;
    }
    // Copies the literal text left after the last placeholder or "{{"; a format with no '{' is
    // appended whole here.
    if (start < n) builder.Append(f.substr(start));
    return builder;
}

StringBuilder& StringBuilderExtensions::Empty(StringBuilder& builder) {
    builder.Clear();
    return builder;
}

StringBuilder& StrExt::s_StringBuilder() {
    // The capacity starts at the maximum, so it never has to grow.
    static StringBuilder builder(kCapacity, kCapacity);
    return builder;
}

std::string StrExt::Format(std::string_view format_string, const FormatArg& arg1) {
    return Format(format_string, arg1, int32_t{0}, int32_t{0}, int32_t{0});
}

std::string StrExt::Format(std::string_view format_string, const FormatArg& arg1, const FormatArg& arg2) {
    return Format(format_string, arg1, arg2, int32_t{0}, int32_t{0});
}

std::string StrExt::Format(std::string_view format_string, const FormatArg& arg1, const FormatArg& arg2,
                           const FormatArg& arg3) {
    return Format(format_string, arg1, arg2, arg3, int32_t{0});
}

std::string StrExt::Format(std::string_view format_string, const FormatArg& arg1, const FormatArg& arg2,
                           const FormatArg& arg3, const FormatArg& arg4) {
    StringBuilder& builder = StringBuilderExtensions::Empty(s_StringBuilder());
    StringBuilderExtensions::ConcatFormat(builder, format_string, arg1, arg2, arg3, arg4);
    return builder.ToString();
}
