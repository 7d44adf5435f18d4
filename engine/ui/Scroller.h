#pragma once
// The motion of a virtualised list: one scroll position along one axis, in item units (item i rests at
// position i), moved by dragging its viewport, by inertia after a release, by an eased ScrollTo, and
// snapped onto the nearest item when it slows down. Views place their cells from the position
// (onValueChanged) and take the item it comes to rest on as the selection (onSelectionChanged).
//
// A drag over one viewport length moves the position by scrollSensitivity items: dragging right (or
// down) shows lower indices. The range is 0..totalCount - 1: Clamped stops at the ends, Elastic lets a drag
// pull past them with growing resistance and springs back (elasticity is the spring's time in seconds),
// Unrestricted has no ends. Inertia keeps a released drag going at its speed, decelerationRate being the
// share of the speed left after one second. Once the speed falls below snap.velocityThreshold items per
// second, the position eases onto the nearest item in snap.duration seconds. Motion runs on real time,
// so menus move while the game is paused.
//
// The selection is reported once each time the motion comes to rest on an item other than the last one
// reported (a snap, a ScrollTo or a JumpTo that lands; a motion without snap reports the nearest item).
#include <functional>

#include "engine/base/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ease.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class Scroller : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    const char* TypeName() const override { return "Scroller"; }
    enum class Direction { Horizontal, Vertical };
    enum class MovementType { Unrestricted, Elastic, Clamped };
    struct Snap {
        bool enable = true;
        float velocityThreshold = 0.5f;
        float duration = 0.3f;
        Ease easing = Ease::OutCubic;
    };

    // The area dragged and measured; its own rectangle when unset.
    Weak<RectTransform> viewport;
    Direction scrollDirection = Direction::Vertical;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    float scrollSensitivity = 1.0f;
    bool inertia = true;
    float decelerationRate = 0.03f;
    Snap snap;
    bool draggable = true;
    MulticastDelegate<void(float)> onValueChanged;
    MulticastDelegate<void(int)> onSelectionChanged;

    int totalCount() const { return totalCount_; }
    // Sets the range; a position left outside it by a smaller range is brought to the last item.
    void SetTotalCount(int count);
    float position() const { return position_; }
    float velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    // Dragging, gliding, springing back or easing toward a target.
    bool isScrolling() const;

    // Eases from the current position to `target` in `duration` seconds (at once when 0 or less), ending a
    // drag or glide under way; onComplete runs when it lands. A target outside the range is brought into
    // it unless the movement is Unrestricted.
    void ScrollTo(float target, float duration, Ease ease = Ease::OutCubic,
                  std::function<void()> onComplete = {});
    // Puts the position on an item at once and reports it.
    void JumpTo(int index);
    // Stops every motion where it is (no snap, no report).
    void StopMovement();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Update() override;

protected:
    void OnDisable() override;

private:
    friend const reflect::TypeInfo& EngineReflectType(Scroller*);
    struct AutoScroll {
        bool active = false;
        float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
        Ease ease = Ease::OutCubic;
        std::function<void()> onComplete;
    };

    RectTransform* View() const;
    float ViewLength() const;
    float MaxPosition() const;
    bool Bounded() const { return movementType != MovementType::Unrestricted; }
    // How far past the nearest end a position lies (0 inside the range).
    float Overshoot(float p) const;
    void SetPosition(float p);
    void StartSnapOrRest();
    void Land();

    int totalCount_ = 0;
    float position_ = 0.0f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    float dragStartPosition_ = 0.0f;
    float dragDistance_ = 0.0f;
    float lastFramePosition_ = 0.0f;
    bool gliding_ = false;
    AutoScroll auto_;
    int lastReported_ = -1;
};

}  // namespace engine
