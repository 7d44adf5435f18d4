#pragma once
// The talent levels of the four player attributes, and the bonus values and texts that follow from the
// PlayerAttribute and PlayerAttributeLevel tables.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/reflect/Reflect.h"

struct PlayerBaseAttribute {
    std::map<PlayerAttributeType, std::int32_t> attributesData;

    // Every type but None at level 0.
    PlayerBaseAttribute();

    std::int32_t GetData(PlayerAttributeType type) const;

    // The value list of the step from `level` to `level` + 1 of attribute `index` (1..4).
    static std::vector<float> GetAttributesData(std::int32_t level, std::int32_t index);
    // Sum of the first values of the steps below `level`, unrounded.
    static float GetTotal(std::int32_t level, std::int32_t index);
    // The published profile's bonus of an attribute, rounded to 2 decimals.
    static float GetPlayerAttributeTotalValue(PlayerAttributeType type);
    static std::string GetAttributeName(std::int32_t index);
    // The talent screen's value text: "+5%" at the top level, else the current and the next bonus.
    static std::string GetAttributesValue(std::int32_t level, std::int32_t index);
};
ENGINE_RECORD(PlayerBaseAttribute, attributesData);
