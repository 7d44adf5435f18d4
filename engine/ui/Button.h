#pragma once
// A widget that reports clicks while it is interactable.
#include "engine/base/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }
    MulticastDelegate<void()> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
