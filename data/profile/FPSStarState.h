#pragma once
// The best stars (0..3) and the crown of one mission level.
#include <cstdint>

#include "engine/reflect/Reflect.h"

struct FPSStarState {
    std::int32_t starCount = 0;
    bool isCrown = false;

    // Keeps the larger star count; a crown once won stays.
    void SetState(std::int32_t count, bool crown) {
        if (count > starCount) starCount = count;
        if (crown) isCrown = true;
    }

    // The published profile's record of a level (a copy), or a new record that is not stored.
    static FPSStarState GetStarState(std::int32_t level);
};
ENGINE_RECORD(FPSStarState, starCount, isCrown);
