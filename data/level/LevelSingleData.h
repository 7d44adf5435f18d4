#pragma once
// One mission level, tower floor or arena map as authored: scene and mode, the player's spawn, bot counts
// and spawn timing, bot spawn entries with their templates, obstacles and traps, spawn areas, waypoint
// groups, preview cameras and action triggers. Records are plain values: copying one copies everything it
// holds. The asset's records are read-only; a battle works on a copy (LevelInfo::CopyData), clamped to safe
// values, and only a copy's areas build point pickers.
//
// Random picks draw integers from [low, high) with engine::Random.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/random/Random2D.h"
#include "data/level/LevelEnums.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"

// A bot template.
struct AISingleBaseData {
    AIModelType modelType = AIModelType::Terrorist;
    AIActionType action = AIActionType::Idle;
    // A mask of AIDamageTarget bits in content (-1: all); T (0) by default.
    AIDamageTarget damageTargets = AIDamageTarget::T;
    AIWeaponType weapon = AIWeaponType::Random;
    bool canThrowGrenade = false;
    float detectDistance = 40;
    float attackDistance = 40;
    float combatDistance = 40;
    float loseTargetDistance = 5;
    float loseTargetTime = 1;
    float fieldOfView = 360;
    bool getDamgeAndSetTarget = true;
    AIStrafeType strafeMoveType = AIStrafeType::None;
    bool alwaysStrafe = false;
    float minTimeToChangeStrafeSide = 1;
    float maxTimeToChangeStrafeSide = 2;

    virtual ~AISingleBaseData() = default;
    AISingleBaseData() = default;
    AISingleBaseData(const AISingleBaseData&) = default;
    AISingleBaseData& operator=(const AISingleBaseData&) = default;

    // Limits the distances and the field of view, draws a weapon for Random, and gives the bomber and the
    // shield bearers the weapon their model carries. Level loading does not apply it; bots do on set-up.
    virtual void ClampData();
};
ENGINE_RECORD(AISingleBaseData, modelType, action, damageTargets, weapon, canThrowGrenade, detectDistance,
              attackDistance, combatDistance, loseTargetDistance, loseTargetTime, fieldOfView,
              getDamgeAndSetTarget, strafeMoveType, alwaysStrafe, minTimeToChangeStrafeSide,
              maxTimeToChangeStrafeSide);

// One bot spawn entry.
struct AISingleTData {
    AISingleBaseData mouldData;
    std::int32_t weight = 1;
    std::int32_t sortIndex = -1;
    std::int32_t triggerRound = -1;
    AISpecialAreaType area = AISpecialAreaType::Area01;
    float rotateY = 0;
    // A mask of waypoint-group bits (see LevelSingleData::GetWaypoint).
    AIWayPoint waypoint = AIWayPoint::None;
    // A mask of area bits (see LevelSingleData::GetArea).
    AISpecialAreaType specialArea = AISpecialAreaType::Area01;
};
ENGINE_RECORD(AISingleTData, mouldData, weight, sortIndex, triggerRound, area, rotateY, waypoint,
              specialArea);

struct TrapAnimatorData {
    AnimatorMode mode = AnimatorMode::Translate;
    LoopMode loopMode = LoopMode::PingPong;
    float cooldown = 0;
    float duration = 1;
    engine::Vector3 start;
    engine::Vector3 end;
    engine::Vector3 targetAngle;
    engine::Vector3 targetScale;
};
ENGINE_RECORD(TrapAnimatorData, mode, loopMode, cooldown, duration, start, end, targetAngle, targetScale);

struct TrapTransformData {
    engine::Vector3 localPos;
    engine::Vector3 localAngle;
    engine::Vector3 localScale;
};
ENGINE_RECORD(TrapTransformData, localPos, localAngle, localScale);

struct LevelObstacleData {
    ObstacleObjectType objType = ObstacleObjectType::Barrier01;
    engine::Vector3 position;
    engine::Vector3 rotate;  // Euler degrees
    engine::Vector3 scale;
    ObstacleType type = ObstacleType::Normal;
    std::int32_t mergeGroup = -1;  // -1: no mesh-merge group
    std::int32_t round = -1;
    std::int32_t explodDamage = 999;
    float cooldownDamage = 0.2f;
    std::int32_t health = 10;
    float progress = 1;
    float maxDistance = 1;
    bool sync = false;
    float delay = 0;
    std::vector<TrapAnimatorData> animators;
    std::vector<TrapTransformData> transforms;
};
ENGINE_RECORD(LevelObstacleData, objType, position, rotate, scale, type, mergeGroup, round, explodDamage,
              cooldownDamage, health, progress, maxDistance, sync, delay, animators, transforms);

// A rectangular spawn area of 0.5-unit cells: areaLength columns by areaWidth rows around `position`, whose
// y is the height of every spawn point.
struct LevelAreaData {
    AISpecialAreaType area = AISpecialAreaType::Area01;
    std::int32_t areaLength = 0;
    std::int32_t areaWidth = 0;
    float areaHeight = 0;
    engine::Vector3 position;

    // Run-time state of a battle's copy: the point picker (made on first use) and the last point handed out.
    std::optional<Random2D> random2d;
    engine::Vector3 tempV3;

    // The next spawn point: one jittered point per cell in shuffled order, reshuffled when all are used.
    // Throws OutOfRangeError for an area without cells.
    engine::Vector3 GetRandomPos();
};
ENGINE_RECORD(LevelAreaData, area, areaLength, areaWidth, areaHeight, position);

struct WaypointItemData {
    engine::Vector3 position;
    engine::Vector3 rotate;
    engine::Vector3 forwardDirection;
    float timeToStay = 0;
    std::int32_t maxVisitors = 0;
    bool isValid = false;
    float areaRadius = 0;
    bool rotateTo = false;
    bool triggerCrouch = false;
    bool triggerJump = false;
    bool triggerRoll = false;
};
ENGINE_RECORD(WaypointItemData, position, rotate, forwardDirection, timeToStay, maxVisitors, isValid,
              areaRadius, rotateTo, triggerCrouch, triggerJump, triggerRoll);

struct LevelWaypointData {
    AIWayPoint waypoint = AIWayPoint::None;
    std::vector<WaypointItemData> waypoints;
};
ENGINE_RECORD(LevelWaypointData, waypoint, waypoints);

// One preview camera shot.
struct LevelCameraData {
    PreviewCameraType animType = PreviewCameraType::Rotate;
    engine::Vector3 forward;
    std::int32_t priority = 0;
    float switchNextDelay = 0;
    float animSpeed = 0;
    engine::Vector3 animStart;
    engine::Vector3 animEnd;
    float animDelay = 0;
};
ENGINE_RECORD(LevelCameraData, animType, forward, priority, switchNextDelay, animSpeed, animStart, animEnd,
              animDelay);

struct LevelTriggerData {
    engine::Vector3 position;
    engine::Vector3 rotate;
    engine::Vector3 scale;
    TriggerActionType type = TriggerActionType::Jump;
    float jumpSpeed = 0.5f;
    float jumpHeight = 0.5f;
    engine::Vector3 targetPosition;
};
ENGINE_RECORD(LevelTriggerData, position, rotate, scale, type, jumpSpeed, jumpHeight, targetPosition);

// A helicopter route point.
struct CustomWaypointData {
    engine::Vector3 position;
    engine::Vector3 eulerAngle;
    bool isBattlePoint = false;
    std::int32_t battleRoundID = 0;
    bool isRotateTo = false;
};
ENGINE_RECORD(CustomWaypointData, position, eulerAngle, isBattlePoint, battleRoundID, isRotateTo);

struct LevelSingleData {
    SceneType scene = SceneType::Blood;
    LevelType mode = LevelType::Mission;
    // A mask of AIDamageTarget bits: what the player's attacks damage.
    AIDamageTarget playerTarget = AIDamageTarget::T;
    AISpecialAreaType playerArea = AISpecialAreaType::Area01;
    float rotatePlayer = 0;
    std::int32_t killCount = 1;
    std::int32_t pvpGameTime = 60;
    std::int32_t tCount = -1;
    std::int32_t ctCount = 0;
    std::int32_t tCountMax = 5;
    std::int32_t ctCountMax = 5;
    float tSpawnDuration = 1;
    float ctSpawnDuration = 1;
    bool isApplyWeightRandom = true;
    bool isApplySortList = false;
    std::vector<AISingleTData> t;
    std::vector<AISingleTData> ct;
    std::vector<LevelObstacleData> obstacles;
    std::vector<LevelAreaData> areas;
    std::vector<LevelWaypointData> waypoints;
    std::vector<LevelCameraData> cameras;
    std::vector<LevelTriggerData> triggers;

    // Clamps counts, bot limits and spawn times to safe values; a Mission level's battle time follows its
    // T count.
    void ClampData();
    // A Mission level's kill target as decimal text; empty for every other mode.
    std::string GetTargetTxt() const;

    // An area for a mask of allowed areas: any area for a mask of 0 or less, else one of the areas whose
    // bit is set (a positive mask naming no area gives Area01).
    static AISpecialAreaType GetArea(std::int32_t mask);
    static AISpecialAreaType RandomArea();
    static bool IsSelectAreaType(AISpecialAreaType area, std::int32_t mask);

    // A waypoint group for a mask: None for 0, any group for -1, else one of the groups whose bit is set
    // (a mask naming no group gives None).
    static AIWayPoint GetWaypoint(std::int32_t mask);
    static AIWayPoint RandomWaypoint();
    static bool IsSelectWaypoint(AIWayPoint waypoint, std::int32_t mask);

    // Any weapon from AK47 (2) to SG553 (21).
    static AIWeaponType RandomWeapon();
};
ENGINE_RECORD(LevelSingleData, scene, mode, playerTarget, playerArea, rotatePlayer, killCount, pvpGameTime,
              tCount, ctCount, tCountMax, ctCountMax, tSpawnDuration, ctSpawnDuration, isApplyWeightRandom,
              isApplySortList, t, ct, obstacles, areas, waypoints, cameras, triggers);
