#pragma once
// The star season: the stars won since the season began unlock the items of one StarReward row in turn,
// each with a free and an advertisement reward. The clock that moves from season to season is
// LocalData::SetStarRewardState; the season's start time is LocalData::firstStarRewardTime.
#include <cstdint>
#include <vector>

#include "engine/reflect/Reflect.h"

struct StarRewardState {
    std::int32_t currentIndex = 0;      // ID of the season's StarReward row, 1-based
    std::int32_t CurrentStarCount = 0;  // stars won in this season
    std::int32_t LastStarCount = 0;     // all level stars when the season began
    std::int32_t configCount = 0;       // StarReward rows when the season's lists were made
    bool outAllTurnTime = false;
    std::vector<bool> freeAwardState;
    std::vector<bool> adAwardState;
    std::vector<bool> currentUnLock;

    StarRewardState() = default;
    StarRewardState(std::int32_t index, std::int32_t starCount)
        : currentIndex(index), CurrentStarCount(starCount) {}

    void InitSeasonItemState();
    bool IsUnlockNewReward();
    void SetCurentStar(std::int32_t count);
    void UpDateUnlockState();
    void SetFreeAwardState(std::int32_t index, bool state);
    void SetADAwardState(std::int32_t index, bool state);
    bool HasReward() const;
    bool HasGotAllReward() const;
};
ENGINE_RECORD(StarRewardState, currentIndex, CurrentStarCount, LastStarCount, configCount, outAllTurnTime,
              freeAwardState, adAwardState, currentUnLock);
