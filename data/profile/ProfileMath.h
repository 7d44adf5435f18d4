#pragma once
// Saturating integer steps for values that come from the store: a damaged or extreme value must never
// make the arithmetic on it undefined.
#include <cstdint>
#include <limits>

namespace profile_detail {

inline std::int32_t ClampToInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

inline std::int32_t AddInt32(std::int32_t a, std::int32_t b) {
    return ClampToInt32(static_cast<std::int64_t>(a) + b);
}

inline std::int64_t AddInt64(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

inline std::int64_t SubInt64(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

// Whole days as seconds, without the 32-bit wrap of the product.
inline std::int64_t DaysToSeconds(std::int32_t days) {
    return static_cast<std::int64_t>(days) * 86400;
}

}  // namespace profile_detail
