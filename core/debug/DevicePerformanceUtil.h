#pragma once
// The device performance tier, found from the system information at start-up, and the rendering quality
// level it selects. The engine has no quality setting of its own yet, so the chosen level is kept in
// QualityLevel below for the renderer to read.
#include <array>
#include <cstdint>

#include "core/utils/EnumInfo.h"

enum class DevicePerformanceLevel { Low = 0, Mid = 1, High = 2 };

template <>
struct EnumInfo<DevicePerformanceLevel> {
    static constexpr std::array<EnumEntry<DevicePerformanceLevel>, 3> entries{
        {{DevicePerformanceLevel::Low, "Low"}, {DevicePerformanceLevel::Mid, "Mid"}, {DevicePerformanceLevel::High, "High"}}};
};

// The current rendering quality level (an index into the renderer's list of levels). Reset to 0.
struct QualityLevel {
    static int32_t current();
    // Whether the last change asked for the expensive changes (anti-aliasing and the like) at once.
    static bool appliedExpensiveChanges();
    static void Set(int32_t index, bool applyExpensiveChanges);
};

struct DevicePerformanceUtil {
    // The tier found by the last ModifySettingsBasedOnPerformance; Low until then.
    static DevicePerformanceLevel Level;

    // Classifies the device, stores the tier in Level and sets the quality level to the index given for
    // that tier, applying expensive changes at once.
    static void ModifySettingsBasedOnPerformance(int32_t lowIndex, int32_t midIndex, int32_t highIndex);
    // The same classification without side effects.
    static DevicePerformanceLevel GetDevicePerformanceLevel();
};
