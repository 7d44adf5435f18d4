#pragma once
// The window's frame loop: events, one runtime frame on the runtime's clock (the wall clock unless the
// runtime is headless; fixed steps catch up inside the frame), then the frame is shown.
#include <cstdint>
#include <functional>

namespace engine {

class Runtime;
class PlatformWindow;

struct FrameLoopResult {
    std::int64_t frames = 0;
    bool windowClosed = false;  // the window was asked to close
};

// Runs until the window closes, `keepRunning` (checked before each frame; may be empty) says stop, or
// `maxFrames` frames ran (negative: no limit).
FrameLoopResult RunFrameLoop(Runtime& runtime, PlatformWindow& window,
                             const std::function<bool()>& keepRunning, std::int64_t maxFrames = -1);

}  // namespace engine
