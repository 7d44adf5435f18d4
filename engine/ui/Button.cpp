/*
 * Passes a pointer click on to onClick, unless the button is inactive, disabled or not
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/content/Reflect.h"

namespace engine {

ENGINE_REFLECT(Button, ENGINE_BASE(engine::Selectable, engine::Behaviour, engine::Component));

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
