// The data-asset reader: the first byte picks one of the seven data assets of start-up, the rest is read
// as its JSON file, through the same loader the game uses. A file either reads or fails with ContentError.
#include <cstddef>
#include <cstdint>
#include <typeindex>

#include "data/assets/DataAssets.h"
#include "engine/reflect/ContentError.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Kind {
    const char* path;
    std::type_index type;
};

const Kind kKinds[] = {
    {"LocalData/Data/PreCreatedInfo", typeid(PreCreatedInfo)},
    {"LocalData/Data/WeaponInfo", typeid(WeaponInfo)},
    {"LocalData/Data/PlayerInfo", typeid(PlayerInfo)},
    {"LocalData/Data/PropInfo", typeid(PropInfo)},
    {"LocalData/Data/SceneInfo", typeid(SceneInfo)},
    {"LocalData/Data/LevelInfo", typeid(LevelInfo)},
    {"LocalData/Data/LevelInfoPVPModeData", typeid(LevelInfoPVPModeData)},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::TheRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Kind& kind = kKinds[data[0] % std::size(kKinds)];
    const auto& loader = fuzz::LoaderFor(".json", kind.type);
    try {
        const engine::LoadedAsset asset =
            loader.load(fuzz::FileOf(data + 1, size - 1, kind.path, ".json"), kind.type);
        if (!asset.object || !asset.cast(asset.object.get(), kind.type)) __builtin_trap();
    } catch (const engine::reflect::ContentError&) {
    }
    return 0;
}
