#pragma once
// Interactive widgets. Each takes its pointer events through the event system and acts only while it is
// interactable: its own flag and every opacity group above it that allows interaction.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace reflect {
class TypeInfo;
}
class Graphic;
class RectTransform;
class Text;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    const char* TypeName() const override { return "Selectable"; }

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    // Its own flag and the groups above it.
    bool IsInteractable() const;
    Weak<Graphic> targetGraphic;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

private:
    friend const reflect::TypeInfo& EngineReflectType(Selectable*);
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }
    MulticastDelegate<void()> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Toggle"; }
    ~Toggle() override;

    MulticastDelegate<void(bool)> onValueChanged;
    // The check mark: shown (displayed alpha 1) while on, hidden (0) while off.
    Weak<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the value changes; switches the group's other toggles off.
    void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_; }
    void set_group(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    friend const reflect::TypeInfo& EngineReflectType(Toggle*);
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Behaviour {
public:
    const char* TypeName() const override { return "ToggleGroup"; }
    ~ToggleGroup() override;
    // Whether clicking the one toggle that is on may switch it off.
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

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

// A single-line text entry. Clicking it starts editing; typed text (Input::inputString) is appended,
// backspace deletes the last character, return or a press elsewhere ends the edit (onEndEdit).
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IDeselectHandler,
                   public ISelectHandler {
public:
    const char* TypeName() const override { return "InputField"; }

    MulticastDelegate<void(const std::string&)> onValueChanged;
    MulticastDelegate<void(const std::string&)> onEndEdit;
    Weak<Text> textComponent;
    Weak<Graphic> placeholder;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; notifies onValueChanged when it changes.
    void set_text(std::string t);
    void SetTextWithoutNotify(std::string t);
    // In UTF-16 units; 0 means no limit. Shortens the current text when needed.
    int characterLimit() const { return limit_; }
    void set_characterLimit(int limit);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override;
    void Update() override;

protected:
    void Awake() override { Set(text_, false); }
    void OnDisable() override;

private:
    friend const reflect::TypeInfo& EngineReflectType(InputField*);
    void Set(std::string t, bool notify);
    void Show();
    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
};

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
