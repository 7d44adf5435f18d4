#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/Log.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldPoseThroughARotatedScaledParent) {
    engine::Runtime rt;
    auto* parent = SceneObject::Create("p");
    parent->transform()->set_position({10, 0, 0});
    parent->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // turn right: forward becomes +X
    parent->transform()->set_localScale({2, 2, 2});
    auto* child = SceneObject::Create("c", parent);
    child->transform()->set_localPosition({0, 0, 1});
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(parent->transform()->TransformDirection(Vector3::forward), {1, 0, 0});
    ExpectNear(parent->transform()->InverseTransformDirection({1, 0, 0}), Vector3::forward);
    child->transform()->set_position({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {0, 2, 0});
}

TEST(Transform, SetParentKeepsWorldOrLocalPose) {
    engine::Runtime rt;
    auto* a = SceneObject::Create("a");
    a->transform()->set_position({5, 0, 0});
    auto* b = SceneObject::Create("b");
    b->transform()->set_position({1, 2, 3});
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 2, 3});
    ExpectNear(b->transform()->localPosition(), {-4, 2, 3});
    auto* c = SceneObject::Create("c");
    c->transform()->set_position({1, 2, 3});
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->localPosition(), {1, 2, 3});
    ExpectNear(c->transform()->position(), {6, 2, 3});
}

TEST(Transform, SiblingOrderAndRefusedCycles) {
    engine::Runtime rt;
    test_support::QuietLog quiet;
    auto* p = SceneObject::Create("p");
    auto* x = SceneObject::Create("x", p);
    auto* y = SceneObject::Create("y", p);
    auto* z = SceneObject::Create("z", p);
    z->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), z->transform());
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
    y->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0), y->transform());
    p->transform()->SetParent(x->transform());  // its own child: refused
    EXPECT_EQ(p->transform()->parent(), nullptr);
}
