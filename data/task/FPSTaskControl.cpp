/*
 * Moves the progress of the profile's tasks and keeps the tip that shows one unfinished task. A
 * full pass walks the daily, weekly and permanent lists, hands each open task to the step for its
 * type, recomputes the red point and marks a settled battle record as counted. Spent gold and
 * talent steps come in through their own entry points, which touch just the matching tasks, save
 * the task state and refresh the tip or start a full pass. The full pass itself saves nothing, and
 * without a profile no task changes.
 */
#include "data/task/FPSTaskControl.h"

#include <algorithm>
#include <limits>

#include "core/text/StrExt.h"
#include "data/profile/LocalData.h"
#include "data/task/BattleEndTaskData.h"
#include "data/task/TaskContext.h"

namespace {

// Progress arithmetic stays inside the int range: a sum past it is held at its edge.
std::int32_t AddProgress(std::int32_t progress, std::int64_t amount) {
    // The sum is taken in 64 bits, so adding two int values cannot wrap before the clamp.
    const std::int64_t sum = static_cast<std::int64_t>(progress) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A task whose progress reached its requirement completes, its progress held at the requirement. Progress
// can jump (stars, levels, ranks, a batch of props), so reaching means "at or past".
void CompleteWhenReached(TaskStateData& taskState, const TaskDefine& taskDefine) {
    // With a requirement of 10, progress 8 and a gain of 5, the 13 reached is cut to 10 and the
    // task completes.
    if (taskState.currentProgress >= taskDefine.RequiredNumber) {
        taskState.currentProgress = taskDefine.RequiredNumber;
        taskState.taskCompleteState = true;
    }
}

bool ModeMatches(const TaskDefine& taskDefine, const BattleEndTaskData& record) {
    // A task whose Mode is None accepts a battle of any level type.
    return taskDefine.Mode == LevelType::None || taskDefine.Mode == record.levelType;
}

// The battle's plays, wins, kills, props, stars, crowns and floors count once: in the settlement's pass,
// the one pass that meets a settled record no pass has counted yet.
bool RecordCounts(const BattleEndTaskData& record) {
    return record.isEndGame && !record.isTaskCounted;
}

float Fraction(std::int32_t progress, std::int32_t required) {
    // A requirement of 0 shows an empty bar rather than a division by zero.
    return required != 0 ? static_cast<float>(progress) / static_cast<float>(required) : 0.0f;
}

}  // namespace

// Only the call that creates the tip runs a pass; later calls return at once. The tip has to exist
// before the pass, because FillTip does nothing without it. As this is a full pass, it also counts
// a settled battle that is still uncounted.
void FPSTaskControl::InitTaskUITipsData() {
    if (taskUItipsData) return;
    taskUItipsData.emplace();
    SetTaskProgress();
}

// Clears the flags that hold for one pass: whether the tip was filled, whether a task completed,
// and the result of the last step. That result starts as true so that a task of an unknown type at
// the head of the list does not claim the tip. Without a profile the pass ends before the record
// is marked, so the battle can still be counted later.
void FPSTaskControl::SetTaskProgress() {
    isInitData = false;
    isShowRedPoint = false;
    taskStateCompleted = true;

    const TaskContext& context = TaskContext::Get();
    LocalData* profile = context.Profile();
    if (profile == nullptr) return;
    TaskState& tasks = profile->taskState;
    // The order of the lists also ranks the tip: an open daily task is shown before a weekly one,
    // and a weekly one before a permanent one.
    SetTaskProgress(tasks.dailyTaskState, TaskTimeEnum::daily);
    SetTaskProgress(tasks.weeklyTaskState, TaskTimeEnum::weekly);
    SetTaskProgress(tasks.permanentTaskState, TaskTimeEnum::permanent);

    // The red point says that something waits to be claimed: a task that completed now, or an older one
    // whose reward is still open.
    tasks.redPointState = isShowRedPoint || tasks.CanReceiveAward();

    // Marked only after all three lists have run, otherwise the later lists would miss the battle.
    // A record whose isEndGame is not set yet stays unmarked, so its settlement still counts.
    BattleEndTaskData& record = context.BattleEndTask();
    if (record.isEndGame) record.isTaskCounted = true;
}

void FPSTaskControl::SetTaskProgress(std::vector<TaskStateData>& datas, TaskTimeEnum taskTimeEnum) {
    const Config& tables = TaskContext::Get().Tables();
    for (TaskStateData& taskState : datas) {
        const TaskDefine* taskDefine = tables.GetTaskByID(taskState.id);
        // Completed tasks are frozen whether or not they were claimed, and an entry whose row is
        // gone from the table is kept untouched.
        if (taskDefine == nullptr || taskState.taskCompleteState) continue;

        switch (taskDefine->Type) {
            case TaskType::PlayMode:
                taskStateCompleted = SetPlayModeProgress(taskState, *taskDefine);
                break;
            case TaskType::WinMode:
                taskStateCompleted = SetWinModeProgress(taskState, *taskDefine);
                break;
            case TaskType::KillEnemy:
                taskStateCompleted = SetKillEnemyProgress(taskState, *taskDefine);
                break;
            case TaskType::UseProp:
                taskStateCompleted = SetUsePropProgress(taskState, *taskDefine);
                break;
            case TaskType::GetStar:
            case TaskType::GetCrown:
                taskStateCompleted = SetGetStarAndCrownProgress(taskState, *taskDefine);
                break;
            case TaskType::MainTaskRechLevel:
                taskStateCompleted = SetMainTaskRechLevelProgress(taskState, *taskDefine);
                break;
            case TaskType::TowerModeRechLevel:
                taskStateCompleted = SetTowerModeRechLevelProgress(taskState, *taskDefine);
                break;
            case TaskType::MilitaryRank:
                taskStateCompleted = SetMilitaryRankLevelProgress(taskState, *taskDefine);
                break;
            // Gold and talent tasks move only through their own steps.
            case TaskType::UseGold:
            case TaskType::TalentRechLevel:
                // Reported as unfinished so that these tasks can still appear on the tip.
                taskStateCompleted = false;
                break;
            // Unknown types keep the previous result.
            default:
                break;
        }

        // The first open task of the pass takes the tip, and isInitData then keeps later ones from
        // replacing it. If no task is open, the tip keeps its earlier content.
        if (!taskStateCompleted && !isInitData) FillTip(taskState, *taskDefine, taskTimeEnum);
        // Completed tasks were skipped above, so this sees just those that completed in this pass;
        // older unclaimed ones are found by CanReceiveAward in the caller.
        if (taskState.taskCompleteState) isShowRedPoint = true;
    }
}

// Adds one per settled battle in a matching mode, won or lost.
bool FPSTaskControl::SetPlayModeProgress(TaskStateData& taskState, const TaskDefine& taskDefine) {
    const BattleEndTaskData& record = TaskContext::Get().BattleEndTask();
    if (RecordCounts(record) && ModeMatches(taskDefine, record)) {
        taskState.currentProgress = AddProgress(taskState.currentProgress, 1);
        CompleteWhenReached(taskState, taskDefine);
    }
    return taskState.taskCompleteState;
}

bool FPSTaskControl::SetWinModeProgress(TaskStateData& taskState, const TaskDefine& taskDefine) {
    const BattleEndTaskData& record = TaskContext::Get().BattleEndTask();
    if (RecordCounts(record) && ModeMatches(taskDefine, record) && record.isWin) {
        taskState.currentProgress = AddProgress(taskState.currentProgress, 1);
        CompleteWhenReached(taskState, taskDefine);
    }
    return taskState.taskCompleteState;
}

// A kill has to pass both filters: HeadDamage of 1 demands a headshot, and a KilledWeapon other
// than UnEquip demands that slot.
bool FPSTaskControl::SetKillEnemyProgress(TaskStateData& taskState, const TaskDefine& taskDefine) {
    const TaskContext& context = TaskContext::Get();
    const BattleEndTaskData& record = context.BattleEndTask();
    if (!RecordCounts(record) || !ModeMatches(taskDefine, record)) return taskState.taskCompleteState;
    const Config& tables = context.Tables();
    for (const KillEnemyData& kill : record.killEnemyDatas) {
        if (taskDefine.HeadDamage == 1 && !kill.isHeadShot) continue;
        if (taskDefine.KilledWeapon != FPSWeaponEquipState::UnEquip &&
            KillEnemyData::EquipStateOf(kill.killWeaponType, tables) != taskDefine.KilledWeapon)
            continue;
        // Every kill of the battle counts, also those after the one that completed the task.
        taskState.currentProgress = AddProgress(taskState.currentProgress, 1);
        // Progress is not held at the requirement here: with 4 of 5 done, three matching kills
        // leave it at 7 and the task complete.
        if (taskState.currentProgress >= taskDefine.RequiredNumber) taskState.taskCompleteState = true;
    }
    return taskState.taskCompleteState;
}

bool FPSTaskControl::SetUsePropProgress(TaskStateData& taskState, const TaskDefine& taskDefine) {
    const TaskContext& context = TaskContext::Get();
    const BattleEndTaskData& record = context.BattleEndTask();
    if (!RecordCounts(record)) return taskState.taskCompleteState;
    // The task names a goods ID, while the battle record counts by prop type, so the goods row
    // translates one into the other. Without that row the task stays as it is. The task's Mode is
    // not consulted for props.
    const GoodsConfigDefine* goods =
        context.Tables().GetGoodsConfigByID(static_cast<std::int32_t>(taskDefine.AdditionalGoodsType));
    if (goods == nullptr) return taskState.taskCompleteState;
    const auto used = record.propUsedData.find(goods->PropType);
    if (used != record.propUsedData.end()) {
        taskState.currentProgress = AddProgress(taskState.currentProgress, used->second);
        CompleteWhenReached(taskState, taskDefine);
    }
    return taskState.taskCompleteState;
}

// Serves two task types: stars add the battle's whole count, so 3 stars move 7 to 10, while a
// crown adds one per battle.
bool FPSTaskControl::SetGetStarAndCrownProgress(TaskStateData& taskState, const TaskDefine& taskDefine) {
    const BattleEndTaskData& record = TaskContext::Get().BattleEndTask();
    if (!RecordCounts(record)) return taskState.taskCompleteState;
    if (taskDefine.Type == TaskType::GetStar && record.starCount != 0) {
        taskState.currentProgress = AddProgress(taskState.currentProgress, record.starCount);
        CompleteWhenReached(taskState, taskDefine);
    } else if (taskDefine.Type == TaskType::GetCrown && record.getCrown) {
        taskState.currentProgress = AddProgress(taskState.currentProgress, 1);
        CompleteWhenReached(taskState, taskDefine);
    }
    return taskState.taskCompleteState;
}

bool FPSTaskControl::SetMainTaskRechLevelProgress(TaskStateData& taskState, const TaskDefine& taskDefine) {
    // The level is read, not added up, so the record may be met again without counting anything twice.
    const TaskContext& context = TaskContext::Get();
    const BattleEndTaskData& record = context.BattleEndTask();
    const LocalData* profile = context.Profile();
    if (profile != nullptr && record.isWin && record.levelType == LevelType::Mission) {
        // currLevel is the level to play next, so a player standing at level 12 gets progress 11.
        // TaskState::InitTaskState seeds new entries in the same way, and the two must stay in
        // step.
        taskState.currentProgress = AddProgress(profile->currLevel, -1);
        CompleteWhenReached(taskState, taskDefine);
    }
    return taskState.taskCompleteState;
}

bool FPSTaskControl::SetTowerModeRechLevelProgress(TaskStateData& taskState, const TaskDefine& taskDefine) {
    const BattleEndTaskData& record = TaskContext::Get().BattleEndTask();
    // Floors are added up one per win instead of being read from the profile, so this step needs
    // RecordCounts to keep a later pass from adding the same win again.
    if (RecordCounts(record) && record.isWin && record.levelType == LevelType::Skyscraper) {
        taskState.currentProgress = AddProgress(taskState.currentProgress, 1);
        CompleteWhenReached(taskState, taskDefine);
    }
    return taskState.taskCompleteState;
}

// Works from the profile's kill count and not from the battle record, so any pass can bring it up
// to date. The value is replaced, not added, so repeated passes do not inflate it.
bool FPSTaskControl::SetMilitaryRankLevelProgress(TaskStateData& taskState, const TaskDefine& taskDefine) {
    const LocalData* profile = TaskContext::Get().Profile();
    if (profile != nullptr) {
        taskState.currentProgress = profile->GetMilitaryRank(profile->killCount);
        CompleteWhenReached(taskState, taskDefine);
    }
    return taskState.taskCompleteState;
}

// Feeds the amount to all three lists and saves once at the end, since the overload for a single
// list does not save.
void FPSTaskControl::SetUseGoldProgress(std::int32_t num) {
    LocalData* profile = TaskContext::Get().Profile();
    if (profile == nullptr) return;
    TaskState& tasks = profile->taskState;
    SetUseGoldProgress(tasks.dailyTaskState, num, TaskTimeEnum::daily);
    SetUseGoldProgress(tasks.weeklyTaskState, num, TaskTimeEnum::weekly);
    SetUseGoldProgress(tasks.permanentTaskState, num, TaskTimeEnum::permanent);
    profile->SaveTaskState();
}

void FPSTaskControl::SetUseGoldProgress(std::vector<TaskStateData>& datas, std::int32_t num,
                                        TaskTimeEnum taskTimeEnum) {
    const TaskContext& context = TaskContext::Get();
    LocalData* profile = context.Profile();
    if (profile == nullptr) return;
    const Config& tables = context.Tables();
    for (TaskStateData& taskState : datas) {
        const TaskDefine* taskDefine = tables.GetTaskByID(taskState.id);
        if (taskDefine == nullptr || taskDefine->Type != TaskType::UseGold || taskState.taskCompleteState)
            continue;
        taskState.currentProgress = AddProgress(taskState.currentProgress, num);
        CompleteWhenReached(taskState, *taskDefine);

        // The tip remembers its list and task type but no task ID, so those two decide whether
        // this task concerns it.
        if (taskUItipsData && taskUItipsData->timeEnum == taskTimeEnum &&
            taskUItipsData->taskType == TaskType::UseGold) {
            // A completed task should leave the tip, so a full pass looks for the next open one.
            // That pass changes entries but adds or removes none, so the loop around it and its
            // reference stay valid.
            if (taskState.taskCompleteState)
                SetTaskProgress();
            else
                UpdateTipProgress(taskState, *taskDefine);
        }
        // Needed because the full pass above runs only when the tip is concerned. The flag is only
        // raised here; a claim or a full pass can lower it again.
        if (taskState.taskCompleteState) profile->taskState.redPointState = true;
    }
}

// Each call counts as one step for the given attribute, so it has to be called once per talent
// step. Only the permanent list is searched.
void FPSTaskControl::SetTalentRechLevelProgress(PlayerAttributeType type) {
    const TaskContext& context = TaskContext::Get();
    LocalData* profile = context.Profile();
    if (profile == nullptr) return;
    const Config& tables = context.Tables();
    for (TaskStateData& taskState : profile->taskState.permanentTaskState) {
        const TaskDefine* taskDefine = tables.GetTaskByID(taskState.id);
        if (taskDefine == nullptr || taskDefine->Type != TaskType::TalentRechLevel ||
            taskDefine->AttributeType != type || taskState.taskCompleteState)
            continue;
        taskState.currentProgress = AddProgress(taskState.currentProgress, 1);
        CompleteWhenReached(taskState, *taskDefine);

        if (taskUItipsData && taskUItipsData->timeEnum == TaskTimeEnum::permanent &&
            taskUItipsData->taskType == TaskType::TalentRechLevel) {
            if (taskState.taskCompleteState)
                SetTaskProgress();
            else
                UpdateTipProgress(taskState, *taskDefine);
        }
        if (taskState.taskCompleteState) profile->taskState.redPointState = true;
    }
    // Runs once after the loop, even when no task matched.
    profile->SaveTaskState();
}

// Does nothing until InitTaskUITipsData has created the tip, and then isInitData stays false as
// well.
void FPSTaskControl::FillTip(const TaskStateData& taskState, const TaskDefine& taskDefine,
                             TaskTimeEnum taskTimeEnum) {
    if (!taskUItipsData) return;
    TaskUItipsData& tip = *taskUItipsData;
    tip.timeEnum = taskTimeEnum;
    tip.taskType = taskDefine.Type;
    tip.title = GetTaskTypeDes(taskTimeEnum);
    UpdateTipProgress(taskState, taskDefine);
    tip.des = GetTaskDes(taskDefine);
    isInitData = true;
}

// Reads the tip without a check, so callers must make sure it exists. Progress 3 of 10 gives the
// text 3/10 and a slider value of 0.3.
void FPSTaskControl::UpdateTipProgress(const TaskStateData& taskState, const TaskDefine& taskDefine) {
    TaskUItipsData& tip = *taskUItipsData;
    tip.progress = StrExt::Format("{0}/{1}", taskState.currentProgress, taskDefine.RequiredNumber);
    tip.sliderValue = Fraction(taskState.currentProgress, taskDefine.RequiredNumber);
}
