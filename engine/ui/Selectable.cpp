#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REFLECT(Selectable, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(targetGraphic),
               engine_reflect_builder.Field("interactable", &Selectable::interactable_));
ENGINE_REFLECT(Button, ENGINE_BASE(engine::Selectable, engine::Behaviour, engine::Component));
ENGINE_REFLECT(Toggle, ENGINE_BASE(engine::Selectable, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(graphic), engine_reflect_builder.Field("isOn", &Toggle::isOn_));
ENGINE_REFLECT(ToggleGroup, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(allowSwitchOff));
ENGINE_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
ENGINE_REFLECT(Slider, ENGINE_BASE(engine::Selectable, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(fillRect, handleRect, direction),
               engine_reflect_builder.Field("minValue", &Slider::min_),
               engine_reflect_builder.Field("maxValue", &Slider::max_),
               engine_reflect_builder.Field("wholeNumbers", &Slider::whole_),
               engine_reflect_builder.Field("value", &Slider::value_));
ENGINE_REFLECT(InputField, ENGINE_BASE(engine::Selectable, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(textComponent, placeholder),
               engine_reflect_builder.Field("text", &InputField::text_),
               engine_reflect_builder.Field("characterLimit", &InputField::limit_));
ENGINE_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped);
ENGINE_REFLECT(ScrollRect, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(content, viewport, horizontal, vertical, movementType, elasticity, inertia,
                             decelerationRate, scrollSensitivity));

// ---- Selectable ----

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(*this);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

// ---- Toggle ----

Toggle::~Toggle() {
    if (group_ != nullptr) std::erase(group_->toggles_, this);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, notify);
    allowSwitchOff = allow;
}

void Toggle::set_group(ToggleGroup* g) {
    if (group_ == g) return;
    if (group_ != nullptr) std::erase(group_->toggles_, this);
    group_ = g;
    if (group_ != nullptr) {
        group_->toggles_.push_back(this);
        if (isOn_)
            for (Toggle* other : std::vector<Toggle*>(group_->toggles_))
                if (other != this) other->Set(false, true);
    }
}

void Toggle::set_isOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (!on && group_ != nullptr && group_->isActiveAndEnabled() && !group_->allowSwitchOff) {
        // The group keeps one toggle on.
        const bool otherOn = std::any_of(group_->toggles_.begin(), group_->toggles_.end(),
                                         [this](const Toggle* t) { return t != this && t->isOn(); });
        if (!otherOn) on = true;
    }
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (on && group_ != nullptr)
        for (Toggle* other : std::vector<Toggle*>(group_->toggles_))
            if (other != this && other->isOn_) {
                other->isOn_ = false;
                other->ShowGraphic();
                if (notify) other->onValueChanged.Invoke(false);
            }
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnEnable() {
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

// ---- Slider ----

void Slider::set_minValue(float v) {
    min_ = v;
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
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float v) {
    Set(min_ + (max_ - min_) * v, true);
}

void Slider::Set(float v, bool notify) {
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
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

// ---- InputField ----

void InputField::set_text(std::string t) {
    Set(std::move(t), true);
}
void InputField::SetTextWithoutNotify(std::string t) {
    Set(std::move(t), false);
}

void InputField::set_characterLimit(int limit) {
    limit_ = std::max(0, limit);
    Set(text_, true);
}

void InputField::Set(std::string t, bool notify) {
    if (limit_ > 0 && Utf16Length(t) > limit_) t = Utf16Prefix(t, limit_);
    if (t == text_) {
        Show();
        return;
    }
    text_ = std::move(t);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* tc = textComponent.Get()) tc->set_text(text_);
    if (Graphic* p = placeholder.Get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current();
        es != nullptr && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}
void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string t = text_;
    if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
        std::size_t end = t.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
        t.erase(end);
    }
    for (char c : Input::inputString())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) t.push_back(c);
    Set(std::move(t), true);
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

// ---- ScrollRect ----

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::GetBounds(Bounds& b) const {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr) return false;
    const Rect vr = view->rect();
    b.viewMin = vr.min();
    b.viewMax = vr.max();
    const auto corners = c->GetWorldCorners();
    bool first = true;
    for (const Vector3& w : corners) {
        const Vector3 p = view->InverseTransformPoint(w);
        if (first) {
            b.contentMin = b.contentMax = Vector2(p.x, p.y);
            first = false;
        }
        b.contentMin = Vector2::Min(b.contentMin, Vector2(p.x, p.y));
        b.contentMax = Vector2::Max(b.contentMax, Vector2(p.x, p.y));
    }
    return true;
}

Vector2 ScrollRect::Overshoot(const Bounds& b, const Vector2& delta) const {
    Vector2 off;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float mn = (axis == 0 ? b.contentMin.x : b.contentMin.y) + (axis == 0 ? delta.x : delta.y);
        const float mx = (axis == 0 ? b.contentMax.x : b.contentMax.y) + (axis == 0 ? delta.x : delta.y);
        const float vmn = axis == 0 ? b.viewMin.x : b.viewMin.y;
        const float vmx = axis == 0 ? b.viewMax.x : b.viewMax.y;
        float o = 0.0f;
        if (mx - mn <= vmx - vmn) {
            // Smaller than the view: rests at the left or top edge.
            o = axis == 0 ? vmn - mn : vmx - mx;
        } else if (mn > vmn) {
            o = vmn - mn;
        } else if (mx < vmx) {
            o = vmx - mx;
        }
        (axis == 0 ? off.x : off.y) = o;
    }
    return off;
}

void ScrollRect::MoveContent(const Vector2& delta) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr || (delta.x == 0.0f && delta.y == 0.0f)) return;
    const Vector3 world = view->TransformVector(Vector3(delta.x, delta.y, 0.0f));
    const Transform* parent = c->parent();
    const Vector3 local = parent != nullptr ? parent->InverseTransformVector(world) : world;
    c->set_anchoredPosition(c->anchoredPosition() + Vector2(local.x, local.y));
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return Vector2::zero;
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float cmin = axis == 0 ? b.contentMin.x : b.contentMin.y;
        const float vmin = axis == 0 ? b.viewMin.x : b.viewMin.y;
        const float span = (axis == 0 ? b.contentMax.x - b.contentMin.x : b.contentMax.y - b.contentMin.y) -
                           (axis == 0 ? b.viewMax.x - b.viewMin.x : b.viewMax.y - b.viewMin.y);
        const float v = span > 0.0f ? (vmin - cmin) / span : (vmin > cmin ? 1.0f : 0.0f);
        (axis == 0 ? out.x : out.y) = v;
    }
    return out;
}

void ScrollRect::set_normalizedPosition(const Vector2& p) {
    set_horizontalNormalizedPosition(p.x);
    set_verticalNormalizedPosition(p.y);
}

void ScrollRect::set_horizontalNormalizedPosition(float v) {
    Bounds b;
    if (!GetBounds(b)) return;
    const float span = (b.contentMax.x - b.contentMin.x) - (b.viewMax.x - b.viewMin.x);
    if (span <= 0.0f) return;
    const float target = b.viewMin.x - v * span;
    MoveContent(Vector2(target - b.contentMin.x, 0.0f));
    NotifyIfMoved();
}

void ScrollRect::set_verticalNormalizedPosition(float v) {
    Bounds b;
    if (!GetBounds(b)) return;
    const float span = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
    if (span <= 0.0f) return;
    const float target = b.viewMin.y - v * span;
    MoveContent(Vector2(0.0f, target - b.contentMin.y));
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 p = normalizedPosition();
    primed_ = true;
    if (p == lastNotified_) return;
    lastNotified_ = p;
    onValueChanged.Invoke(p);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = Vector2::zero;
    if (RectTransform* c = content.Get()) lastPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    RectTransform* view = View();
    if (view == nullptr) return;
    Vector3 d = view->InverseTransformVector(Vector3(e.delta.x, e.delta.y, 0.0f));
    if (!horizontal) d.x = 0.0f;
    if (!vertical) d.y = 0.0f;
    Vector2 delta(d.x, d.y);
    if (movementType == MovementType::Clamped) {
        Bounds b;
        if (GetBounds(b)) delta = delta + Overshoot(b, delta);
    }
    MoveContent(delta);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    Bounds b;
    if (!GetBounds(b)) return;
    if (!primed_) {
        // The starting position is not a change.
        lastNotified_ = normalizedPosition();
        primed_ = true;
    }
    if (dragging_) {
        if (inertia) {
            const Vector2 pos = c->anchoredPosition();
            const Vector2 v = (pos - lastPosition_) * (1.0f / dt);
            velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
        }
    } else {
        const Vector2 offset = Overshoot(b, Vector2::zero);
        Vector2 move;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            const float o = axis == 0 ? offset.x : offset.y;
            float& m = axis == 0 ? move.x : move.y;
            if (movementType == MovementType::Elastic && o != 0.0f) {
                float speed = v;
                const float smooth = Mathf::SmoothDamp(0.0f, o, speed, elasticity, INFINITY, dt);
                v = std::fabs(speed) < 1.0f ? 0.0f : speed;
                m = std::fabs(o - smooth) < 0.01f ? o : smooth;
            } else if (inertia) {
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                m = v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vector2 over = Overshoot(b, move);
            if (over.x != 0.0f) velocity_.x = 0.0f;
            if (over.y != 0.0f) velocity_.y = 0.0f;
            move = move + over;
        }
        MoveContent(move);
    }
    lastPosition_ = c->anchoredPosition();
    NotifyIfMoved();
}

}  // namespace engine
