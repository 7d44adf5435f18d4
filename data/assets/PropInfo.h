/*
 * Holds the props as a flat list and finds one by its type with a linear scan. An empty list or an
 * unlisted type gives null, so callers must check the result.
 */
#pragma once
// The data asset of the props ("LocalData/Data/PropInfo").
#include <cstdint>
#include <string>
#include <vector>

#include "data/assets/AssetLink.h"
#include "data/assets/DataAssetEnums.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"

struct PropItemData {
    FPSPropType type = FPSPropType::None;
    bool show2WeaponUI = false;
    std::string propName;
    // Starts at -1, so 0 can be told apart from a text ID that was never set.
    std::int32_t descID = -1;  // text ID
    TemplateLink uiModel;
    SpriteLink uiSprite;
    SpriteLink uiShadow;
    std::int32_t value = 0;
    engine::Vector3 modelEulerAngles;
    engine::Color modelColor;
    float modelIntensity = 1;
};
ENGINE_RECORD(PropItemData, type, show2WeaponUI, propName, descID, uiModel, uiSprite, uiShadow, value,
              modelEulerAngles, modelColor, modelIntensity);

struct PropInfo {
    std::vector<PropItemData> props;

    // The first item of that type, or null.
    const PropItemData* GetPropData(FPSPropType type) const {
        // Iterating by reference matters: the returned address must point into `props`, not at a
        // loop copy.
        for (const auto& p : props)
            if (p.type == type) return &p;
        return nullptr;
    }
};
ENGINE_RECORD(PropInfo, props);
