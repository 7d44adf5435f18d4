#pragma once
// Layout: groups that place their active children (this base, HorizontalOrVerticalLayoutGroup,
// GridLayoutGroup) and fitters that size a widget to its content (ContentSizeFitter).
//
// Layouts are applied once per frame after LateUpdate (FramePhase::Render), sizes bottom-up (fitters of
// the deepest widgets first), then placement top-down, so a frame's changes show in the same frame's
// rendering; LayoutRebuilder::ForceRebuildLayoutImmediate applies them at once. Children are placed by
// setting their anchors to the group's top left and their anchored position and (when the group controls
// it) their size. A child's preferred size is its LayoutElement's when it has one, else its current size;
// a child with a LayoutElement that sets ignoreLayout is left alone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};
// Registered here: every group's registration reads it as a field.
ENGINE_RECORD(RectOffset, left, right, top, bottom);

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the group needs for its children (padding included).
    virtual Vector2 PreferredSize() const = 0;
    // Places the children inside the group's current rectangle.
    virtual void Arrange() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    static Vector2 ChildSize(const RectTransform& child);
    // Where a block of `size` starts inside the padded rectangle (0..1 per axis: left/top = 0).
    Vector2 AlignmentFraction() const;
    // Sets a child's anchors to the group's top left and its top-left corner to (x, y) below that corner.
    static void PlaceChild(RectTransform& child, float x, float y, const Vector2& size, bool setWidth,
                           bool setHeight);
};

}  // namespace engine
