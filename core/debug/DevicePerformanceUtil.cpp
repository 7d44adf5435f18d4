/*
 * Sorts the device into a tier by vendor, processor count and memory, then applies the quality
 * index the caller chose for that tier. The tier stays in a static that other code can read until
 * the next run or a static reset.
 */
#include "core/debug/DevicePerformanceUtil.h"

#include "engine/base/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/system/SystemInfo.h"

DevicePerformanceLevel DevicePerformanceUtil::Level = DevicePerformanceLevel::Low;

namespace {

const engine::StaticReset kReset([] { DevicePerformanceUtil::Level = DevicePerformanceLevel::Low; });

// Integrated graphics of this vendor are weak whatever memory the device reports.
constexpr int32_t kIntelVendorId = 0x8086;

}  // namespace

DevicePerformanceLevel DevicePerformanceUtil::GetDevicePerformanceLevel() {
    using engine::SystemInfo;
    // The vendor and processor tests come first because either one settles on Low, however much
    // memory there is.
    if (SystemInfo::graphicsDeviceVendorID() == kIntelVendorId) return DevicePerformanceLevel::Low;
    if (SystemInfo::processorCount() < 5) return DevicePerformanceLevel::Low;
    const int32_t graphics = SystemInfo::graphicsMemorySize();
    const int32_t system = SystemInfo::systemMemorySize();
    // Both memory sizes must reach a tier's minimum, so the weaker one decides: graphics 8000 with
    // system 6000 misses High and gives Mid.
    if (graphics >= 6000 && system >= 8000) return DevicePerformanceLevel::High;
    if (graphics >= 2000 && system >= 4000) return DevicePerformanceLevel::Mid;
    return DevicePerformanceLevel::Low;
}

void DevicePerformanceUtil::ModifySettingsBasedOnPerformance(int32_t lowIndex, int32_t midIndex,
                                                             int32_t highIndex) {
    Level = GetDevicePerformanceLevel();
    // Low is the starting choice, so lowIndex is used unless one of the two tests below replaces
    // it.
    int32_t index = lowIndex;
    if (Level == DevicePerformanceLevel::Mid) index = midIndex;
    if (Level == DevicePerformanceLevel::High) index = highIndex;
    engine::QualitySettings::SetQualityLevel(index, true);
}
