#pragma once
// The platform window: where frames are shown and where input and size changes come from. The null window
// (headless) has a size and nothing else: it shows nothing, gets no events, and closes only when asked.
// A window reports its drawable size to Screen whenever it changes, and feeds its platform's input events
// to InputDriver while PumpEvents runs.
#include <string>
#include <string_view>

namespace engine {

struct WindowSettings {
    std::string title = "Skirmish";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    // Wait for the display's refresh before showing a frame (off for frame-time measurements).
    bool vsync = true;
};

class PlatformWindow {
public:
    virtual ~PlatformWindow();
    virtual std::string_view name() const = 0;
    // Handles the platform's pending events; false once the window has been asked to close.
    virtual bool PumpEvents() = 0;
    // Shows the frame drawn since the previous call.
    virtual void Present() = 0;
    // The drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Asks for a new size (sizes below 1 become 1); the new size shows at the next PumpEvents.
    virtual void Resize(int width, int height) = 0;
    virtual bool fullscreen() const = 0;
    virtual void RequestClose() = 0;
    virtual bool closeRequested() const = 0;
};

class NullWindow final : public PlatformWindow {
public:
    explicit NullWindow(const WindowSettings& settings = {});
    std::string_view name() const override { return "null"; }
    bool PumpEvents() override;
    void Present() override { ++presented_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override;
    bool fullscreen() const override { return fullscreen_; }
    void RequestClose() override { closed_ = true; }
    bool closeRequested() const override { return closed_; }
    long long framesPresented() const { return presented_; }

private:
    int width_, height_;
    int pendingWidth_, pendingHeight_;
    bool fullscreen_;
    bool closed_ = false;
    long long presented_ = 0;
};

}  // namespace engine
