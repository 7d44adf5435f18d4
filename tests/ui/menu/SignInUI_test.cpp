// The seven-day sign-in: one claim per recognised day, the claim and its reward written together (a
// reopened store has both and offers no second claim), the tip once today's reward is taken, the cells
// repeating a short table, the last day, and the count-down to local midnight.
#include "ui/menu/SignInUI.h"

#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "engine/time/TimeZone.h"
#include "tests/ui/menu/MetaFixture.h"
#include "ui/hud/ItemGetUI.h"
#include "ui/menu/GlobalTipsUI.h"

namespace menu_test {
namespace {

class SignInTest : public MetaTest {
protected:
    SignInUI* Open() {
        FPSUIControl::Instance()->ShowSignIn([this] { ++closes; });
        return Screen<SignInUI>();
    }
    static SignInItem* Cell(SignInUI* screen, int day) {
        return screen->items[static_cast<std::size_t>(day - 1)].Get();
    }
    int closes = 0;
};

TEST_F(SignInTest, AClaimIsWrittenWithItsRewardAndANewDayIsHonouredOnce) {
    profile_->isNewDay = true;
    profile_->SaveSignInRewardIsGet(true);  // yesterday's claim
    const std::int32_t gold = profile_->playerGold;
    SignInUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->todayIsGetReward);
    EXPECT_FALSE(profile_->isNewDay);
    EXPECT_EQ(Cell(screen, 1)->dayTxt.Get()->text(), "Day 1");
    EXPECT_EQ(Cell(screen, 1)->countTxt.Get()->text(), "x100");
    // Seven cells over a table of three rows: day 4's cell repeats row 1.
    EXPECT_EQ(Cell(screen, 4)->dayTxt.Get()->text(), "Day 1");

    Press(screen->normalBtn);
    EXPECT_TRUE(screen->todayIsGetReward);
    EXPECT_TRUE(screen->countingDown());
    EXPECT_NE(OnScreen<ItemGetUI>(), nullptr) << "the gold pop-up shows at once";
    EXPECT_TRUE(Cell(screen, 1)->lockRoot.Get()->activeSelf());
    EXPECT_FALSE(Cell(screen, 2)->lockRoot.Get()->activeSelf());

    // Killed now: the store holds both the claim and the gold.
    const auto saved = Reopen();
    EXPECT_EQ(saved->signInRewardProgress, 1);
    EXPECT_TRUE(saved->isGetSignInRewardToday);
    EXPECT_EQ(saved->playerGold, gold + 100);

    // A second press only tips; a second opening in the same run offers nothing either.
    Press(screen->normalBtn);
    EXPECT_EQ(profile_->playerGold, gold + 100);
    EXPECT_NE(OnScreen<GlobalTipsUI>(), nullptr);
    Press(screen->closeBtn);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(goldUpdates.back(), std::make_pair(false, false));
    screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->todayIsGetReward);
    EXPECT_EQ(Reopen()->signInRewardProgress, 1);
}

TEST_F(SignInTest, APropDayIsWrittenAtOnceWithItsClaim) {
    profile_->SaveSignInRewardProgress(1);
    profile_->SaveSignInRewardIsGet(false);
    const std::int32_t before = profile_->propState[FPSPropType::Grenade].count;
    SignInUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    Press(screen->normalBtn);
    const auto saved = Reopen();
    EXPECT_EQ(saved->signInRewardProgress, 2);
    EXPECT_EQ(saved->propState[FPSPropType::Grenade].count, before + 3);
}

TEST_F(SignInTest, AfterTheLastDayEveryCellIsClaimedAndNoCountDownRuns) {
    profile_->SaveSignInRewardProgress(7);
    SignInUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->todayIsGetReward);
    EXPECT_FALSE(screen->countingDown());
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(Cell(screen, day)->lockRoot.Get()->activeSelf()) << day;
    const std::int32_t gold = profile_->playerGold;
    Press(screen->normalBtn);
    EXPECT_EQ(profile_->playerGold, gold);
}

TEST_F(SignInTest, TheCountDownReachesLocalMidnightAndStartsTheNextDay) {
    // 23:59:58 at UTC+3.
    engine::TimeZone::SetLocal(std::make_shared<engine::FixedTimeZone>(3 * 60));
    engine::Clock::SetFixedSeconds(1710288000 + 21 * 3600 - 2);
    profile_->SaveSignInRewardIsGet(true);
    SignInUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->countingDown());
    EXPECT_EQ(screen->nextRewardTimeTxt.Get()->text(), "");
    engine::Clock::Advance(engine::Ticks(engine::kTicksPerSecond));
    Seconds(1.05f);
    EXPECT_EQ(screen->nextRewardTimeTxt.Get()->text(), "Next in 00:00:01");
    engine::Clock::Advance(engine::Ticks(engine::kTicksPerSecond));
    Seconds(1.0f);
    EXPECT_EQ(screen->nextRewardTimeTxt.Get()->text(), "Next in 24:00:00");
    EXPECT_TRUE(screen->todayIsGetReward) << "a new day is recognised only at the next start";
}

}  // namespace
}  // namespace menu_test
