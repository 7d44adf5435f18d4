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
    // The mode --autoplay enters from the menu (--mode): missions unless told otherwise.
    LevelType autoplayMode = LevelType::Mission;
    // The window's size in pixels, and whether it covers the screen.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
};

// Returns the options, or an error text in `error` (and nullopt) for a malformed command line.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// The mode a --mode name stands for ("mission", "melee", "sniper", "team", "elimination", "zombie",
// "tower"); nullopt for any other name.
std::optional<LevelType> AutoplayModeByName(const std::string& name);
