/*
 * Builds, combines, blends and reads back rotations. Euler multiplies three AngleAxis turns, and
 * eulerAngles reads its angles from matrix entries that assume the same order, so the two must
 * change together. LookRotation goes through FromBasis, or through FromToRotation when no right
 * direction can be found; RotateTowards measures with Angle and steps with SlerpUnclamped. The
 * blending functions normalise their inputs first, and normalized() turns a degenerate quaternion
 * into identity, while operator* and Inverse work on the values as given.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Wraps degrees into [0, 360). A tiny negative value rounds up to 360.0f; that is 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -450 gives -90 and the next step lifts it to 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// Rotation from an orthonormal basis given as its columns (where local X, Y and Z end up).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch divides by four times one component, so it must pick one that is not near zero.
    // A positive trace means w squared exceeds 0.25; otherwise the largest diagonal entry marks
    // the largest of x, y and z. The identity basis has trace 3, so s is 4 and w is 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about X has diagonal 1, -1, -1: s is 4, x is 1 and the rest are 0.
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw))
        .normalized();
}

}  // namespace

// The product is not renormalised, so rounding error in its length can build up over a long chain
// of multiplications.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + w*t + cross(q, t) with t = 2 * cross(q, v); exact for unit quaternions.
    const Vector3 qv(q.x, q.y, q.z);
    // A 90 degree turn about Y applied to (0, 0, 1) gives t = (1.414, 0, 0); w * t adds (1, 0, 0)
    // and the second cross product adds (0, 0, -1), leaving (1, 0, 0).
    const Vector3 t = 2.0f * Vector3::Cross(qv, v);
    return v + q.w * t + Vector3::Cross(qv, t);
}

// Inputs are compared without normalising, so the threshold is an angle only for unit quaternions:
// about 0.16 degrees.
bool operator==(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

Quaternion Quaternion::normalized() const {
    const float mag = std::sqrt(Dot(*this, *this));
    // The negated comparison also sends a NaN magnitude to identity; isfinite catches an infinite
    // one.
    if (!(mag > 1e-6f) || !std::isfinite(mag)) return identity;
    return {x / mag, y / mag, z / mag, w / mag};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero) return identity;
    // A quaternion stores half the angle: 180 degrees about up gives sin 1 and cos 0, so (0, 1, 0,
    // 0) up to rounding.
    const double half = static_cast<double>(angle) * Mathf::Deg2Rad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up) * AngleAxis(ex, Vector3::right) * AngleAxis(ez, Vector3::forward);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Rotation matrix entries of R = Ry * Rx * Rz that the angles are read from.
    const double r12 = 2.0 * (qy * qz - qw * qx);  // -sin(pitch)
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // Rounding can push the value just past 1, where asin would return NaN.
    const double sinPitch = std::fmax(-1.0, std::fmin(1.0, -r12));
    const double pitch = std::asin(sinPitch);
    double yaw, roll;
    // Within about 0.06 degrees of straight up or down, both arguments of each atan2 shrink toward
    // zero and stop giving usable angles.
    if (std::fabs(sinPitch) < 0.9999995) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; report it all as yaw.
        const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double r20 = 2.0 * (qx * qz - qw * qy);
        // With roll taken as 0, the matrix's first column is (cos yaw, 0, -sin yaw).
        yaw = std::atan2(-r20, r00);
        roll = 0.0;
    }
    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    const double cw = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(q.w)));
    angle = static_cast<float>(2.0 * std::acos(cw) * (180.0 / 3.14159265358979323846));
    const double s = std::sqrt(1.0 - cw * cw);
    // The vector part has length s, so near zero there is no axis to recover. A w of -1 is a full
    // turn, hence 360.
    if (s < 1e-6) {
        axis = Vector3::right;
        angle = q.w >= 0.0f ? 0.0f : 360.0f;
        return;
    }
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s))
               .normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity;
    // Here the cross product and 1 + d both approach zero, so the general formula has no axis to
    // work with.
    if (d < -1.0f + 1e-6f) {
        // Turning about the world's up keeps a horizontal direction upright; a vertical one pitches over.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::up, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::ProjectOnPlane(Vector3::right, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which after normalising is the half-angle
    // form: at 90 degrees, (c, 1) scales to w = 0.707, the cosine of 45.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    // In this frame up cross forward is right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Swapping the
    // operands would mirror the basis.
    const Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    const Vector3 right = r.normalized();
    // Rebuilt from f and right because upwards need not be perpendicular to f.
    const Vector3 up = Vector3::Cross(f, right);
    return FromBasis(right, up, f);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqr = Dot(q, q);
    if (!(sqr > 0.0f)) return identity;
    // Dividing by the squared norm makes q times its inverse the identity for non-unit q too: w =
    // 2 alone inverts to 0.5.
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion na = a.normalized();
    const Quaternion nb = b.normalized();
    const float d = Mathf::Min(std::fabs(Dot(na, nb)), 1.0f);
    // Returns an exact 0 for nearly equal rotations, which RotateTowards tests for before
    // dividing.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion na = a.normalized();
    Quaternion nb = b.normalized();
    double d = Dot(na, nb);
    // Negating one input keeps its rotation but selects the shorter arc.
    if (d < 0.0) {
        nb = {-nb.x, -nb.y, -nb.z, -nb.w};
        d = -d;
    }
    double wa, wb;
    if (d > 0.9995) {
        // Nearly the same rotation: the arc is flat enough for a normalised lerp.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double sinTheta = std::sin(theta);
        // With d = 0.5 theta is 60 degrees, so t = 0.5 gives both weights 0.5 / 0.866 = 0.577. The
        // lerp branch above keeps sinTheta away from zero.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion(static_cast<float>(wa * na.x + wb * nb.x), static_cast<float>(wa * na.y + wb * nb.y),
                      static_cast<float>(wa * na.z + wb * nb.z), static_cast<float>(wa * na.w + wb * nb.w))
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion na = a.normalized();
    Quaternion nb = b.normalized();
    // Without the flip, q and -q would cancel at t = 0.5 and normalise to identity.
    if (Dot(na, nb) < 0.0f) nb = {-nb.x, -nb.y, -nb.z, -nb.w};
    const float s = 1.0f - t;
    return Quaternion(s * na.x + t * nb.x, s * na.y + t * nb.y, s * na.z + t * nb.z, s * na.w + t * nb.w)
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to.normalized();
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is capped, so a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
