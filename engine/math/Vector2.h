/*
 * Defines a small value type whose plain component arithmetic is inline, leaving roots,
 * trigonometry and approximate equality to Vector2.cpp. Compound operators change the vector in
 * place and the free operators return a new one. The named constants are declared inside the
 * struct and defined after it.
 */
#pragma once
// A 2-component float vector (screen and interface positions, stick input, planar offsets).
// == compares approximately: squared distance below 1e-10.
#include <cstddef>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // The type is still incomplete here, so these can only be declared; their constexpr
    // definitions follow the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    float& operator[](std::size_t i);  // 0 = x, 1 = y; throws OutOfRangeError otherwise
    float operator[](std::size_t i) const;

    float magnitude() const;
    // Avoids the square root, so length comparisons should square the limit instead: length 5
    // against 6 is 25 against 36.
    float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction, or zero when the magnitude is below 1e-5.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) {
        x = nx;
        y = ny;
    }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    // t is clamped to [0, 1], while LerpUnclamped extrapolates: from 0 to 10, t = 1.5 gives 10
    // here and 15 there.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Unsigned angle in degrees, [0, 180].
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive when `to` is counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Mirrors correctly only for a unit normal, since the length is not divided out.
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
    // Quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // currentVelocity is both read and written; keep one variable per smoothed value and pass it
    // back on every call.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    // There is no zero check: dividing by 0 gives infinities or NaN.
    Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }
};

// Being inline, these definitions can sit in a header included by many sources without clashing at
// link time.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
// Component-wise product.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
// Component-wise, so a zero in either component of b gives an infinity or NaN there.
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(const Vector2& a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, const Vector2& a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(const Vector2& a, float d) {
    return {a.x / d, a.y / d};
}
// Approximate equality is not transitive: a can equal b and b equal c while a differs from c. Near
// the origin, points 9e-6 apart are equal and points 1.1e-5 apart are not.
bool operator==(const Vector2& a, const Vector2& b);
inline bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

}  // namespace engine
