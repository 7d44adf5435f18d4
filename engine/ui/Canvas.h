#pragma once
// Canvases and opacity groups.
//
// A root canvas in a screen-space mode drives its own RectTransform to cover the screen: its size is the
// screen size divided by scaleFactor and one world unit is one pixel, so a widget's world position is its
// screen position. A canvas below another canvas is nested: it draws with its parent canvas unless
// overrideSorting is set, when its own sortingOrder places it among the root canvases. Canvases may be
// added to and removed from any widget at run time; pointer routing follows at once.
//
// World-space canvases are kept as state (the renderer draws them) but take no pointer events, since
// mapping a screen point onto them needs a camera projection.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace engine {

namespace reflect {
class TypeInfo;
}
class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    const char* TypeName() const override { return "Canvas"; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The render camera for ScreenSpaceCamera and WorldSpace (a handle; the renderer resolves it).
    Weak<Camera> worldCamera;
    float planeDistance = 100.0f;

    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool on) { overrideSorting_ = on; }
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float f);

    // True when no enabled canvas is above it in the hierarchy.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The order it draws at: its own for a root or overriding canvas, else its parent canvas's.
    int renderOrder() const;
    // The canvas's rectangle in its own units (the screen size / scaleFactor for a screen-space root).
    Rect pixelRect() const;

    // Sizes a screen-space root canvas to the screen now (done every frame on its own).
    void UpdateScreenRect();

    // The nearest enabled canvas on `obj` or above it; null when none.
    static Canvas* Of(const Component& c);

protected:
    void OnEnable() override;

private:
    friend const reflect::TypeInfo& EngineReflectType(Canvas*);
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
};

// Opacity and interaction for a widget subtree. Groups multiply down the hierarchy until one with
// ignoreParentGroups.
class CanvasGroup : public Behaviour {
public:
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The groups above a component (its own object included), combined.
    static float CombinedAlpha(const Component& c);
    static bool AllowsInteraction(const Component& c);
    static bool AllowsRaycasts(const Component& c);
};

}  // namespace engine
