#pragma once
// Relays a press and hold on a reward box: OnPress(true) when the pointer goes down on it, OnPress(false)
// when it comes up. Without a callback nothing happens.
#include <functional>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class BoxEvent : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    std::function<void(bool)> OnPress;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

ENGINE_REFLECT(BoxEvent, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS());
