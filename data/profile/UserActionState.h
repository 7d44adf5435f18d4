/*
 * Keeps two separate tallies that start at 0 and grow by one per call. The total is summed on
 * request and is not a field of the record, so it cannot disagree with them.
 */
#pragma once
// Advertisement counters, counted by the analytics facade and saved with LocalData::SaveUserAction.
#include <cstdint>

#include "data/profile/ProfileMath.h"
#include "engine/reflect/Reflect.h"

struct UserActionState {
    std::int32_t interAdCount = 0;
    std::int32_t rewardAdCount = 0;

    void AddInterAdCount() { interAdCount = profile_detail::AddInt32(interAdCount, 1); }
    void AddRewardAdCount() { rewardAdCount = profile_detail::AddInt32(rewardAdCount, 1); }
    std::int32_t GetAdTotal() const { return profile_detail::AddInt32(interAdCount, rewardAdCount); }
};
ENGINE_RECORD(UserActionState, interAdCount, rewardAdCount);
