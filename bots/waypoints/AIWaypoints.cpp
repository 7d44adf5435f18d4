/*
 * Supplies positions and rotations for scene areas; an area's source of random points is built on
 * first demand and then kept for later draws.
 */
#include "bots/waypoints/AIWaypoints.h"

#include <utility>

#include "engine/core/Transform.h"

AIWaypointAreaRunTime::AIWaypointAreaRunTime(std::shared_ptr<vWaypointAreaRunTime> area, AIWayPoint group)
    : waypointArea(std::move(area)), waypoint(group) {}

void AIWaypointArea::Start() {
    if (!waypointArea) waypointArea = GetComponent<vWaypointArea>();
}

void AIArea::InitArea() {
    tempV3 = engine::Vector3::zero;
    const engine::Vector3 p = transform()->position();
    // The grid is laid around the marker's x and z as they stand now, while GetRandomPosition
    // reads the height anew for each draw.
    random2d.emplace(engine::Vector2{p.x, p.z}, itemScale, areaWidth, areaLength);
}

engine::Vector3 AIArea::GetRandomPosition() {
    if (!random2d) InitArea();
    const engine::Vector2 point = random2d->GetRandomPoint();
    tempV3 = {point.x, transform()->position().y, point.y};
    return tempV3;
}

engine::Vector3 AIArea::GetCenterPosition() const {
    return transform()->position();
}

engine::Vector3 AIArea::GetForward() const {
    return transform()->forward();
}

engine::Quaternion AIArea::GetRotate(float rotateY) {
    return engine::Quaternion::AngleAxis(rotateY, engine::Vector3::up);
}
