#pragma once
// Pointer notifications on any widget, for code that listens from outside (a screen watching a plain
// image, a model turned by dragging a panel) instead of deriving a handler of its own.
//
// PointerEvents reports press, release, click, enter and exit; DragEvents reports begin drag, drag and
// end drag. They are two components because the event system gives a drag to the nearest drag handler
// above the pressed widget: a widget that only wants presses must not take the drags from a scroll view
// it sits in. Listeners are called in the order they were added, while the component is enabled.
#include "engine/base/Delegate.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class PointerEvents : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
public:
    const char* TypeName() const override { return "PointerEvents"; }

    MulticastDelegate<void(PointerEventData&)> onPointerDown;
    MulticastDelegate<void(PointerEventData&)> onPointerUp;
    MulticastDelegate<void(PointerEventData&)> onPointerClick;
    MulticastDelegate<void(PointerEventData&)> onPointerEnter;
    MulticastDelegate<void(PointerEventData&)> onPointerExit;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
};

class DragEvents : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    const char* TypeName() const override { return "DragEvents"; }

    MulticastDelegate<void(PointerEventData&)> onBeginDrag;
    MulticastDelegate<void(PointerEventData&)> onDrag;
    MulticastDelegate<void(PointerEventData&)> onEndDrag;

    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace engine
