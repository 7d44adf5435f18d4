#pragma once
// A value in a range, set by pressing and dragging along the widget.
#include "engine/base/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace reflect {
class TypeInfo;
}
class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    const char* TypeName() const override { return "Slider"; }
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    MulticastDelegate<void(float)> onValueChanged;
    // Stretched along the direction to show the value (its anchors are set); optional.
    Weak<RectTransform> fillRect;
    Weak<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }
    void set_minValue(float v);
    float maxValue() const { return max_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void set_wholeNumbers(bool on);
    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers); notifies when it changes.
    void set_value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void set_normalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    // Values read from content are brought into range.
    void Awake() override { Set(value_, false); }

private:
    friend const reflect::TypeInfo& EngineReflectType(Slider*);
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
