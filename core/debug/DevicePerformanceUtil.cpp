#include "core/debug/DevicePerformanceUtil.h"

#include "engine/core/StaticReset.h"
#include "engine/system/SystemInfo.h"

DevicePerformanceLevel DevicePerformanceUtil::Level = DevicePerformanceLevel::Low;

namespace {

struct QualityState {
    int32_t level = 0;
    bool expensive = false;
};

QualityState& Quality() {
    static QualityState state;
    return state;
}

const engine::StaticReset kReset([] {
    Quality() = QualityState{};
    DevicePerformanceUtil::Level = DevicePerformanceLevel::Low;
});

// Integrated graphics of this vendor are weak whatever memory the device reports.
constexpr int32_t kIntelVendorId = 0x8086;

}  // namespace

int32_t QualityLevel::current() { return Quality().level; }
bool QualityLevel::appliedExpensiveChanges() { return Quality().expensive; }

void QualityLevel::Set(int32_t index, bool applyExpensiveChanges) {
    Quality().level = index;
    Quality().expensive = applyExpensiveChanges;
}

DevicePerformanceLevel DevicePerformanceUtil::GetDevicePerformanceLevel() {
    using engine::SystemInfo;
    if (SystemInfo::graphicsDeviceVendorID() == kIntelVendorId) return DevicePerformanceLevel::Low;
    if (SystemInfo::processorCount() < 5) return DevicePerformanceLevel::Low;
    const int32_t graphics = SystemInfo::graphicsMemorySize();
    const int32_t system = SystemInfo::systemMemorySize();
    if (graphics >= 6000 && system >= 8000) return DevicePerformanceLevel::High;
    if (graphics >= 2000 && system >= 4000) return DevicePerformanceLevel::Mid;
    return DevicePerformanceLevel::Low;
}

void DevicePerformanceUtil::ModifySettingsBasedOnPerformance(int32_t lowIndex, int32_t midIndex, int32_t highIndex) {
    Level = GetDevicePerformanceLevel();
    switch (Level) {
        case DevicePerformanceLevel::Low: QualityLevel::Set(lowIndex, true); break;
        case DevicePerformanceLevel::Mid: QualityLevel::Set(midIndex, true); break;
        case DevicePerformanceLevel::High: QualityLevel::Set(highIndex, true); break;
    }
}
