#pragma once
// The game in a window: the SDL window with the desktop controls, the window's render and sound back
// ends installed on the runtime, the debug overlays over its frames (debug builds), the start-up road
// shown as it runs, then frames until the window closes or Escape is pressed in the menu. The executable
// and the window tests use it alike.
#include <cstdint>
#include <memory>

#include "app/DebugOverlays.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderBackend.h"
#include "ui/menu/GameBoot.h"

namespace engine {
class Runtime;
class ImGuiLayer;
}  // namespace engine

class GameWindow {
public:
    // Throws engine::WindowError when no window can be opened.
    GameWindow(engine::Runtime& runtime, const engine::WindowSettings& settings,
               bool debugOverlays = DebugOverlays::kShown);
    ~GameWindow();

    engine::SdlWindow& window() { return *window_; }
    // Null without the debug overlays.
    engine::ImGuiLayer* overlayLayer() { return imgui_.get(); }
    BootResult Boot(int maxFrames);
    // Frames until the window closes, Escape is pressed in the menu, or `maxFrames` ran (negative: no
    // limit).
    engine::FrameLoopResult Run(std::int64_t maxFrames);
    // The last frame drawn.
    bool Screenshot(engine::FrameImage& out);

private:
    engine::Runtime& runtime_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::WindowAttachment> attachment_;
    std::unique_ptr<DebugOverlays> overlays_;
    std::unique_ptr<engine::ImGuiLayer> imgui_;
};

// Whether a frame's input asks to leave the game: Escape pressed while the menu scene is active.
bool QuitRequestedInMenu();
