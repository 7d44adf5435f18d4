// The area marker's random points and the waypoint-area record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bots/waypoints/AIWaypoints.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

// Eighteen draws are twice the nine cells of a 3 by 3 grid, so the loop also covers the draws that
// come after nine points have been handed out.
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
        // Half the side of the grid bounds the offset on each axis: 3 cells of 0.5 make 1.5, so a
        // point lies at most 0.75 from the marker, plus a little for float rounding.
        EXPECT_LE(std::fabs(p.x - 10.0f), 0.75f + 1e-4f);
        EXPECT_LE(std::fabs(p.z + 4.0f), 0.75f + 1e-4f);
        EXPECT_EQ(area->tempV3, p);
    }
    const AIWaypointAreaRunTime record(std::make_shared<vWaypointAreaRunTime>(), AIWayPoint::WayPoint04);
    EXPECT_EQ(record.waypoint, AIWayPoint::WayPoint04);
    EXPECT_EQ(AIWaypointAreaRunTime{}.waypoint, AIWayPoint::WayPoint01);
    // A turn of 90 degrees about the up axis takes +Z to +X, which fixes the sign of the rotation.
    const engine::Vector3 turned = AIArea::GetRotate(90.0f) * engine::Vector3{0, 0, 1};
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
}

}  // namespace
