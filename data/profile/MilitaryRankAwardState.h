#pragma once
// Military rank awards: per MilitaryRank row position, 0 not reached, 1 reached and claimable, -1 claimed.
// The rank itself follows from the lifetime kill count (LocalData::GetMilitaryRank).
#include <cstdint>
#include <map>

#include "engine/reflect/Reflect.h"

struct MilitaryRankAwardState {
    std::map<std::int32_t, std::int32_t> awardState;
    std::int32_t previousLevel = 1;  // rank ID reached at the last update

    void InitState();
    void CheckDataUpdate();
    // Marks the ranks reached since the last update (from the published profile's kill count).
    void OnKillCountAdd();
    void ReveiveAward(std::int32_t level);
    bool CanReceiveAward() const;
};
ENGINE_RECORD(MilitaryRankAwardState, awardState, previousLevel);
