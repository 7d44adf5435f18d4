#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"

struct AppOptions {
    bool headless = false;
    bool help = false;
    std::optional<std::int64_t> frames;
    std::uint32_t seed = 12345;
    std::string saveDir;
    std::string contentDir;
    bool autoplay = false;
    // The mode --autoplay enters from the menu (--mode): missions unless told otherwise. With --mode all,
    // every mode in turn (autoplayModes), starting with missions.
    LevelType autoplayMode = LevelType::Mission;
    bool everyMode = false;
    // Battles a headless --autoplay run plays in the one process (--battles), checking after each that the
    // menu is back with nothing left behind.
    std::optional<std::int32_t> battles;
    // The window's size in pixels, and whether it covers the screen.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
};

// Returns the options, or an error text in `error` (and nullopt) for a malformed command line.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// The modes of --mode all, in the order they are played.
const std::vector<LevelType>& AutoplayModes();
// The --mode name of a mode ("team" for PVPTeam); "mission" for a mode without one.
const char* AutoplayModeName(LevelType mode);
// The mode a --mode name stands for ("mission", "melee", "sniper", "team", "elimination", "zombie",
// "tower"); nullopt for any other name.
std::optional<LevelType> AutoplayModeByName(const std::string& name);
