#pragma once
// A marker component some interface templates carry; it has no behaviour.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class TextAlphaAni : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TextAlphaAni"; }
};
ENGINE_REFLECT(TextAlphaAni, ENGINE_BASE(engine::Behaviour, engine::Component));
