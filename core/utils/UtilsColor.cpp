/*
 * Converts colour text to a float colour, and a byte colour back to text. HexToColor strips the
 * prefixes, widens the rest to UTF-16 units and reads them in pairs through HexByte, which rejects
 * non-digits. ColorToHex writes eight upper-case digits, alpha last and without a prefix, so
 * HexToColor can read its result.
 */
#include <string>

#include "core/text/StrExt.h"
#include "core/text/Utf16.h"
#include "core/utils/Utils.h"
#include "engine/base/Error.h"

// Colour texts.

namespace {

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

float HexByte(const std::u16string& text, size_t at) {
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) throw engine::FormatError("The colour text is not hexadecimal.");
    // "80" gives 8 * 16 + 0 = 128, so about 0.502; "FF" gives exactly 1.
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

std::string HexPair(uint8_t v) {
    const char digits[] = "0123456789ABCDEF";
    return std::string{digits[v >> 4], digits[v & 0xF]};
}

void RemoveAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

engine::Color Utils::HexToColor(std::string_view hex) {
    std::string cleaned(hex);
    RemoveAll(cleaned, "0x");
    RemoveAll(cleaned, "#");
    const std::u16string units = ToUtf16(cleaned);
    if (units.size() < 6)
        throw engine::OutOfRangeError("The colour text has fewer than six hexadecimal digits.");
    const float r = HexByte(units, 0);
    const float g = HexByte(units, 2);
    const float b = HexByte(units, 4);
    // Alpha is read at exactly eight units. With seven, or more than eight, the extra units are
    // ignored unchecked and the colour is opaque.
    const float a = units.size() == 8 ? HexByte(units, 6) : 1.0f;
    return engine::Color(r, g, b, a);
}

std::string Utils::ColorToHex(const engine::Color32& color) {
    return StrExt::Format("{0}{1}{2}{3}", HexPair(color.r), HexPair(color.g), HexPair(color.b),
                          HexPair(color.a));
}
