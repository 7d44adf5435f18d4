/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. The
 * property setters and pointer input all end in Set, which limits the value, stores it, moves the
 * visuals and then notifies. A press or drag becomes a fraction of the track first.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
// Content writes these fields directly, past Set, so Awake runs Set once, without notifying, to
// bring the value into range.
ENGINE_REFLECT(Slider, ENGINE_BASE(engine::Selectable, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(fillRect, handleRect, direction),
               engine_reflect_builder.Field("minValue", &Slider::min_),
               engine_reflect_builder.Field("maxValue", &Slider::max_),
               engine_reflect_builder.Field("wholeNumbers", &Slider::whole_),
               engine_reflect_builder.Field("value", &Slider::value_));

void Slider::set_minValue(float v) {
    min_ = v;
    // Running the current value through Set again applies the new limit: value 8 becomes 5 when
    // the maximum drops from 10 to 5, and listeners hear of it.
    Set(value_, true);
}
void Slider::set_maxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::set_wholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}
void Slider::set_value(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: min 10, max 0 and value 8 give -2
    // / -10 = 0.2.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float v) {
    Set(min_ + (max_ - min_) * v, true);
}

void Slider::Set(float v, bool notify) {
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    // std::clamp lets NaN through, and NaN differs even from itself, so every later call would
    // count as a change.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, because a new range moves the fraction: 5 is at 0.5 in
    // 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    // The fill spans from the starting edge to the value; the handle gets both anchors at the
    // value. RightToLeft at 0.3 puts the fill on 0.7..1 and the handle at 0.7.
    auto place = [&](RectTransform* rt, bool stretch) {
        Vector2 mn, mx;
        switch (direction) {
            case Direction::LeftToRight:
                mn = {stretch ? 0.0f : n, 0};
                mx = {n, 1};
                break;
            case Direction::RightToLeft:
                mn = {1 - n, 0};
                mx = {stretch ? 1.0f : 1 - n, 1};
                break;
            case Direction::BottomToTop:
                mn = {0, stretch ? 0.0f : n};
                mx = {1, n};
                break;
            case Direction::TopToBottom:
                mn = {0, 1 - n};
                mx = {1, stretch ? 1.0f : 1 - n};
                break;
        }
        rt->set_anchorMin(mn);
        rt->set_anchorMax(mx);
    };
    if (RectTransform* f = fillRect.Get()) place(f, true);
    if (RectTransform* h = handleRect.Get()) place(h, false);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so measuring the pointer in that same
    // rectangle puts the handle under it.
    if (RectTransform* h = handleRect.Get()) area = dynamic_cast<const RectTransform*>(h->parent());
    if (area == nullptr) area = dynamic_cast<const RectTransform*>(transform());
    if (area == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, nullptr, local)) return;
    const Rect r = area->rect();
    const bool horizontalAxis = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float span = horizontalAxis ? r.width : r.height;
    if (span <= 0.0f) return;
    float n = horizontalAxis ? (local.x - r.xMin()) / span : (local.y - r.yMin()) / span;
    n = std::clamp(n, 0.0f, 1.0f);
    // Mirrors the 1 - n used in UpdateVisuals: pressing a quarter of the way from the left in
    // RightToLeft gives 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.0f - n;
    set_normalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
