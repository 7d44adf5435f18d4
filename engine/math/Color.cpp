/*
 * Implements the checked component access, blending and comparison of the colour type. Lerp limits
 * t and hands over to LerpUnclamped; comparison goes through Vector4.
 */
#include "engine/math/Color.h"

#include <string>

#include "engine/base/Error.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Color::operator[](std::size_t i) {
    switch (i) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw OutOfRangeError("Invalid Color index(" + std::to_string(i) + ")!");
    }
}

float Color::operator[](std::size_t i) const {
    // Borrows the mutable overload for its index check; only a copy of the component leaves, so
    // nothing is written.
    return const_cast<Color&>(*this)[i];
}

// Alpha takes no part.
float Color::maxColorComponent() const {
    return Mathf::Max(Mathf::Max(r, g), b);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    // A t of 1.5 from 0 to 1 gives 1.5.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool operator==(const Color& x, const Color& y) {
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
}

}  // namespace engine
