#pragma once
// Runs the start-up road on a runtime: the first scene, the boot chain and the loading screen, up to the
// loaded menu scene. Used by the executable and by the end-to-end tests.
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
};

BootResult RunBootToMenu(engine::Runtime& runtime, int maxFrames);
