#pragma once
// Runs a runtime in a window. While attached, the window shows each frame when the runtime's frame ends
// and then reads the platform's events, so what happened during a frame reaches Input at the start of the
// next one. Anything that steps the runtime (the frame loop below, a start-up road that steps frames
// itself) drives the window alike. The runtime's clock is the wall clock unless it is headless; fixed
// steps catch up inside each frame.
#include <cstdint>
#include <functional>

namespace engine {

class Runtime;
class PlatformWindow;

class WindowAttachment {
public:
    // Reads the window's pending events at once.
    WindowAttachment(Runtime& runtime, PlatformWindow& window);
    ~WindowAttachment();
    WindowAttachment(const WindowAttachment&) = delete;
    WindowAttachment& operator=(const WindowAttachment&) = delete;

private:
    Runtime& runtime_;
    int hook_ = 0;
};

struct FrameLoopResult {
    std::int64_t frames = 0;
    bool windowClosed = false;  // the window was asked to close
};

// Steps frames until the window has been asked to close, `keepRunning` (checked before each frame; may be
// empty) says stop, or `maxFrames` frames ran (negative: no limit).
FrameLoopResult RunFrameLoop(Runtime& runtime, PlatformWindow& window,
                             const std::function<bool()>& keepRunning, std::int64_t maxFrames = -1);

}  // namespace engine
