/*
 * Clears or queries the toggles that have joined through Toggle::set_group.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REFLECT(ToggleGroup, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(allowSwitchOff));

ToggleGroup::~ToggleGroup() {
    // Otherwise a toggle outliving the group would later erase itself from a destroyed list.
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff;
    // Lifted during the loop, since Set would otherwise keep the last toggle on.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, notify);
    allowSwitchOff = allow;
}

}  // namespace engine
