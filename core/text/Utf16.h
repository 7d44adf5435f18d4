#pragma once
// Interface texts are UTF-8, but their lengths and positions are counted in UTF-16 code units, the unit
// the content's limits were written for: a character of the basic plane counts one, any other two.
// A byte that does not start or continue a well-formed sequence counts one, as its replacement would.
#include <cstdint>
#include <string>
#include <string_view>

int32_t Utf16Length(std::string_view utf8);
std::u16string ToUtf16(std::string_view utf8);
