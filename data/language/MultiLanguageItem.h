#pragma once
// Sets the text widget on its own object from a text ID each time it is enabled, so that a label hidden and
// shown again reads the table again. An ID below 0 leaves the widget's text as it is.
#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class MultiLanguageItem : public engine::Behaviour {
public:
    const char* TypeName() const override { return "MultiLanguageItem"; }

    std::int32_t ID = -1;

    void OnEnable() override;
};
ENGINE_REFLECT(MultiLanguageItem, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(ID));
