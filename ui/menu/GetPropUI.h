#pragma once
// The get-prop dialog: sells a prop's advertisement amount for its gold price, or grants the same amount
// for a rewarded advertisement. Short of gold it shows a tip and stays open. The grant is written at once,
// like every menu purchase, so what was paid for survives a killed game. Pooled; each opening ends with
// one close that calls back and returns it to its pool.
#include <cstdint>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"

class GetPropUI : public engine::Behaviour, public IGetPropUI {
public:
    const char* TypeName() const override { return "GetPropUI"; }

    engine::Weak<engine::Text> propName;
    engine::Weak<engine::Text> propDesc;
    engine::Weak<engine::Text> propGoldCost;
    engine::Weak<engine::Image> propIcon;
    engine::Weak<engine::Button> propGoldBtn;
    engine::Weak<engine::Button> propAdBtn;
    engine::Weak<engine::Button> closeBtn;

    CloseCallback onClose;
    FPSPropType currentType = FPSPropType::None;
    std::int32_t cost = 0;
    std::int32_t count = 0;

    void InitUI(FPSPropType type, CloseCallback callback) override;
    void OnGold();
    void OnAd();
    void Close();

private:
    void Grant();
    void Wire(bool on);
    bool open_ = false;
};
ENGINE_REFLECT(GetPropUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(propName, propDesc, propGoldCost, propIcon, propGoldBtn, propAdBtn, closeBtn));
