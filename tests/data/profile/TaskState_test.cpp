/*
 * Checks how daily, weekly and permanent tasks are drawn, renewed, topped up and claimed. TaskTest
 * replaces the engine's random source with a script of queued values, so each draw is known in
 * advance and the number of draws can be checked too. Values must be queued before the call that
 * draws them, whether that is Start(), SetTaskState() or InitTaskState(). Exhausted() at the end
 * of a test then shows that no queued draw was left out.
 */
#include "data/profile/TaskState.h"

#include "tests/data/profile/ProfileFixture.h"
#include "tests/support/PrintCase.h"

namespace profile_test {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

class TaskTest : public ProfileTest {
protected:
    // The script is installed after the base set-up and before a test calls Start(), because
    // starting a profile already draws tasks.
    void SetUp() override {
        ProfileTest::SetUp();
        script_ = std::make_shared<engine::ScriptedRandom>();
        engine::Random::SetSource(script_);
    }
    // A started profile whose task draws take `draws` (daily three, then weekly four).
    std::unique_ptr<LocalData> StartWith(std::initializer_list<std::int32_t> draws) {
        script_->QueueInts(draws);
        return Start();
    }
    // Shared with engine::Random, so a test can queue more values later and inspect the calls
    // made.
    std::shared_ptr<engine::ScriptedRandom> script_;
};

TEST_F(TaskTest, DailyDrawTakesDistinctWeightedTasksSortedByID) {
    // Total 50: r 25 reaches row 3 (103); then 0 picks the first left (101); then 30 the third left (105).
    auto p = StartWith({25, 0, 30, 0, 0, 0, 0});
    // The draw order was 103, 101, 105; the list is sorted afterwards.
    EXPECT_EQ(Ids(p->taskState.dailyTaskState), (std::vector<std::int32_t>{101, 103, 105}));
    ASSERT_GE(script_->calls().size(), 3u);
    // The upper bound is exclusive, hence 50 + 1. A drawn row leaves the pool with its weight of
    // 10, which gives 41 and then 31.
    EXPECT_EQ(script_->calls()[0].intMax, 51);  // r from 0 to the total, both included
    EXPECT_EQ(script_->calls()[1].intMax, 41);
    EXPECT_EQ(script_->calls()[2].intMax, 31);
    EXPECT_EQ(Ids(p->taskState.weeklyTaskState), (std::vector<std::int32_t>{201, 202, 203, 204}));
    EXPECT_TRUE(script_->Exhausted());
}

struct PickCase {
    const char* name;
    std::vector<std::int32_t> weights;
    std::int32_t r;
    // A zero-based index into the candidates, not a task ID.
    int expected;
};

class WeightedPickTest : public TaskTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(WeightedPickTest, FirstCandidateWhoseRunningSumReachesTheDraw) {
    const PickCase& c = GetParam();
    std::vector<TaskDefine> rows;
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
        TaskDefine row{};
        row.ID = static_cast<std::int32_t>(i + 1);
        row.Weight = c.weights[i];
        rows.push_back(row);
    }
    // Candidates point into rows, so they are taken only once rows is complete: a later push_back
    // could move the elements and leave the pointers dangling.
    TaskState::Candidates candidates;
    for (const auto& row : rows) candidates.push_back(&row);
    script_->QueueInt(c.r);
    EXPECT_EQ(TaskState::GerRandomID(TaskState::GetTotalWeight(candidates), candidates), c.expected);
}

// With weights 10, 0, 10 the running sums are 10, 10, 20, so a draw of 11 passes over the middle
// one and gives 2. A draw of 0 is reached by the first sum even when that weight is 0. An empty
// list also gives 0, which is then no valid index, so the result can't tell it from a first pick.
INSTANTIATE_TEST_SUITE_P(Profile, WeightedPickTest,
                         ::testing::Values(PickCase{"ZeroStopsAtTheFirst", {10, 10}, 0, 0},
                                           PickCase{"EdgeOfTheFirst", {10, 10}, 10, 0},
                                           PickCase{"PastTheFirst", {10, 10}, 11, 1},
                                           PickCase{"TopOfTheRange", {10, 10}, 20, 1},
                                           PickCase{"WeightZeroSkipped", {10, 0, 10}, 11, 2},
                                           PickCase{"WeightZeroFirstStillTakesZero", {0, 10}, 0, 0},
                                           PickCase{"OnlyAWeightZeroLeft", {0}, 0, 0},
                                           PickCase{"NoCandidates", {}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, NewDayRedrawsDailyOnceAndKeepsWeekly) {
    auto p = StartWith({0, 0, 0, 0, 0, 0, 0});  // daily 101, 102, 103
    p->taskState.dailyTaskState[0].currentProgress = 1;
    p->taskState.weeklyTaskState[0].currentProgress = 4;
    p->SaveTaskState();
    p->SaveLastLogTime();

    SetNow(kT0 + 13 * 3600);  // Thursday 01:00 at UTC+8: a new day, the same week
    // All weights are 10: 40 picks 104, then 30 picks 103 from 101, 102, 103, 105, and 30 picks
    // 105 from 101, 102, 105.
    script_->QueueInts({40, 30, 30});
    p->SetTaskState();
    EXPECT_EQ(Ids(p->taskState.dailyTaskState), (std::vector<std::int32_t>{103, 104, 105}));
    EXPECT_EQ(p->taskState.dailyTaskState[0].currentProgress, 0);
    EXPECT_EQ(p->taskState.weeklyTaskState[0].currentProgress, 4);

    // Later the same day, in the same run: no second redraw (the script would run dry if one happened).
    p->taskState.dailyTaskState[1].currentProgress = 2;
    SetNow(kT0 + 20 * 3600);
    p->SetTaskState();
    EXPECT_EQ(Ids(p->taskState.dailyTaskState), (std::vector<std::int32_t>{103, 104, 105}));
    EXPECT_EQ(p->taskState.dailyTaskState[1].currentProgress, 2);
    // Needed for the restart below, which must read the progress of 2 back from the store.
    p->SaveTaskState();

    // And not again at a restart the same day, though the previous start was yesterday.
    auto again = Start();
    EXPECT_EQ(again->taskState.dailyTaskState[1].currentProgress, 2);
    EXPECT_TRUE(script_->Exhausted());
}

TEST_F(TaskTest, NewWeekRedrawsWeekly) {
    auto p = StartWith({0, 0, 0, 0, 0, 0, 0});
    p->taskState.weeklyTaskState[0].currentProgress = 4;
    SetNow(kT0 + 5 * kDay);  // the next Monday: weeks begin on Sunday (UTC+8)
    // A new week is also a new day, so three daily draws come before the four weekly ones.
    script_->QueueInts({0, 0, 0, 0, 0, 0, 0});
    p->SetTaskState();
    EXPECT_EQ(p->taskState.weeklyTaskState.size(), 4u);
    EXPECT_EQ(p->taskState.weeklyTaskState[0].currentProgress, 0);
    EXPECT_TRUE(script_->Exhausted());
}

TEST_F(TaskTest, TopUpAddsNewRowsWithoutTouchingHeldTasks) {
    {
        auto p = StartWith({0, 0, 0, 0, 0, 0, 0});
        p->taskState.weeklyTaskState[2].currentProgress = 9;
        p->taskState.permanentTaskState[1].currentProgress = 5;
        p->SaveLevel(4);
        p->SaveTaskState();
    }
    Tables tables;
    // The Time column holds 7 for weekly and 0 for permanent rows; these are not the TaskTimeEnum
    // values, where weekly is 1.
    tables.Task += "205\tGetStar\t7\t10\n303\tMainTaskRechLevel\t0\t10\n";
    UseTables(tables);
    // One value is enough: of the weekly rows only 205 isn't held yet, and permanent tasks are
    // taken without a draw.
    script_->QueueInt(0);
    auto p = Start();  // the same day: only top-ups
    EXPECT_EQ(Ids(p->taskState.weeklyTaskState), (std::vector<std::int32_t>{201, 202, 203, 204, 205}));
    EXPECT_EQ(p->taskState.weeklyTaskState[2].currentProgress, 9);
    EXPECT_EQ(Ids(p->taskState.permanentTaskState), (std::vector<std::int32_t>{301, 302, 303}));
    EXPECT_EQ(p->taskState.permanentTaskState[1].currentProgress, 5);
    EXPECT_EQ(p->taskState.permanentTaskState[2].currentProgress, 0);  // a top-up starts at 0
    // A full reset starts level tasks at the current level - 1.
    script_->QueueInts({0, 0, 0, 0, 0, 0, 0, 0});
    p->taskState.InitTaskState(true, true, true);
    // The level saved above is 4, so level tasks start at 4 - 1 = 3. Task 302 isn't one and falls
    // from 5 to 0.
    EXPECT_EQ(p->taskState.permanentTaskState[0].currentProgress, 3);
    EXPECT_EQ(p->taskState.permanentTaskState[2].currentProgress, 3);
    EXPECT_EQ(p->taskState.permanentTaskState[1].currentProgress, 0);
}

TEST_F(TaskTest, ClaimMarksTheTaskReportsItAndRecomputesTheRedPoint) {
    std::vector<std::pair<std::int32_t, std::int32_t>> reports;
    auto content = MakeContent();
    content->pvpTypes = content_->pvpTypes;
    // The callback writes into reports by reference, so reports must outlive its calls.
    content->logTaskComplete = [&](std::int32_t time, std::int32_t id) { reports.emplace_back(time, id); };
    ProfileContent::Set(content);
    auto p = StartWith({0, 0, 0, 0, 0, 0, 0});
    TaskState& t = p->taskState;
    t.dailyTaskState[0].taskCompleteState = true;
    t.weeklyTaskState[1].taskCompleteState = true;
    t.redPointState = true;

    t.ReceiveRewards(TaskTimeEnum::daily, 101);
    EXPECT_TRUE(t.dailyTaskState[0].awardState);
    EXPECT_TRUE(t.redPointState);  // the weekly one is still unclaimed
    // An unknown kind falls back to the daily list, which has no task 202. Nothing is marked, yet
    // the claim is still reported, as the {7, 202} entry below shows.
    t.ReceiveRewards(static_cast<TaskTimeEnum>(7), 202);
    EXPECT_FALSE(t.weeklyTaskState[1].awardState);
    t.ReceiveRewards(TaskTimeEnum::weekly, 202);
    EXPECT_TRUE(t.weeklyTaskState[1].awardState);
    // The red point goes out only now, when no completed task is left unclaimed.
    EXPECT_FALSE(t.redPointState);
    EXPECT_EQ(reports, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 101}, {7, 202}, {1, 202}}));
    EXPECT_EQ(&t.GetTaskLocalData(TaskTimeEnum::permanent), &t.permanentTaskState);
    EXPECT_EQ(&t.GetTaskLocalData(static_cast<TaskTimeEnum>(7)), &t.dailyTaskState);
}

TEST_F(TaskTest, TooFewRowsGiveAShortListAndAnEmptyTableAnEmptyOne) {
    Tables tables;
    tables.Task = "ID\tType\tTime\tWeight\n101\tPlayMode\t1\t10\n";
    UseTables(tables);
    // One value covers the single daily row; the weekly list has no rows to draw from and takes
    // none.
    auto p = StartWith({0});
    EXPECT_EQ(Ids(p->taskState.dailyTaskState), (std::vector<std::int32_t>{101}));
    EXPECT_TRUE(p->taskState.weeklyTaskState.empty());
    p->SetTaskState();  // the empty weekly list is drawn again, and stays empty
    EXPECT_TRUE(p->taskState.weeklyTaskState.empty());
    EXPECT_TRUE(script_->Exhausted());
}

}  // namespace
}  // namespace profile_test
