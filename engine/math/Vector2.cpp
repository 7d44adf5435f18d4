/*
 * Supplies the Vector2 functions that need roots, trigonometry, clamping or an index check. The
 * clamped Lerp delegates to its unclamped form, SignedAngle adds a sign to Angle, and SmoothDamp
 * uses ClampMagnitude and carries its state between calls in the caller's currentVelocity.
 */
#include "engine/math/Vector2.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Vector2::operator[](std::size_t i) {
    if (i == 0) return x;
    if (i == 1) return y;
    throw OutOfRangeError("Invalid Vector2 index!");
}

float Vector2::operator[](std::size_t i) const {
    // Reuses the bounds check above; the cast is only used to read.
    return const_cast<Vector2&>(*this)[i];
}

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    if (mag > 1e-5f) return *this / mag;
    return zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // The zero test prevents a division by zero below. Squaring loses the sign, so a negative step
    // is excluded: -5 at distance 3 moves 5 away instead of snapping to the target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length input has no direction, so the angle is reported as 0.
    if (denom < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product gives the turn's side: (1, 0) to (0, 1) yields 1, so +90.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
}
Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715 = 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Pulling the goal closer is how maxSpeed takes effect; when nothing was clamped this is
    // target itself, up to rounding.
    const Vector2 clampedTarget = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    // temp already holds the incoming velocity's contribution, so overwriting it here does not
    // disturb output.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = clampedTarget + (change + temp) * decay;
    // Arriving past the target snaps onto it and stops.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero;
    }
    return output;
}

bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace engine
