/*
 * Keeps a toggle's state, its graphic and its group in step. Clicks and both setters end in Set.
 * Membership is stored on both sides, so joining, leaving and destruction must update the group's
 * list and group_ together.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REFLECT(Toggle, ENGINE_BASE(engine::Selectable, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(graphic), engine_reflect_builder.Field("isOn", &Toggle::isOn_));

Toggle::~Toggle() {
    if (group_ != nullptr) std::erase(group_->toggles_, this);
}

void Toggle::set_group(ToggleGroup* g) {
    if (group_ == g) return;
    if (group_ != nullptr) std::erase(group_->toggles_, this);
    group_ = g;
    if (group_ != nullptr) {
        // Must come before the loop: the others may only go off once Set finds this toggle,
        // already on, in the list.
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
        // Turning off the last toggle that is on becomes a request for on, so the next test
        // returns without notifying.
        if (!otherOn) on = true;
    }
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // The others go off first, so moving from A to B reports A false, then B true. The copied list
    // survives listeners that change the membership.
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

}  // namespace engine
