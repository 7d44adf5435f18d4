#pragma once
// The aim-assist settings of a battle. The player's battle record owns one, made with it; the aim assist
// reads and writes the fields while the battle runs.
#include <cstdint>

#include "engine/math/Vector3.h"

struct AutoLockData {
    std::int32_t AutoLockFOV = 50;
    float AutoLockRecoverSpeed = 4.0f;
    float AutoLockDistanceMin = 3.0f;
    float AutoLockduration = 0.1f;
    float AutoLockdelay = 0.3f;
    bool AutoLockActive = false;
    float AutoLockDistanceMax = 100.0f;
    engine::Vector3 AutoLockRotateAngles;

    // Every start and restart of a battle: the lock off (when resetActive) and the full reach again.
    void ResetData(bool resetActive) {
        if (resetActive) AutoLockActive = false;
        AutoLockDistanceMax = 100.0f;
    }
    // The farthest lockable distance, never nearer than the nearest one.
    void UpdateMaxDistance(float distance) {
        AutoLockDistanceMax = distance > AutoLockDistanceMin ? distance : AutoLockDistanceMin;
    }
};
