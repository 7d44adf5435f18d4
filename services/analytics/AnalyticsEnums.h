#pragma once
// Enumerations of other subsystems that analytics report by name. Each belongs to the subsystem that
// stores it (the battle's result, the task period); here they are only declared with their fixed
// underlying type, and read by value.
#include <cstdint>
#include <string>

// win 0, failure 1, interruption 2, start 3.
enum class LogLevelResult : std::int32_t;
// daily 0, weekly 1, permanent 2.
enum class TaskTimeEnum : std::int32_t;

// The value's name; a value without one gives its number.
std::string LogLevelResultName(LogLevelResult result);
std::string TaskTimeEnumName(TaskTimeEnum time);
