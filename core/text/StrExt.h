#pragma once
// The formatter of short interface texts. Every Format call clears one shared builder of at most 100
// characters (UTF-16 units), expands the format into it and returns a copy, so a returned text never
// changes afterwards. Main thread only: the shared builder makes Format non-reentrant.
//
// Placeholders: "{n}" with one selector character '0'..'3' for the arguments 1..4 (any other selector
// appends nothing; missing arguments are the integer 0); "{{" is a literal '{'; options after ':' are a
// run of '0's (minimum digits), 'X' (hexadecimal, an optional single digit after it sets the minimum
// digits) or '.' with '0's (decimal places, which no integer or text uses). Everything up to the first
// '}' after the options is ignored. A '}' outside a placeholder is ordinary text.
//
// Errors (engine types): a result longer than 100 characters -> OutOfRangeError; a format that ends
// right after a '{' or lacks the closing '}' -> FormatError; a null text argument -> ArgumentNullError
// naming "arg1".."arg4", raised when the placeholder that shows it is reached.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/StringBuilder.h"

// One argument: a signed or unsigned 32-bit integer or a text. Text arguments that may be missing are
// passed as `const char*`, where null is the missing text; std::string and string_view are never null.
// Other integer types are refused at compile time so that nothing is narrowed by accident. A text
// argument is a view of the caller's text: build arguments in the call itself, never keep one.
class FormatArg {
public:
    enum class Kind { Int, UInt, Text, NullText };

    FormatArg(int32_t value) : kind_(Kind::Int), int_(value) {}
    FormatArg(uint32_t value) : kind_(Kind::UInt), uint_(value) {}
    FormatArg(const char* text) : kind_(text ? Kind::Text : Kind::NullText), text_(text ? text : "") {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    template <std::integral T>
    requires(!std::same_as<T, int32_t> && !std::same_as<T, uint32_t>) FormatArg(T)
    = delete;

    Kind kind() const { return kind_; }
    int32_t intValue() const { return int_; }
    uint32_t uintValue() const { return uint_; }
    std::string_view text() const { return text_; }

private:
    Kind kind_;
    int32_t int_ = 0;
    uint32_t uint_ = 0;
    std::string_view text_;
};

// Appending helpers that write numbers digit by digit and formats as ranges, without building
// intermediate texts.
struct StringBuilderExtensions {
    static constexpr const char* ms_digits = "0123456789ABCDEF";
    static constexpr char ms_default_pad_char = '0';
    static constexpr uint32_t ms_default_decimal_places = 5;

    // Appends `value` in `base_val` (2..16), left-padded with `pad_char` to at least `pad_amount` digits.
    static StringBuilder& Concat(StringBuilder& builder, uint32_t value, uint32_t pad_amount = 0,
                                 char pad_char = ms_default_pad_char, uint32_t base_val = 10);
    // A negative value appends '-' and then its magnitude; the sign is not counted in the padding.
    static StringBuilder& Concat(StringBuilder& builder, int32_t value, uint32_t pad_amount = 0,
                                 char pad_char = ms_default_pad_char, uint32_t base_val = 10);

    static StringBuilder& ConcatFormat(StringBuilder& builder, std::string_view format_string,
                                       const FormatArg& arg1, const FormatArg& arg2 = int32_t{0},
                                       const FormatArg& arg3 = int32_t{0},
                                       const FormatArg& arg4 = int32_t{0});
    static StringBuilder& ConcatFormatValue(StringBuilder& builder, const FormatArg& arg, uint32_t padding,
                                            uint32_t base_value, uint32_t decimal_places,
                                            const char* paramName = "arg");
    static StringBuilder& Empty(StringBuilder& builder);
};

class StrExt {
public:
    static constexpr int32_t kCapacity = 100;

    static std::string Format(std::string_view format_string, const FormatArg& arg1);
    static std::string Format(std::string_view format_string, const FormatArg& arg1, const FormatArg& arg2);
    static std::string Format(std::string_view format_string, const FormatArg& arg1, const FormatArg& arg2,
                              const FormatArg& arg3);
    static std::string Format(std::string_view format_string, const FormatArg& arg1, const FormatArg& arg2,
                              const FormatArg& arg3, const FormatArg& arg4);

    // The shared builder (`s_StringBuilder`); its content between calls means nothing.
    static StringBuilder& s_StringBuilder();
};
