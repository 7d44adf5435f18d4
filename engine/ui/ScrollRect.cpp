/*
 * Scrolls a content rectangle behind a view by dragging, by normalised position or by its own
 * momentum. Positions are compared in the view's local space, where one function computes the
 * correction that brings the content back to its limits. Drag events move the content directly,
 * while the late update measures velocity during a drag and afterwards applies spring-back,
 * inertia or clamping. Each path ends in the same check, which tells listeners only when the
 * normalised position differs from the last one reported.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped);
ENGINE_REFLECT(ScrollRect, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(content, viewport, horizontal, vertical, movementType, elasticity, inertia,
                             decelerationRate, scrollSensitivity));

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// The content's corners go through world space into the view's space, so scaling or rotation
// between the two is included in the box. Fails without a view or content, and callers then do
// nothing or report zero.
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

// `delta` is in the view's space but the anchored position is in the units of the content's
// parent, hence the conversion through world space. Vector transforms are used because a
// displacement must not pick up the objects' positions.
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
        // Content at -50..250 in a view of 0..100 has 200 to scroll and gives 50 / 200 = 0.25.
        // Content that fits has no range to divide by, so it reports just 0 or 1.
        const float v = span > 0.0f ? (vmin - cmin) / span : (vmin > cmin ? 1.0f : 0.0f);
        (axis == 0 ? out.x : out.y) = v;
    }
    return out;
}

void ScrollRect::set_normalizedPosition(const Vector2& p) {
    set_horizontalNormalizedPosition(p.x);
    set_verticalNormalizedPosition(p.y);
}

// Inverts the normalised reading: with 200 to scroll, 0.25 puts the content's left edge 50 left of
// the view's. The value is not clamped, so one outside 0..1 places the content beyond its limits.
// Content that fits is left alone.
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
    // Set even when nothing moved, so that the late update does not replace the reference
    // position.
    primed_ = true;
    if (p == lastNotified_) return;
    // Stored before the call, so a listener that scrolls again is compared with the new position
    // and not the old one.
    lastNotified_ = p;
    onValueChanged.Invoke(p);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    // A new drag stops a running glide, and taking the position now keeps earlier movement out of
    // the first velocity sample.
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
        // The correction is added before moving, so clamped content stops at the edge. Elastic
        // content follows the pointer past it and is pulled back after the drag ends.
        if (GetBounds(b)) delta = delta + Overshoot(b, delta);
    }
    MoveContent(delta);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and the late update carries the content on with it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt below.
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
            // Blends the new sample in by ten times dt, at most fully: at 0.02 seconds it counts
            // for 20 percent, which evens out jerky pointer movement.
            velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
        }
    } else {
        const Vector2 offset = Overshoot(b, Vector2::zero);
        Vector2 move;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            const float o = axis == 0 ? offset.x : offset.y;
            float& m = axis == 0 ? move.x : move.y;
            // The spring takes over an axis only while it is out of bounds; within them the axis
            // glides like the other modes.
            if (movementType == MovementType::Elastic && o != 0.0f) {
                float speed = v;
                // Damps from 0 towards the whole correction, so the result is this frame's share
                // of it. Starting from the current velocity lets a fast release run on before
                // turning back.
                const float smooth = Mathf::SmoothDamp(0.0f, o, speed, elasticity, INFINITY, dt);
                v = std::fabs(speed) < 1.0f ? 0.0f : speed;
                // Snaps over the last hundredth of a unit, so the spring ends instead of creeping
                // on.
                m = std::fabs(o - smooth) < 0.01f ? o : smooth;
            } else if (inertia) {
                // The rate is the fraction of speed left after one second, whatever the frame
                // rate: at 0.25, a speed of 400 is down to 200 after half a second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                m = v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the planned move, not the current place, so the content lands exactly on the
            // edge; a blocked axis also loses its velocity.
            const Vector2 over = Overshoot(b, move);
            if (over.x != 0.0f) velocity_.x = 0.0f;
            if (over.y != 0.0f) velocity_.y = 0.0f;
            move = move + over;
        }
        MoveContent(move);
    }
    // Taken after the move, as the starting point for the next velocity sample.
    lastPosition_ = c->anchoredPosition();
    // Runs even without a drag or glide, so a change of the content's or view's size that alters
    // the normalised position is reported too.
    NotifyIfMoved();
}

}  // namespace engine
