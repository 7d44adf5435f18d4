// The level builders: one item per frame each, the merge groups, the once-only completion, a restart in
// the middle of a build, and the look-ups.
#include <gtest/gtest.h>

#include "tests/flow/battle/FlowFixture.h"

namespace flow_test {
namespace {

// Sets up a mission battle for the level builders. Tests lay out the level by writing into the
// mission's own level data after SetUp and before Spawn, then step frames and compare the
// controller's lists with what they wrote.
class LevelControlTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        BattleData::InitData(LevelType::Mission, 1);
    }
    // Refers straight into the battle's level data, so it works only after InitData, and a change
    // made through it is what the builders see.
    static LevelSingleData& Level() { return *BattleData::Mode.LevelData; }
    // The defaults give an obstacle tied to no round. A shared positive group asks for merging;
    // the tests pass 0 or -1 for an obstacle that stands alone.
    static void AddObstacle(std::int32_t group, ObstacleType type = ObstacleType::Normal,
                            std::int32_t round = -1) {
        LevelObstacleData o;
        o.objType = ObstacleObjectType::Barrier01;
        o.mergeGroup = group;
        o.type = type;
        o.round = round;
        o.scale = engine::Vector3::one;
        Level().obstacles.push_back(o);
    }
    // Counts completions instead of setting a flag, so a test can tell a build that is still
    // running (0) from one that finished once (1) or reported twice (2).
    void Spawn() {
        FPSLevelControl::Instance()->SpawnLevel(true, [this] { ++ready; });
    }
    int ready = 0;
};

// With nothing to build the callback runs before SpawnLevel returns, so a caller must be ready for
// it at once. The three extra frames show that no late second completion follows.
TEST_F(LevelControlTest, AnEmptyLevelIsReadyInsideTheCall) {
    Spawn();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(FakeHud::resets, 1);
    ASSERT_NE(FPSLevelControl::Instance()->levelMode, nullptr);
    Frames(3);
    EXPECT_EQ(ready, 1);
}

TEST_F(LevelControlTest, BuildersMakeOneItemPerFrameAndCompleteOnce) {
    for (int i = 0; i < 3; ++i) {
        LevelWaypointData w;
        // Identifiers are single bits: the shifts give 1, 2 and 4, which is why entry 1 is
        // expected to hold the value 2 below.
        w.waypoint = static_cast<AIWayPoint>(1 << i);
        WaypointItemData item;
        item.position = {static_cast<float>(i), 0, 0};
        item.forwardDirection = {0, 0, 1};
        item.maxVisitors = 2;
        // Two items in one waypoint still count as one step of the builder; both end up in the
        // same waypoint area.
        w.waypoints = {item, item};
        Level().waypoints.push_back(w);
    }
    AddObstacle(1);
    AddObstacle(1);
    AddObstacle(0);                          // no group
    AddObstacle(2, ObstacleType::Animator);  // only Normal obstacles merge
    for (int i = 0; i < 2; ++i) {
        LevelTriggerData t;
        t.position = {1, 0, static_cast<float>(i)};
        t.scale = {2, 2, 2};
        t.type = TriggerActionType::Roll;
        t.jumpHeight = 1.5f;
        t.targetPosition = {5, 0, 5};
        Level().triggers.push_back(t);
    }
    auto* level = FPSLevelControl::Instance();
    Spawn();
    EXPECT_EQ(ready, 0);
    std::size_t waypoints = 0, obstacles = 0, triggers = 0;
    int frames = 0;
    // The limit of 40 frames turns a build that never completes into a failed assertion instead of
    // an endless loop.
    while (ready == 0 && frames < 40) {
        Frames(1);
        ++frames;
        // Each list is compared with its own size one frame earlier, because the builders advance
        // side by side. The bound is an upper one since the lists have different lengths, 3, 4 and
        // 2, and the shorter ones stop growing first.
        EXPECT_LE(level->waypointList.size(), waypoints + 1);
        EXPECT_LE(level->activeObstacles.size(), obstacles + 1);
        EXPECT_LE(level->activeTriggers.size(), triggers + 1);
        waypoints = level->waypointList.size();
        obstacles = level->activeObstacles.size();
        triggers = level->activeTriggers.size();
    }
    ASSERT_EQ(ready, 1);
    // Four obstacles one per frame, then the two-member group moved in over two frames and one more.
    EXPECT_GE(frames, 7);
    EXPECT_EQ(level->waypointList.size(), 3u);
    EXPECT_EQ(level->waypointList[1].waypoint, static_cast<AIWayPoint>(2));
    ASSERT_EQ(level->waypointList[1].waypointArea->waypoints.size(), 2u);
    EXPECT_EQ(level->waypointList[1].waypointArea->waypoints[0].maxVisitors, 2);
    EXPECT_EQ(level->activeObstacles.size(), 4u);
    EXPECT_EQ(level->activeTriggerObstacles.size(), 4u);
    // A single entry of 2 means one merge with two children: the pair in group 1. Neither group 0
    // nor the Animator obstacle in group 2 caused another.
    EXPECT_EQ(FakeMerge::mergedChildren, std::vector<int>{2});
    ASSERT_EQ(level->activeTriggers.size(), 2u);
    auto* trigger = level->activeTriggers[0]->GetComponent<FakeTrigger>();
    EXPECT_EQ(trigger->type, TriggerActionType::Roll);
    EXPECT_FLOAT_EQ(trigger->jumpHeight, 1.5f);
    EXPECT_EQ(trigger->ActionTarget()->position(), (engine::Vector3{5, 0, 5}));
    EXPECT_EQ(level->activeTriggers[0]->transform()->parent()->gameObject()->name(), "AIActionConfig");
    Frames(5);
    EXPECT_EQ(ready, 1);
}

TEST_F(LevelControlTest, ARestartInMidBuildStartsOverAndCallsTheLastCallbackOnce) {
    for (int i = 0; i < 4; ++i) AddObstacle(-1);
    auto* level = FPSLevelControl::Instance();
    int first = 0;
    level->SpawnLevel(true, [&first] { ++first; });
    // At one obstacle per frame, three frames cannot place all four, so the restart is sure to
    // interrupt an unfinished build.
    Frames(3);
    EXPECT_GT(level->activeObstacles.size(), 0u);
    Spawn();
    // Checked before a frame passes: the restart empties the list inside the call, and the new
    // build fills it from zero.
    EXPECT_TRUE(level->activeObstacles.empty());
    Frames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(level->activeObstacles.size(), 4u);
    // The first build's obstacles went with their root.
    engine::SceneObject* root = engine::SceneObject::Find("LevelObstacleRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform()->childCount(), 4);
}

TEST_F(LevelControlTest, TriggerObstacleReachesEveryObstacleAndReleaseDestroysThem) {
    AddObstacle(-1, ObstacleType::Normal, 1);
    AddObstacle(-1, ObstacleType::Normal, 2);
    Spawn();
    Frames(5);
    ASSERT_EQ(ready, 1);
    FPSLevelControl::Instance()->TriggerObstacle(2);
    // Two obstacles are listed, but only the one whose round is 2 leaves a record; the one for
    // round 1 does not react.
    EXPECT_EQ(FakeObstacle::triggered, std::vector<std::int32_t>{2});
    FPSLevelControl::Instance()->Dispose();
    EXPECT_TRUE(FPSLevelControl::Instance()->activeTriggerObstacles.empty());
    Frames(1);
    EXPECT_EQ(engine::SceneObject::Find("LevelObstacleRoot"), nullptr);
}

TEST_F(LevelControlTest, LookUpsFallBackAsTheLevelSays) {
    LevelAreaData second;
    second.area = AISpecialAreaType::Area02;
    second.areaLength = 1;
    second.areaWidth = 1;
    second.position = {4, 0, 4};
    // Appended last, this area serves both look-ups below: Area02 finds it by its identifier, and
    // Area05 gets it as the fallback.
    Level().areas.push_back(second);
    LevelWaypointData w;
    w.waypoint = AIWayPoint::WayPoint02;
    Level().waypoints.push_back(w);
    Spawn();
    Frames(3);
    auto* level = FPSLevelControl::Instance();
    EXPECT_EQ(level->GetArea(AISpecialAreaType::Area02, false)->position, (engine::Vector3{4, 0, 4}));
    // Absent from the level: the last area.
    EXPECT_EQ(level->GetArea(AISpecialAreaType::Area05, false), &Level().areas.back());
    // Unlike areas, waypoints have no fallback: an identifier that is not in the level gives null,
    // so callers must check.
    EXPECT_EQ(level->GetWaypointArea(AIWayPoint::None), nullptr);
    // The identifier is a mask of group bits: bit 2 is WayPoint02, bit 1 WayPoint01.
    EXPECT_EQ(level->GetWaypointArea(static_cast<AIWayPoint>(1 << 1)), nullptr);
    ASSERT_NE(level->GetWaypointArea(static_cast<AIWayPoint>(1 << 2)), nullptr);
    engine::Transform* marker = level->GetAreaTrans(AISpecialAreaType::Area02, false);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->position(), (engine::Vector3{4, 0, 4}));
    // The marker is switched off and dropped from the list but not destroyed, which is why its
    // pointer can still be read afterwards.
    level->RemoveAllAreaTrans();
    EXPECT_TRUE(level->areaList.empty());
    EXPECT_FALSE(marker->gameObject()->activeSelf());
}

}  // namespace
}  // namespace flow_test
