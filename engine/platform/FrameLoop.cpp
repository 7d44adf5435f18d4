#include "engine/platform/FrameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

namespace engine {

FrameLoopResult RunFrameLoop(Runtime& runtime, PlatformWindow& window,
                             const std::function<bool()>& keepRunning, std::int64_t maxFrames) {
    FrameLoopResult result;
    while (maxFrames < 0 || result.frames < maxFrames) {
        if (!window.PumpEvents()) {
            result.windowClosed = true;
            break;
        }
        if (keepRunning && !keepRunning()) break;
        runtime.StepFrame();
        window.Present();
        ++result.frames;
    }
    return result;
}

}  // namespace engine
