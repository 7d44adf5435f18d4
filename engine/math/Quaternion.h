#pragma once
// Rotations in the engine's left-handed, Y-up frame. A positive angle about X tilts forward down, a
// positive angle about Y turns right. Euler angles are degrees applied roll (Z), then pitch (X), then
// yaw (Y): Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward), and
// eulerAngles() reads them back in [0, 360). Every operation that builds a rotation from another
// (Slerp, Lerp, RotateTowards, Normalize) returns a unit quaternion even from non-unit inputs.
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Euler angles in degrees, each in [0, 360). At pitch +-90 the roll is reported as 0 and the
    // whole turn about the vertical goes to yaw.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    // Angle in degrees [0, 360] and unit axis; the axis is `right` for a (near) zero rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void Set(float nx, float ny, float nz, float nw) {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Identity when the axis is (near) zero.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation whose forward (+Z) points along `forward` and whose up lies in the plane of `forward`
    // and `upwards`. Identity for a (near) zero forward. When `forward` is parallel to `upwards` the
    // result is the shortest turn from world forward onto `forward` (looking straight up gives pitch
    // 270 and yaw 0; straight down, pitch 90 and yaw 0).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // Shortest turn taking the direction of `from` onto that of `to`. Identity if either is (near) zero;
    // opposite directions turn 180 degrees about world up (or, for vertical directions, world right)
    // made perpendicular to `from`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The opposite rotation (conjugate divided by the squared norm); identity for a zero quaternion.
    static Quaternion Inverse(const Quaternion& q);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` toward `to` by at most maxDegreesDelta, landing exactly on `to`.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// (a * b) rotates by b first, then by a.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& rotation, const Vector3& point);
// The same rotation: dot product above 1 - 1e-6.
bool operator==(const Quaternion& a, const Quaternion& b);
inline bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

}  // namespace engine
