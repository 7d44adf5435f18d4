#pragma once
// A view onto content larger than itself, moved by dragging, with elastic or clamped ends and inertia.
#include "engine/base/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    const char* TypeName() const override { return "ScrollRect"; }
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Weak<RectTransform> content;
    // The visible area; its own rectangle when unset.
    Weak<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    MulticastDelegate<void(Vector2)> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void set_velocity(const Vector2& v) { velocity_ = v; }
    // 0 at the left/bottom end, 1 at the right/top end, on each axis that can scroll.
    Vector2 normalizedPosition() const;
    void set_normalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void set_horizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void set_verticalNormalizedPosition(float v);
    void StopMovement() { velocity_ = Vector2::zero; }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    bool GetBounds(Bounds& b) const;
    Vector2 Overshoot(const Bounds& b, const Vector2& delta) const;
    void MoveContent(const Vector2& delta);
    void NotifyIfMoved();
    RectTransform* View() const;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 lastPosition_;
    Vector2 lastNotified_;
    bool primed_ = false;
};

}  // namespace engine
