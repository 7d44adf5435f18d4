#pragma once
// Plays touch controls with a keyboard and a mouse. A binding names the widget it presses (an active
// object with a RectTransform, found by object name) and the keys that press it; the emulator turns key
// and mouse events into touches on that widget, so the game sees exactly what a finger would give it.
//
//   Button:  a finger goes down at the widget's centre while any of its keys is held.
//   Cycle:   each press taps the next (step +1) or previous (step -1) widget of `controls`, a ring shared
//            by every cycle binding with the same controls; a Button binding on one of them sets the
//            ring's place too.
//   Stick:   keys are up, left, down, right; while any is held a finger rests at the widget's centre
//            pushed `stickReach` pixels toward the held directions (a diagonal pushes both axes).
//   LookPad: mouse movement while the pointer is captured, or while the right button is held, drags a
//            finger that went down at the widget's centre; it is lifted and put back at the centre once
//            it has strayed a quarter of the widget's size, and lifted when the movement stops counting.
//   Capture: a press toggles the pointer capture (Cursor lock).
// Keys bound to a mouse button (Mouse0..Mouse2) count only while the pointer is captured; uncaptured, the
// mouse is finger 0 and touches what it points at. Widgets missing from the scene are skipped quietly: a
// key for a control that is not on screen does nothing.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchControlKind { Button, Cycle, Stick, LookPad, Capture };

struct TouchControlBinding {
    std::string action;  // what the settings screen shows ("Reload")
    TouchControlKind kind = TouchControlKind::Button;
    std::vector<std::string> controls;  // widget object names (one, or the ring of a Cycle)
    std::vector<KeyCode> keys;
    int step = 0;  // Cycle: +1 or -1
};

// "W A S D", "Mouse (right button or captured)", "Left button" for a settings screen.
std::string DescribeKeys(const TouchControlBinding& binding);

class KeyTouchEmulator {
public:
    // Emulated fingers are numbered from here up, one per binding; finger 0 is the mouse.
    static constexpr int kFirstFinger = 10;

    KeyTouchEmulator() = default;
    explicit KeyTouchEmulator(std::vector<TouchControlBinding> table);
    const std::vector<TouchControlBinding>& table() const { return table_; }
    void SetTable(std::vector<TouchControlBinding> table);

    // Platform events; each is also to be given to InputDriver as a key or mouse event. Returns whether a
    // binding used it.
    bool KeyDown(KeyCode key);
    bool KeyUp(KeyCode key);
    // Relative mouse movement in screen pixels (y up).
    void MouseMoved(const Vector2& delta);
    // Lifts every emulated finger (focus lost).
    void ReleaseAll();

    bool pointerCaptured() const;
    float stickReach = 100.0f;

private:
    struct State {
        bool down = false;       // finger down
        Vector2 at;              // where the finger is
        Vector2 origin;          // where it went down
        std::vector<bool> held;  // per key
    };
    int Finger(std::size_t binding) const { return kFirstFinger + static_cast<int>(binding); }
    bool KeyCounts(KeyCode key) const;
    void Press(std::size_t i, const std::string& control);
    void Lift(std::size_t i);
    void UpdateStick(std::size_t i);
    bool LookActive() const;
    int& RingPlace(const std::vector<std::string>& ring);

    std::vector<TouchControlBinding> table_;
    std::vector<State> state_;
    std::vector<std::pair<std::vector<std::string>, int>> rings_;
    bool rightHeld_ = false;
};

// The screen centre of the active widget with that object name; false when there is none.
bool FindControlCentre(const std::string& objectName, Vector2& centre, Vector2& size);

}  // namespace engine
