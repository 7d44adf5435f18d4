#pragma once
// A 4x4 float matrix for column vectors: `m * v` transforms v, and `a * b` applies b first. Entries are
// addressed (row, column). TRS builds translate * rotate * scale, the local-to-parent transform of the
// object model. Projections produce the clip space the GL renderer expects, for a camera looking down
// its -Z; the renderer flips our +Z-forward view into that frame at its boundary.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {};  // [row][column]; all zero by default

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{{c0.x, c1.x, c2.x, c3.x},
            {c0.y, c1.y, c2.y, c3.y},
            {c0.z, c1.z, c2.z, c3.z},
            {c0.w, c1.w, c2.w, c3.w}} {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    float& operator()(int row, int column);  // throws OutOfRangeError outside 0..3
    float operator()(int row, int column) const;

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    float determinant() const;
    // The zero matrix when this one is singular (or holds non-finite values).
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const;

    // Full projective transform: divides by the resulting w (left as is when w is 0).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform (rotation, scale, translation); ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(const Vector3& vector) const;

    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    // fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

namespace detail {
constexpr Matrix4x4 MakeIdentity() {
    Matrix4x4 r;
    r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
    return r;
}
}  // namespace detail

inline constexpr Matrix4x4 Matrix4x4::identity = detail::MakeIdentity();
inline constexpr Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Exact, entry by entry.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
