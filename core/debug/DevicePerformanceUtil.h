#pragma once
// The device performance tier, found from the system information at start-up, and the rendering quality
// level it selects (engine::QualitySettings).
#include <array>
#include <cstdint>

#include "core/utils/EnumInfo.h"

enum class DevicePerformanceLevel { Low = 0, Mid = 1, High = 2 };

template <>
struct EnumInfo<DevicePerformanceLevel> {
    static constexpr std::array<EnumEntry<DevicePerformanceLevel>, 3> entries{
        {{DevicePerformanceLevel::Low, "Low"},
         {DevicePerformanceLevel::Mid, "Mid"},
         {DevicePerformanceLevel::High, "High"}}};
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
