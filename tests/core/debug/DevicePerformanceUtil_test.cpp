/*
 * Checks how vendor, processor count, graphics memory and system memory are sorted into the Low,
 * Mid and High tiers. SetUp writes one device description into the engine's static system info,
 * and both tests run for each device in the table. One only classifies and must leave the stored
 * level and quality setting alone; the other applies the tier and must change both. TearDown
 * resets the statics so that no device affects the next.
 */
#include "core/debug/DevicePerformanceUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/system/SystemInfo.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// One simulated device and the tier it must get; memory sizes are in megabytes.
struct TierCase {
    const char* name;
    int vendor;
    int cores;
    int graphicsMB;
    int systemMB;
    DevicePerformanceLevel expected;
};

class DeviceTier : public ::testing::TestWithParam<TierCase> {
protected:
    void SetUp() override {
        const auto& c = GetParam();
        engine::SystemInfo::SetGraphicsDeviceVendorID(c.vendor);
        engine::SystemInfo::SetProcessorCount(c.cores);
        engine::SystemInfo::SetGraphicsMemorySize(c.graphicsMB);
        engine::SystemInfo::SetSystemMemorySize(c.systemMB);
    }
    void TearDown() override { engine::StaticReset::RunAll(); }
};

TEST_P(DeviceTier, ClassifiesWithoutSideEffects) {
    EXPECT_EQ(DevicePerformanceUtil::GetDevicePerformanceLevel(), GetParam().expected);
    // Low and quality level 2 are the values after a reset, so a High or Mid device would expose a
    // classification that stores its result.
    EXPECT_EQ(DevicePerformanceUtil::Level, DevicePerformanceLevel::Low);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

TEST_P(DeviceTier, SetsTheQualityLevelOfTheTier) {
    // Reversed indexes, so that each tier lands on a level of its own.
    DevicePerformanceUtil::ModifySettingsBasedOnPerformance(2, 1, 0);
    const auto tier = GetParam().expected;
    EXPECT_EQ(DevicePerformanceUtil::Level, tier);
    // The tiers number 0 to 2, so the subtraction gives a different level for each; Mid stays at
    // 1.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2 - static_cast<int>(tier));
}

constexpr int kIntel = 0x8086;
constexpr int kOther = 0x13B5;

// High needs at least 6000 graphics and 8000 system memory, Mid at least 2000 and 4000, and the
// "AtBounds" cases show that the limits themselves count. One megabyte less drops a tier: 7999
// system gives Mid, 1999 graphics gives Low. The weakest figure decides, and four cores or the
// Intel vendor give Low whatever the memory.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceTier,
    ::testing::Values(TierCase{"high", kOther, 8, 6144, 12288, DevicePerformanceLevel::High},
                      TierCase{"highNeedsSystemMemory", kOther, 8, 6144, 6000, DevicePerformanceLevel::Mid},
                      TierCase{"lowSystemMemory", kOther, 8, 6144, 3000, DevicePerformanceLevel::Low},
                      TierCase{"highAtBounds", kOther, 5, 6000, 8000, DevicePerformanceLevel::High},
                      TierCase{"midBelowHighSystem", kOther, 5, 6000, 7999, DevicePerformanceLevel::Mid},
                      TierCase{"midAtBounds", kOther, 5, 2000, 4000, DevicePerformanceLevel::Mid},
                      TierCase{"lowGraphicsMemory", kOther, 8, 1999, 16000, DevicePerformanceLevel::Low},
                      TierCase{"intelAlwaysLow", kIntel, 16, 16000, 32000, DevicePerformanceLevel::Low},
                      TierCase{"fourCoresLow", kOther, 4, 16000, 32000, DevicePerformanceLevel::Low}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevicePerformanceLevelNames, ComeFromTheTable) {
    EXPECT_EQ(EnumName(DevicePerformanceLevel::High), "High");
    EXPECT_EQ(EnumName(DevicePerformanceLevel::Mid), "Mid");
    EXPECT_EQ(EnumName(DevicePerformanceLevel::Low), "Low");
}

}  // namespace
