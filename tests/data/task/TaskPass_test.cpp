// Evaluation passes: the last battle counted once, the menu tip, the red point, gold and talent steps.
#include <algorithm>
#include <limits>

#include "tests/data/task/TaskFixture.h"

namespace task_test {
namespace {

using KW = KillWeaponType;

// Moves five of the held tasks without completing one: 101 to 1 of 3, 102 to 2 of 5, 201 to 2 of
// 10, 202 to 1 of 5 and 304 to 1 of 2. With room left in each, counting the battle a second time
// would show.
Battle WonMissionWithEverything() {
    Battle battle(LevelType::Mission);
    battle.Won().Stars(2).Kills(KW::AK47, false, 2).Props(FPSPropType::Grenade, 1);
    return battle;
}

class TaskPassTest : public TaskTest {
protected:
    // The base has to run first, since HoldAllTasks writes into the profile made there.
    void SetUp() override {
        TaskTest::SetUp();
        HoldAllTasks();
    }
    // Reads the state back from the save store, so a test can tell what was saved from what is
    // merely changed in memory.
    TaskState Saved() { return engine::SaveStore::Default().Load<TaskState>(LocalData::QV_TaskData); }
};

// --- The last battle counts once

TEST_F(TaskPassTest, MenuPassesAfterTheSettlementDoNotCountTheBattleAgain) {
    SettleBattle(WonMissionWithEverything());
    // These must hold before the test goes on; otherwise the same numbers at the end would say
    // nothing about the passes in between.
    ASSERT_EQ(Task(101).currentProgress, 1);
    ASSERT_EQ(Task(102).currentProgress, 2);
    ASSERT_EQ(Task(201).currentProgress, 2);
    ASSERT_EQ(Task(202).currentProgress, 1);
    ASSERT_EQ(Task(304).currentProgress, 1);

    // Task screen refreshes, then a gold spend that completes the tip's gold task (a full pass).
    Control().InitTaskUITipsData();
    Control().SetTaskProgress();
    Control().SetTaskProgress();
    Task(101).taskCompleteState = true;  // so that the gold task is the tip
    Task(102).taskCompleteState = true;
    Control().SetTaskProgress();
    ASSERT_EQ(Control().taskUItipsData->taskType, TaskType::UseGold);
    // 100 meets the requirement of task 103 in one step. The pass this sets off still finds 201,
    // 202 and 304 open, so the counted mark alone keeps them where they are.
    Control().SetUseGoldProgress(100);

    EXPECT_EQ(Task(101).currentProgress, 1);
    EXPECT_EQ(Task(102).currentProgress, 2);
    EXPECT_EQ(Task(201).currentProgress, 2);
    EXPECT_EQ(Task(202).currentProgress, 1);
    EXPECT_EQ(Task(304).currentProgress, 1);
    EXPECT_TRUE(record_.isTaskCounted);
}

TEST_F(TaskPassTest, APassDuringTheBattleLeavesItsKillsToTheSettlement) {
    // The kills are already in the record while the battle is open, so a pass that ignored
    // isEndGame would count them early.
    record_ = Battle(LevelType::Mission).Kills(KW::AK47, false, 2).Unsettled().r;
    Control().SetTaskProgress();  // e.g. a gold spend mid-battle that completed the tip's task
    EXPECT_EQ(Task(102).currentProgress, 0);
    // The mark must stay off here, or the settlement would take the battle for one already
    // counted.
    EXPECT_FALSE(record_.isTaskCounted);

    // The settlement counts the whole record: the 2 kills from before the early pass and this one
    // make 3.
    record_.AddKillInfo(false, KW::AK47);
    record_.isEndGame = true;
    Control().SetTaskProgress();
    EXPECT_EQ(Task(102).currentProgress, 3);
    EXPECT_EQ(Task(101).currentProgress, 1);
}

TEST_F(TaskPassTest, TheNextBattleCountsAfterTheRecordIsReset) {
    SettleBattle(WonMissionWithEverything());
    // Clears the counted mark and the old kills but keeps the mode, so the lines below need to set
    // only what is new.
    record_.ResetData();
    EXPECT_FALSE(record_.isTaskCounted);
    EXPECT_EQ(record_.levelType, LevelType::Mission);
    record_.AddKillInfo(true, KW::Dagger);
    record_.isEndGame = true;
    Control().SetTaskProgress();
    // The second pass checks that the new battle is counted once as well: task 101 goes from 1 to
    // 2, not to 3, and the 1 new kill takes task 102 from 2 to 3.
    Control().SetTaskProgress();

    EXPECT_EQ(Task(101).currentProgress, 2);
    EXPECT_EQ(Task(102).currentProgress, 3);
    EXPECT_EQ(Task(304).currentProgress, 1);  // the second battle was lost
}

TEST_F(TaskPassTest, MenuPassesStillFollowTheMilitaryRank) {
    SettleBattle(WonMissionWithEverything());
    // The record is already counted at this point, but the rank comes from the profile's kills and
    // not from the record. 60 lies between 50 and 100, which just meets the requirement of 3.
    profile_->killCount = 60;  // rank 3
    Control().SetTaskProgress();
    EXPECT_EQ(Task(301).currentProgress, 3);
    EXPECT_TRUE(Task(301).taskCompleteState);
}

TEST_F(TaskPassTest, CompleteTasksAndTasksWithoutARowAreSkipped) {
    Task(101).taskCompleteState = true;
    Task(101).currentProgress = 3;
    // Put at the front, so the pass meets the id without a row before the others and has to carry
    // on past it.
    Tasks().dailyTaskState.insert(Tasks().dailyTaskState.begin(), TaskStateData(999));
    std::vector<std::string> logged;
    // tables_ is the Config the context uses, so what the engine logs during its lookups lands in
    // this list.
    tables_->TableLogger.targets.push_back([&](std::string_view m) { logged.emplace_back(m); });

    SettleBattle(Battle(LevelType::Mission));

    EXPECT_EQ(Task(101).currentProgress, 3);
    EXPECT_EQ(Task(999).currentProgress, 0);
    // Looks for the one message and leaves room for others in the log.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "GetTaskByID failed, ID: 999"), logged.end());
}

// --- The tip

TEST_F(TaskPassTest, TheTipShowsTheFirstOpenTask) {
    Task(101).currentProgress = 2;
    Control().InitTaskUITipsData();

    // The next line dereferences the optional, so an empty one has to end the test here.
    ASSERT_TRUE(Control().taskUItipsData.has_value());
    const TaskUItipsData& tip = *Control().taskUItipsData;
    EXPECT_EQ(tip.timeEnum, TaskTimeEnum::daily);
    EXPECT_EQ(tip.taskType, TaskType::PlayMode);
    EXPECT_EQ(tip.title, "Daily");
    EXPECT_EQ(tip.progress, "2/3");
    EXPECT_FLOAT_EQ(tip.sliderValue, 2.0f / 3.0f);
    // The requirement stands in the highlight colour, written as F1810D with a full alpha of FF.
    EXPECT_EQ(tip.des, "Play <color=#F1810DFF>3</color> battles");
    EXPECT_TRUE(Control().isInitData);

    // A second call keeps the tip and runs no pass.
    Task(101).currentProgress = 1;
    // A pass at this point would rebuild the tip from the changed progress and show 1/3.
    Control().InitTaskUITipsData();
    EXPECT_EQ(Control().taskUItipsData->progress, "2/3");
}

TEST_F(TaskPassTest, TheTipMovesToTheNextListWhenAListIsDone) {
    // Sets the complete flag but leaves the rewards unclaimed: a task stops being open for the tip
    // when it is complete, not when it is claimed.
    for (auto& t : Tasks().dailyTaskState) t.taskCompleteState = true;
    Control().InitTaskUITipsData();
    EXPECT_EQ(Control().taskUItipsData->timeEnum, TaskTimeEnum::weekly);
    EXPECT_EQ(Control().taskUItipsData->taskType, TaskType::GetStar);
    EXPECT_EQ(Control().taskUItipsData->title, "Weekly");
}

TEST_F(TaskPassTest, APassWithEveryTaskCompleteLeavesTheTip) {
    // The tip has to exist first, so that there is an old one for the later pass to leave alone.
    Control().InitTaskUITipsData();
    for (auto* list : {&Tasks().dailyTaskState, &Tasks().weeklyTaskState, &Tasks().permanentTaskState})
        for (auto& t : *list) t.taskCompleteState = true;
    Control().SetTaskProgress();
    // Turned off when a pass finds no open task to show, while the tip keeps its last content.
    EXPECT_FALSE(Control().isInitData);
    EXPECT_EQ(Control().taskUItipsData->taskType, TaskType::PlayMode);
    EXPECT_EQ(Control().taskUItipsData->progress, "0/3");
}

TEST_F(TaskPassTest, APassBeforeTheTipExistsFillsNoTip) {
    SettleBattle(WonMissionWithEverything());
    // A pass refreshes an existing tip but does not make the first one; that is left to
    // InitTaskUITipsData. The progress is counted either way.
    EXPECT_FALSE(Control().taskUItipsData.has_value());
    EXPECT_EQ(Task(101).currentProgress, 1);
}

// --- The red point

TEST_F(TaskPassTest, TheRedPointStaysOnWhileACompletedTaskIsUnclaimed) {
    Tasks().redPointState = true;  // as loaded: replaced by the first pass
    Control().SetTaskProgress();
    EXPECT_FALSE(Tasks().redPointState);

    // One battle short of the requirement of 3. The battle below is a loss, which still counts as
    // played.
    Task(101).currentProgress = 2;
    SettleBattle(Battle(LevelType::Mission));
    EXPECT_TRUE(Task(101).taskCompleteState);
    EXPECT_TRUE(Control().isShowRedPoint);
    EXPECT_TRUE(Tasks().redPointState);

    Control().SetTaskProgress();  // nothing new completes
    // The two flags differ in span: isShowRedPoint tells whether this pass completed something,
    // and redPointState whether a completed task still waits for its reward.
    EXPECT_FALSE(Control().isShowRedPoint);
    EXPECT_TRUE(Tasks().redPointState);

    Tasks().ReceiveRewards(TaskTimeEnum::daily, 101);
    // The point is worked out anew by a pass, so the check after claiming follows one.
    Control().SetTaskProgress();
    EXPECT_FALSE(Tasks().redPointState);
}

// --- Gold and talents

TEST_F(TaskPassTest, GoldSpentUpdatesTheTipThenCompletesAndMovesIt) {
    // Claimed as well as complete, so that neither task lights the red point before the gold task
    // does.
    for (std::int32_t id : {101, 102}) {
        Task(id).taskCompleteState = true;
        Task(id).awardState = true;
    }
    Control().InitTaskUITipsData();
    ASSERT_EQ(Control().taskUItipsData->taskType, TaskType::UseGold);

    // A spend short of the requirement changes the tip in place and is saved at once.
    Control().SetUseGoldProgress(40);
    EXPECT_EQ(Task(103).currentProgress, 40);
    EXPECT_EQ(Control().taskUItipsData->progress, "40/100");
    EXPECT_FLOAT_EQ(Control().taskUItipsData->sliderValue, 0.4f);
    EXPECT_EQ(Saved().dailyTaskState.at(2).currentProgress, 40);
    EXPECT_FALSE(Tasks().redPointState);

    // 40 and 500 would make 540, which is capped at 100. With the whole daily list complete, the
    // tip goes on to the weekly one.
    Control().SetUseGoldProgress(500);
    EXPECT_EQ(Task(103).currentProgress, 100);
    EXPECT_TRUE(Task(103).taskCompleteState);
    EXPECT_EQ(Control().taskUItipsData->timeEnum, TaskTimeEnum::weekly);
    EXPECT_TRUE(Tasks().redPointState);
    // The saved copy has to hold the red point too, so the save must come after the point is
    // worked out; a save made earlier in the step would still carry it as off.
    const TaskState saved = Saved();
    EXPECT_TRUE(saved.dailyTaskState.at(2).taskCompleteState);
    EXPECT_TRUE(saved.redPointState);
}

TEST_F(TaskPassTest, GoldSpentKeepsItsPlaceInTheIntRange) {
    // Adding the largest 32-bit value to 90 would overflow, which is undefined for signed
    // integers. The step has to reach the cap of 100 without forming that sum in 32 bits.
    Task(103).currentProgress = 90;
    Control().SetUseGoldProgress(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Task(103).currentProgress, 100);
    EXPECT_TRUE(Task(103).taskCompleteState);
}

TEST_F(TaskPassTest, ATalentUpgradeMovesOnlyTasksOfItsAttribute) {
    // One call is one upgrade, so a matching task moves by 1. Task 302 asks for HealthPoint and
    // task 303 for BaseDamage.
    Control().SetTalentRechLevelProgress(PlayerAttributeType::HealthPoint);
    EXPECT_EQ(Task(302).currentProgress, 1);
    EXPECT_EQ(Task(303).currentProgress, 0);
    EXPECT_EQ(Saved().permanentTaskState.at(1).currentProgress, 1);

    Control().SetTalentRechLevelProgress(PlayerAttributeType::HealthPoint);
    // The third upgrade comes after the task is complete at 2 and must not take it to 3.
    Control().SetTalentRechLevelProgress(PlayerAttributeType::HealthPoint);
    EXPECT_EQ(Task(302).currentProgress, 2);
    EXPECT_TRUE(Task(302).taskCompleteState);
    EXPECT_TRUE(Tasks().redPointState);
}

TEST_F(TaskPassTest, ATalentTaskPastItsRequirementCompletes) {
    // The step starts above the requirement of 2, so a test for equality would miss it: the next
    // value would be 5. It has to complete on reaching or passing the requirement, and the
    // progress is brought back to 2.
    Task(303).currentProgress = 4;  // progress kept from before the requirement was lowered
    Control().SetTalentRechLevelProgress(PlayerAttributeType::BaseDamage);
    EXPECT_EQ(Task(303).currentProgress, 2);
    EXPECT_TRUE(Task(303).taskCompleteState);
}

TEST_F(TaskPassTest, WithoutAProfileEveryStepDoesNothing) {
    // Changes a copy and sets that, instead of altering the context already in use.
    auto context = std::make_shared<TaskContext>(TaskContext::Get());
    context->localData = nullptr;
    TaskContext::Set(context);
    // The profile can also be reached through LocalData itself, so both ways to it are cut.
    LocalData::Publish(nullptr);
    // A full battle in the record, so a pass that did run would show up on task 101. The fixture
    // still owns the profile, which is why Task can read it below.
    record_ = WonMissionWithEverything().r;
    Control().InitTaskUITipsData();
    Control().SetUseGoldProgress(10);
    Control().SetTalentRechLevelProgress(PlayerAttributeType::HealthPoint);
    EXPECT_EQ(Task(101).currentProgress, 0);
    EXPECT_FALSE(engine::SaveStore::Default().KeyExists(LocalData::QV_TaskData));
}

// A plain test without the fixture, so it makes the runtime the control needs itself.
TEST(TaskControlTest, IsOnePersistentObject) {
    engine::Runtime runtime;
    FPSTaskControl* first = FPSTaskControl::Instance();
    EXPECT_EQ(first->gameObject()->name(), "__FPSTASKCONTROL__");
    EXPECT_EQ(FPSTaskControl::Instance(), first);
    // The texts write this colour with FF for the alpha behind it.
    EXPECT_EQ(first->clorHex, "F1810D");
}

}  // namespace
}  // namespace task_test
