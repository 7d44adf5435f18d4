#pragma once
// The tower turn (1..3, rotating every TowerUpdateTime days; the clock is LocalData::SetClimbTowerState)
// and one award flag per tower floor.
#include <cstdint>
#include <vector>

#include "engine/reflect/Reflect.h"

struct ClimbTowerState {
    std::int32_t currentTurn = 1;
    std::vector<bool> canAwardState;

    // TowerMaxLevel flags, all false.
    void InitState();
};
ENGINE_RECORD(ClimbTowerState, currentTurn, canAwardState);
