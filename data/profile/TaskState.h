#pragma once
// The saved task lists: daily tasks (Task rows of Time 1), weekly tasks (Time 7), drawn by weight from the
// Task table, and permanent tasks (Time 0), one per row. This record owns list membership: the draws, the
// refresh (LocalData::SetTaskState), the top-ups when the table grew or a list is short, and claims. How
// progress moves is the task engine's.
//
// `lastRefreshTime` is the time of the last refresh, so that a new day or week redraws its list once; a
// record written before the field existed reads it as 0, and the refresh then compares against the
// profile's last start time instead.
#include <cstdint>
#include <vector>

#include "data/config/ConfigSchema.h"
#include "engine/reflect/Reflect.h"

enum class TaskTimeEnum : std::int32_t { daily = 0, weekly = 1, permanent = 2 };

struct TaskStateData {
    std::int32_t id = 0;
    std::int32_t currentProgress = 0;
    bool taskCompleteState = false;
    bool awardState = false;
    std::int32_t times = 0;

    TaskStateData() = default;
    explicit TaskStateData(std::int32_t taskID) : id(taskID) {}
    TaskStateData Copy() const { return *this; }
};
ENGINE_RECORD(TaskStateData, id, currentProgress, taskCompleteState, awardState, times);

struct TaskState {
    using Candidates = std::vector<const TaskDefine*>;

    std::vector<TaskStateData> dailyTaskState;
    std::vector<TaskStateData> weeklyTaskState;
    std::vector<TaskStateData> permanentTaskState;
    bool redPointState = false;
    std::int64_t lastRefreshTime = 0;

    // Redraws the daily and/or weekly list (also when empty), tops up the others, adds new permanent rows.
    void CheckTaskUpdate(bool updateDailyTask, bool updateWeeklyTask);
    void InitTaskState(bool resetDailyTask, bool resetWeeklyTask, bool resetpermanentTask);
    void InitDailyTaskState(Candidates candidates);
    void InitWeeklyTaskState(Candidates candidates);
    // Adds drawn tasks of `time` that `list` lacks until it holds `targetCount`.
    void CheckTaskUpdate(std::vector<TaskStateData>& list, int targetCount, int time);
    void CheckPermanentTaskUpdate();
    // A position in `candidates`: a draw r from 0 to totalWeight (both included), then the first candidate
    // whose running weight sum reaches r. The first candidate is thus slightly favoured.
    static int GerRandomID(int totalWeight, const Candidates& candidates);
    static int GetTotalWeight(const Candidates& candidates);
    bool IsContainsID(int temp, int id) const;
    std::vector<TaskStateData>& GetTaskLocalData(TaskTimeEnum taskTimeEnum);
    bool CanReceiveAward() const;
    void ReceiveRewards(TaskTimeEnum taskTimeEnum, int id);
    static void ReceiveRewards(std::vector<TaskStateData>& list, int id);

private:
    static void Draw(std::vector<TaskStateData>& list, Candidates candidates, std::int64_t count);
    static void SortByID(std::vector<TaskStateData>& list);
};
ENGINE_RECORD(TaskState, dailyTaskState, weeklyTaskState, permanentTaskState, redPointState, lastRefreshTime);
