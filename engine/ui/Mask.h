#pragma once
// Clipping for widget subtrees: the widgets below an enabled RectMask2D (a scroll view's viewport) show
// only inside its rectangle; nested masks clip to the overlap. Pointer events outside the mask's
// rectangle do not reach the widgets it clips.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    const char* TypeName() const override { return "RectMask2D"; }

    // The screen rectangle a component's widget is clipped to, from every enabled mask above it (its own
    // object's included); false when nothing clips it.
    static bool ClipRectOf(const Component& c, Rect& clip);
};

}  // namespace engine
