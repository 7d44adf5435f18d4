#include "engine/ui/Selectable.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REFLECT(Selectable, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(targetGraphic),
               engine_reflect_builder.Field("interactable", &Selectable::interactable_));

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(*this);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

}  // namespace engine
