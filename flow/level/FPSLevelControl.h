#pragma once
// Turns the running battle's level record (BattleData::Mode.LevelData) into live objects in the loaded
// scene: run-time waypoint areas for the bots, obstacles (groups of them merged into one mesh) and bot
// action triggers, each built by its own routine one item per frame while the loading panel shows 99 %.
// Whichever builder finishes last makes the level ready (exactly once per build): HUD and controls open,
// a new level-mode object is made and initialised, and the ready-callback given last runs. It switches the
// level's bots and mode with the battle and answers the look-ups spawning needs.
//
// Obstacles and triggers are made from "DynamicObstacle/<type name>" and "DynamicTrigger/TriggerAction"
// and set up through the level kit (LevelKit.h); a template or component that is not there is logged and
// that item skipped. Persistent singleton; main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/singleton/PersistentSingleton.h"
#include "data/level/LevelSingleData.h"
#include "engine/core/Routine.h"
#include "flow/level/LevelKit.h"

class LevelModeBase;

class FPSLevelControl : public PersistentSingleton<FPSLevelControl> {
public:
    static constexpr const char* kTypeName = "FPSLevelControl";

    std::vector<AIWaypointAreaRunTime> waypointList;
    std::vector<engine::Weak<engine::SceneObject>> activeObstacles;
    std::vector<IObstacleHandle*> activeTriggerObstacles;
    std::vector<engine::Weak<engine::SceneObject>> activeTriggers;
    std::vector<engine::Weak<engine::SceneObject>> areaList;
    std::shared_ptr<LevelModeBase> levelMode;
    // Merge group -> its obstacles, groups in the order first met.
    std::vector<std::pair<std::int32_t, std::vector<engine::Weak<engine::SceneObject>>>> tryMergeMap;
    std::function<void()> createSuccCallback;
    bool createWaypointSucc = false;
    bool createObstacleSucc = false;
    bool createTriggerSucc = false;
    engine::RoutineHandle waypointCor, obstacleCor, tryMergeMeshCor, triggerCor;

    ~FPSLevelControl() override;

    void SpawnLevel(bool resetData, std::function<void()> callback);
    void CreateAllSceneObj();
    void CreateSucc(bool resetData);
    void CheckCreateOver();
    void CreateWaypointAsync();
    void CreateObstacleAsync();
    void CreateTriggersAsync();
    void ReleaseWaypoint();
    void ReleaseObstacle();
    void ReleaseTriggers();
    void RemoveAllAreaTrans();
    void Dispose();
    void TriggerObstacle(std::int32_t round);
    void SetActive(bool able);
    // The first area of the level equal to the wanted one, else the last; null only for a level without
    // areas.
    LevelAreaData* GetArea(AISpecialAreaType area, bool mask);
    engine::Transform* GetAreaTrans(AISpecialAreaType area, bool mask);
    AIWaypointAreaRunTime* GetWaypointArea(AIWayPoint way);
    static engine::Transform* GetConfigRoot(const char* rootName);

private:
    static LevelSingleData& Level();
    engine::Routine CreateWaypoint();
    engine::Routine CreateObstacle();
    engine::Routine TryMergeMesh();
    engine::Routine CreateTriggers();
    void StartWaypointBuilder();
    void StartObstacleBuilder();
    void StartTriggerBuilder();
    void FinishObstacles();
};
