/*
 * Steps a runtime frame by frame, while a frame-end hook serves the window. The loop itself
 * neither presents nor pumps events, so it relies on a live WindowAttachment for both.
 */
#include "engine/platform/FrameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

namespace engine {

WindowAttachment::WindowAttachment(Runtime& runtime, PlatformWindow& window) : runtime_(runtime) {
    window.PumpEvents();
    // Holds the window by reference, so the window must outlive the attachment.
    hook_ = runtime.AddPhaseHook(FramePhase::FrameEnd, [&window] {
        window.Present();
        window.PumpEvents();
    });
}

WindowAttachment::~WindowAttachment() {
    runtime_.RemovePhaseHook(hook_);
}

FrameLoopResult RunFrameLoop(Runtime& runtime, PlatformWindow& window,
                             const std::function<bool()>& keepRunning, std::int64_t maxFrames) {
    FrameLoopResult result;
    while (maxFrames < 0 || result.frames < maxFrames) {
        if (window.closeRequested()) {
            result.windowClosed = true;
            break;
        }
        if (keepRunning && !keepRunning()) break;
        runtime.StepFrame();
        ++result.frames;
    }
    return result;
}

}  // namespace engine
