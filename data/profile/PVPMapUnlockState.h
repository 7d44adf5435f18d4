#pragma once
// Which maps of one arena mode are unlocked: free, reached by the mission level at the last update, or
// bought. Keys are SceneType values.
#include <cstdint>
#include <map>
#include <type_traits>

#include "data/config/ConfigEnums.h"
#include "engine/reflect/Reflect.h"

struct PVPMapUnlockState {
    std::map<std::int32_t, bool> sceneTypeUnlockState;
    LevelType levelType = LevelType::None;

    void InitData(LevelType mode);
    void UpdateData();
    bool GetUnlockState(std::int32_t scene) const;
    void SetMapTypeUnlcok(std::int32_t scene);

    template <class Scene>
    requires std::is_enum_v<Scene>
    bool GetUnlockState(Scene scene) const { return GetUnlockState(static_cast<std::int32_t>(scene)); }
    template <class Scene>
    requires std::is_enum_v<Scene>
    void SetMapTypeUnlcok(Scene scene) { SetMapTypeUnlcok(static_cast<std::int32_t>(scene)); }
};
ENGINE_RECORD(PVPMapUnlockState, sceneTypeUnlockState, levelType);
