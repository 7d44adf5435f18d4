/*
 * Builds small widget trees for the interface tests and records the pointer events that reach
 * them. MakeCanvas gives a root, MakeWidget hangs widgets under it, and Probe attaches a recorder
 * that appends to a log owned by the test. Several probes can share one log, which then shows the
 * order of events across widgets.
 */
#pragma once
// Widget-building helpers for the interface tests.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// The cast is unchecked: pass only objects created with a RectTransform, as MakeCanvas and
// MakeWidget do. An object with a plain transform would give undefined behaviour.
inline engine::RectTransform* RT(engine::SceneObject* o) {
    return static_cast<engine::RectTransform*>(o->transform());
}

// A screen-space root canvas (1280 × 720 by default: one unit per pixel, centre at (640, 360)).
inline engine::SceneObject* MakeCanvas(const std::string& name, int order,
                                       engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name, parent);
    o->AddComponent<engine::Canvas>()->set_sortingOrder(order);
    return o;
}

// A widget centred `offset` from its parent's centre, with an image that takes pointer events.
inline engine::SceneObject* MakeWidget(const std::string& name, engine::SceneObject* parent,
                                       engine::Vector2 size = {200, 100}, engine::Vector2 offset = {0, 0}) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name, parent);
    RT(o)->set_sizeDelta(size);
    RT(o)->set_anchoredPosition(offset);
    o->AddComponent<engine::Image>();
    return o;
}

// Records every pointer event it receives, as "<object>:<event>".
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Not owned. While it is null, events go unlogged, but dragDeltas and lastPressPosition are
    // still filled in.
    std::vector<std::string>* log = nullptr;
    // One entry per drag event, in order of arrival, so the movement of each frame can be checked
    // and not just the total.
    std::vector<engine::Vector2> dragDeltas;
    engine::Vector2 lastPressPosition;

    void OnPointerDown(engine::PointerEventData& e) override {
        lastPressPosition = e.pressPosition;
        Note("down");
    }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        dragDeltas.push_back(e.delta);
        Note("drag");
    }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
};

// The probe keeps the address of `log`, so the vector must outlive any event delivery to this
// widget.
inline PointerProbe* Probe(engine::SceneObject* o, std::vector<std::string>& log) {
    auto* p = o->AddComponent<PointerProbe>();
    p->log = &log;
    return p;
}

}  // namespace uitest
