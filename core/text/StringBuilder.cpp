/*
 * Appends UTF-8 bytes while counting their length in UTF-16 units. Both Append overloads let
 * Reserve check the limit before they touch the text, so a refused append changes nothing.
 */
#include "core/text/StringBuilder.h"

#include <string>

#include "core/text/Utf16.h"
#include "engine/base/Error.h"

StringBuilder::StringBuilder(int32_t capacity, int32_t maxCapacity)
    : capacity_(capacity), maxCapacity_(maxCapacity) {
    if (capacity < 0 || maxCapacity < 1 || capacity > maxCapacity) {
        throw engine::OutOfRangeError("The capacity must lie between 0 and the maximum capacity.");
    }
    // UTF-8 needs up to three bytes for a unit of the basic plane.
    text_.reserve(static_cast<size_t>(capacity) * 3);
}

void StringBuilder::Reserve(int64_t units) {
    // Compares with the room left: at length 98 of 100, 2 units pass and 3 throw.
    if (units > maxCapacity_ - static_cast<int64_t>(length_)) {
        throw engine::OutOfRangeError("The text would be longer than the builder's maximum of " +
                                      std::to_string(maxCapacity_) + " characters.");
    }
}

StringBuilder& StringBuilder::Append(std::string_view text) {
    if (text.empty()) return *this;
    // Bytes and units differ: "é" is two bytes but one unit.
    const int32_t units = Utf16Length(text);
    Reserve(units);
    text_.append(text);
    length_ += units;
    if (length_ > capacity_) capacity_ = length_;
    return *this;
}

StringBuilder& StringBuilder::Append(char ascii, int32_t repeatCount) {
    if (repeatCount <= 0) return *this;
    Reserve(repeatCount);
    // Each repeat counts as one unit, which holds only for an ASCII character.
    text_.append(static_cast<size_t>(repeatCount), ascii);
    length_ += repeatCount;
    if (length_ > capacity_) capacity_ = length_;
    return *this;
}

void StringBuilder::Clear() {
    text_.clear();
    length_ = 0;
}
