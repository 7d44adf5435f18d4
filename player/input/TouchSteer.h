#pragma once
// The step the look pad and the follow camera's pad share: each frame of a drag, the touches that lie inside
// the pad's rectangle steer its axes. A moving or resting touch steers by its movement since the last frame,
// an ending touch stops the axes, and with no touch inside they stop as well. Touches come in the input's
// order, so the last one inside has the final say.
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

// `touch` keeps the last touch read (the pads hold it between frames); `axes` receives each steer. Answers
// whether any touch was inside the rectangle.
template <class Axes>
bool SteerByTouchesInside(const engine::RectTransform* rect, engine::Touch& touch, Axes&& axes) {
    bool inside = false;
    const int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        touch = engine::Input::GetTouch(i);
        if (rect == nullptr ||
            !engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, touch.position))
            continue;
        inside = true;
        switch (touch.phase) {
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                axes(touch.deltaPosition);
                break;
            case engine::TouchPhase::Ended:
                axes(engine::Vector2(0.0f, 0.0f));
                break;
            case engine::TouchPhase::Began:
            case engine::TouchPhase::Canceled:
                break;
        }
    }
    if (!inside) axes(engine::Vector2(0.0f, 0.0f));
    return inside;
}
