// The level records: a mission and tower asset read from JSON, then the copies a battle asks for, of every
// level and floor and of the levels just outside the lists (which the lookups clamp).
#include <cstddef>
#include <cstdint>

#include "data/level/LevelInfo.h"
#include "engine/reflect/ContentError.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::TheRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& loader = fuzz::LoaderFor(".json", typeid(LevelInfo));
    std::shared_ptr<void> object;
    try {
        object = loader.load(fuzz::FileOf(data, size, "LocalData/Data/LevelInfo", ".json"), typeid(LevelInfo))
                     .object;
    } catch (const engine::reflect::ContentError&) {
        return 0;
    }
    const auto& info = *static_cast<const LevelInfo*>(object.get());
    const auto count = static_cast<std::int32_t>(info.items.size());
    const auto floors = static_cast<std::int32_t>(info.floorItems.size());
    for (std::int32_t level = -1; level <= count + 1; ++level) {
        const auto copy = info.GetLevelData(level);
        if (!copy && count > 0) __builtin_trap();
        if (copy) (void)LevelInfo::CopyData(*copy);
    }
    for (std::int32_t floor = -1; floor <= floors + 1; ++floor) {
        const auto copy = info.GetFloorData(floor);
        if (!copy && floors > 0) __builtin_trap();
    }
    (void)info.GetLevelData(info.levelMax);
    (void)info.GetFloorData(info.SkyscraperLevelMax);
    return 0;
}
