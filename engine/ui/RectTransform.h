#pragma once
// The transform of an interface widget: a rectangle placed relative to its parent's rectangle.
//
// anchorMin/anchorMax are fractions of the parent rectangle; the rectangle's size is the anchored span plus
// sizeDelta; pivot (a fraction of the own rectangle) is the point the position refers to; anchoredPosition
// is the pivot's offset from the anchor reference point (the anchors' span interpolated by the pivot).
// The local position stays the stored value, so moving a widget by position and by anchoredPosition agree;
// when a rectangle's size or anchors change, the anchored positions of the widgets below it are kept.
// A parent that is not a RectTransform counts as an empty rectangle at its origin.
//
// On a screen-space canvas one world unit is one screen pixel (origin bottom left), so world rectangles
// are screen rectangles.
#include <array>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace reflect {
class TypeInfo;
}

class RectTransform : public Transform {
public:
    const char* TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(const Vector2& v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(const Vector2& v);
    Vector2 pivot() const { return pivot_; }
    // Keeps the rectangle where it is (the position moves with the pivot).
    void set_pivot(const Vector2& v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(const Vector2& v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(const Vector3& v);
    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 offsetMin() const;
    void set_offsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void set_offsetMax(const Vector2& v);

    // The rectangle in its own local space (origin at the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets the size along one axis (0 = horizontal, 1 = vertical), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect worldRect() const;

    // The rectangle of the parent (empty when the parent is not a RectTransform).
    Rect parentRect() const;

private:
    // Registers "anchorMin", "anchorMax", "pivot" and "sizeDelta" for content (the anchored position derives
    // from the local position, which objects already carry).
    friend const reflect::TypeInfo& EngineReflectType(RectTransform*);
    Vector2 AnchorReference() const;
    // Applies a change to this rectangle while keeping the anchored positions of everything below it.
    void ChangeKeepingChildren(const std::function<void()>& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

class Camera;

class RectTransformUtility {
public:
    // Whether a screen point lies in the widget's rectangle (edges included). The camera is the canvas's
    // render camera; screen-space canvases map pixels to world units one to one, so it may be null.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    // The point in the widget's local space under a screen point; false when it cannot be mapped.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
};

}  // namespace engine
