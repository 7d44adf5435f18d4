/*
 * Picks a level or floor record by its 1-based number, copies it and clamps the copy. Both getters
 * share one helper for this, while CopyData on its own keeps the authored values unclamped. The
 * smaller copy functions serve CopyData for the parts nested inside a record.
 */
#include "data/level/LevelInfo.h"

namespace {

std::shared_ptr<LevelSingleData> ClampedCopy(const std::vector<LevelItem>& items, std::int32_t number) {
    if (items.empty()) return nullptr;
    // The test against 1 keeps out 0, which would pass the size test and then read index -1. With
    // 3 items, number 3 reads index 2, while 0 and 4 both fall back to index 0.
    const bool inRange = number >= 1 && static_cast<std::size_t>(number) <= items.size();
    const LevelItem& item = inRange ? items[static_cast<std::size_t>(number - 1)] : items.front();
    auto copy = LevelInfo::CopyData(item.data);
    copy->ClampData();
    return copy;
}

}  // namespace

std::shared_ptr<LevelSingleData> LevelInfo::GetLevelData(std::int32_t level) const {
    return ClampedCopy(items, level);
}

std::shared_ptr<LevelSingleData> LevelInfo::GetFloorData(std::int32_t floor) const {
    return ClampedCopy(floorItems, floor);
}

std::shared_ptr<LevelSingleData> LevelInfo::CopyData(const LevelSingleData& data) {
    // The records hold values only, so a copy shares nothing with its source; what is left is the run-time
    // state of the areas, which a fresh copy starts without.
    auto copy = std::make_shared<LevelSingleData>(data);
    for (auto& entry : copy->t) entry.mouldData = CopyAIData(entry.mouldData);
    for (auto& entry : copy->ct) entry.mouldData = CopyAIData(entry.mouldData);
    for (auto& obstacle : copy->obstacles) {
        obstacle.animators = CopyTrapAnimatorData(&obstacle.animators);
        obstacle.transforms = CopyTrapTransformData(&obstacle.transforms);
    }
    // GetRandomPos builds a picker only when there is none, so one carried over from a used record
    // would continue that record's shuffle.
    for (auto& area : copy->areas) {
        area.random2d.reset();
        area.tempV3 = engine::Vector3();
    }
    return copy;
}

AISingleBaseData LevelInfo::CopyAIData(const AISingleBaseData& data) {
    AISingleBaseData copy;
    copy = data;
    return copy;
}

std::vector<TrapAnimatorData> LevelInfo::CopyTrapAnimatorData(const std::vector<TrapAnimatorData>* list) {
    return list ? *list : std::vector<TrapAnimatorData>();
}

std::vector<TrapTransformData> LevelInfo::CopyTrapTransformData(const std::vector<TrapTransformData>* list) {
    return list ? *list : std::vector<TrapTransformData>();
}
