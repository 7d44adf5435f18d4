#pragma once
// Waypoint groups and areas of a level. At run time the level builder turns each waypoint group of the
// level data into a framework waypoint area tagged with its group number (AIWaypointAreaRunTime), so that
// bots can be sent to a group by number. The scene markers below are the authored source of the level's
// records; nothing in a battle reads them beyond what their operations offer.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bots/framework/vWaypoint.h"
#include "bots/framework/vWaypointArea.h"
#include "core/random/Random2D.h"
#include "data/level/LevelEnums.h"
#include "data/level/LevelSingleData.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// A run-time waypoint area and its group number. The level builder (FPSLevelControl) makes one per
// waypoint group of the level data and looks them up by a mask of groups.
class AIWaypointAreaRunTime {
public:
    static constexpr const char* AIWaypointRoot = "AIWaypointConfig";

    std::shared_ptr<vWaypointAreaRunTime> waypointArea;
    AIWayPoint waypoint = AIWayPoint::WayPoint01;

    AIWaypointAreaRunTime() = default;
    AIWaypointAreaRunTime(std::shared_ptr<vWaypointAreaRunTime> area, AIWayPoint group);
};

// Marker of a waypoint group in a scene.
class AIWaypointArea : public engine::Behaviour {
public:
    static constexpr const char* AIWaypointRoot = "AIWaypointConfig";
    AIWayPoint waypoint = AIWayPoint::WayPoint01;
    engine::Weak<vWaypointArea> waypointArea;

    // Takes the waypoint area of its own object when none is set.
    void Start() override;
};

// Marker of a special area: a grid of cells from which spawn points are drawn.
class AIArea : public engine::Behaviour {
public:
    static constexpr const char* AIAreaRoot = "AIAreaConfig";
    AISpecialAreaType area = AISpecialAreaType::Area01;
    std::int32_t areaLength = 3;
    std::int32_t areaWidth = 3;
    float areaHeight = 0.6f;
    float itemScale = 0.5f;
    std::optional<Random2D> random2d;
    engine::Vector3 tempV3;

    // Builds the point source around the marker: areaWidth rows by areaLength columns of itemScale cells.
    void InitArea();
    // The next point (at the marker's current height); valid only after InitArea.
    engine::Vector3 GetRandomPosition();
    engine::Transform* GetTrans() const { return transform(); }
    engine::Vector3 GetCenterPosition() const;
    engine::Vector3 GetForward() const;
    static engine::Quaternion GetRotate(float rotateY);
};

// Marker of a cover point.
class AICoverPoint : public engine::Behaviour {
public:
    static constexpr const char* AICoverConfig = "AICoverConfig";
    static constexpr const char* AICoverPrefabPath = "DynamicTrigger/CoverPoint";
};

// Marker of one point of a scripted route (the helicopter's).
class CustomWaypoint : public engine::Behaviour {
public:
    bool isBattlePoint = false;
    std::int32_t battleRoundID = -1;
    bool rotateTo = true;
};

// An ordered route of custom waypoints.
class CustomWaypointArea : public engine::Behaviour {
public:
    static constexpr const char* CustomWaypointRoot = "CustomWaypointRoot";
    std::vector<engine::Weak<CustomWaypoint>> waypoints;
};

ENGINE_REFLECT(AIWaypointArea, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(waypoint, waypointArea));
ENGINE_REFLECT(AIArea, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(area, areaLength, areaWidth, areaHeight, itemScale), ENGINE_METHODS(InitArea));
ENGINE_REFLECT(AICoverPoint, ENGINE_BASE(engine::Behaviour, engine::Component));
ENGINE_REFLECT(CustomWaypoint, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(isBattlePoint, battleRoundID, rotateTo));
ENGINE_REFLECT(CustomWaypointArea, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(waypoints));
