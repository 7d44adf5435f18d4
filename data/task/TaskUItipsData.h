#pragma once
// The menu's one-line task tip: the first unfinished task of the last evaluation pass.
#include <string>

#include "data/config/ConfigEnums.h"
#include "data/profile/TaskState.h"

struct TaskUItipsData {
    std::string title;
    std::string des;
    std::string progress;      // "current/required"
    float sliderValue = 0.0f;  // current over required
    TaskType taskType = TaskType::None;
    TaskTimeEnum timeEnum = TaskTimeEnum::daily;
};
