#pragma once
// Runs the start-up road on a runtime: the first scene, the boot chain and the loading screen, up to the
// loaded menu scene. Used by the executable and by the end-to-end tests.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

struct BootResult {
    bool ok = false;
    std::string failure;             // why start-up did not reach the menu
    bool stopped = false;            // start-up itself stopped (a broken input), not just the frame cap
    std::vector<std::string> steps;  // the start-up steps in the order they ran
    std::string scene;               // the active scene at the end
    int frames = 0;
    bool newUser = false;
    bool quit = false;                 // a quit request ended start-up (not a failure)
    std::vector<std::string> notices;  // what start-up repaired on the way (Global::StartupNotices)
};

// Steps frames until the menu is reached, start-up stops, a quit is requested or `maxFrames` have run.
BootResult RunBootToMenu(engine::Runtime& runtime, int maxFrames);

// Steps up to `count` frames; a quit request (engine::Application::Quit) ends the run at the end of the
// frame that made it. Returns the frames stepped.
std::int64_t RunFrames(engine::Runtime& runtime, std::int64_t count);

// What every end of a run does, however it ends: the profile's deferred changes are written.
void EndRun();
