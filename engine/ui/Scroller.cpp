/*
 * Drives a scroll position measured in items, where 2.5 is halfway between items 2 and 3, and
 * reports it through callbacks without moving any content. A drag sets the position directly while
 * Update measures its velocity; on release Update takes over, springing back from an end or
 * gliding until StartSnapOrRest eases to the nearest item or stops. ScrollTo and snapping share
 * one animation state, auto_, which Update runs ahead of dragging and gliding. Position changes
 * pass through SetPosition, and Land reports the selected item once movement ends.
 */
#include "engine/ui/Scroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM(Scroller::Direction, Horizontal, Vertical);
ENGINE_ENUM(Scroller::MovementType, Unrestricted, Elastic, Clamped);
ENGINE_RECORD(Scroller::Snap, enable, velocityThreshold, duration, easing);
ENGINE_REFLECT(Scroller, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(viewport, scrollDirection, movementType, elasticity, scrollSensitivity, inertia,
                             decelerationRate, snap, draggable));

namespace {
// How far a drag past an end shows: it grows ever slower and never reaches one view length.
float Rubber(float over, float viewLength) {
    if (viewLength <= 0.0f) return 0.0f;
    // Half-way sizes show the curve: one view length past the end shows as 1 - 1 / 1.55, about
    // 0.35 of a length.
    const float shown = (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewLength + 1.0f)) * viewLength;
    return over < 0.0f ? -shown : shown;
}
}  // namespace

RectTransform* Scroller::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

float Scroller::ViewLength() const {
    const RectTransform* view = View();
    if (view == nullptr) return 0.0f;
    const Vector2 size = view->rect().size();
    return scrollDirection == Direction::Horizontal ? size.x : size.y;
}

float Scroller::MaxPosition() const {
    return static_cast<float>(std::max(0, totalCount_ - 1));
}

// Signed distance past the nearer end, negative before the start and 0 within range, so p -
// Overshoot(p) is the end itself.
float Scroller::Overshoot(float p) const {
    if (!Bounded()) return 0.0f;
    if (p < 0.0f) return p;
    if (p > MaxPosition()) return p - MaxPosition();
    return 0.0f;
}

bool Scroller::isScrolling() const {
    return dragging_ || gliding_ || auto_.active;
}

void Scroller::SetTotalCount(int count) {
    totalCount_ = std::max(0, count);
    // Forgets a selection that no longer exists, so that an item later added at that index can be
    // reported.
    if (lastReported_ >= totalCount_) lastReported_ = -1;
    if (Bounded() && position_ > MaxPosition()) SetPosition(MaxPosition());
}

void Scroller::SetPosition(float p) {
    if (p == position_) return;
    position_ = p;
    onValueChanged.Invoke(p);
}

void Scroller::Land() {
    if (totalCount_ <= 0) return;
    // Halfway positions round to the even item by default (2.5 gives 2, 3.5 gives 4), and
    // positions outside the items report the first or last one.
    const int index = std::clamp(static_cast<int>(std::nearbyint(position_)), 0, totalCount_ - 1);
    if (index == lastReported_) return;
    // Stored before the listeners run, so landing on the same item again from inside one reports
    // nothing.
    lastReported_ = index;
    onSelectionChanged.Invoke(index);
}

void Scroller::StopMovement() {
    auto_.active = false;
    // The completion callback of an interrupted scroll is dropped without being called.
    auto_.onComplete = nullptr;
    gliding_ = false;
    velocity_ = 0.0f;
}

void Scroller::ScrollTo(float target, float duration, Ease ease, std::function<void()> onComplete) {
    if (Bounded()) target = std::clamp(target, 0.0f, MaxPosition());
    // Clears the previous animation before the new one is stored; the new callback is still held
    // in the parameter.
    StopMovement();
    dragging_ = false;
    // Without a duration the listeners and the callback run before this call returns, and Update
    // never divides by zero.
    if (duration <= 0.0f) {
        SetPosition(target);
        Land();
        if (onComplete) onComplete();
        return;
    }
    auto_.active = true;
    auto_.from = position_;
    auto_.to = target;
    auto_.duration = duration;
    auto_.elapsed = 0.0f;
    auto_.ease = ease;
    auto_.onComplete = std::move(onComplete);
}

void Scroller::JumpTo(int index) {
    StopMovement();
    const float target = static_cast<float>(index);
    SetPosition(Bounded() ? std::clamp(target, 0.0f, MaxPosition()) : target);
    Land();
}

void Scroller::StartSnapOrRest() {
    gliding_ = false;
    velocity_ = 0.0f;
    if (snap.enable && totalCount_ > 0) {
        float target = std::nearbyint(position_);
        if (Bounded()) target = std::clamp(target, 0.0f, MaxPosition());
        if (target != position_) {
            auto_.active = true;
            auto_.from = position_;
            auto_.to = target;
            auto_.duration = snap.duration;
            auto_.elapsed = 0.0f;
            auto_.ease = snap.easing;
            auto_.onComplete = nullptr;
            // The eased snap lands later, in Update; with no duration the position is set at once
            // and Land follows below.
            if (snap.duration > 0.0f) return;
            auto_.active = false;
            SetPosition(target);
        }
    }
    Land();
}

void Scroller::OnBeginDrag(PointerEventData&) {
    if (!draggable || !isActiveAndEnabled()) return;
    StopMovement();
    dragging_ = true;
    dragStartPosition_ = position_;
    dragDistance_ = 0.0f;
    // Starts the velocity measurement at the drag, leaving out movement from before it.
    lastFramePosition_ = position_;
}

void Scroller::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    const RectTransform* view = View();
    const float length = ViewLength();
    if (view == nullptr || length <= 0.0f) return;
    // Converts the pointer's movement to the view's own space, so that it matches ViewLength when
    // the view is scaled or rotated.
    const Vector3 d = view->InverseTransformVector(Vector3(e.delta.x, e.delta.y, 0.0f));
    dragDistance_ += scrollDirection == Direction::Horizontal ? -d.x : d.y;
    // Computed from the drag's start rather than the last position, so the rubber effect is not
    // applied on top of itself. A drag of 250 in a view of 500 at sensitivity 1 moves half an
    // item.
    const float raw = dragStartPosition_ + dragDistance_ / length * scrollSensitivity;
    float p = raw;
    if (movementType == MovementType::Clamped) {
        p = std::clamp(raw, 0.0f, MaxPosition());
    } else if (movementType == MovementType::Elastic) {
        const float over = Overshoot(raw);
        // Dragging one view length moves scrollSensitivity items, so that is the view length in
        // position units.
        if (over != 0.0f) p = raw - over + Rubber(over, scrollSensitivity);
    }
    SetPosition(p);
}

void Scroller::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // Set even without inertia, because Update still has to spring back or snap from here.
    gliding_ = true;
    if (!inertia) velocity_ = 0.0f;
}

void Scroller::OnDisable() {
    StopMovement();
    dragging_ = false;
}

void Scroller::Update() {
    const float dt = Time::unscaledDeltaTime();
    // The drag branch divides by dt, so a frame without elapsed time is skipped.
    if (dt <= 0.0f) return;
    if (auto_.active) {
        auto_.elapsed += dt;
        const float t = auto_.elapsed / auto_.duration;
        if (t < 1.0f) {
            SetPosition(auto_.from + (auto_.to - auto_.from) * EaseValue(auto_.ease, t));
        } else {
            SetPosition(auto_.to);
            // The animation is closed and its callback moved out before Land and done run, so
            // either can start a new ScrollTo that is not wiped here.
            auto_.active = false;
            auto done = std::move(auto_.onComplete);
            auto_.onComplete = nullptr;
            Land();
            if (done) done();
        }
        lastFramePosition_ = position_;
        return;
    }
    if (dragging_) {
        if (inertia) {
            const float measured = (position_ - lastFramePosition_) / dt;
            // Blends towards the measured speed to even out jerky frames: a frame of 0.02 s closes
            // 0.2 of the difference. Holding still before release lets the velocity die away.
            velocity_ = Mathf::Lerp(velocity_, measured, std::min(1.0f, dt * 10.0f));
        }
        lastFramePosition_ = position_;
        return;
    }
    if (!gliding_) return;
    const float over = Overshoot(position_);
    if (movementType == MovementType::Elastic && over != 0.0f) {
        const float bound = position_ - over;
        float speed = velocity_;
        // SmoothDamp updates speed, so the glide's velocity carries into the spring; elasticity is
        // its smoothing time and the speed has no cap.
        float p = Mathf::SmoothDamp(position_, bound, speed, elasticity, INFINITY, dt);
        velocity_ = speed;
        const bool settled = std::fabs(p - bound) < 0.001f;
        SetPosition(settled ? bound : p);
        if (settled) StartSnapOrRest();
    } else if (inertia && velocity_ != 0.0f) {
        // The rate is the share of velocity left after one second, whatever the frame rate: at
        // 0.25 it halves in half a second.
        velocity_ *= std::pow(decelerationRate, dt);
        float p = position_ + velocity_ * dt;
        if (movementType == MovementType::Clamped && Overshoot(p) != 0.0f) {
            p -= Overshoot(p);
            velocity_ = 0.0f;
        }
        SetPosition(p);
        const float slow = snap.enable ? snap.velocityThreshold : 0.001f;
        // An elastic glide past an end does not rest there; the spring branch takes it on the next
        // frame.
        if (Overshoot(p) == 0.0f && std::fabs(velocity_) < slow) StartSnapOrRest();
    } else {
        StartSnapOrRest();
    }
    lastFramePosition_ = position_;
}

}  // namespace engine
