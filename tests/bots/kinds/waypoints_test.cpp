// Run-time waypoint areas built from the level's waypoint groups and found by a mask of groups; the area
// marker's random points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bots/waypoints/AIWaypoints.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

LevelWaypointData Group(AIWayPoint group, int points) {
    LevelWaypointData data;
    data.waypoint = group;
    for (int i = 0; i < points; ++i) {
        WaypointItemData item;
        item.position = {static_cast<float>(i), 0, 2};
        item.rotate = {0, 90, 0};
        item.forwardDirection = {0, 0, 1};
        item.timeToStay = 1.5f;
        item.maxVisitors = 2;
        item.isValid = true;
        item.areaRadius = 0.7f;
        item.rotateTo = false;
        item.triggerCrouch = i == 0;
        item.triggerJump = i == 1;
        item.triggerRoll = i == 2;
        data.waypoints.push_back(item);
    }
    return data;
}

int Bit(AIWayPoint group) {
    return 1 << static_cast<int>(group);
}

TEST(WaypointAreaTest, BuildCopiesEveryPointInOrder) {
    const auto area = AIWaypointAreaRunTime::Build(Group(AIWayPoint::WayPoint03, 3));
    ASSERT_NE(area->waypointArea, nullptr);
    EXPECT_EQ(area->waypoint, AIWayPoint::WayPoint03);
    const std::vector<vWaypointRunTime>& p = area->waypointArea->waypoints;
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(p[i].position.x, static_cast<float>(i));
        EXPECT_FLOAT_EQ(p[i].forwardDir.z, 1.0f);
        EXPECT_FLOAT_EQ(p[i].timeToStay, 1.5f);
        EXPECT_EQ(p[i].maxVisitors, 2);
        EXPECT_TRUE(p[i].isValid);
        EXPECT_FLOAT_EQ(p[i].areaRadius, 0.7f);
        EXPECT_FALSE(p[i].rotateTo);
        EXPECT_EQ(p[i].triggerCrouch, i == 0);
        EXPECT_EQ(p[i].triggerJump, i == 1);
        EXPECT_EQ(p[i].triggerRoll, i == 2);
        EXPECT_TRUE(p[i].visitors.empty());
    }
    EXPECT_TRUE(
        AIWaypointAreaRunTime::Build(Group(AIWayPoint::WayPoint01, 0))->waypointArea->waypoints.empty())
        << "a group without items gives an area without points";
}

TEST(WaypointAreaTest, TheMaskFindsTheFirstAreaOfItsGroup) {
    std::vector<std::shared_ptr<AIWaypointAreaRunTime>> areas{
        AIWaypointAreaRunTime::Build(Group(AIWayPoint::WayPoint02, 1)),
        AIWaypointAreaRunTime::Build(Group(AIWayPoint::WayPoint05, 2)),
        AIWaypointAreaRunTime::Build(Group(AIWayPoint::WayPoint05, 3)),
    };
    EXPECT_EQ(AIWaypointAreaRunTime::Find(areas, 0), nullptr) << "a mask of 0 gives none";
    EXPECT_EQ(AIWaypointAreaRunTime::Find(areas, Bit(AIWayPoint::WayPoint07)), nullptr)
        << "a group not built";
    EXPECT_EQ(AIWaypointAreaRunTime::Find(areas, Bit(AIWayPoint::WayPoint02)), areas[0]);
    EXPECT_EQ(AIWaypointAreaRunTime::Find(areas, Bit(AIWayPoint::WayPoint05)), areas[1])
        << "the first built wins";
    EXPECT_EQ(AIWaypointAreaRunTime::Find({}, -1), nullptr);
}

TEST(AreaMarkerTest, HandsOutPointsOfItsGridAtItsHeight) {
    engine::Runtime rt;
    engine::SceneObject* o = engine::SceneObject::Create("Area");
    o->transform()->set_position({10, 2, -4});
    auto* area = o->AddComponent<AIArea>();
    EXPECT_EQ(area->areaLength, 3);
    EXPECT_EQ(area->areaWidth, 3);
    EXPECT_FLOAT_EQ(area->itemScale, 0.5f);
    area->InitArea();
    for (int i = 0; i < 18; ++i) {
        const engine::Vector3 p = area->GetRandomPosition();
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_LE(std::fabs(p.x - 10.0f), 0.75f + 1e-4f);
        EXPECT_LE(std::fabs(p.z + 4.0f), 0.75f + 1e-4f);
        EXPECT_EQ(area->tempV3, p);
    }
    const engine::Vector3 turned = AIArea::GetRotate(90.0f) * engine::Vector3{0, 0, 1};
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
}

}  // namespace
