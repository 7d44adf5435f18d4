/*
 * Implements the matrix algebra: checked access, products, inversion, point and direction
 * transforms, and the builders for object transforms and projections. Storage is m[row][column],
 * with translation in the last column. Determinant and inverse share one set of 2x2 minors held in
 * double, and TRS starts from Rotate and fills in scale and position directly. The checked
 * accessors throw on a bad index, while internal code reads m without checks.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// The label goes into the message, so the caller learns whether the row or the column was wrong.
void CheckIndex(int i, const char* what) {
    if (i < 0 || i > 3) throw OutOfRangeError(std::string("Invalid matrix ") + what + " index!");
}
}  // namespace

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, "row");
    CheckIndex(column, "column");
    return m[row][column];
}

float Matrix4x4::operator()(int row, int column) const {
    // Shares the checks of the mutable overload and returns a copy.
    return const_cast<Matrix4x4&>(*this)(row, column);
}

Vector4 Matrix4x4::GetColumn(int i) const {
    CheckIndex(i, "column");
    return {m[0][i], m[1][i], m[2][i], m[3][i]};
}

Vector4 Matrix4x4::GetRow(int i) const {
    CheckIndex(i, "row");
    return {m[i][0], m[i][1], m[i][2], m[i][3]};
}

void Matrix4x4::SetColumn(int i, const Vector4& c) {
    // Checked before the first write, so a bad index leaves the matrix unchanged.
    CheckIndex(i, "column");
    m[0][i] = c.x;
    m[1][i] = c.y;
    m[2][i] = c.z;
    m[3][i] = c.w;
}

void Matrix4x4::SetRow(int i, const Vector4& r) {
    CheckIndex(i, "row");
    m[i][0] = r.x;
    m[i][1] = r.y;
    m[i][2] = r.z;
    m[i][3] = r.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Accumulates into a separate matrix, so neither operand changes while its entries are still
    // being read.
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    float out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = a.m[i][0] * v.x + a.m[i][1] * v.y + a.m[i][2] * v.z + a.m[i][3] * v.w;
    return {out[0], out[1], out[2], out[3]};
}

// Uses float comparison, so 0 equals -0 and a matrix holding NaN differs even from itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a.m[i][j] != b.m[i][j]) return false;
    return true;
}

// Exact as well: a product that should cancel out may miss identity by a rounding error.
bool Matrix4x4::isIdentity() const {
    return *this == identity;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

namespace {
// Cofactor expansion in double: the 2x2 minors of the top two and bottom two rows.
struct Minors {
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. In both, indices 0 to 5
    // stand for the column pairs 01, 02, 03, 12, 13 and 23.
    double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
    explicit Minors(const float (&a)[4][4]) {
        // Casting the first factor makes the whole product double; two float mantissas fit in it
        // without rounding.
        s0 = double(a[0][0]) * a[1][1] - double(a[1][0]) * a[0][1];
        s1 = double(a[0][0]) * a[1][2] - double(a[1][0]) * a[0][2];
        s2 = double(a[0][0]) * a[1][3] - double(a[1][0]) * a[0][3];
        s3 = double(a[0][1]) * a[1][2] - double(a[1][1]) * a[0][2];
        s4 = double(a[0][1]) * a[1][3] - double(a[1][1]) * a[0][3];
        s5 = double(a[0][2]) * a[1][3] - double(a[1][2]) * a[0][3];
        c5 = double(a[2][2]) * a[3][3] - double(a[3][2]) * a[2][3];
        c4 = double(a[2][1]) * a[3][3] - double(a[3][1]) * a[2][3];
        c3 = double(a[2][1]) * a[3][2] - double(a[3][1]) * a[2][2];
        c2 = double(a[2][0]) * a[3][3] - double(a[3][0]) * a[2][3];
        c1 = double(a[2][0]) * a[3][2] - double(a[3][0]) * a[2][2];
        c0 = double(a[2][0]) * a[3][1] - double(a[3][0]) * a[2][1];
    }
    // Each s is paired with the c of the two remaining columns, such as 01 with 23; the signs
    // follow the column permutation.
    double det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
}  // namespace

// Narrowing can lose a tiny result: a uniform scale of 1e-16 has determinant 1e-48, which becomes
// 0 here, although inverse() still succeeds because it tests the double.
float Matrix4x4::determinant() const {
    return static_cast<float>(Minors(m).det());
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors k(m);
    const double det = k.det();
    // Only an exact zero counts as singular, so a nearly singular matrix yields very large
    // entries. Callers have to recognise the zero matrix as failure, as nothing is thrown.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    const double inv = 1.0 / det;
    const auto& a = m;
    double r[4][4];
    // Each entry is a signed cofactor divided by the determinant, already transposed: r[i][j]
    // leaves out row j and column i. Hence the first two columns use the c minors and the last two
    // the s minors.
    r[0][0] = (a[1][1] * k.c5 - a[1][2] * k.c4 + a[1][3] * k.c3) * inv;
    r[0][1] = (-a[0][1] * k.c5 + a[0][2] * k.c4 - a[0][3] * k.c3) * inv;
    r[0][2] = (a[3][1] * k.s5 - a[3][2] * k.s4 + a[3][3] * k.s3) * inv;
    r[0][3] = (-a[2][1] * k.s5 + a[2][2] * k.s4 - a[2][3] * k.s3) * inv;
    r[1][0] = (-a[1][0] * k.c5 + a[1][2] * k.c2 - a[1][3] * k.c1) * inv;
    r[1][1] = (a[0][0] * k.c5 - a[0][2] * k.c2 + a[0][3] * k.c1) * inv;
    r[1][2] = (-a[3][0] * k.s5 + a[3][2] * k.s2 - a[3][3] * k.s1) * inv;
    r[1][3] = (a[2][0] * k.s5 - a[2][2] * k.s2 + a[2][3] * k.s1) * inv;
    r[2][0] = (a[1][0] * k.c4 - a[1][1] * k.c2 + a[1][3] * k.c0) * inv;
    r[2][1] = (-a[0][0] * k.c4 + a[0][1] * k.c2 - a[0][3] * k.c0) * inv;
    r[2][2] = (a[3][0] * k.s4 - a[3][1] * k.s2 + a[3][3] * k.s0) * inv;
    r[2][3] = (-a[2][0] * k.s4 + a[2][1] * k.s2 - a[2][3] * k.s0) * inv;
    r[3][0] = (-a[1][0] * k.c3 + a[1][1] * k.c1 - a[1][2] * k.c0) * inv;
    r[3][1] = (a[0][0] * k.c3 - a[0][1] * k.c1 + a[0][2] * k.c0) * inv;
    r[3][2] = (-a[3][0] * k.s3 + a[3][1] * k.s1 - a[3][2] * k.s0) * inv;
    r[3][3] = (a[2][0] * k.s3 - a[2][1] * k.s1 + a[2][2] * k.s0) * inv;
    // Entries are narrowed to float only once all the double arithmetic is done.
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(r[i][j]);
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    // The point enters with w = 1, so translation applies. Under a Perspective matrix the
    // resulting w is -z, so a point at z = -2 is divided by 2.
    const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// Matches MultiplyPoint when the bottom row is 0, 0, 0, 1, without the fourth row or the division;
// a projection needs the full version.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the last column, so directions and offsets are not shifted by translation. The length
// changes with scale.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = identity;
    r.m[0][3] = v.x;
    r.m[1][3] = v.y;
    r.m[2][3] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The formulas below hold only for unit quaternions; another length would mix scale into the
    // rotation.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = identity;
    // A quarter turn about z has z = w = 0.7071, so zz and wz are 0.5. That gives m[0][0] = 0,
    // m[0][1] = -1 and m[1][0] = 1, which carries +x to +y.
    r.m[0][0] = 1.0f - 2.0f * (yy + zz);
    r.m[0][1] = 2.0f * (xy - wz);
    r.m[0][2] = 2.0f * (xz + wy);
    r.m[1][0] = 2.0f * (xy + wz);
    r.m[1][1] = 1.0f - 2.0f * (xx + zz);
    r.m[1][2] = 2.0f * (yz - wx);
    r.m[2][0] = 2.0f * (xz - wy);
    r.m[2][1] = 2.0f * (yz + wx);
    r.m[2][2] = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r = identity;
    r.m[0][0] = v.x;
    r.m[1][1] = v.y;
    r.m[2][2] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns equals multiplying by Scale on the right, so scale acts along the local
    // axes before rotation. Position is written afterwards and stays unscaled.
    for (int i = 0; i < 3; ++i) {
        r.m[i][0] *= scale.x;
        r.m[i][1] *= scale.y;
        r.m[i][2] *= scale.z;
    }
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Half the angle is used: a fov of 90 gives tan(45) = 1 and a cotangent of 1.
    const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    // Negative when zFar exceeds zNear; equal planes would divide by zero. With planes 1 and 3, z
    // = -1 maps to depth -1 and z = -3 to 1 after the division by w.
    const float depth = zNear - zFar;
    Matrix4x4 r;
    r.m[0][0] = cotangent / aspect;
    r.m[1][1] = cotangent;
    r.m[2][2] = (zFar + zNear) / depth;
    r.m[2][3] = 2.0f * zFar * zNear / depth;
    // Copies -z into w for the later divide; m[3][3] stays 0 from the default constructor.
    r.m[3][2] = -1.0f;
    return r;
}

// Maps the box to -1..1 on each axis: with left 0 and right 800, x = 0 goes to -1 and x = 800 to
// 1. The bottom row stays that of identity, so w is 1 and size does not depend on distance.
// Opposite planes must differ, or the divisions are by zero.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = -2.0f / (zFar - zNear);
    r.m[0][3] = -(right + left) / (right - left);
    r.m[1][3] = -(top + bottom) / (top - bottom);
    r.m[2][3] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

}  // namespace engine
