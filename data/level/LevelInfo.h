#pragma once
// The data asset of mission levels and tower floors ("LocalData/Data/LevelInfo", the control group's copy
// "LocalData/Data/LevelInfoCtrlGroup"). Mission level n is items[n - 1], tower floor n floorItems[n - 1].
//
// The asset is never changed at run time: a battle asks for a copy (GetLevelData, GetFloorData, CopyData)
// that shares nothing with it and may change it freely.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/level/LevelSingleData.h"
#include "engine/reflect/Reflect.h"

struct LevelItem {
    LevelSingleData data;
};
ENGINE_RECORD(LevelItem, data);

// Wraps one bot template in a list of the arena asset.
struct LevelAIMoudleItem {
    AISingleBaseData data;
};
ENGINE_RECORD(LevelAIMoudleItem, data);

struct LevelInfo {
    std::int32_t levelMax = 0;  // the highest mission level
    std::vector<LevelItem> items;
    std::int32_t SkyscraperLevelMax = 0;  // the highest tower floor
    std::vector<LevelItem> floorItems;

    // The clamped copy of mission level `level`; a level below 1 or past the items gives level 1's copy.
    // Null only when there are no items at all.
    std::shared_ptr<LevelSingleData> GetLevelData(std::int32_t level) const;
    // The same over the tower floors.
    std::shared_ptr<LevelSingleData> GetFloorData(std::int32_t floor) const;

    // The copy without clamping. Every list and record is new; the areas' point pickers start empty.
    static std::shared_ptr<LevelSingleData> CopyData(const LevelSingleData& data);
    static AISingleBaseData CopyAIData(const AISingleBaseData& data);
    // A missing list (null) gives an empty one.
    static std::vector<TrapAnimatorData> CopyTrapAnimatorData(const std::vector<TrapAnimatorData>* list);
    static std::vector<TrapTransformData> CopyTrapTransformData(const std::vector<TrapTransformData>* list);
};
ENGINE_RECORD(LevelInfo, levelMax, items, SkyscraperLevelMax, floorItems);
