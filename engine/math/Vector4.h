/*
 * Defines a plain value type whose small operations are inline, while those needing square roots,
 * clamping or an exception live in the source file. It converts implicitly to and from Vector2 and
 * Vector3, filling missing components with 0 and dropping surplus ones. Arithmetic operators
 * return new values and check nothing, so dividing by zero follows float rules.
 */
#pragma once
// A 4-component float vector (homogeneous points, packed parameters). == compares approximately:
// squared distance below 1e-10.
#include <cstddef>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // Missing components become 0.
    constexpr Vector4(const Vector3& v)
        : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT(google-explicit-constructor)
    constexpr Vector4(const Vector2& v)
        : x(v.x), y(v.y), z(0.0f), w(0.0f) {}                 // NOLINT(google-explicit-constructor)
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Homogeneous
    // points need their own divide first.
    constexpr operator Vector3() const { return {x, y, z}; }  // NOLINT(google-explicit-constructor)
    constexpr operator Vector2() const { return {x, y}; }     // NOLINT(google-explicit-constructor)

    // Only declared here, because Vector4 is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Vector4 zero;
    static const Vector4 one;

    float& operator[](std::size_t i);  // 0..3; throws OutOfRangeError otherwise
    float operator[](std::size_t i) const;

    float magnitude() const;
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const;  // zero when the magnitude is below 1e-5
    // A vector too short to normalize becomes zero in place, so its direction is lost.
    void Normalize() { *this = normalized(); }

    static float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);
};

// Inline lets every source file that includes this header share one definition.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, const Vector4& a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// No component-wise product operator (use Scale); deleted so the implicit narrowing to Vector2 cannot
// silently pick Vector2's.
Vector4 operator*(const Vector4&, const Vector4&) = delete;
Vector4 operator/(const Vector4&, const Vector4&) = delete;
// Not transitive, so unfit for hashing or as a strict key: x values 0, 0.8e-5 and 1.6e-5 are equal
// as neighbours (0.64e-10), but the outer two differ (2.56e-10).
bool operator==(const Vector4& a, const Vector4& b);
// Being the plain negation, this is true when a component is NaN, even for a vector compared with
// itself.
inline bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

}  // namespace engine
