/*
 * Pairs the fixed asset names with the typed slots of a DataAssetSet by position and fills them
 * one after another. The paths come from AssetPaths, and ForEachSlot hands over each slot with its
 * type, so one generic lambda serves them all. The routine spreads the work over frames and the
 * immediate version does it in one call. Both record progress in a DataAssetLoad, where a
 * non-empty failure text is the stop signal.
 */
#include "data/assets/DataAssets.h"

#include <exception>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"

namespace {

// The order must match ForEachSlot: the n-th name is loaded as the type of the n-th slot.
const char* const kNames[] = {"PreCreatedInfo", "WeaponInfo", "PlayerInfo",          "PropInfo",
                              "SceneInfo",      "LevelInfo",  "LevelInfoPVPModeData"};

std::string FileOf(const std::string& path) {
    auto file = engine::Content::FilePath(path, ".json");
    return file ? *file : path;
}

std::string Failure(const std::string& path, const std::string& why) {
    return "data asset '" + path + "' (" + FileOf(path) + ") did not load: " + why;
}

// Each slot of the set in load order, with its type.
template <class F>
void ForEachSlot(DataAssetSet& set, F&& f) {
    f(set.preCreatedData);
    f(set.weaponData);
    f(set.playerData);
    f(set.propData);
    f(set.sceneData);
    f(set.levelData);
    f(set.levelPvpData);
}

template <class T>
engine::Routine LoadOne(std::string path, std::shared_ptr<T>& slot, std::shared_ptr<DataAssetLoad> out) {
    auto request = engine::Resources::LoadAsync<T>(path);
    co_await request;
    // The failed state is tested first; a request that succeeded without yielding a T is reported
    // as holding something else.
    if (request->failed() || !request->asset()) {
        out->failure = Failure(path, request->failed() ? request->error() : "it holds something else");
        co_return;
    }
    slot = request->asset();
    out->loaded.push_back(path);
}

}  // namespace

std::vector<std::string> DataAssets::AssetPaths(bool isControlGroup) {
    std::vector<std::string> paths;
    for (const char* name : kNames) {
        std::string n = name;
        if (n == "LevelInfo" && isControlGroup) n = "LevelInfoCtrlGroup";
        paths.push_back(kFolder + n);
    }
    return paths;
}

engine::Routine DataAssets::LoadAllAssets(bool isControlGroup, std::shared_ptr<DataAssetLoad> out,
                                          std::function<void(const DataAssetLoad&)> onComplete) {
    // A caller may pass null and still get the result through the callback. A load passed in
    // should have an empty failure, since an old one ends the loop after the first asset.
    if (!out) out = std::make_shared<DataAssetLoad>();
    const std::vector<std::string> paths = AssetPaths(isControlGroup);
    std::vector<std::function<engine::Routine()>> steps;
    std::size_t i = 0;
    ForEachSlot(out->assets, [&](auto& slot) {
        const std::string& path = paths[i++];
        // The captured `out` keeps the slot reference valid while the routine is suspended.
        steps.push_back([path, &slot, out] { return LoadOne(path, slot, out); });
    });
    for (auto& step : steps) {
        co_await step();
        if (!out->ok()) break;
        co_await engine::NextFrame{};
    }
    if (onComplete) onComplete(*out);
}

DataAssetLoad DataAssets::LoadAllAssetsNow(bool isControlGroup) {
    DataAssetLoad load;
    const std::vector<std::string> paths = AssetPaths(isControlGroup);
    std::size_t i = 0;
    ForEachSlot(load.assets, [&](auto& slot) {
        // ForEachSlot cannot be stopped midway, so the slots after a failure are passed over here.
        if (!load.ok()) return;
        const std::string& path = paths[i++];
        using T = typename std::decay_t<decltype(slot)>::element_type;
        try {
            engine::Resources::Found found = engine::Resources::Find(path, typeid(T));
            if (found.status != engine::Resources::Status::Loaded) {
                load.failure = Failure(path, found.detail);
                return;
            }
            slot = std::static_pointer_cast<T>(found.asset);
            load.loaded.push_back(path);
        } catch (const std::exception& e) {
            load.failure = Failure(path, e.what());
        }
    });
    return load;
}
