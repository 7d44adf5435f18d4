/*
 * Checks how a transform's world pose follows from the local poses and parents above it. The first
 * tests use hand-worked numbers for conversion, reparenting and sibling order. A parameterised
 * test then fills the cached world poses of four transforms, applies one change and compares them
 * with poses recomputed up the chain. The last test registers transforms with a list of moved
 * ones, which is drained to see who moved since the drain before. A Runtime is created first in
 * each test, before the objects that live in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/Log.h"
#include "tests/support/PrintCase.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {
// Compares each component with an absolute tolerance, as a quarter turn worked out in floats does
// not give exact zeros and ones.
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
    // The parent scales (0, 0, 1) to (0, 0, 2), turns it to (2, 0, 0) and adds its own position
    // (10, 0, 0), which gives (12, 0, 0).
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Directions are rotated but not scaled: the result has length 1 although the parent's scale
    // is 2.
    ExpectNear(parent->transform()->TransformDirection(Vector3::forward), {1, 0, 0});
    ExpectNear(parent->transform()->InverseTransformDirection({1, 0, 0}), Vector3::forward);
    // The world offset from the parent is (0, 4, 0). The turn about Y leaves it alone and the
    // scale of 2 halves it, so the local position becomes (0, 2, 0).
    child->transform()->set_position({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {0, 2, 0});
}

TEST(Transform, SetParentKeepsWorldOrLocalPose) {
    engine::Runtime rt;
    auto* a = SceneObject::Create("a");
    a->transform()->set_position({5, 0, 0});
    auto* b = SceneObject::Create("b");
    b->transform()->set_position({1, 2, 3});
    // With true the world position stays and the local one is recomputed: (1, 2, 3) - (5, 0, 0) =
    // (-4, 2, 3).
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 2, 3});
    ExpectNear(b->transform()->localPosition(), {-4, 2, 3});
    auto* c = SceneObject::Create("c");
    c->transform()->set_position({1, 2, 3});
    // With false the local position stays, so the object moves in the world by its new parent's
    // position: (5, 0, 0) + (1, 2, 3) = (6, 2, 3).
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
    // The order goes from x, y, z to z, x, y, which puts x at index 1.
    z->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), z->transform());
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
    // Moving y to the front gives y, z, x.
    y->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0), y->transform());
    p->transform()->SetParent(x->transform());  // its own child: refused
    EXPECT_EQ(p->transform()->parent(), nullptr);
}

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// The world pose of a transform computed from the local poses up the chain, with no cache involved.
struct RefPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};
// Recurses to the root and builds the pose on the way back. The parent's rotation stands on the
// left of the product, and scales multiply axis by axis. The caller compares the results exactly,
// so the order of operations and the normalising at each level matter.
RefPose Reference(const engine::Transform* t) {
    // Without a parent the local pose is the world pose, which ends the recursion.
    if (t->parent() == nullptr) return {t->localPosition(), t->localRotation(), t->localScale()};
    const RefPose p = Reference(t->parent());
    // TransformPoint walks the local poses of the chain on every call.
    return {t->parent()->TransformPoint(t->localPosition()), (p.rotation * t->localRotation()).normalized(),
            Vector3::Scale(p.scale, t->localScale())};
}

// One row of the parameterised test. The label becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores. The change is a plain function pointer, so
// the lambdas given for it cannot capture anything.
struct CacheCase {
    const char* label;
    void (*change)(engine::Transform& root, engine::Transform& mid, engine::Transform& leaf,
                   engine::Transform& other);
};

class CachedPose : public ::testing::TestWithParam<CacheCase> {};

// Every change of a local pose, a parent or an ancestor reaches the cached world pose of all below it.
TEST_P(CachedPose, FollowsEveryChange) {
    engine::Runtime rt;
    auto* root = SceneObject::Create("root");
    auto* mid = SceneObject::Create("mid", root);
    auto* leaf = SceneObject::Create("leaf", mid);
    auto* other = SceneObject::Create("other");
    // The poses are uneven: rotations about several axes and a scale on mid that differs by axis.
    // Leaving out a level or swapping the order of a product therefore changes the numbers.
    root->transform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 20, 30));
    mid->transform()->set_localPosition({0, 1, 2});
    mid->transform()->set_localScale({1, 2, 1});
    leaf->transform()->set_localPosition({3, 0, -1});
    leaf->transform()->set_localRotation(Quaternion::Euler(0, 45, 0));
    other->transform()->SetPositionAndRotation({-4, 0, 7}, Quaternion::Euler(0, -30, 0));
    engine::Transform* all[] = {root->transform(), mid->transform(), leaf->transform(), other->transform()};
    // Without these reads there might be no cached pose yet, and a change that failed to
    // invalidate one would go unnoticed.
    for (auto* t : all) (void)t->position(), (void)t->rotation(), (void)t->lossyScale();  // fill the caches
    GetParam().change(*root->transform(), *mid->transform(), *leaf->transform(), *other->transform());
    // The transform called other is checked as well, because some cases hang mid or root beneath
    // it.
    for (auto* t : all) {
        const RefPose ref = Reference(t);
        SCOPED_TRACE(t->gameObject()->name());
        // Positions are compared exactly, not within a tolerance. The cached path and Reference
        // must therefore do the same float operations in the same order, and rearranging the
        // arithmetic of either can break this.
        EXPECT_EQ(t->position().x, ref.position.x);
        EXPECT_EQ(t->position().y, ref.position.y);
        EXPECT_EQ(t->position().z, ref.position.z);
        EXPECT_TRUE(t->rotation() == ref.rotation);
        // Y is the axis on which mid's starting scale differs from 1.
        EXPECT_EQ(t->lossyScale().y, ref.scale.y);
    }
}

// The changes on root must reach two levels down, those on mid must reach leaf, and the later
// cases change the hierarchy itself. Unused transforms are left as unnamed parameters.
INSTANTIATE_TEST_SUITE_P(
    Changes, CachedPose,
    ::testing::Values(
        CacheCase{"root_local_position",
                  [](auto& r, auto&, auto&, auto&) {
                      r.set_localPosition({5, 5, 5});
                  }},
        CacheCase{"root_rotation",
                  [](auto& r, auto&, auto&, auto&) { r.set_rotation(Quaternion::Euler(0, 90, 0)); }},
        CacheCase{"root_scale",
                  [](auto& r, auto&, auto&, auto&) {
                      r.set_localScale({2, 3, 4});
                  }},
        CacheCase{"mid_world_position",
                  [](auto&, auto& m, auto&, auto&) {
                      // A world position has to be converted into a local one through root, which
                      // is itself moved and rotated.
                      m.set_position({0, 0, 0});
                  }},
        CacheCase{"mid_euler",
                  [](auto&, auto& m, auto&, auto&) {
                      m.set_localEulerAngles({0, 0, 90});
                  }},
        CacheCase{"mid_rotate_self",
                  [](auto&, auto& m, auto&, auto&) {
                      m.Rotate({0, 30, 0});
                  }},
        CacheCase{"mid_rotate_world",
                  [](auto&, auto& m, auto&, auto&) {
                      // The angles match the case above but are applied in world space. As mid
                      // sits beneath a rotated root, the two cases end in different rotations.
                      m.Rotate({0, 30, 0}, engine::Transform::Space::World);
                  }},
        CacheCase{"mid_translate",
                  [](auto&, auto& m, auto&, auto&) {
                      m.Translate({1, 0, 0});
                  }},
        CacheCase{"mid_rotate_around",
                  [](auto&, auto& m, auto&, auto&) { m.RotateAround({0, 0, 0}, {0, 1, 0}, 40); }},
        CacheCase{"mid_look_at", [](auto&, auto& m, auto&, auto&) { m.LookAt(Vector3{10, 0, 10}); }},
        CacheCase{"mid_local_pose",
                  [](auto&, auto& m, auto&,
                     auto&) { m.SetLocalPositionAndRotation({1, 1, 1}, Quaternion::Euler(5, 5, 5)); }},
        CacheCase{"mid_to_other_keeping_world",
                  [](auto&, auto& m, auto&, auto& o) { m.SetParent(&o, true); }},
        CacheCase{"mid_to_other_keeping_local",
                  [](auto&, auto& m, auto&, auto& o) { m.SetParent(&o, false); }},
        CacheCase{"mid_to_root_level", [](auto&, auto& m, auto&, auto&) { m.SetParent(nullptr, false); }},
        CacheCase{"root_detaches_children", [](auto& r, auto&, auto&, auto&) { r.DetachChildren(); }},
        CacheCase{"other_adopts_root", [](auto& r, auto&, auto&, auto& o) { r.SetParent(&o, false); }}),
    [](const auto& info) { return std::string(info.param.label); });

// A watcher hears each moved transform once per drain: the watched ones that moved themselves or under a
// moved ancestor, and no others.
TEST(Transform, WatchedTransformsAreListedOncePerDrain) {
    engine::Runtime rt;
    auto* root = SceneObject::Create("root");
    auto* mid = SceneObject::Create("mid", root);
    auto* leaf = SceneObject::Create("leaf", mid);
    auto* apart = SceneObject::Create("apart");
    engine::detail::MovedTransforms list;
    std::vector<engine::Transform*> moved;
    // The second argument is a slot number that the transform keeps and watchSlot() returns. Root
    // is not watched, so it stays out of the list even when it is the one that moves.
    mid->transform()->Watch(list, 1);
    leaf->transform()->Watch(list, 2);
    apart->transform()->Watch(list, 3);
    EXPECT_EQ(leaf->transform()->watchSlot(), 2);
    // This drain throws away whatever the set-up has listed, so the checks below start from an
    // empty list.
    list.Drain(moved);
    // Each call drains, so it reports only what moved since the last one. Drain must replace the
    // content of moved rather than add to it, or the checks for an empty result would fail. The
    // names are sorted because the order within a drain is not part of the check.
    auto names = [&] {
        list.Drain(moved);
        std::vector<std::string> out;
        for (auto* t : moved) out.push_back(t->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_TRUE(names().empty());
    root->transform()->set_position({1, 0, 0});
    root->transform()->set_position({2, 0, 0});
    EXPECT_EQ(names(), (std::vector<std::string>{"leaf", "mid"})) << "once each, however often it moved";
    EXPECT_TRUE(names().empty());
    leaf->transform()->set_localScale({2, 2, 2});
    EXPECT_EQ(names(), (std::vector<std::string>{"leaf"}));
    // Moved, then read before the drain: still listed.
    mid->transform()->set_localPosition({0, 1, 0});
    (void)leaf->transform()->position();
    EXPECT_EQ(names(), (std::vector<std::string>{"leaf", "mid"}));
    // A new parent counts as a move of the child, while the new parent itself has not moved.
    leaf->transform()->SetParent(apart->transform());
    EXPECT_EQ(names(), (std::vector<std::string>{"leaf"}));
    // Leaf now follows apart and no longer mid. Its z was 0 before this move, so it ends at 9.
    apart->transform()->set_position({0, 0, 9});
    EXPECT_EQ(names(), (std::vector<std::string>{"apart", "leaf"}));
    EXPECT_NEAR(leaf->transform()->position().z, 9.0f, 1e-5f);
    // Unwatched or gone: never listed again.
    leaf->transform()->Unwatch();
    apart->transform()->set_position({0, 0, 8});
    // Destroy is found through its argument's namespace. Root moves after the call and a frame
    // passes before the drain, yet mid must not be listed. Leaf hangs under apart by now and is no
    // longer watched, which leaves apart alone.
    Destroy(mid);
    root->transform()->set_position({3, 0, 0});
    rt.StepFrame();
    EXPECT_EQ(names(), (std::vector<std::string>{"apart"}));
    // The list is declared after rt and so is destroyed first; the last watcher is removed while
    // the list still exists.
    apart->transform()->Unwatch();
}

}  // namespace
