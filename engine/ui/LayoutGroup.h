#pragma once
// Layout: groups that place their active children and fitters that size a widget to its content.
//
// Layouts are applied once per frame after LateUpdate (FramePhase::Render), sizes bottom-up (fitters of
// the deepest widgets first), then placement top-down, so a frame's changes show in the same frame's
// rendering; LayoutRebuilder::ForceRebuildLayoutImmediate applies them at once. Children are placed by
// setting their anchors to the group's top left and their anchored position and (when the group controls
// it) their size. A child's preferred size is its LayoutElement's when it has one, else its current size;
// a child with a LayoutElement that sets ignoreLayout is left alone.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutElement : public Behaviour {
public:
    const char* TypeName() const override { return "LayoutElement"; }
    bool ignoreLayout = false;
    // Negative: not set.
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1, flexibleWidth = -1,
          flexibleHeight = -1;
};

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

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    Vector2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    const char* TypeName() const override { return "GridLayoutGroup"; }
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize() const override;
    void Arrange() override;

private:
    // Columns and rows for `count` cells in the current rectangle.
    void GridShape(int count, int& columns, int& rows) const;
};

class ContentSizeFitter : public Behaviour {
public:
    const char* TypeName() const override { return "ContentSizeFitter"; }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sizes the widget now: to its layout group's preferred size, else its Text's or Image's.
    void Fit();
};

class LayoutRebuilder {
public:
    // Applies the fitters and groups at and below `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Every active root in the world (the per-frame pass).
    static void RebuildAll();
};

}  // namespace engine
