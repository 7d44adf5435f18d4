// Casts against a small scene: a floor, a wall, a trigger volume in front of it, a sphere and a capsule on
// their own layers, a box turned 45 degrees and a one-sided mesh quad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "tests/support/PrintCase.h"

using namespace engine;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

constexpr float kInf = Physics::kInfinity;
constexpr int kAll = Physics::AllLayers;
using Q = QueryTriggerInteraction;

// Size is the full edge length and pos the centre, so the Wall at z 5 with depth 1 has its near
// face at z 4.5, and the Floor at y -0.5 with height 1 has its top at y 0. The distances expected
// below are worked out from such faces.
SceneObject* Box(const char* name, Vector3 pos, Vector3 size, int layer = 0) {
    auto* o = SceneObject::Create(name);
    o->set_layer(layer);
    o->transform()->set_position(pos);
    o->AddComponent<BoxCollider>()->set_size(size);
    return o;
}

// The tables and the single tests share this scene. Googletest builds a new fixture for each test,
// so one test can move, rescale or destroy an object without changing what the next one finds.
// Moving anything here shifts the expected distances of many cases at once.
class CastScene : public ::testing::Test {
protected:
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Wall", {0, 1, 5}, {4, 2, 1});
        // Spans z 1.5 to 2.5, between the usual ray origin at z 0 and the Wall. Whether a query
        // counts triggers therefore shows in the answer: 1.5 to this volume, or 4.5 to the Wall.
        trigger = Box("Trigger", {0, 1, 2}, {2, 2, 1});
        trigger->GetComponent<BoxCollider>()->set_isTrigger(true);
        auto* sphere = SceneObject::Create("Sphere");
        // Layers 9 and 8 let a mask such as 1 << 9 pick out the sphere or the capsule alone.
        sphere->set_layer(9);
        sphere->transform()->set_position({5, 1, 0});
        sphere->AddComponent<SphereCollider>()->set_radius(0.5f);
        auto* capsule = SceneObject::Create("Capsule");
        capsule->set_layer(8);
        capsule->transform()->set_position({-5, 1, 0});
        capsule->AddComponent<CapsuleCollider>()->set_radius(0.5f);
        body = capsule->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        auto* turned = Box("Turned", {0, 1, -5}, {1, 1, 1});
        // A quarter of a right angle would not do: at 45 degrees about y a unit box points a
        // vertical edge at a ray along z, half a diagonal, 0.70711, from its centre. An unturned
        // box would be met at 0.5, so a lost rotation shows up.
        turned->transform()->set_eulerAngles({0, 45, 0});
        auto* quad = SceneObject::Create("Quad");
        quad->transform()->set_position({10, 0.5f, 0});
        // Clockwise seen from above: the front faces up.
        quad->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}},
                                                    {0, 1, 2, 0, 2, 3});
    }
    // As a member it is constructed before SetUp creates the first object, and it lives until the
    // test ends. The raw pointers below are not deleted by the fixture.
    Runtime rt;
    SceneObject* trigger = nullptr;
    Rigidbody* body = nullptr;
};

struct RayCase {
    const char* label;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    Q query;
    const char* expected;  // "" for no hit
    // Read only when a hit is expected; the cases with an empty expected name leave it at 0.
    float distance;
};

class RaycastTable : public CastScene, public ::testing::WithParamInterface<RayCase> {};

// A case with an empty expected name checks only that the cast returns false. The others check the
// hit's fields against each other as well as against the table, so a right distance with a wrong
// point or normal still fails.
TEST_P(RaycastTable, HitsTheExpectedCollider) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.query);
    if (std::string(c.expected).empty()) {
        // The collider is read only after a hit, because a cast that returns false gives no
        // collider to name.
        EXPECT_FALSE(got) << "hit " << (got ? hit.collider->gameObject()->name() : "");
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    // The direction is normalised because distances are in world units, not multiples of its
    // length: the case with {0, 0, 7} still expects 4.5, where scaling by the raw vector would put
    // the point at z 31.5.
    const Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0.0f, 2e-3f);
    EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-3f);
    EXPECT_LT(Vector3::Dot(hit.normal, c.direction), 0.0f) << "the normal faces the ray";
}

// A collider that contains the origin is not reported: from z 2, inside the Trigger, the answer is
// the Wall at 4.5 - 2 = 2.5. Mask ~1 clears bit 0, the layer Box uses by default, and so drops
// both Trigger and Wall. The turned box is met at its edge, 3 - 0.70711 = 2.29289 from z -2. The
// quad stops a ray from above at 3 - 0.5 = 2.5 but lets one from below through. Labels become test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scene, RaycastTable,
    ::testing::Values(
        RayCase{"trigger_hit_by_default", {0, 1, 0}, {0, 0, 1}, kInf, kAll, Q::UseGlobal, "Trigger", 1.5f},
        RayCase{"trigger_collide", {0, 1, 0}, {0, 0, 1}, kInf, kAll, Q::Collide, "Trigger", 1.5f},
        RayCase{"trigger_ignored", {0, 1, 0}, {0, 0, 1}, kInf, kAll, Q::Ignore, "Wall", 4.5f},
        RayCase{"unnormalised_direction", {0, 1, 0}, {0, 0, 7}, kInf, kAll, Q::Ignore, "Wall", 4.5f},
        RayCase{"too_short", {0, 1, 0}, {0, 0, 1}, 1.0f, kAll, Q::UseGlobal, "", 0},
        RayCase{"layer_masked_out", {0, 1, 0}, {0, 0, 1}, kInf, ~1, Q::UseGlobal, "", 0},
        RayCase{"start_inside_trigger", {0, 1, 2}, {0, 0, 1}, kInf, kAll, Q::UseGlobal, "Wall", 2.5f},
        RayCase{"start_inside_wall", {0, 1, 5}, {0, 0, 1}, kInf, kAll, Q::UseGlobal, "", 0},
        RayCase{"start_inside_floor_down", {0, -0.2f, 0}, {0, -1, 0}, kInf, kAll, Q::UseGlobal, "", 0},
        RayCase{"sphere_on_its_layer", {0, 1, 0}, {1, 0, 0}, kInf, 1 << 9, Q::UseGlobal, "Sphere", 4.5f},
        RayCase{"sphere_other_layer", {0, 1, 0}, {1, 0, 0}, kInf, 1 << 8, Q::UseGlobal, "", 0},
        RayCase{"capsule", {0, 1, 0}, {-1, 0, 0}, kInf, 1 << 8, Q::UseGlobal, "Capsule", 4.5f},
        RayCase{"floor_from_above", {3, 5, 3}, {0, -1, 0}, kInf, kAll, Q::UseGlobal, "Floor", 5.0f},
        RayCase{
            "turned_box_corner", {0, 1, -2}, {0, 0, -1}, kInf, kAll, Q::UseGlobal, "Turned", 3.0f - 0.70711f},
        RayCase{"mesh_front", {10, 3, 0}, {0, -1, 0}, kInf, kAll, Q::UseGlobal, "Quad", 2.5f},
        RayCase{"mesh_back_passes", {10, 0.2f, 0}, {0, 1, 0}, kInf, kAll, Q::UseGlobal, "", 0},
        RayCase{"zero_direction", {0, 1, 0}, {0, 0, 0}, kInf, kAll, Q::UseGlobal, "", 0},
        RayCase{"negative_distance", {0, 1, 0}, {0, 0, 1}, -1.0f, kAll, Q::UseGlobal, "", 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CastScene, RaycastAllIsSortedAndReportsEachColliderOnce) {
    // Starts behind the turned box to cross three colliders: its edge at about 4.293, the
    // Trigger's near face at 11.5 and the Wall's at 14.5. Each is listed by its entry face alone,
    // though the ray also leaves through the far side.
    const auto hits = Physics::RaycastAll({0, 1, -10}, {0, 0, 1}, kInf);
    // An assertion that stops the test, since the lines below index three elements.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Turned");
    EXPECT_EQ(hits[1].gameObject->name(), "Trigger");
    EXPECT_EQ(hits[2].gameObject->name(), "Wall");
    EXPECT_NEAR(hits[2].distance, 14.5f, 2e-3f);
    const auto solid = Physics::RaycastAll({0, 1, -10}, {0, 0, 1}, kInf, kAll, Q::Ignore);
    EXPECT_EQ(solid.size(), 2u);
}

TEST_F(CastScene, RaycastQueriesHitTriggersSwitch) {
    Physics::set_queriesHitTriggers(false);
    RaycastHit hit;
    // With the trailing arguments left out, the cast follows the global switch, so it passes
    // through the Trigger. The next cast names Collide and hits it although the switch is still
    // off.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, kInf, kAll, Q::Collide));
    EXPECT_EQ(hit.gameObject->name(), "Trigger");
}

struct LineCase {
    const char* label;
    Vector3 from, to;
    Q query;
    const char* expected;
    // Measured from the start in world units, not as a fraction of the segment: the segment of
    // length 10 into the Trigger expects 1.5, not 0.15.
    float distance;
};

class LinecastTable : public CastScene, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LinecastTable, FirstHitOnTheSegment) {
    const LineCase& c = GetParam();
    RaycastHit hit;
    const bool got = Physics::Linecast(c.from, c.to, hit, kAll, c.query);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(got) << "hit " << (got ? hit.gameObject->name() : "");
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
}

// The first segment ends at z 1, short of the Trigger's face at 1.5. Starting inside a collider
// follows the same rule as for rays, and a segment with both ends at one point hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Scene, LinecastTable,
    ::testing::Values(LineCase{"short_of_everything", {0, 1, 0}, {0, 1, 1}, Q::UseGlobal, "", 0},
                      LineCase{"into_trigger", {0, 1, 0}, {0, 1, 10}, Q::UseGlobal, "Trigger", 1.5f},
                      LineCase{"past_trigger", {0, 1, 0}, {0, 1, 10}, Q::Ignore, "Wall", 4.5f},
                      LineCase{"from_inside_trigger", {0, 1, 2}, {0, 1, 10}, Q::UseGlobal, "Wall", 2.5f},
                      LineCase{"from_inside_wall_out", {0, 1, 5}, {0, 1, 10}, Q::UseGlobal, "", 0},
                      LineCase{"same_point", {0, 1, 0}, {0, 1, 0}, Q::UseGlobal, "", 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CastScene, SphereCastStopsAtTheSurface) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.4f, {0, 0, 1}, hit, kInf, kAll, Q::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    // The distance is how far the centre travels before contact, 4.5 - 0.4 = 4.1, while the point
    // lies on the Wall's surface at z 4.5. The two differ by the radius, unlike in a ray cast.
    EXPECT_NEAR(hit.distance, 4.1f, 5e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 5e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The floor is 0.5 below: a sphere of 0.6 starts touching it and so does not report it.
    ASSERT_TRUE(Physics::SphereCast({0, 0.5f, 0}, 0.6f, {0, 0, 1}, hit, kInf, kAll, Q::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    // The limit applies to the centre's travel: contact needs 4.1, so 3.0 ends the cast too early.
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.4f, {0, 0, 1}, hit, 3.0f, kAll, Q::Ignore));
}

TEST_F(CastScene, SphereCastHitsTriggersUnlessTheCallIgnoresThem) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, hit, kInf, kAll, Q::Collide));
    EXPECT_EQ(hit.gameObject->name(), "Trigger");
    // The Trigger's near face at 1.5 less the radius of 0.2.
    EXPECT_NEAR(hit.distance, 1.3f, 5e-3f);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, hit, kInf, kAll, Q::UseGlobal));
    EXPECT_EQ(hit.gameObject->name(), "Trigger");
    Physics::set_queriesHitTriggers(false);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, hit, kInf, kAll, Q::UseGlobal));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, hit, kInf, kAll, Q::Collide));
    EXPECT_EQ(hit.gameObject->name(), "Trigger") << "the call's own flag wins over the global switch";
}

TEST_F(CastScene, OverlapSphereListsTouchingColliders) {
    // Names are sorted before comparing, so the tests do not depend on the order in which overlaps
    // are returned.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // A volume around the sphere's centre counts as an overlap, whereas a cast that starts inside
    // a collider skips it.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 2}, 0.5f)), (std::vector<std::string>{"Trigger"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 2}, 0.5f, kAll, Q::Ignore).empty());
    // The centre is 0.2 above the Floor and 0.5 from the Wall's face, both within 0.6; the
    // Trigger's far face at z 2.5 is 1.5 away.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.2f, 4}, 0.6f)), (std::vector<std::string>{"Floor", "Wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.2f, 4}, 0.6f, ~1)), (std::vector<std::string>{}));
    // The capsule's axis is 0.9 away and the two radii add up to 1.0, so they overlap by 0.1.
    EXPECT_EQ(names(Physics::OverlapSphere({-5, 1, 0.9f}, 0.5f, 1 << 8)),
              (std::vector<std::string>{"Capsule"}));
}

TEST_F(CastScene, OverlapSphereIntoAListReplacesItsContentsAndKeepsItsCapacity) {
    std::vector<Collider*> found;
    // This first query finds two colliders, so the list then has room for the single result of the
    // later one and has no need to grow.
    ASSERT_EQ(Physics::OverlapSphere({0, 0.2f, 4}, 0.6f, found), 2);
    const std::vector<Collider*> returned = Physics::OverlapSphere({0, 0.2f, 4}, 0.6f);
    // Compared as a permutation because the two overloads need only agree on the set of colliders,
    // not on their order.
    EXPECT_TRUE(std::is_permutation(found.begin(), found.end(), returned.begin(), returned.end()));
    const std::size_t capacity = found.capacity();
    const Collider* const* storage = found.data();

    EXPECT_EQ(Physics::OverlapSphere({0, 1, 2}, 0.5f, found, kAll, Q::Collide), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name(), "Trigger") << "the earlier colliders are gone";
    EXPECT_EQ(found.capacity(), capacity);
    EXPECT_EQ(found.data(), storage) << "the same storage, reused";

    // Queries that cannot run still empty the list.
    for (float radius : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Three null entries make a list left untouched visible: its size would stay 3 even though
        // the count returned is 0. NaN is tried as well as -1 because it compares false with
        // everything, so a plain test for a negative radius would let it through.
        found.assign(3, nullptr);
        EXPECT_EQ(Physics::OverlapSphere({0, 1, 2}, radius, found), 0);
        EXPECT_TRUE(found.empty());
    }
    found.assign(3, nullptr);
    EXPECT_EQ(Physics::OverlapSphere({std::numeric_limits<float>::infinity(), 1, 2}, 1.0f, found), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(CastScene, HitReportsTheBodyAndItsTransform) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {-1, 0, 0}, hit));
    // The capsule carries its collider and its body on one object, so the hit must name that body,
    // its transform and that very collider.
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_EQ(hit.collider, body->gameObject()->GetComponent<CapsuleCollider>());
}

TEST_F(CastScene, CodeMovesAreSeenByTheNextQueryWithoutAStep) {
    auto* sphere = SceneObject::Find("Sphere");
    // No frame is stepped between a change and the query. At x 3 the surface is 3 - 0.5 = 2.5
    // away; doubling the scale makes the radius 1 and the distance 2.0.
    sphere->transform()->set_position({3, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, kInf, 1 << 9));
    EXPECT_NEAR(hit.distance, 2.5f, 2e-3f);
    sphere->transform()->set_localScale({2, 2, 2});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, kInf, 1 << 9));
    EXPECT_NEAR(hit.distance, 2.0f, 2e-3f);
}

TEST_F(CastScene, AncestorMovesAndReparentingAreSeenByTheNextQuery) {
    auto* holder = SceneObject::Create("Holder");
    auto* sphere = SceneObject::Find("Sphere");
    sphere->transform()->SetParent(holder->transform());
    RaycastHit hit;
    const auto distance = [&] {
        // A miss gives -1, which is far from each expected distance, so it fails the comparison
        // instead of leaving an old value in hit to be read.
        return Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, kInf, 1 << 9) ? hit.distance : -1.0f;
    };
    // Reparenting with the default argument keeps the world pose, so the distance does not change.
    EXPECT_NEAR(distance(), 4.5f, 2e-3f);
    holder->transform()->set_position({-2, 0, 0});
    EXPECT_NEAR(distance(), 2.5f, 2e-3f);
    // The sphere keeps its local position (5, 1, 0). Halved and moved by the holder it lands at
    // (2.5 - 2, 0.5 + 0.5, 0), so lifting the holder by 0.5 keeps it at the height of the ray.
    holder->transform()->set_position({-2, 0.5f, 0});
    holder->transform()->set_localScale({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(distance(), 0.25f, 2e-3f) << "at (0.5, 1, 0) with radius 0.25";
    // Passing false keeps the local pose instead of the world pose: without a parent the sphere is
    // back at x 5 with scale 1.
    sphere->transform()->SetParent(nullptr, false);
    EXPECT_NEAR(distance(), 4.5f, 2e-3f) << "its local pose is now its world pose";
}

// Shape setters only mark the collider: the physics shape is built once, at the next query or step.
TEST_F(CastScene, ShapeChangesTakeEffectTogetherAtTheNextQuery) {
    auto* wall = SceneObject::Find("Wall")->GetComponent<BoxCollider>();
    // Kept only to compare addresses. The proxy's smart pointer owns the shape, so this pointer
    // must not be dereferenced after a query has rebuilt it.
    const btCollisionShape* before = wall->proxy()->shape.get();
    wall->set_size({4, 2, 3});
    // Either change alone would put the near face at z 3.5, by 5 - 1.5 or by 5 - 1 - 0.5, so the
    // 2.5 expected below shows that both took effect.
    wall->set_center({0, 0, -1});
    EXPECT_EQ(wall->proxy()->shape.get(), before) << "not rebuilt by each setter";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, kInf, kAll, Q::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    EXPECT_NEAR(hit.distance, 2.5f, 2e-3f) << "both changes at once: 5 - 1 - 1.5";
    EXPECT_NE(wall->proxy()->shape.get(), before);
    const btCollisionShape* after = wall->proxy()->shape.get();
    Physics::SyncTransforms();
    EXPECT_EQ(wall->proxy()->shape.get(), after) << "nothing changed, nothing rebuilt";
}

TEST_F(CastScene, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    auto* wall = SceneObject::Find("Wall");
    // Ignores triggers because the Trigger stands in front of the Wall and would otherwise be the
    // first hit in each check. It returns false for a miss and for a hit on something else.
    const auto hitsWall = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, kInf, kAll, Q::Ignore) &&
               hit.gameObject->name() == "Wall";
    };
    ASSERT_TRUE(hitsWall());
    wall->GetComponent<BoxCollider>()->set_enabled(false);
    EXPECT_FALSE(hitsWall());
    wall->GetComponent<BoxCollider>()->set_enabled(true);
    EXPECT_TRUE(hitsWall());
    wall->SetActive(false);
    EXPECT_FALSE(hitsWall());
    wall->SetActive(true);
    EXPECT_TRUE(hitsWall());
    Destroy(wall);
    EXPECT_FALSE(hitsWall()) << "a destroyed collider is gone at once, before the end of the frame";
    // Runs a whole frame after the destruction to check that the Wall does not come back; the wall
    // pointer is not used again.
    rt.StepFrame();
    EXPECT_FALSE(hitsWall());
}

TEST_F(CastScene, BoundsAndClosestPoint) {
    auto* turned = SceneObject::Find("Turned")->GetComponent<BoxCollider>();
    const Bounds b = turned->bounds();
    // Extents are half sizes. The bounds stay aligned to the world axes, so turning the box about
    // y widens x from 0.5 to 0.70711 and leaves y at 0.5.
    EXPECT_NEAR(b.extents.x, 0.70711f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
    EXPECT_EQ(turned->ClosestPoint({0, 1, -5}), Vector3(0, 1, -5)) << "a point inside gives itself";
    const Vector3 p = turned->ClosestPoint({0, 10, -5});
    // From straight above, the nearest point is on the top face, at 1 + 0.5.
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
    auto* sphere = SceneObject::Find("Sphere")->GetComponent<SphereCollider>();
    EXPECT_NEAR(Vector3::Distance(sphere->ClosestPoint({0, 1, 0}), {4.5f, 1, 0}), 0.0f, 1e-4f);
}

}  // namespace
