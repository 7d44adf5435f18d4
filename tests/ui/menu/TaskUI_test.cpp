// The task screen: each period's order (claimable, open, claimed), the tabs' red points, the row's
// progress and button, the jump to a gun's task, and claims: each reward is written together with its
// claimed record, so a reopened store has both and the task cannot be claimed again.
#include "ui/menu/TaskUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/utils/Utils.h"
#include "data/profile/FPSWeaponState.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

// Puts hand-made task lists into the profile, opens the task screen through the UI control and
// claims rewards by pressing row buttons. Results are read from three places: the screen's sorted
// lists and rows, the live profile, and a second profile reopened from the store, which shows what
// was really written. The profile's lists must be in place before the screen opens, as the tests
// read their order from the screen afterwards. Row indexes are positions in the sorted list, not
// task ids, and they change after a claim.
TaskStateData Task(std::int32_t id, std::int32_t progress, bool complete, bool claimed) {
    TaskStateData t(id);
    t.currentProgress = progress;
    t.taskCompleteState = complete;
    t.awardState = claimed;
    return t;
}

// Reduces a list to its ids in order, so one comparison checks both which tasks are present and
// how they are sorted.
std::vector<std::int32_t> Ids(const std::vector<TaskStateData>& list) {
    std::vector<std::int32_t> ids;
    for (const TaskStateData& t : list) ids.push_back(t.id);
    return ids;
}

class TaskTest : public MetaTest {
protected:
    // The base set-up comes first, because the profile is used right after it.
    void SetUp() override {
        MetaTest::SetUp();
        TaskState& tasks = profile_->taskState;
        // The open task 2 stands before the claimable task 1 on purpose of the order test: the
        // screen must show them as 1, 2.
        tasks.dailyTaskState = {Task(2, 1, false, false), Task(1, 10, true, false)};
        tasks.weeklyTaskState = {Task(3, 5, true, false)};
        tasks.permanentTaskState = {Task(4, 5, true, true), Task(5, 1, false, false),
                                    Task(6, 0, false, false)};
        // Set before the save, so the stored task state carries the present time together with the
        // lists.
        tasks.lastRefreshTime = Utils::GetTimeStamp(true);
        profile_->SaveTaskState();
    }
    // Without a jump target the screen opens for the period alone. The result is whatever screen
    // of this type is found afterwards, so tests check it for null.
    TaskUI* Open(TaskTimeEnum period, GoodsType jump = GoodsType::None) {
        FPSUIControl::Instance()->OpenTaskUI([this] { ++closes; }, period, jump);
        return Screen<TaskUI>();
    }
    // The cast gives null for a missing cell as well as for one of another type.
    static TaskUIItem* Row(TaskUI* screen, int index) {
        auto* cell = screen->taskUIScrollView.Get()->CellOf(index);
        return dynamic_cast<TaskUIItem*>(cell);
    }
    // Index 0 is the daily tab, 1 the weekly and 2 the permanent one. The index is not checked
    // against the number of tabs.
    static TaskTabUIItem* Tab(TaskUI* screen, int i) {
        return screen->taskTabUIItems[static_cast<std::size_t>(i)].Get();
    }
    // The const_cast only lets the list be fetched through a const profile; the loop reads and
    // changes nothing. An id that is not in the list gives false, the same answer as an unclaimed
    // task.
    static bool Claimed(const LocalData& profile, TaskTimeEnum period, std::int32_t id) {
        for (const TaskStateData& t : const_cast<LocalData&>(profile).taskState.GetTaskLocalData(period))
            if (t.id == id) return t.awardState;
        return false;
    }
    int closes = 0;
};

TEST_F(TaskTest, ListsShowClaimableThenOpenThenClaimedWithRedPointsOnTheirTabs) {
    TaskUI* screen = Open(TaskTimeEnum::daily);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Ids(screen->totalTaskData[TaskTimeEnum::daily]), (std::vector<std::int32_t>{1, 2}));
    // Row 301 joined the permanent list from the table when the screen refreshed the lists.
    EXPECT_EQ(Ids(screen->totalTaskData[TaskTimeEnum::permanent]), (std::vector<std::int32_t>{5, 6, 301, 4}));
    // A red point needs a claimable task: daily has task 1 and weekly task 3, while the permanent
    // list holds only open and claimed ones.
    EXPECT_TRUE(Tab(screen, 0)->redPoint.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(Tab(screen, 1)->redPoint.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(Tab(screen, 2)->redPoint.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(screen->timeRoot.Get()->activeSelf());
    Frames(2);
    EXPECT_FALSE(screen->time.Get()->text().empty());

    TaskUIItem* open = Row(screen, 1);
    ASSERT_NE(open, nullptr);
    // Row 1 is task 2, with progress 1 of 3, so the bar stands at a third and the button is off.
    EXPECT_EQ(open->progressText.Get()->text(), "1/3");
    EXPECT_NEAR(open->progress.Get()->value(), 1.0f / 3.0f, 1e-5f);
    EXPECT_FALSE(open->receiveButton.Get()->interactable());
    EXPECT_TRUE(Row(screen, 0)->receiveButton.Get()->interactable());

    Press(screen->permanentTaskBtn);
    EXPECT_FALSE(screen->timeRoot.Get()->activeSelf());
    EXPECT_EQ(screen->currentSelect, TaskTimeEnum::permanent);
    // Row 0 is now task 5 with 1 of 10, and row 3 is task 4, which was claimed from the start.
    EXPECT_EQ(Row(screen, 0)->progressText.Get()->text(), "1/10");
    EXPECT_TRUE(Row(screen, 3)->textReceived.Get()->activeSelf());
    Press(screen->closeBtn);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Screen<TaskUI>(), nullptr);
}

TEST_F(TaskTest, AGoldClaimIsWrittenWithItsRecordAndTheTaskMovesToTheEnd) {
    TaskUI* screen = Open(TaskTimeEnum::daily);
    ASSERT_NE(screen, nullptr);
    const std::int32_t gold = profile_->playerGold;
    Press(Row(screen, 0)->receiveButton);
    EXPECT_EQ(profile_->playerGold, gold + 50);
    // Task 1 has moved behind the open task 2, so from here on row 1 is the claimed one. With
    // nothing left to claim, the daily red point goes out.
    EXPECT_EQ(Ids(screen->totalTaskData[TaskTimeEnum::daily]), (std::vector<std::int32_t>{2, 1}));
    EXPECT_FALSE(Tab(screen, 0)->redPoint.Get()->gameObject()->activeSelf());
    // Must stop the test on an empty list, since the next line reads its last entry. Earlier
    // updates are not compared.
    ASSERT_FALSE(goldUpdates.empty());
    EXPECT_EQ(goldUpdates.back(), std::make_pair(false, false));

    const auto saved = Reopen();
    EXPECT_EQ(saved->playerGold, gold + 50);
    EXPECT_TRUE(Claimed(*saved, TaskTimeEnum::daily, 1));
    // The claimed row offers no second claim.
    TaskUIItem* claimed = Row(screen, 1);
    EXPECT_FALSE(claimed->receiveButton.Get()->interactable());
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // the second claim.
    claimed->OnClickReceiveAwardBtn();
    EXPECT_EQ(profile_->playerGold, gold + 50);
}

TEST_F(TaskTest, PropAndGunClaimsAreWrittenAtOnceAndAnOwnedGunPaysItsExchangeGold) {
    // These lists replace the ones from the set-up in memory only. The store still has the tasks
    // unclaimed, so a claimed record found there later must have been written by a claim.
    profile_->taskState.dailyTaskState = {Task(2, 3, true, false)};
    profile_->taskState.weeklyTaskState = {Task(3, 5, true, false)};
    const std::int32_t grenades = profile_->propState[FPSPropType::Grenade].count;
    TaskUI* screen = Open(TaskTimeEnum::daily);
    ASSERT_NE(screen, nullptr);
    Press(Row(screen, 0)->receiveButton);
    // Checked between the two claims, so the unlock below can only come from the weekly one.
    ASSERT_FALSE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::AK47));
    Press(screen->weeklyTaskBtn);
    Press(Row(screen, 0)->receiveButton);
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::AK47));
    {
        const auto saved = Reopen();
        EXPECT_EQ(saved->propState[FPSPropType::Grenade].count, grenades + 2);
        EXPECT_TRUE(Claimed(*saved, TaskTimeEnum::daily, 2));
        EXPECT_TRUE(Claimed(*saved, TaskTimeEnum::weekly, 3));
        EXPECT_EQ(saved->shotWeaponState[FPSShooterWeaponType::AK47].energy, 150) << "unlocked";
    }

    // The same gun again pays 500 gold instead.
    Press(screen->closeBtn);
    // Makes task 3 claimable again while the gun stays owned. The screen was closed first, so the
    // next opening starts from this list.
    profile_->taskState.weeklyTaskState = {Task(3, 5, true, false)};
    const std::int32_t gold = profile_->playerGold;
    screen = Open(TaskTimeEnum::weekly);
    ASSERT_NE(screen, nullptr);
    Press(Row(screen, 0)->receiveButton);
    EXPECT_EQ(profile_->playerGold, gold + 500);
    EXPECT_EQ(Reopen()->playerGold, gold + 500);
}

TEST_F(TaskTest, OpeningForAGunSelectsItsLastPermanentTask) {
    TaskUI* screen = Open(TaskTimeEnum::permanent, GoodsType::AWP);
    ASSERT_NE(screen, nullptr);
    // Tasks 6 and 4 reward the AWP; 4, claimed, is shown last of the two.
    EXPECT_EQ(screen->taskUIScrollView.Get()->context.SelectedIndex, 3);
    EXPECT_EQ(screen->jumpIndex, 0);
    Press(screen->closeBtn);
    screen = Open(TaskTimeEnum::permanent, GoodsType::Grenade);
    ASSERT_NE(screen, nullptr);
    // The selection is the first row again, not index 3 from the opening before.
    EXPECT_EQ(screen->taskUIScrollView.Get()->context.SelectedIndex, 0);
}

}  // namespace
}  // namespace menu_test
