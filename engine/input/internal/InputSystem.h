#pragma once
// The per-runtime input state behind Input, Cursor and InputDriver. Made on first use; it
// applies what the driver queued at the start of every frame.
#include <array>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The current runtime's input state; null with no runtime.
    static InputSystem* Current();

    struct Event {
        enum class Kind {
            TouchBegin,
            TouchMove,
            TouchEnd,
            TouchCancel,
            MouseMove,
            Scroll,
            KeyPress,
            KeyRelease,
            Text
        };
        Kind kind;
        int finger = 0;
        Vector2 position;
        KeyCode key = KeyCode::None;
        std::string text;
        bool hasPosition = false;
    };
    void Queue(Event e) { pending_.push_back(std::move(e)); }
    void ReleaseAll();

    // Applies the queued events; called at the start of every frame.
    void BeginFrame(float unscaledDelta);

    std::vector<Touch> touches;
    bool multiTouch = true;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scrollDelta;
    bool mousePresent = false;
    std::string typed;
    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;

    static constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};

    std::vector<InputAxis> axes;
    std::vector<float> smoothed;  // per entry of `axes`

private:
    // Whether the event changed anything.
    bool Apply(const Event& e);
    void UpdateAxes(float dt);

    std::vector<Event> pending_;
    int hook_ = 0;
};

}  // namespace engine
