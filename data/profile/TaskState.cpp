/*
 * Builds and maintains the daily, weekly and permanent task lists and marks rewards as claimed.
 * The CheckTaskUpdate that takes two flags redraws the lists that are asked for or empty, tops up
 * the others by weighted draw and adds permanent rows not listed yet. It leaves the lists sorted
 * by ID, because the searches for missing rows walk the table and a list side by side; the Task
 * rows must therefore run in ascending ID order too.
 */
#include "data/profile/TaskState.h"

#include <algorithm>
#include <limits>

#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "data/profile/ProfileMath.h"
#include "engine/base/Error.h"
#include "engine/math/Random.h"

namespace {

const Config& Tables() {
    return ProfileContent::Get().Tables();
}

constexpr int kDaily = 1;
constexpr int kWeekly = 7;
constexpr int kPermanent = 0;

TaskState::Candidates RowsOfTime(int time) {
    TaskState::Candidates rows;
    for (const TaskDefine& row : Tables().Task)
        if (row.Time == time) rows.push_back(&row);
    return rows;
}

// Summed in 64 bits so that large weights do not wrap before the callers clamp the total.
std::int64_t SumWeights(const TaskState::Candidates& candidates) {
    std::int64_t total = 0;
    for (const TaskDefine* c : candidates) total += c->Weight;
    return total;
}

}  // namespace

void TaskState::SortByID(std::vector<TaskStateData>& list) {
    if (list.size() >= 2)
        std::stable_sort(list.begin(), list.end(),
                         [](const TaskStateData& a, const TaskStateData& b) { return a.id < b.id; });
}

int TaskState::GetTotalWeight(const Candidates& candidates) {
    return profile_detail::ClampToInt32(SumWeights(candidates));
}

// With weights 1 and 3 the total is 4: a draw of 0 or 1 gives position 0, and 2 to 4 gives
// position 1. An empty list also gives 0, so the caller must have at least one candidate.
int TaskState::GerRandomID(int totalWeight, const Candidates& candidates) {
    // [0, total] both included; the draw's upper bound stays representable.
    const std::int32_t upper =
        totalWeight < std::numeric_limits<std::int32_t>::max() ? totalWeight + 1 : totalWeight;
    const std::int32_t r = engine::Random::Range(0, upper);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        sum += candidates[i]->Weight;
        if (sum >= r) return static_cast<int>(i);
    }
    return 0;
}

// Draws without repeats: each pick leaves the local copy of the candidates and its weight leaves
// the total, so the next draw spans just what remains. A count above the number of candidates
// takes them all, and a negative one takes none.
void TaskState::Draw(std::vector<TaskStateData>& list, Candidates candidates, std::int64_t count) {
    std::int64_t total = SumWeights(candidates);
    const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(candidates.size()), count);
    for (std::int64_t k = 0; k < n; ++k) {
        const int i = GerRandomID(profile_detail::ClampToInt32(total), candidates);
        const TaskDefine* picked = candidates[static_cast<std::size_t>(i)];
        list.emplace_back(picked->ID);
        total -= picked->Weight;
        candidates.erase(candidates.begin() + i);
    }
}

void TaskState::InitDailyTaskState(Candidates candidates) {
    Draw(dailyTaskState, std::move(candidates), ProfileContent::Get().constData().DailyTaskNum);
    SortByID(dailyTaskState);
}

void TaskState::InitWeeklyTaskState(Candidates candidates) {
    Draw(weeklyTaskState, std::move(candidates), ProfileContent::Get().constData().WeeklyTaskNum);
    SortByID(weeklyTaskState);
}

void TaskState::InitTaskState(bool resetDailyTask, bool resetWeeklyTask, bool resetpermanentTask) {
    if (resetDailyTask) dailyTaskState.clear();
    if (resetWeeklyTask) weeklyTaskState.clear();
    if (resetpermanentTask) permanentTaskState.clear();
    Candidates daily;
    Candidates weekly;
    for (const TaskDefine& row : Tables().Task) {
        if (row.Time == kDaily) {
            daily.push_back(&row);
        } else if (row.Time == kWeekly) {
            weekly.push_back(&row);
        } else if (resetpermanentTask) {
            TaskStateData entry(row.ID);
            if (row.Type == TaskType::MainTaskRechLevel) {
                const LocalData* profile = LocalData::Current();
                if (!profile)
                    throw engine::InvalidOperationError("The task state needs a published profile.");
                // A player at level 5 starts with progress 4, the same rule the task pass applies
                // after a won mission. The complete flag stays false here.
                entry.currentProgress = profile_detail::AddInt32(profile->currLevel, -1);
            }
            permanentTaskState.push_back(entry);
        }
    }
    if (resetDailyTask) InitDailyTaskState(std::move(daily));
    if (resetWeeklyTask) InitWeeklyTaskState(std::move(weekly));
}

// Finds the rows the list does not hold yet. With rows 1, 2, 3, 4, a list of 2 and 4 and a target
// of 3, rows 1 and 3 are free and one of them is drawn. A list at or above its target is left as
// it is.
void TaskState::CheckTaskUpdate(std::vector<TaskStateData>& list, int targetCount, int time) {
    const std::int64_t missing =
        static_cast<std::int64_t>(targetCount) - static_cast<std::int64_t>(list.size());
    if (missing <= 0) return;
    Candidates free;
    std::size_t p = 0;
    for (const TaskDefine* c : RowsOfTime(time)) {
        if (!list.empty() && c->ID == list[p].id) {
            // Stops at the last entry so that list[p] stays valid for the remaining rows.
            if (p + 1 < list.size()) ++p;
        } else {
            free.push_back(c);
        }
    }
    if (free.empty()) return;
    Draw(list, std::move(free), missing);
    SortByID(list);
}

void TaskState::CheckPermanentTaskUpdate() {
    std::vector<std::int32_t> collected;
    // Counts the rows already found and is where the next search starts, since the entries before
    // it belong to lower IDs.
    int t = 0;
    for (const TaskDefine* row : RowsOfTime(kPermanent)) {
        if (IsContainsID(t, row->ID))
            ++t;
        else
            collected.push_back(row->ID);
    }
    for (std::int32_t id : collected) permanentTaskState.emplace_back(id);
    SortByID(permanentTaskState);
}

// An empty list is redrawn even without its flag. A list just redrawn skips the top-up, and the
// permanent flag is passed as false so that the progress of those tasks survives.
void TaskState::CheckTaskUpdate(bool updateDailyTask, bool updateWeeklyTask) {
    updateDailyTask = updateDailyTask || dailyTaskState.empty();
    updateWeeklyTask = updateWeeklyTask || weeklyTaskState.empty();
    if (updateDailyTask || updateWeeklyTask) InitTaskState(updateDailyTask, updateWeeklyTask, false);
    const GameConstDefine& constData = ProfileContent::Get().constData();
    if (!updateDailyTask) CheckTaskUpdate(dailyTaskState, constData.DailyTaskNum, kDaily);
    if (!updateWeeklyTask) CheckTaskUpdate(weeklyTaskState, constData.WeeklyTaskNum, kWeekly);
    CheckPermanentTaskUpdate();
}

bool TaskState::IsContainsID(int temp, int id) const {
    if (temp < 0) temp = 0;
    for (std::size_t i = static_cast<std::size_t>(temp); i < permanentTaskState.size(); ++i)
        if (permanentTaskState[i].id == id) return true;
    return false;
}

// Returns the live list, so changes made through the reference reach the profile's record.
std::vector<TaskStateData>& TaskState::GetTaskLocalData(TaskTimeEnum taskTimeEnum) {
    switch (taskTimeEnum) {
        case TaskTimeEnum::permanent:
            return permanentTaskState;
        case TaskTimeEnum::weekly:
            return weeklyTaskState;
        default:
            return dailyTaskState;
    }
}

bool TaskState::CanReceiveAward() const {
    for (const auto* list : {&dailyTaskState, &weeklyTaskState, &permanentTaskState})
        for (const TaskStateData& task : *list)
            if (task.taskCompleteState && !task.awardState) return true;
    return false;
}

void TaskState::ReceiveRewards(std::vector<TaskStateData>& list, int id) {
    for (TaskStateData& task : list)
        if (task.id == id) task.awardState = true;
}

// The report, when one is set, goes out before the list is touched. The red point is then
// recomputed over all three lists, since another task may still wait to be claimed; nothing is
// saved here.
void TaskState::ReceiveRewards(TaskTimeEnum taskTimeEnum, int id) {
    if (const auto& report = ProfileContent::Get().logTaskComplete)
        report(static_cast<std::int32_t>(taskTimeEnum), id);
    switch (taskTimeEnum) {
        case TaskTimeEnum::daily:
            ReceiveRewards(dailyTaskState, id);
            break;
        case TaskTimeEnum::weekly:
            ReceiveRewards(weeklyTaskState, id);
            break;
        case TaskTimeEnum::permanent:
            ReceiveRewards(permanentTaskState, id);
            break;
    }
    redPointState = CanReceiveAward();
}
