#pragma once
// What the level builder and the bot controller need of the level kit's objects: an obstacle's handle,
// a bot action trigger, the mesh-merging root and a dropped weapon's pick-up. The level-kit components
// implement these; the builders find them on the copies with GetComponent<Interface>(). A copy without
// its component is logged and skipped.
#include <cstdint>
#include <memory>

#include "battle/records/AIDropWeaponData.h"
#include "bots/framework/vWaypoint.h"
#include "bots/waypoints/AIWaypoints.h"
#include "data/level/LevelSingleData.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class IObstacleHandle {
public:
    virtual ~IObstacleHandle() = default;
    // Name of the scene root that obstacles and merge roots are built under.
    static constexpr const char* LevelObstacleRoot = "LevelObstacleRoot";
    virtual void Init(const LevelObstacleData& data) = 0;
    // Sets the obstacle moving when `round` is its trigger round.
    virtual void Trigger(std::int32_t round) = 0;
};

class ITriggerAIAction {
public:
    virtual ~ITriggerAIAction() = default;
    // Name of the scene root that bot action triggers are built under.
    static constexpr const char* AIActionConfig = "AIActionConfig";
    virtual void SetAction(TriggerActionType type, float jumpHeight, float jumpSpeed) = 0;
    // The point the action carries a bot to (its `actionTarget`).
    virtual engine::Transform* ActionTarget() = 0;
};

enum class MergeChildType : std::int32_t { Destroy = 0, HideMeshRender = 1 };

class IMergeChildrenMesh {
public:
    virtual ~IMergeChildrenMesh() = default;
    MergeChildType mergeType = MergeChildType::Destroy;
    virtual void TirggerMerge() = 0;
};

class ITriggerDropWeapon {
public:
    virtual ~ITriggerDropWeapon() = default;
    virtual void InitDropWeapon(const AIDropWeaponData& data) = 0;
    virtual std::int32_t DropID() const = 0;
    // Takes the pick-up away (back to its pool).
    virtual void ReleaseDropWeapon() = 0;
};

// A level's run-time waypoint area with its group identifier: AIWaypointAreaRunTime.
