#pragma once
// A reusable text builder with a hard maximum length, counted in UTF-16 units (core/text/Utf16.h).
// An append that would pass the maximum raises engine::OutOfRangeError and leaves the builder as it
// was before that append; nothing is ever cut.
#include <cstdint>
#include <string>
#include <string_view>

class StringBuilder {
public:
    StringBuilder(int32_t capacity, int32_t maxCapacity);

    StringBuilder& Append(std::string_view text);
    StringBuilder& Append(char ascii, int32_t repeatCount = 1);
    void Clear();

    int32_t Length() const { return length_; }
    int32_t Capacity() const { return capacity_; }
    int32_t MaxCapacity() const { return maxCapacity_; }
    const std::string& str() const { return text_; }
    std::string ToString() const { return text_; }

private:
    void Reserve(int64_t units);

    std::string text_;
    int32_t length_ = 0;
    int32_t capacity_;
    int32_t maxCapacity_;
};
