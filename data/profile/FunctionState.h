#pragma once
// Which game features are known to the player as unlocked: a flag per FunctionType value, set for the
// features already unlocked at the first menu entry of a run and for each one announced since.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/reflect/Reflect.h"

struct FunctionState {
    std::map<std::int32_t, bool> firstOpenState;

    // Source tags of the arena and tower entries; nothing reads them.
    static const std::vector<std::string> SourceList;

    // NormalUnlockLevelID of the FunctionUnlock row; 1 when the feature has no row.
    static std::int32_t GetUnlockFunctionLv(std::int32_t id);
    // The published profile's current level reaches the feature's unlock level.
    static bool IsUnlockFunction(FunctionType type);

    bool GetIsFirstOpen(FunctionType type) const;
    // Sets an existing flag and writes the record; a type without a flag changes nothing.
    void SetIsFirstOpen(FunctionType type, bool isOpen);
    // Every feature's flag = whether it is unlocked now; then the record is written.
    void CheckFunctionState();
};
ENGINE_RECORD(FunctionState, firstOpenState);
