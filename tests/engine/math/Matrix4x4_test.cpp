/*
 * Checks Matrix4x4 by properties more than by stored results: an inverse must cancel its matrix,
 * and TRS must equal the product of its parts. Projections are checked by where they send corner
 * and plane points. Comparisons use a tolerance where rounding enters, and exact equality where
 * the result must be exact, such as the zero matrix for a singular inverse.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "tests/support/PrintCase.h"

namespace engine {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectNearIdentity(const Matrix4x4& m, float tol) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(m(i, j), i == j ? 1.0f : 0.0f, tol) << i << "," << j;
}

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

class MatrixInverseTest : public ::testing::TestWithParam<TrsCase> {};

// The product is tried in both orders, then a point is sent there and back, which also exercises
// the translation.
TEST_P(MatrixInverseTest, UndoesTheTransform) {
    const TrsCase& c = GetParam();
    const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    const Matrix4x4 inv = m.inverse();
    ExpectNearIdentity(m * inv, 1e-4f);
    ExpectNearIdentity(inv * m, 1e-4f);
    const Vector3 p(1.5f, -2, 7);
    ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

// The last two rows matter most: uneven scale, where the transpose of the upper 3x3 is not its
// inverse, and a negative scale, which mirrors and makes the determinant negative.
INSTANTIATE_TEST_SUITE_P(Table, MatrixInverseTest,
                         ::testing::Values(TrsCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           TrsCase{{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
                                           TrsCase{{-5, 0, 9}, {90, 0, 45}, {2, 0.5f, 3}},
                                           TrsCase{{100, -50, 25}, {300, 170, 10}, {-1, 1, 1}}));

// A matrix that flattens an axis has no inverse; the result is the zero matrix, with no exception,
// so callers can test for it.
TEST(Matrix4x4Basics, SingularInverseIsZero) {
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);
    EXPECT_EQ(Matrix4x4::zero.inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4Basics, GeneralInverse) {
    Matrix4x4 m;
    // The bottom row is not 0, 0, 0, 1, so an inverse that assumes an affine matrix would fail
    // here.
    const float v[4][4] = {{2, 1, 0, 3}, {0, 1, 4, 1}, {1, 0, 1, 2}, {0.5f, 2, 1, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m(i, j) = v[i][j];
    ExpectNearIdentity(m * m.inverse(), 1e-5f);
    EXPECT_NEAR(m.determinant() * m.inverse().determinant(), 1.0f, 1e-5f);
}

TEST(Matrix4x4Basics, TrsMatchesComposition) {
    const Vector3 pos(1, 2, 3);
    const Quaternion rot = Quaternion::Euler(0, 90, 0);
    const Vector3 scale(2, 2, 2);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), pos + rot * (Vector3::forward * 2));
    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to
    // (2, 0, 0) and moves to (3, 2, 3). MultiplyVector leaves out the move.
    ExpectNear(m.MultiplyPoint(Vector3::forward), Vector3(3, 2, 3));
    ExpectNear(m.MultiplyVector(Vector3::forward), Vector3(2, 0, 0));
    // The rightmost factor acts first, so this order must be kept to match TRS.
    const Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(m(i, j), composed(i, j), 1e-6f);
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_EQ(m.transpose()(0, 3), m(3, 0));
    // Translation sits in the last column, with 1 below it.
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_THROW(m(4, 0), OutOfRangeError);
}

// The view looks down negative z, and depth runs from -1 at the near plane to 1 at the far one.
TEST(Matrix4x4Projection, MapsNearAndFarPlanes) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear(p.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1));
    ExpectNear(p.MultiplyPoint(Vector3(0, 0, -100)), Vector3(0, 0, 1));
    // With a 90 degree vertical field of view the half height at distance 1 is tan 45 = 1, and an
    // aspect of 2 makes the half width 2, so this is the top right corner of the near plane.
    ExpectNear(p.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1));
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0, 10);
    ExpectNear(o.MultiplyPoint(Vector3(2, 1, 0)), Vector3(1, 1, -1));
    ExpectNear(o.MultiplyPoint(Vector3(-2, -1, -10)), Vector3(-1, -1, 1));
}

}  // namespace
}  // namespace engine
