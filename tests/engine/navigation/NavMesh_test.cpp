/*
 * Bakes small scenes into a navigation mesh and checks the queries, the agents that walk on it and
 * the refusal of unusable input. The fixture creates colliders, bakes them once in SetUp, and the
 * tests then either ask NavMesh for points and paths directly or give an agent a destination and
 * run frames until it has moved. Positions depend on that order: the colliders must exist before
 * the bake, and an agent moves only while the runtime advances. Heights are compared loosely
 * because the mesh only approximates the floor.
 */
#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/Log.h"

using namespace engine;

namespace {

// The position is the middle of the box, so a box of height 1 placed at y = -0.5 has its top at 0.
SceneObject* Box(const char* name, Vector3 pos, Vector3 size) {
    auto* o = SceneObject::Create(name);
    o->transform()->set_position(pos);
    o->AddComponent<BoxCollider>()->set_size(size);
    return o;
}

// A 20 x 20 floor with a wall across the middle (x -4..4, z -0.5..0.5), and a separate island at x = 30.
class NavScene : public ::testing::Test {
protected:
    // A failed bake here is fatal, so gtest skips the test body instead of running it without a
    // mesh.
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {0, 1, 0}, {8, 2, 1});
        Box("Island", {30, -0.5f, 0}, {6, 1, 6});
        auto* crate = Box("Crate", {6, 0.5f, 6}, {1, 1, 1});
        crate->AddComponent<Rigidbody>();  // moves, so it is no ground
        ASSERT_TRUE(NavMesh::BuildFromScene());
    }
    // Places the object before adding the component, so the agent starts out at the given spot and
    // not at the origin, which is inside the wall.
    NavMeshAgent* Agent(Vector3 at) {
        auto* o = SceneObject::Create("Agent");
        o->transform()->set_position(at);
        return o->AddComponent<NavMeshAgent>();
    }
    // gtest builds a new fixture for each test, so each one gets its own runtime, and it exists
    // before SetUp creates any objects.
    Runtime rt;
};

TEST_F(NavScene, SamplePositionFindsTheNearestPointWithinReach) {
    NavMeshHit hit;
    // The point hangs 1.5 above the floor, so the nearest mesh point lies straight below and
    // within the reach of 2. From a height of 5 the same search fails.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 1.5f, -5}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_NEAR(hit.position.x, 3.0f, 0.1f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.15f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, -5}, hit, 2.0f, NavMesh::AllAreas));
    // hit still held the result of the first search, so a failed one has to clear the flag.
    EXPECT_FALSE(hit.hit);
    // The wall reaches 0.5 to either side of its middle, further than the reach of 0.3.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f, NavMesh::AllAreas)) << "inside the wall";
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, -5}, hit, 2.0f, 0)) << "no area allowed";
}

TEST_F(NavScene, PathsGoAroundTheWallAndReportUnreachableEnds) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Start, at least one turn and end. Fatal, since back() further down needs a corner to exist.
    ASSERT_GE(path.corners().size(), 3u) << "a straight line would cross the wall";
    float length = 0;
    for (std::size_t i = 1; i < path.corners().size(); ++i)
        length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
    // The straight line is 10 long. Passing the wall's end at x = 4 takes about 6.02 + 1 + 6.02 =
    // 13.04 even without keeping clear of it, so 12 separates the two.
    EXPECT_GT(length, 12.0f);

    // A partial path still returns true, so callers have to read the status to learn whether the
    // end was reached. The floor ends at x = 10, hence the bound on the last corner.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {30, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().back().x, 10.0f) << "ends at the reachable point nearest the island";

    // Nothing walkable is near y = 50, so there is no path at all. The reused path object must
    // lose the corners of the earlier result.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 50, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());
}

TEST_F(NavScene, AgentWalksAroundTheWallToItsDestination) {
    NavMeshAgent* agent = Agent({0, 0, -5});
    agent->speed = 4.0f;
    agent->acceleration = 20.0f;
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // The path is ready as soon as SetDestination returns, with no frame needed in between.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent->remainingDistance(), 12.0f);
    Transform* t = agent->transform();
    bool moved = false;
    const bool arrived = rt.RunUntil(
        [&] {
            const Vector3 p = t->position();
            // The wall's half sizes are 4 and 0.5; the extra 0.2 on each means the agent's middle
            // must also keep some distance from it. This is checked each time the condition is
            // evaluated, not just at the end.
            EXPECT_FALSE(std::fabs(p.x) < 4.2f && std::fabs(p.z) < 0.7f) << "walked through the wall";
            // Latches once the agent has been seen moving, because its speed is back near zero
            // after arrival.
            moved = moved || agent->velocity().magnitude() > 1.0f;
            return Vector3::Distance(p, {0, 0, 5}) < 0.15f;
        },
        60 * 10);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(moved);
    // The condition above already passes 0.15 away; the extra second lets the agent settle before
    // the tighter checks.
    rt.RunFor(1.0f);
    const Vector3 end = t->position();
    // Leaves height out of the distance, since the mesh may sit slightly off the floor.
    EXPECT_LT(Vector3::Distance({end.x, 0, end.z}, {0, 0, 5}), 0.05f);
    EXPECT_NEAR(end.y, 0.0f, 0.15f) << "on the floor, within the mesh's height error";
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    EXPECT_LT(agent->remainingDistance(), 0.15f);
    EXPECT_LE(agent->velocity().magnitude(), agent->speed + 1e-3f);
}

TEST_F(NavScene, AgentReportsAnUnreachableDestination) {
    NavMeshAgent* agent = Agent({0, 0, -5});
    // Accepted although the island cannot be reached: the agent walks the partial path and must
    // stay on the floor, which ends at x = 10.
    ASSERT_TRUE(agent->SetDestination({30, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    rt.RunFor(8.0f);
    EXPECT_LT(agent->transform()->position().x, 10.0f);
    // A destination with no mesh nearby is refused, and the path the agent had is dropped as well.
    EXPECT_FALSE(agent->SetDestination({0, 50, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavScene, StoppingDistanceStopAndTimeScale) {
    NavMeshAgent* agent = Agent({-5, 0, -5});
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination({5, 0, -5}));
    rt.RunFor(6.0f);
    // The target is at x = 5 and the agent halts 2 short of it, so at 3.
    EXPECT_NEAR(agent->transform()->position().x, 3.0f, 0.2f);
    ASSERT_TRUE(agent->SetDestination({-5, 0, -5}));
    // Stopping holds the agent in place but keeps its destination: after the release it heads for
    // x = -5 without a new call.
    agent->set_isStopped(true);
    const Vector3 held = agent->transform()->position();
    rt.RunFor(1.0f);
    EXPECT_EQ(agent->transform()->position(), held);
    agent->set_isStopped(false);
    Time::set_timeScale(0.0f);
    rt.RunFor(1.0f);
    EXPECT_EQ(agent->transform()->position(), held) << "stands still at time scale 0";
    // Must go back to 1 before the last run, or the agent would never leave the spot.
    Time::set_timeScale(1.0f);
    rt.RunFor(1.0f);
    EXPECT_LT(agent->transform()->position().x, held.x - 1.0f);
}

TEST_F(NavScene, WarpAndScriptedMovesKeepTheAgentOnTheMesh) {
    NavMeshAgent* agent = Agent({-5, 0, -5});
    // The target lies 0.3 above the floor, and the agent is put on the mesh below it.
    ASSERT_TRUE(agent->Warp({5, 0.3f, 5}));
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 0.05f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.15f);
    EXPECT_FALSE(agent->Warp({0, 50, 0}));
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    // A scripted jump puts the body elsewhere: the agent picks up from there.
    agent->transform()->set_position({5, 0, -5});
    // One frame is enough for the agent to notice that its object was moved. It keeps a path and
    // stays near the new spot instead of snapping back.
    rt.StepFrame();
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().z, -5.0f, 0.2f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

// The corners and the distance left follow every move, new destination, reset and warp.
TEST_F(NavScene, CornersAndRemainingDistanceFollowThePathAndThePosition) {
    NavMeshAgent* agent = Agent({0, 0, -5});
    // Adds up the way from the agent through its corners, as an independent check on
    // remainingDistance.
    const auto alongCorners = [&] {
        float d = 0;
        Vector3 from = agent->nextPosition();
        for (const Vector3& c : agent->pathCorners()) {
            d += Vector3::Distance(from, c);
            from = c;
        }
        return d;
    };
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    ASSERT_FALSE(agent->pathCorners().empty());
    EXPECT_NEAR(Vector3::Distance(agent->pathCorners().back(), agent->destination()), 0.0f, 1e-3f);
    float last = agent->remainingDistance();
    EXPECT_NEAR(last, alongCorners(), 1e-4f);
    // The distance must shrink on each frame, the first included, so the destination has to be
    // further away than 30 frames of walking.
    for (int i = 0; i < 30; ++i) {
        rt.StepFrame();
        const float now = agent->remainingDistance();
        EXPECT_NEAR(now, alongCorners(), 1e-4f) << "frame " << i;
        EXPECT_LT(now, last) << "frame " << i;
        last = now;
    }
    // Sets a new destination in mid-walk, so the corners must be replaced and not added to.
    ASSERT_TRUE(agent->SetDestination({5, 0, -5}));
    EXPECT_NEAR(Vector3::Distance(agent->pathCorners().back(), agent->destination()), 0.0f, 1e-3f);
    EXPECT_NEAR(agent->remainingDistance(), alongCorners(), 1e-4f);
    agent->ResetPath();
    EXPECT_TRUE(agent->pathCorners().empty());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // A warp drops the path even though the destination could still be reached from the new place.
    ASSERT_TRUE(agent->Warp({3, 0, -6}));
    EXPECT_TRUE(agent->pathCorners().empty());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST(NavMeshBuild, BadGeometryFailsQuietly) {
    Runtime rt;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // None of the three triangles is usable: the first contains the NaN corner, the second refers
    // to vertex 7 of 3, and the third has a negative index.
    auto bad =
        NavMeshBuildSource::MakeMesh({{0, 0, 0}, {nan, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 1, 7, -1, 2, 0});
    EXPECT_FALSE(NavMesh::Build({}, {bad}));
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_FALSE(NavMesh::Build({}, {}));
    NavMeshBuildSettings broken;
    // Cell counts come from dividing by this size, so zero must be refused.
    broken.cellSize = 0;
    EXPECT_FALSE(NavMesh::Build(broken, {NavMeshBuildSource::MakeBox({0, -0.5f, 0}, {10, 1, 10})}));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::AllAreas));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    auto* o = SceneObject::Create("Agent");
    auto* agent = o->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    // Runs frames with an agent that has no mesh, which must do no harm.
    rt.RunFor(0.2f);
    // Explicit boxes, bad pieces dropped: a mesh with the good part only.
    ASSERT_TRUE(NavMesh::Build({}, {bad, NavMeshBuildSource::MakeBox({0, -0.5f, 0}, {10, 1, 10})}));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    // The agent was created before any mesh existed and gets a frame to find the new one.
    rt.StepFrame();
    EXPECT_TRUE(agent->SetDestination({3, 0, 3})) << "an agent off the mesh finds it once it exists";
}

// Settings a scene file can hold whose cell counts no int holds (found by fuzzing the scene reader, which
// bakes a scene's navigation from its settings): the build is refused, never converted out of range.
struct HugeCase {
    const char* name;
    NavMeshBuildSettings settings;
    Vector3 floorSize;
};

// gtest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const HugeCase& c, std::ostream* os) {
    *os << c.name;
}

// Changes one setting, picked by a member pointer, and leaves the rest at their defaults, so each
// row fails for a single reason.
NavMeshBuildSettings With(float NavMeshBuildSettings::*field, float value) {
    NavMeshBuildSettings s;
    s.*field = value;
    return s;
}

class NavMeshHugeCells : public ::testing::TestWithParam<HugeCase> {};

TEST_P(NavMeshHugeCells, AreRefusedWithAReason) {
    Runtime rt;
    // Has to be in place before the build, whose error message it is meant to catch.
    test_support::LogCapture log;
    const HugeCase& c = GetParam();
    EXPECT_FALSE(NavMesh::Build(c.settings, {NavMeshBuildSource::MakeBox({0, -0.5f, 0}, c.floorSize)}));
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_TRUE(log.Mentions("Navigation mesh not built", engine::LogType::Error));
    // The same floor with the usual settings still bakes.
    EXPECT_TRUE(NavMesh::Build({}, {NavMeshBuildSource::MakeBox({0, -0.5f, 0}, {10, 1, 10})}));
}

// Each value drives some count past the int range, where converting a float is undefined in C++. A
// floor of 10 with cells of 1e-30 would need 1e31 cells along one side, against an int limit of
// about 2.1e9. HugeFloor gets there from the other side, with ordinary settings and an enormous
// box.
INSTANTIATE_TEST_SUITE_P(
    Settings, NavMeshHugeCells,
    ::testing::Values(
        HugeCase{"TinyCellSize", With(&NavMeshBuildSettings::cellSize, 1e-30f), {10, 1, 10}},
        HugeCase{"TinyCellHeight", With(&NavMeshBuildSettings::cellHeight, 1e-30f), {10, 1, 10}},
        HugeCase{"HugeAgentHeight", With(&NavMeshBuildSettings::agentHeight, 1e30f), {10, 1, 10}},
        HugeCase{"HugeAgentRadius", With(&NavMeshBuildSettings::agentRadius, 1e30f), {10, 1, 10}},
        HugeCase{"HugeAgentClimb", With(&NavMeshBuildSettings::agentClimb, 1e30f), {10, 1, 10}},
        HugeCase{"HugeRegionArea", With(&NavMeshBuildSettings::minRegionArea, 1e30f), {10, 1, 10}},
        HugeCase{"HugeFloor", NavMeshBuildSettings{}, {1e30f, 1, 1e30f}}),
    [](const ::testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

}  // namespace
