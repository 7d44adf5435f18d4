// The offline reward: the time away from the stored last-close text in the device's zone (clamped to 300 s
// .. ten hours), its gold, the doubled advertisement payment, and the gold written together with the
// restarted offline clock so that a reopened store neither lacks the gold nor pays the time again.
#include "ui/menu/OfflineRewardUI.h"

#include <gtest/gtest.h>

#include "core/utils/Utils.h"
#include "data/global/GameData.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeZone.h"
#include "tests/support/PrintCase.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct AwayCase {
    const char* name;
    int zoneMinutes;
    std::int64_t secondsAway;
    bool watchAd;
    std::int32_t paidSeconds;
    std::int32_t gold;
};

class OfflineTest : public MetaTest, public ::testing::WithParamInterface<AwayCase> {
protected:
    OfflineRewardUI* Open() {
        FPSUIControl::Instance()->ShowOfflineUI([this] { ++closes; });
        return OnScene<OfflineRewardUI>();
    }
    // The fresh copy is not pooled: it sits at the scene's root.
    template <class T>
    static T* OnScene() {
        engine::SceneObject* copy = engine::SceneObject::Find("OffLineUI(Clone)");
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    int closes = 0;
};

// Star and crown rewards of 1600 gold make 80 gold per two minutes.
TEST_P(OfflineTest, TheTimeAwayIsPaidOnceAndWrittenWithTheRestartedClock) {
    const AwayCase& c = GetParam();
    engine::TimeZone::SetLocal(std::make_shared<engine::FixedTimeZone>(c.zoneMinutes));
    profile_->SaveLastCloseAppTime();
    engine::Clock::Advance(engine::Ticks(c.secondsAway * engine::kTicksPerSecond));
    const std::int32_t gold = profile_->playerGold;

    OfflineRewardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->seconds, c.paidSeconds);
    EXPECT_EQ(screen->reward, c.gold);
    EXPECT_EQ(screen->rewardValue.Get()->text(), "+80");
    EXPECT_EQ(screen->rewardInterval.Get()->text(), "/2min");
    Press(c.watchAd ? screen->adGetBtn : screen->normalGetBtn);
    EXPECT_EQ(closes, 1);
    Frames(1);
    EXPECT_EQ(OnScene<OfflineRewardUI>(), nullptr) << "the copy destroys itself";
    const std::int32_t paid = (c.watchAd ? 2 : 1) * c.gold;
    EXPECT_EQ(profile_->playerGold, gold + paid);
    ASSERT_FALSE(goldUpdates.empty());
    EXPECT_EQ(goldUpdates.back(), std::make_pair(true, true));

    // Killed now, the next start has the gold and owes the minimum again.
    const auto saved = Reopen();
    EXPECT_EQ(saved->playerGold, gold + paid);
    EXPECT_EQ(Utils::GetOfflineTimeToInt(saved->lastCloseAppTime, TimeType::Second), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, OfflineTest,
    ::testing::Values(AwayCase{"OneHourInUtc", 0, 3600, false, 3600, 2400},
                      AwayCase{"ThreeHoursAtMinusFiveThirty", -330, 3 * 3600, false, 3 * 3600, 7200},
                      AwayCase{"ThreeHoursAtPlusNineWithTheAdvertisement", 9 * 60, 3 * 3600, true, 3 * 3600,
                               7200},
                      AwayCase{"TwoDaysPayTenHours", 9 * 60, 2 * 86400, false, 36000, 24000},
                      AwayCase{"TwoHundredSecondsPayThreeHundred", 0, 200, false, 300, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetaTest, OfflinePerIntervalRoundsHalfToEven) {
    // 25 gold per two minutes over 300 s is 62.5 gold.
    EXPECT_EQ(GameData::GetOfflineReward(300, 25.0f, 2), 62);
}

}  // namespace
}  // namespace menu_test
