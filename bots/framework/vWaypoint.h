#pragma once
// Points a character patrols, and the areas that group them. Plain objects: the level builder fills an
// area's list, characters refer to the area they patrol and to the point they are heading for.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class vPointRunTime {
public:
    virtual ~vPointRunTime() = default;
    // Seconds a visitor stays at the point.
    float timeToStay = 0.0f;
    // How many characters may head for or stand at the point at once.
    int32_t maxVisitors = 1;
    bool isValid = true;
    std::vector<engine::Weak<engine::Transform>> visitors;
    // Reached within this distance.
    float areaRadius = 1.0f;
    engine::Vector3 position;
    engine::Vector3 forwardDir;

    // Room for one more visitor (visitors that are gone no longer count).
    bool IsFree();
    bool HasVisitor(const engine::Transform* t) const;
    void AddVisitor(engine::Transform* t);
    void RemoveVisitor(const engine::Transform* t);
};

class vWaypointRunTime : public vPointRunTime {
public:
    // Face forwardDir while staying.
    bool rotateTo = true;
    // Leaving the point ends crouching, or lets the next jump or roll volume act on the character.
    bool triggerCrouch = false;
    bool triggerJump = false;
    bool triggerRoll = false;
};

class vWaypointAreaRunTime {
public:
    std::vector<vWaypointRunTime> waypoints;
};
