#pragma once
// The left fire button: held from pointer down until pointer up or exit. It only marks the hold
// (PlayerData::IsLeftFireDown); the control panel turns it into the Fire flag.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class ButtonHandle : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerExitHandler {
public:
    const char* TypeName() const override { return "ButtonHandle"; }

    bool isDown = false;

    void ResetData();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
};
ENGINE_REFLECT(ButtonHandle, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(),
               ENGINE_METHODS(ResetData));
