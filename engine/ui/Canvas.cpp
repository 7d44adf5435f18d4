/*
 * Fits root canvases to the screen and answers questions about a component by climbing its
 * transform parents. The nearest enabled canvas is the one a component belongs to, and the topmost
 * enabled one is the root. Disabled canvases and groups are passed over, so switching one off
 * changes the answers for what lies below it. Nothing found on a climb is cached.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/system/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
ENGINE_REFLECT(Canvas, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(renderMode, planeDistance),
               engine_reflect_builder.Field("sortingOrder", &Canvas::sortingOrder_),
               engine_reflect_builder.Field("overrideSorting", &Canvas::overrideSorting_),
               engine_reflect_builder.Field("scaleFactor", &Canvas::scaleFactor_));
ENGINE_REFLECT(CanvasGroup, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(alpha, interactable, blocksRaycasts, ignoreParentGroups));

namespace {

// With several canvases on one object, the first enabled one counts; null means there is none.
Canvas* EnabledCanvasOn(const SceneObject* o) {
    for (Canvas* c : o->GetComponents<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}

// Calls f on each enabled group from the component's own object upward. A group with
// ignoreParentGroups ends the climb only after the other groups on its object have been visited.
template <class F>
void ForEachGroup(const Component& c, F f) {
    for (const Transform* t = c.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

void Canvas::set_scaleFactor(float f) {
    // UpdateScreenRect divides by the factor, so zero, negative values and NaN leave the old one
    // in place.
    if (f > 0.0f) scaleFactor_ = f;
}

Canvas* Canvas::Of(const Component& c) {
    for (const Transform* t = c.transform(); t != nullptr; t = t->parent())
        if (Canvas* canvas = EnabledCanvasOn(t->gameObject())) return canvas;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (EnabledCanvasOn(t->gameObject()) != nullptr) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // Overwritten at each enabled canvas on the way up, so the topmost wins; without one above,
    // this canvas is its own root.
    Canvas* root = this;
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) root = c;
    return root;
}

int Canvas::renderOrder() const {
    // A nested canvas uses its own order only when it overrides sorting. Otherwise it takes that
    // of the nearest enabled canvas above, which may inherit in turn: under a canvas overriding
    // with 5, it gets 5.
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    const Transform* p = transform()->parent();
    for (; p != nullptr; p = p->parent())
        if (Canvas* c = EnabledCanvasOn(p->gameObject())) return c->renderOrder();
    return sortingOrder_;
}

Rect Canvas::pixelRect() const {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) return rt->rect();
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::UpdateScreenRect() {
    // World-space canvases keep the placement they were given, and nested ones are not fitted to
    // the screen.
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (rt == nullptr) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The size is divided by the factor that later becomes the local scale, so the canvas still
    // covers the screen: 1920 pixels at factor 2 give 960 units, drawn twice as large.
    const Vector2 size(w / scaleFactor_, h / scaleFactor_);
    const Vector3 centre(w * 0.5f, h * 0.5f, 0.0f);
    // Leaves the transform untouched when these values already match, so repeated calls don't
    // write to it.
    if (rt->anchorMin() == Vector2::zero && rt->anchorMax() == Vector2::zero &&
        rt->pivot() == Vector2(0.5f, 0.5f) && rt->sizeDelta() == size && rt->position() == centre &&
        rt->localScale() == Vector3(scaleFactor_, scaleFactor_, scaleFactor_))
        return;
    rt->set_anchorMin(Vector2::zero);
    rt->set_anchorMax(Vector2::zero);
    rt->set_pivot(Vector2(0.5f, 0.5f));
    rt->set_sizeDelta(size);
    rt->set_localScale(Vector3(scaleFactor_, scaleFactor_, scaleFactor_));
    rt->set_localRotation(Quaternion::identity);
    rt->set_position(centre);
}

void Canvas::OnEnable() {
    UpdateScreenRect();
    EventSystem::current();  // pointer routing exists wherever a canvas does
}

// Alphas multiply: two nested groups at 0.5 give 0.25, and a component under no group gets 1.
float CanvasGroup::CombinedAlpha(const Component& c) {
    float a = 1.0f;
    ForEachGroup(c, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

// One group that isn't interactable is enough to block, unless a nearer group with
// ignoreParentGroups ends the climb first. No groups means allowed.
bool CanvasGroup::AllowsInteraction(const Component& c) {
    bool ok = true;
    ForEachGroup(c, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Component& c) {
    bool ok = true;
    ForEachGroup(c, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
