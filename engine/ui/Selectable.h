#pragma once
// The base of the interactive widgets. Each takes its pointer events through the event system and acts
// only while it is interactable: its own flag and every opacity group above it that allows interaction.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace reflect {
class TypeInfo;
}
class Graphic;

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

// In the header: every widget built on it reflects it as its base.
ENGINE_REFLECT(Selectable, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(targetGraphic),
               engine_reflect_builder.Field("interactable", &Selectable::interactable_));

}  // namespace engine
