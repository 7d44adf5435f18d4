#pragma once
// The input state of the current frame: touches, mouse, keys, and named buttons and axes.
//
// Everything here is a snapshot taken at the start of the frame (FramePhase::FrameStart) from what the
// InputDriver was fed since the previous frame, so every behaviour reads the same values for the whole
// frame. The "Down" and "Up" flags and a touch's Began/Ended/Canceled phases hold for exactly one frame.
// The state belongs to the current runtime: a fresh runtime starts with no touches, nothing held, the
// cursor unlocked and visible, and the default axis map. Read with no runtime, everything is at rest.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;        // screen pixels, origin at the bottom left
    Vector2 deltaPosition;   // movement since the previous frame
    float deltaTime = 0.0f;  // seconds since the touch last changed position
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode lockState();
    static void set_lockState(CursorLockMode mode);
    static bool visible();
    static void set_visible(bool visible);
};

// One entry of the named axis and button map.
struct InputAxis {
    enum class Type { KeyOrMouseButton, MouseMovement };
    enum class MouseAxis { X, Y, ScrollWheel };

    std::string name;
    Type type = Type::KeyOrMouseButton;
    KeyCode negativeButton = KeyCode::None;
    KeyCode positiveButton = KeyCode::None;
    KeyCode altNegativeButton = KeyCode::None;
    KeyCode altPositiveButton = KeyCode::None;
    // Keys: units per second the smoothed value falls back to rest and rises toward its target.
    // Mouse movement: the factor applied to the pixel delta.
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    // Keys: jump to rest when the opposite direction is pressed.
    bool snap = true;
    bool invert = false;
    MouseAxis axis = MouseAxis::X;
};

class Input {
public:
    // Starts the current runtime's input state now (else it starts on first use), so that each frame's input
    // is applied before the frame-start work of whatever is made after this call.
    static void Start();

    // Touches, in the order the platform reported them (oldest first).
    static int touchCount();
    // Throws OutOfRangeError for an index outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported();
    static bool multiTouchEnabled();
    // With multi-touch off only the first finger is reported.
    static void set_multiTouchEnabled(bool on);

    // Buttons 0 (left), 1 (right), 2 (middle); other numbers throw ArgumentError.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // Whether a mouse position was ever reported (there is no pointer on a touch-only device).
    static bool mousePresent();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Named axes and buttons of the axis map; an unknown name throws ArgumentError. Entries that share a
    // name are combined: the one with the largest magnitude wins, buttons are held when any is.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // The axis map of the current runtime. The default map holds "Horizontal", "Vertical", "Fire1",
    // "Fire2", "Fire3", "Jump", "Submit", "Cancel", "Mouse X", "Mouse Y" and "Mouse ScrollWheel".
    static const std::vector<InputAxis>& axes();
    static void SetAxes(std::vector<InputAxis> axes);
    static std::vector<InputAxis> DefaultAxes();

    // Brings every smoothed axis back to rest at once.
    static void ResetInputAxes();
};

}  // namespace engine
