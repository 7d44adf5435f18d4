#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool help = false;
    std::optional<std::int64_t> frames;
    std::uint32_t seed = 12345;
    std::string saveDir;
    std::string contentDir;
    bool autoplay = false;
    // The window's size in pixels, and whether it covers the screen.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
};

// Returns the options, or an error text in `error` (and nullopt) for a malformed command line.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
