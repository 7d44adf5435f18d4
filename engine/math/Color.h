/*
 * Supplies the colour value type together with its named constants and arithmetic. Most of it is
 * constexpr, so colours can be built and combined at compile time, while indexing, blending and
 * comparison are ordinary functions. The operators treat alpha like the other three channels.
 */
#pragma once
// A linear float RGBA colour; components are nominally in [0, 1] but are not clamped (tints and
// additive colours may exceed them). == compares approximately, like Vector4.
#include <cstddef>

#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Gives transparent black, the same value as clear, whereas the three-component constructor
    // below gives an opaque colour.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit in both directions, so a vector and a colour never mix by accident; x, y, z, w map
    // to r, g, b, a.
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because Color is still incomplete inside its own body; the inline
    // constexpr definitions follow the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color clear;
    static const Color yellow;
    static const Color gray;
    static const Color grey;
    static const Color cyan;
    static const Color magenta;

    float& operator[](std::size_t i);  // 0 = r .. 3 = a; throws OutOfRangeError otherwise
    float operator[](std::size_t i) const;

    // The weights add up to 1, so a grey keeps its value: 0.5 in all three channels gives 0.5,
    // while pure green gives 0.587. Alpha is ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const;

    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
// A warm yellow (235/255 green, 4/255 blue) rather than pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};

// Alpha is summed too: adding two opaque colours gives alpha 2.
constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Scales alpha as well, so halving an opaque colour also makes its alpha 0.5.
constexpr Color operator*(const Color& x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
constexpr Color operator*(float d, const Color& x) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
// There is no check for a zero divisor, which yields infinities or NaN.
constexpr Color operator/(const Color& x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
}
bool operator==(const Color& x, const Color& y);
inline bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

}  // namespace engine
