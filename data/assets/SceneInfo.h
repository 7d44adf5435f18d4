#pragma once
// The data asset of the scenes ("LocalData/Data/SceneInfo"): the file each SceneType opens, its shown name
// and icon, and the weapon preview's light there.
#include <string>
#include <vector>

#include "data/assets/AssetLink.h"
#include "data/level/LevelEnums.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"

struct SceneItemData {
    SceneType type = SceneType::Blood;
    std::string sceneDisplayName;
    SpriteLink sceneIcon;
    std::string sceneName;  // the scene the loader opens
    engine::Vector3 weaponModleEulerAngles;
    engine::Color weaponModleColor;
    float weaponModleIntensity = 0;
};
ENGINE_RECORD(SceneItemData, type, sceneDisplayName, sceneIcon, sceneName, weaponModleEulerAngles,
              weaponModleColor, weaponModleIntensity);

struct SceneInfo {
    std::vector<SceneItemData> scenes;

    // The first item of that type, or null.
    const SceneItemData* GetSceneData(SceneType type) const {
        for (const auto& s : scenes)
            if (s.type == type) return &s;
        return nullptr;
    }
};
ENGINE_RECORD(SceneInfo, scenes);
