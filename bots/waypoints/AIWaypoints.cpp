#include "bots/waypoints/AIWaypoints.h"

#include <utility>

#include "engine/core/Transform.h"

AIWaypointAreaRunTime::AIWaypointAreaRunTime(std::shared_ptr<vWaypointAreaRunTime> area, AIWayPoint group)
    : waypointArea(std::move(area)), waypoint(group) {}

std::shared_ptr<AIWaypointAreaRunTime> AIWaypointAreaRunTime::Build(const LevelWaypointData& data) {
    auto area = std::make_shared<vWaypointAreaRunTime>();
    area->waypoints.reserve(data.waypoints.size());
    for (const WaypointItemData& item : data.waypoints) {
        vWaypointRunTime& point = area->waypoints.emplace_back();
        point.position = item.position;
        point.forwardDir = item.forwardDirection;
        point.timeToStay = item.timeToStay;
        point.maxVisitors = item.maxVisitors;
        point.isValid = item.isValid;
        point.areaRadius = item.areaRadius;
        point.rotateTo = item.rotateTo;
        point.triggerCrouch = item.triggerCrouch;
        point.triggerJump = item.triggerJump;
        point.triggerRoll = item.triggerRoll;
    }
    return std::make_shared<AIWaypointAreaRunTime>(std::move(area), data.waypoint);
}

std::shared_ptr<AIWaypointAreaRunTime> AIWaypointAreaRunTime::Find(
    const std::vector<std::shared_ptr<AIWaypointAreaRunTime>>& areas, std::int32_t mask) {
    const AIWayPoint group = LevelSingleData::GetWaypoint(mask);
    if (group == AIWayPoint::None) return nullptr;
    for (const auto& area : areas)
        if (area && area->waypoint == group) return area;
    return nullptr;
}

void AIWaypointArea::Start() {
    if (!waypointArea) waypointArea = GetComponent<vWaypointArea>();
}

void AIArea::InitArea() {
    tempV3 = engine::Vector3::zero;
    const engine::Vector3 p = transform()->position();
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
