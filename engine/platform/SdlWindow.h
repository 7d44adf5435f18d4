#pragma once
// The desktop window on SDL2, with an OpenGL 3.3 core context current on the calling thread.
//
// PumpEvents feeds InputDriver: keys (and typed text) as keys, the mouse as mouse state and as finger 0
// (left button down to up), and the key-to-touch bindings of its emulator on top. The window's drawable
// size goes to Screen at creation and after every resize. Losing focus releases everything held. The
// cursor follows Cursor: a locked cursor captures the pointer (relative movement), a hidden one is hidden.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/KeyTouchEmulator.h"
#include "engine/platform/Window.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlWindow final : public PlatformWindow {
public:
    // Throws WindowError when no display, window or GL 3.3 core context can be had.
    explicit SdlWindow(const WindowSettings& settings);
    ~SdlWindow() override;

    std::string_view name() const override { return "sdl"; }
    bool PumpEvents() override;
    void Present() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override;
    bool fullscreen() const override { return fullscreen_; }
    void RequestClose() override { closed_ = true; }
    bool closeRequested() const override { return closed_; }

    KeyTouchEmulator& touchControls() { return emulator_; }
    // Sees every platform event first (the debug overlay); returning true keeps it from the game.
    std::function<bool(const SDL_Event&)> eventFilter;

    SDL_Window* native() const { return window_; }
    void* glContext() const { return context_; }

private:
    void Handle(const SDL_Event& e);
    void UpdateSize();
    void ApplyCursor();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool closed_ = false;
    bool relative_ = false;
    bool cursorShown_ = true;
    bool leftDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;  // engine screen space (y up); unbounded while captured
    KeyTouchEmulator emulator_;
};

// The engine key for an SDL scancode; KeyCode::None for keys the engine does not name.
KeyCode KeyFromScancode(int scancode);

}  // namespace engine
