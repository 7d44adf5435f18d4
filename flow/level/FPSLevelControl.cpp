/*
 * Builds a level from routines that meet at three flags. SpawnLevel with a reset starts the
 * waypoint, obstacle and trigger builders, and the obstacle builder hands over to a merge routine
 * when it has met merge groups. Each path raises its flag and calls CheckCreateOver; the one that
 * finds all three up runs CreateSucc, which makes the mode and calls the stored callback. The
 * Release methods stop a routine as well as clear its results, so an old build cannot add to a new
 * one.
 */
#include "flow/level/FPSLevelControl.h"

#include <algorithm>
#include <string>

#include "battle/data/BattleData.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "engine/base/Debug.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Reflect.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/game/FPSGameControl.h"
#include "flow/modes/LevelModeBase.h"
#include "flow/ui/FPSUIControl.h"

FPSLevelControl::~FPSLevelControl() = default;

LevelSingleData& FPSLevelControl::Level() {
    return *BattleData::Mode.LevelData;
}

// Without resetData the standing level and its mode object are kept and the callback runs before
// this returns. With it the callback waits for the last builder, and a second call before then
// replaces it.
void FPSLevelControl::SpawnLevel(bool resetData, std::function<void()> callback) {
    createSuccCallback = std::move(callback);
    if (!resetData) {
        CreateSucc(false);
        return;
    }
    FPSAIControl::Instance()->ReleaseAllAIObject();
    CreateAllSceneObj();
}

void FPSLevelControl::CreateAllSceneObj() {
    FPSGameControl::ShowLoadingPanel(0.99f);
    // All three go down before the first builder starts. A builder without records reaches
    // CheckCreateOver with no wait, and flags still up from the last build would let it report a
    // ready level with the rest unbuilt.
    createWaypointSucc = false;
    createObstacleSucc = false;
    createTriggerSucc = false;
    ReleaseWaypoint();
    StartWaypointBuilder();
    ReleaseObstacle();
    StartObstacleBuilder();
    ReleaseTriggers();
    StartTriggerBuilder();
}

void FPSLevelControl::CreateSucc(bool resetData) {
    FPSGameControl::HideLoadingPanel();
    FPSUIControl* ui = FPSUIControl::Instance();
    ui->ShowBattleStateUI();
    ui->ShowBattleInputUI();
    if (resetData) {
        // Drops this controller's hold on the previous mode, whose destructor stops its routines,
        // before InitLevel makes the new one the listener for the player's damage.
        levelMode = LevelModeBase::GetLevelMode(BattleData::Mode.playMode);
        levelMode->InitLevel(BattleData::Mode.LevelData);
    }
    if (createSuccCallback) {
        // Moved out and cleared before the call: the callback may call SpawnLevel and store a new
        // one, which clearing afterwards would wipe.
        auto callback = std::move(createSuccCallback);
        createSuccCallback = nullptr;
        callback();
    }
}

// Builders may end in any order. If waypoints end at frame 5, triggers at 8 and obstacles at 20,
// the first two calls find a flag down and only the third goes on.
void FPSLevelControl::CheckCreateOver() {
    if (createWaypointSucc && createObstacleSucc && createTriggerSucc) CreateSucc(true);
}

// Rebuilds the waypoints alone. The other two flags are not touched, so if both are up, the end of
// this builder runs CreateSucc(true) again and makes a new mode object.
void FPSLevelControl::CreateWaypointAsync() {
    ReleaseWaypoint();
    StartWaypointBuilder();
}

void FPSLevelControl::CreateObstacleAsync() {
    ReleaseObstacle();
    StartObstacleBuilder();
}

void FPSLevelControl::CreateTriggersAsync() {
    ReleaseTriggers();
    StartTriggerBuilder();
}

void FPSLevelControl::StartWaypointBuilder() {
    waypointCor = StartRoutine(CreateWaypoint());
}
void FPSLevelControl::StartObstacleBuilder() {
    obstacleCor = StartRoutine(CreateObstacle());
}
void FPSLevelControl::StartTriggerBuilder() {
    triggerCor = StartRoutine(CreateTriggers());
}

// Without the stop, a sleeping builder would wake on a later frame and append areas of the old
// record. Pointers from GetWaypointArea end with the clear.
void FPSLevelControl::ReleaseWaypoint() {
    StopRoutine(waypointCor);
    waypointCor = {};
    createWaypointSucc = false;
    waypointList.clear();
}

// Both the builder and the merge routine it may have started are stopped. activeTriggerObstacles
// holds raw pointers to components of objects under the root, so it is emptied before the root is
// destroyed.
void FPSLevelControl::ReleaseObstacle() {
    createObstacleSucc = false;
    tryMergeMap.clear();
    StopRoutine(tryMergeMeshCor);
    tryMergeMeshCor = {};
    StopRoutine(obstacleCor);
    obstacleCor = {};
    activeObstacles.clear();
    activeTriggerObstacles.clear();
    if (engine::SceneObject* root = engine::SceneObject::Find(IObstacleHandle::LevelObstacleRoot))
        engine::Destroy(root);
}

void FPSLevelControl::ReleaseTriggers() {
    StopRoutine(triggerCor);
    triggerCor = {};
    createTriggerSucc = false;
    activeTriggers.clear();
    if (engine::SceneObject* root = engine::SceneObject::Find(ITriggerAIAction::AIActionConfig))
        engine::Destroy(root);
}

void FPSLevelControl::RemoveAllAreaTrans() {
    for (auto& marker : areaList) {
        if (engine::SceneObject* obj = marker.Get()) PoolManager::ReleaseObject(obj);
    }
    areaList.clear();
}

// Also lowers all three flags, so CheckCreateOver cannot pass until every part is built again.
// levelMode and createSuccCallback stay as they are.
void FPSLevelControl::Dispose() {
    ReleaseWaypoint();
    ReleaseObstacle();
    ReleaseTriggers();
    RemoveAllAreaTrans();
}

void FPSLevelControl::TriggerObstacle(std::int32_t round) {
    // A copy: an obstacle's trigger may end the battle, which releases the list.
    const auto handles = activeTriggerObstacles;
    for (IObstacleHandle* handle : handles) handle->Trigger(round);
}

void FPSLevelControl::SetActive(bool able) {
    FPSAIControl::Instance()->SetActive(able);
    if (!levelMode) return;
    if (able) {
        levelMode->EnabledLevel();
    } else {
        levelMode->DisabledLevel();
    }
}

// With mask the value is first converted by LevelSingleData::GetArea. In a level with three areas
// a miss gives the third. The pointer leads into the level record itself, so writing through it
// changes the record.
LevelAreaData* FPSLevelControl::GetArea(AISpecialAreaType area, bool mask) {
    auto& areas = Level().areas;
    if (areas.empty()) return nullptr;
    const AISpecialAreaType wanted = mask ? LevelSingleData::GetArea(static_cast<std::int32_t>(area)) : area;
    for (auto& a : areas) {
        if (a.area == wanted) return &a;
    }
    return &areas.back();
}

// Each successful call spawns another marker, kept in areaList until RemoveAllAreaTrans. Null also
// means that the prefabs are not loaded or the pool gave nothing.
engine::Transform* FPSLevelControl::GetAreaTrans(AISpecialAreaType area, bool mask) {
    LevelAreaData* data = GetArea(area, mask);
    if (data == nullptr || !AssetsData::Prefabs) return nullptr;
    engine::SceneObject* marker =
        PoolManager::SpawnObject(AssetsData::Prefabs->commonAssets.AreaTrans.prefab.Get(), data->position,
                                 engine::Quaternion::identity);
    if (marker == nullptr) return nullptr;
    areaList.emplace_back(marker);
    return marker->transform();
}

// Has no fallback, unlike GetArea: a miss gives null, as does an area the builder has not reached
// yet. The pointer is into a vector, so it must not be kept while areas are being appended or
// across a rebuild.
AIWaypointAreaRunTime* FPSLevelControl::GetWaypointArea(AIWayPoint way) {
    const AIWayPoint wanted = LevelSingleData::GetWaypoint(static_cast<std::int32_t>(way));
    if (wanted == AIWayPoint::None) return nullptr;
    for (auto& w : waypointList) {
        if (w.waypoint == wanted) return &w;
    }
    return nullptr;
}

engine::Transform* FPSLevelControl::GetConfigRoot(const char* rootName) {
    engine::SceneObject* root = engine::SceneObject::Find(rootName);
    if (root == nullptr) {
        root = engine::SceneObject::Create(rootName);
        root->transform()->set_position(engine::Vector3::zero);
    }
    return root->transform();
}

engine::Routine FPSLevelControl::CreateWaypoint() {
    // A copy, because the loop sleeps between records and a reference would dangle if the level
    // record were replaced meanwhile.
    const std::vector<LevelWaypointData> records = Level().waypoints;
    if (!records.empty()) {
        co_await engine::NextFrame{};
        for (const LevelWaypointData& record : records) {
            auto area = std::make_shared<vWaypointAreaRunTime>();
            area->waypoints.reserve(record.waypoints.size());
            for (const WaypointItemData& item : record.waypoints) {
                vWaypointRunTime point;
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
                area->waypoints.push_back(std::move(point));
            }
            waypointList.emplace_back(std::move(area), record.waypoint);
            // One area a frame: four records take five waits, counting the one before the loop.
            co_await engine::NextFrame{};
        }
    }
    createWaypointSucc = true;
    CheckCreateOver();
}

engine::Routine FPSLevelControl::CreateObstacle() {
    const std::vector<LevelObstacleData> records = Level().obstacles;
    if (!records.empty()) {
        engine::Transform* parent = GetConfigRoot(IObstacleHandle::LevelObstacleRoot);
        // Held weakly across the waits: if the root is destroyed in between, the remaining records
        // are skipped with a warning.
        engine::Weak<engine::Transform> parentRef = parent;
        co_await engine::NextFrame{};
        for (const LevelObstacleData& record : records) {
            const std::string path =
                std::string("DynamicObstacle/") + engine::reflect::EnumName(record.objType);
            auto prefab = engine::Resources::Load<engine::Template>(path);
            engine::SceneObject* obj = nullptr;
            IObstacleHandle* handle = nullptr;
            if (prefab && parentRef.Get() != nullptr) {
                obj = engine::Instantiate(prefab, parentRef->gameObject());
                handle = obj ? obj->GetComponent<IObstacleHandle>() : nullptr;
            }
            // Covers a missing template, a lost root and a copy without the component; only the
            // last leaves an object to destroy.
            if (handle == nullptr) {
                engine::Debug::LogWarning("obstacle " + path + " is not available; skipped");
                if (obj != nullptr) engine::Destroy(obj);
            } else {
                handle->Init(record);
                activeObstacles.emplace_back(obj);
                activeTriggerObstacles.push_back(handle);
                // A group number of 0 or less means no merging. Normal obstacles with groups 2, 0,
                // 1, 2 give two entries: group 2 with the first and fourth, then group 1 with the
                // third.
                if (record.mergeGroup > 0 && record.type == ObstacleType::Normal) {
                    auto group = std::find_if(tryMergeMap.begin(), tryMergeMap.end(),
                                              [&](const auto& g) { return g.first == record.mergeGroup; });
                    if (group == tryMergeMap.end()) {
                        tryMergeMap.push_back({record.mergeGroup, {}});
                        // push_back invalidates the old end iterator, so group is pointed at the
                        // new entry.
                        group = std::prev(tryMergeMap.end());
                    }
                    group->second.emplace_back(obj);
                }
            }
            co_await engine::NextFrame{};
        }
    }
    // With groups to merge, TryMergeMesh raises the obstacle flag instead, so the level is not
    // ready before the merging is over.
    if (tryMergeMap.empty()) {
        FinishObstacles();
    } else {
        tryMergeMeshCor = StartRoutine(TryMergeMesh());
    }
}

void FPSLevelControl::FinishObstacles() {
    createObstacleSucc = true;
    CheckCreateOver();
}

engine::Routine FPSLevelControl::TryMergeMesh() {
    engine::Weak<engine::Transform> parent = GetConfigRoot(IObstacleHandle::LevelObstacleRoot);
    const auto groups = tryMergeMap;
    for (const auto& [group, objects] : groups) {
        engine::SceneObject* root = nullptr;
        if (AssetsData::Prefabs && parent.Get() != nullptr) {
            auto prefab = AssetsData::Prefabs->commonAssets.MergeRoot.prefab.Get();
            if (prefab) root = engine::Instantiate(prefab, parent->gameObject());
        }
        engine::Weak<engine::SceneObject> rootRef = root;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // No wait before the first object: a group of three takes two waits here and one after
            // the merge.
            if (i > 0) co_await engine::NextFrame{};
            engine::SceneObject* obj = objects[i].Get();
            if (obj != nullptr && rootRef.Get() != nullptr)
                obj->transform()->SetParent(rootRef->transform(), true);
        }
        if (engine::SceneObject* r = rootRef.Get()) {
            if (auto* merge = r->GetComponent<IMergeChildrenMesh>()) {
                // Must be set before the call, as the interface starts with Destroy; both obstacle
                // lists still refer to these objects afterwards.
                merge->mergeType = MergeChildType::HideMeshRender;
                merge->TirggerMerge();
            } else {
                engine::Debug::LogWarning("merge root has no mesh merger; group " + std::to_string(group) +
                                          " stays apart");
            }
        }
        co_await engine::NextFrame{};
    }
    FinishObstacles();
}

engine::Routine FPSLevelControl::CreateTriggers() {
    const std::vector<LevelTriggerData> records = Level().triggers;
    if (!records.empty()) {
        engine::Weak<engine::Transform> parent = GetConfigRoot(ITriggerAIAction::AIActionConfig);
        auto prefab = engine::Resources::Load<engine::Template>("DynamicTrigger/TriggerAction");
        co_await engine::NextFrame{};
        for (const LevelTriggerData& record : records) {
            engine::SceneObject* obj = nullptr;
            ITriggerAIAction* action = nullptr;
            if (prefab && parent.Get() != nullptr) {
                obj = engine::Instantiate(prefab, parent->gameObject());
                action = obj ? obj->GetComponent<ITriggerAIAction>() : nullptr;
            }
            if (action == nullptr) {
                engine::Debug::LogWarning("bot action trigger is not available; skipped");
                if (obj != nullptr) engine::Destroy(obj);
            } else {
                obj->transform()->set_position(record.position);
                obj->transform()->set_rotation(engine::Quaternion::Euler(record.rotate));
                obj->transform()->set_localScale(record.scale);
                action->SetAction(record.type, record.jumpHeight, record.jumpSpeed);
                // Comes after the trigger's own placement: if the target is a child of the
                // trigger, moving the trigger later would shift it.
                if (engine::Transform* target = action->ActionTarget())
                    target->set_position(record.targetPosition);
                activeTriggers.emplace_back(obj);
            }
            co_await engine::NextFrame{};
        }
    }
    createTriggerSucc = true;
    CheckCreateOver();
}
