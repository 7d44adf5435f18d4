#pragma once
// One prop row of the battle-ready screen: the prop's icon and stock (dimmed when none is left); a tap
// hands the prop to the screen, which opens the get-prop dialog for it.
#include <functional>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class BattleReadyItemUI : public engine::Behaviour {
public:
    const char* TypeName() const override { return "BattleReadyItemUI"; }

    FPSPropType type = FPSPropType::None;
    engine::Weak<engine::Text> count;
    engine::Weak<engine::Image> back;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Button> btn;
    engine::Color nomral = engine::Color::white;
    engine::Color notEnough = engine::Color::gray;
    engine::Color nomralCount = engine::Color::white;
    engine::Color notEnoughCount = engine::Color::red;
    std::function<void(FPSPropType)> onClick;

    void InitUI(std::function<void(FPSPropType)> click);
    void UpdateCount();
    void OnClick();
    void DisposeUI();
};
ENGINE_REFLECT(BattleReadyItemUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(type, count, back, icon, btn, nomral, notEnough, nomralCount, notEnoughCount));
