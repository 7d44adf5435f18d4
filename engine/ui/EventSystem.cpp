/*
 * Turns touches and the mouse into handler calls on scene objects. Process first sizes the root
 * canvases to the screen, then hands each active pointer to ProcessPointer, which casts it against
 * the widgets and runs the press, release, move and drag steps. What has to last between frames
 * sits in one PointerEventData per pointer id. Handlers may destroy objects or change the
 * hierarchy, so targets are kept as Weak references and handlers are checked again before they are
 * called.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Canvas* EnabledCanvas(const SceneObject* o) {
    for (Canvas* c : o->GetComponents<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}

// Walks a subtree parent first, which is draw order. It serves two callers: with out set it
// collects the graphics under point, with roots set it collects the screen-space root canvases.
// point may be null only while out is null. depth is shared by the whole walk, so a graphic
// visited later gets a higher number, even under another root.
void Visit(SceneObject* o, bool inCanvas, int sortingOrder, const Vector2* point, int& depth,
           std::vector<RaycastResult>* out, std::vector<Canvas*>* roots) {
    if (!o->activeInHierarchy()) return;
    if (Canvas* c = EnabledCanvas(o)) {
        if (!inCanvas) {
            // Leaves out the whole subtree, nested canvases included.
            if (c->renderMode == RenderMode::WorldSpace) return;
            if (roots) roots->push_back(c);
            sortingOrder = c->sortingOrder();
        } else if (c->overrideSorting()) {
            sortingOrder = c->sortingOrder();
        }
        inCanvas = true;
    }
    if (inCanvas && out != nullptr) {
        for (Graphic* g : o->GetComponents<Graphic>()) {
            // Counted before the filters, so depth is the place among all graphics visited, not
            // just among the hits.
            ++depth;
            if (!g->enabled() || !g->raycastTarget) continue;
            RectTransform* rt = g->rectTransform();
            if (rt == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(*rt, *point)) continue;
            if (!CanvasGroup::AllowsRaycasts(*g)) continue;
            Rect clip;
            if (RectMask2D::ClipRectOf(*g, clip) && !clip.Contains(*point)) continue;
            out->push_back(RaycastResult{o, g, *point, sortingOrder, depth});
        }
    }
    for (Transform* child : o->transform()->Children())
        Visit(child->gameObject(), inCanvas, sortingOrder, point, depth, out, roots);
}

// Climbs from the object towards the root and returns the first object that has a live, active and
// enabled behaviour implementing H. A null start gives null.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject()->Components()) {
            if (c->IsDestroyed()) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b != nullptr && b->isActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr)
                return t->gameObject();
        }
    }
    return nullptr;
}

// Calls f on every enabled handler of type H on `target`; returns whether there was one.
template <class H, class F>
bool Execute(SceneObject* target, const char* what, F f) {
    if (target == nullptr) return false;
    // A handler may add, remove or destroy components, which would upset a loop over Components().
    // The handlers are therefore gathered first as weak references, and each is checked again when
    // its turn comes, since an earlier one may have destroyed or disabled it.
    std::vector<Weak<Behaviour>> handlers;
    for (const auto& c : target->Components()) {
        if (c->IsDestroyed() || dynamic_cast<H*>(c.get()) == nullptr) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b != nullptr && b->isActiveAndEnabled())
            handlers.emplace_back(b);
    }
    for (const auto& w : handlers) {
        Behaviour* b = w.Get();
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        World::Guarded(*b, what, [&] { f(*dynamic_cast<H*>(b)); });
    }
    return !handlers.empty();
}

}  // namespace

EventSystem::EventSystem() {
    Input::Start();  // input is read before pointers are routed
    if (Runtime* rt = Runtime::Current()) {
        hook_ = rt->AddPhaseHook(FramePhase::FrameStart, [this] { Process(); });
        layoutHook_ = rt->AddPhaseHook(FramePhase::Render, [] { LayoutRebuilder::RebuildAll(); });
    }
}

EventSystem::~EventSystem() {
    // The FrameStart hook captures this, so it must be removed before the object goes away. An id
    // of 0 means that no hook was added.
    if (Runtime* rt = Runtime::Current()) {
        if (hook_ != 0) rt->RemovePhaseHook(hook_);
        if (layoutHook_ != 0) rt->RemovePhaseHook(layoutHook_);
    }
}

EventSystem* EventSystem::current() {
    Runtime* rt = Runtime::Current();
    return rt == nullptr ? nullptr : &rt->Service<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& point) const {
    std::vector<RaycastResult> out;
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return out;
    int depth = 0;
    for (SceneObject* root : rt->world().RootObjects()) Visit(root, false, 0, &point, depth, &out, nullptr);
    // Higher sorting order first, then higher depth. Hits with (order, depth) of (0, 7), (5, 2)
    // and (0, 9) come out as (5, 2), (0, 9), (0, 7), so the front one is what the user sees on
    // top.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 pos;
    bool found = false;
    // Any negative id reads the mouse; other ids have to match a current touch, or the answer is
    // false.
    if (pointerId < 0) {
        if (Input::mousePresent()) {
            pos = Input::mousePosition();
            found = true;
        }
    } else {
        for (const Touch& t : Input::touches())
            if (t.fingerId == pointerId) {
                pos = t.position;
                found = true;
            }
    }
    return found && !RaycastAll(pos).empty();
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    SceneObject* old = selected_.Get();
    if (old == obj) return;
    // Stored before the handlers run, so they already see the new selection. If OnDeselect selects
    // something else, the check below finds a different object and obj gets no OnSelect.
    selected_ = obj;
    Execute<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected_.Get() == obj)
        Execute<ISelectHandler>(obj, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

// Finds or creates the data of a pointer and marks it seen, which keeps Process from dropping it
// this frame. The data lives behind a unique_ptr, so the returned reference stays valid when
// pointers_ grows.
PointerEventData& EventSystem::DataFor(int id) {
    for (auto& p : pointers_)
        if (p.id == id) {
            p.seen = true;
            return *p.data;
        }
    pointers_.push_back(Pointer{id, std::make_unique<PointerEventData>(), true});
    pointers_.back().data->pointerId = id;
    return *pointers_.back().data;
}

void EventSystem::Process() {
    // Screen-space root canvases follow the screen size.
    if (Runtime* rt = Runtime::Current()) {
        rt->world().RootObjects(roots_);
        rootCanvases_.clear();
        int depth = 0;
        for (SceneObject* root : roots_) Visit(root, false, 0, nullptr, depth, nullptr, &rootCanvases_);
        for (Canvas* c : rootCanvases_) c->UpdateScreenRect();
    }
    // Switching the system off stops only the routing; canvases still follow the screen.
    if (!enabled) return;
    for (auto& p : pointers_) p.seen = false;
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        PointerEventData& e = DataFor(t.fingerId);
        e.position = t.position;
        e.delta = t.deltaPosition;
        e.button = InputButton::Left;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(e, t.phase == TouchPhase::Began, released, true);
    }
    if (touches.empty() && Input::mousePresent()) {
        PointerEventData& e = DataFor(-1);
        const Vector2 pos = Input::mousePosition();
        // Must come before position is overwritten, as it needs the old one.
        e.delta = pos - e.position;
        e.position = pos;
        e.button = InputButton::Left;
        ProcessPointer(e, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    }
    // Fingers that are gone leave their widgets.
    for (auto& p : pointers_)
        if (!p.seen && p.id >= 0) ExitAll(*p.data);
    // The mouse entry has id -1 and stays, so its position and hover state carry over to later
    // frames.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen && p.id >= 0; });
}

void EventSystem::ProcessPointer(PointerEventData& e, bool pressed, bool released, bool isTouch) {
    const std::vector<RaycastResult> hits = RaycastAll(e.position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    e.used = false;

    // The mouse can go down and up within one frame. The press step runs first so that the release
    // step finds pointerPress set.
    if (pressed) {
        e.eligibleForClick = true;
        e.dragging = false;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // Enter events go out before the down event, so a widget is hovered by the time it is
        // pressed.
        ProcessMove(e, hit);
        hit = e.pointerCurrentRaycast.gameObject.Get();  // an enter handler may have destroyed it
        SceneObject* press = FindHandler<IPointerDownHandler>(hit);
        if (press != nullptr) {
            Execute<IPointerDownHandler>(press, "OnPointerDown",
                                         [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        } else {
            press = FindHandler<IPointerClickHandler>(hit);
        }
        const float now = Time::unscaledTime();
        if (press != nullptr && press == e.pointerPress.Get() && now - e.clickTime < 0.3f)
            ++e.clickCount;
        else
            e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = press;
        e.rawPointerPress = hit;
        // A press where no select handler is found clears the selection, as selectable is then
        // null.
        SceneObject* selectable = FindHandler<ISelectHandler>(hit);
        if (selectable != currentSelectedGameObject()) SetSelectedGameObject(selectable);
        // Chosen once at the press, so the drag stays with this object when the pointer leaves it.
        e.pointerDrag = FindHandler<IDragHandler>(hit);
    }

    if (released) {
        SceneObject* press = e.pointerPress.Get();
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // Looked up from what is under the pointer now. Pressing a button's background and
        // releasing over its label still clicks, because the search climbs from the label to the
        // same button.
        SceneObject* clickHandler =
            FindHandler<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.Get());
        if (press != nullptr && press == clickHandler && e.eligibleForClick)
            Execute<IPointerClickHandler>(press, "OnPointerClick",
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        if (e.dragging)
            Execute<IEndDragHandler>(e.pointerDrag.Get(), "OnEndDrag",
                                     [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        // Cleared only after the calls above, so that up, click and end-drag handlers can still
        // read the press and drag state.
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        e.dragging = false;
        e.pointerDrag = nullptr;
        // A lifted finger no longer hovers over anything, while the mouse keeps its hover state.
        // The return also skips move and drag for this frame.
        if (isTouch) ExitAll(e);
        return;
    }
    ProcessMove(e, e.pointerCurrentRaycast.gameObject.Get());
    ProcessDrag(e);
}

// Compares the ancestor chain of the new hit with the previous one. Objects only in the old chain
// get exit, objects only in the new chain get enter, and shared ancestors get neither: going from
// one button to its neighbour in the same panel leaves the panel entered.
void EventSystem::ProcessMove(PointerEventData& e, SceneObject* hit) {
    // A destroyed pointerEnter reads as null and would equal a null hit. The second test lets that
    // case through, so the surviving ancestors still get their exit.
    if (hit == e.pointerEnter.Get() && e.pointerEnter) return;
    if (hit == nullptr && !e.pointerEnter && e.hovered.empty()) return;
    std::vector<Weak<SceneObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t != nullptr; t = t->parent())
        chain.emplace_back(t->gameObject());
    auto contains = [](const std::vector<Weak<SceneObject>>& list, SceneObject* o) {
        return std::any_of(list.begin(), list.end(),
                           [o](const Weak<SceneObject>& w) { return w.Get() == o; });
    };
    const std::vector<Weak<SceneObject>> old = e.hovered;
    // Updated before any handler runs; the loops below walk local copies, so a handler that
    // changes e.hovered cannot disturb them.
    e.hovered = chain;
    e.pointerEnter = hit;
    for (const auto& w : old)
        if (SceneObject* o = w.Get(); o != nullptr && !contains(chain, o))
            Execute<IPointerExitHandler>(o, "OnPointerExit",
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    for (const auto& w : chain)
        if (SceneObject* o = w.Get(); o != nullptr && !contains(old, o))
            Execute<IPointerEnterHandler>(o, "OnPointerEnter",
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

// Clears the hover state before calling the exit handlers, so a repeated call finds nothing to do.
// That happens for a lifted finger: once on release and again when its entry is dropped.
void EventSystem::ExitAll(PointerEventData& e) {
    const std::vector<Weak<SceneObject>> old = e.hovered;
    e.hovered.clear();
    e.pointerEnter = nullptr;
    for (const auto& w : old)
        Execute<IPointerExitHandler>(w.Get(), "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
}

void EventSystem::ProcessDrag(PointerEventData& e) {
    SceneObject* drag = e.pointerDrag.Get();
    if (drag == nullptr) return;
    if (!e.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 <
        // 100 and waits, while (6, 8) gives 100 and starts the drag.
        if (e.useDragThreshold && (e.position - e.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    // A drag takes the press over: the pressed widget gets its release now and no click.
    if (SceneObject* press = e.pointerPress.Get(); press != nullptr && press != drag) {
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // pointerDrag is read again because the handlers above may have destroyed or cleared it. A
    // pointer at rest sends no OnDrag, though the drag goes on.
    if (e.delta.sqrMagnitude() > 0.0f && e.pointerDrag)
        Execute<IDragHandler>(e.pointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
}

}  // namespace engine
