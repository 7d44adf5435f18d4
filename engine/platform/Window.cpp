/*
 * Keeps a window size without a display: Resize only stores the clamped request, and the next
 * PumpEvents adopts it and informs Screen, so the size stays constant between pumps.
 */
#include "engine/platform/Window.h"

#include <algorithm>

#include "engine/system/Screen.h"

namespace engine {

PlatformWindow::~PlatformWindow() = default;

NullWindow::NullWindow(const WindowSettings& settings)
    : width_(std::max(1, settings.width)),
      height_(std::max(1, settings.height)),
      pendingWidth_(width_),
      pendingHeight_(height_),
      fullscreen_(settings.fullscreen) {
    Screen::SetSize(width_, height_);
}

bool NullWindow::PumpEvents() {
    // Screen is told only when the size really differs.
    if (pendingWidth_ != width_ || pendingHeight_ != height_) {
        width_ = pendingWidth_;
        height_ = pendingHeight_;
        Screen::SetSize(width_, height_);
    }
    return !closed_;
}

void NullWindow::Resize(int width, int height) {
    pendingWidth_ = std::max(1, width);
    pendingHeight_ = std::max(1, height);
}

}  // namespace engine
