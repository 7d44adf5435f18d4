#pragma once
// A holder of the armour and boots icons that packs the shown ones into the first places: a lone boots
// icon moves into the armour icon's place.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

class PropInfoUI : public engine::Behaviour {
public:
    engine::Weak<engine::Image> armorIcon;
    engine::Weak<engine::Image> bootsIcon;
    // The icons' anchored positions as authored, armour first.
    std::vector<engine::Vector2> originPos;
    std::vector<engine::Weak<engine::Image>> ableIconList;

    void ResetData();
    void Awake() override;
};

ENGINE_REFLECT(PropInfoUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(armorIcon, bootsIcon), ENGINE_METHODS(ResetData));
