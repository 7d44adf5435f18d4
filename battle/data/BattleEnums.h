#pragma once
// The battle's own enumerations. Values are stored and compared as integers; the mode of a battle is
// `LevelType` (data/config/ConfigEnums.h), shared with the tables.
#include <cstdint>

#include "services/analytics/AnalyticsEnums.h"

// How a battle stands or how it ended; the battle controller acts on the first end request it accepts.
enum class GameOverState : std::int32_t {
    None = 0,           // no battle, or the battle was left through the settings
    Gameing = 1,        // the battle runs
    AdTryAgain = 2,     // the player died in a mission or tower battle; a revive by advertisement may follow
    AutoTryAgain = 3,   // the player died in an arena mode that goes on; revive after a count
    CTWin = 4,          // the player's side won
    TERWin = 5,         // the enemy side won
    SettingReplay = 6,  // replay asked for in the settings
    SettingHome = 7,    // back to the menu asked for in the settings
    NextRound = 8,      // elimination: the round ended, the match goes on
    NextLevel = 9,      // the next tower floor in the same scene
};

// The result a battle reports to analytics and settles with.
enum class LogLevelResult : std::int32_t { win = 0, failure = 1, interruption = 2, start = 3 };
