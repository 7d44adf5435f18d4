#pragma once
// Loading the seven data assets at start-up, in their fixed order, from "LocalData/Data/" + name:
// PreCreatedInfo, WeaponInfo, PlayerInfo, PropInfo, SceneInfo, LevelInfo (LevelInfoCtrlGroup for the
// control group), LevelInfoPVPModeData. Each is a JSON data asset read through the field registration.
//
// A data asset that is missing or malformed stops the load there: the result names the file and why, the
// assets after it are not loaded, and the completion callback still runs once so that the boot can report
// the failure instead of waiting for ever.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/assets/LevelInfoPVPModeData.h"
#include "data/assets/PlayerInfo.h"
#include "data/assets/PreCreatedInfo.h"
#include "data/assets/PropInfo.h"
#include "data/assets/SceneInfo.h"
#include "data/assets/WeaponInfo.h"
#include "data/level/LevelInfo.h"
#include "engine/core/Routine.h"

struct DataAssetSet {
    std::shared_ptr<PreCreatedInfo> preCreatedData;
    std::shared_ptr<WeaponInfo> weaponData;
    std::shared_ptr<PlayerInfo> playerData;
    std::shared_ptr<PropInfo> propData;
    std::shared_ptr<SceneInfo> sceneData;
    std::shared_ptr<LevelInfo> levelData;
    std::shared_ptr<LevelInfoPVPModeData> levelPvpData;
};

struct DataAssetLoad {
    DataAssetSet assets;
    // The content paths loaded so far, in load order.
    std::vector<std::string> loaded;
    // Empty on success; otherwise which asset failed (its content path and file) and why.
    std::string failure;
    bool ok() const { return failure.empty(); }
};

class DataAssets {
public:
    static constexpr const char* kFolder = "LocalData/Data/";

    // The seven content paths in load order.
    static std::vector<std::string> AssetPaths(bool isControlGroup);

    // The start-up routine: each asset loaded asynchronously, then one frame's wait before the next. Runs
    // `onComplete` (when set) once at the end, success or not. `out` receives the assets as they arrive.
    static engine::Routine LoadAllAssets(bool isControlGroup, std::shared_ptr<DataAssetLoad> out,
                                         std::function<void(const DataAssetLoad&)> onComplete);

    // The same at once, for tools and checks.
    static DataAssetLoad LoadAllAssetsNow(bool isControlGroup);
};
