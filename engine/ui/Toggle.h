#pragma once
// A widget switched on and off by clicks; in a group, at most one is on.
#include "engine/base/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace reflect {
class TypeInfo;
}
class Graphic;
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

}  // namespace engine
