#pragma once
// What feeds Input: the window back end (from its platform events), the headless runner and tests.
//
// Calls made between two frames take effect at the start of the next frame, in call order. A touch
// changes phase at most once per frame: anything injected for a finger after its Began, Ended or Canceled
// in the same batch waits for the following frame, so a touch begun and ended before one frame still shows
// Began in that frame and Ended in the next. Several moves of one finger in a batch add up. A finger that
// neither moved nor changed phase reads Stationary. Ended and Canceled touches are gone a frame later.
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputDriver {
public:
    // A finger already down is ended first (in the same call order).
    static void BeginTouch(int fingerId, const Vector2& position);
    // Ignored for a finger that is not down.
    static void MoveTouch(int fingerId, const Vector2& position);
    static void EndTouch(int fingerId, const Vector2& position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);

    static void SetMousePosition(const Vector2& position);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void Scroll(const Vector2& delta);

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void TypeText(const std::string& utf8);

    // Releases everything held and ends every touch (the window lost focus).
    static void ReleaseAll();
};

}  // namespace engine
