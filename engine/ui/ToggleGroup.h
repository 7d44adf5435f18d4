#pragma once
// The toggles that switch each other off: turning one on turns the others off.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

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

}  // namespace engine
