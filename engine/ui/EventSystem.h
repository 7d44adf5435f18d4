#pragma once
// Pointer events for interface widgets, routed from Input's touches and mouse.
//
// Once per frame, after input is read (FramePhase::FrameStart), every touch (pointer id = finger id) and,
// while no finger is down, the mouse's left button (pointer id -1) are cast against the widgets: the hit is
// the topmost raycast-target Graphic whose rectangle holds the point, on an enabled screen-space canvas,
// not under an opacity group that lets raycasts through. Topmost means the highest canvas render order,
// then the later canvas, then the later widget in hierarchy order (children draw over their parents).
//
// The hit object, or the nearest ancestor with an enabled handler for the event, receives it:
//   enter/exit    when the pointer's hit changes (and exit when a finger lifts);
//   down          on press; the pressed object is the down handler (or else the click handler);
//   up            on release, to the pressed object; click when released over that same object;
//   begin drag    once the pointer moved pixelDragThreshold from where it pressed, to the drag handler
//                 under the press; drag on every later move; end drag on release.
// Widgets check their own interactable state (and their groups') when they handle an event. Layout
// groups and size fitters are applied once per frame in FramePhase::Render (LayoutRebuilder).
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class SceneObject;
class Graphic;
class Canvas;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
    Weak<SceneObject> gameObject;
    Weak<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // draw order within all canvases (higher draws later)
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Weak<SceneObject> pointerEnter;
    Weak<SceneObject> pointerPress;
    Weak<SceneObject> rawPointerPress;
    Weak<SceneObject> pointerDrag;
    // Objects under the pointer that received enter (innermost first).
    std::vector<Weak<SceneObject>> hovered;
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// The per-runtime event system (made on first use; every canvas makes sure it exists).
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Null with no runtime.
    static EventSystem* current();

    bool enabled = true;
    int pixelDragThreshold = 10;

    // Whether the pointer (a finger id, or -1 for the mouse) is over a widget that takes pointer events.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every widget under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* obj);

    // Runs one frame of pointer routing (done on its own at the start of every frame).
    void Process();

private:
    struct Pointer {
        int id;
        std::unique_ptr<PointerEventData> data;
        bool seen = false;
    };
    PointerEventData& DataFor(int id);
    void ProcessPointer(PointerEventData& e, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& e, SceneObject* hit);
    void ProcessDrag(PointerEventData& e);
    void ExitAll(PointerEventData& e);

    std::vector<Pointer> pointers_;
    // Kept between frames so that the per-frame pass over the roots allocates nothing once warm.
    std::vector<SceneObject*> roots_;
    std::vector<Canvas*> rootCanvases_;
    Weak<SceneObject> selected_;
    int hook_ = 0;
    int layoutHook_ = 0;
};

}  // namespace engine
