/*
 * Implements the out-of-line part of Vector4: indexing, length, interpolation, stepping and
 * comparison. Length-based results go through sqrMagnitude, and Lerp is LerpUnclamped with its
 * weight passed through Clamp01 first.
 */
#include "engine/math/Vector4.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Vector4::operator[](std::size_t i) {
    switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw OutOfRangeError("Invalid Vector4 index!");
    }
}

// Borrows the mutable overload for its switch and range check; the reference is only read, so a
// const object is never written.
float Vector4::operator[](std::size_t i) const {
    return const_cast<Vector4&>(*this)[i];
}

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    const float mag = magnitude();
    // Tested before dividing so that tiny vectors do not blow up. A NaN magnitude fails the
    // comparison too and gives zero.
    if (mag > 1e-5f) return *this / mag;
    return zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // An exact zero distance returns early because the step below divides by it. A negative
    // maxDistanceDelta never snaps and moves away from the target. From the origin to (3, 4, 0, 0)
    // with delta 2, 25 > 4, so the result is (1.2, 1.6, 0, 0).
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
}

bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace engine
