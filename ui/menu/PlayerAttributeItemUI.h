#pragma once
// One talent row of the battle-ready screen: an attribute's level, its bonus now and after the next
// upgrade, the gold price of that upgrade and the upgrade button. An upgrade spends its price (written at
// once), raises the level (saved), refreshes the screen and counts toward the talent tasks; short of gold
// it offers gold for an advertisement instead (written at once), and the upgrade takes a second press.
// While set up the row also refreshes on "MAIN_GetGold", which the gold counter sends when gold arrives.
#include <cstdint>
#include <functional>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class PlayerAttributeItemUI : public engine::Behaviour {
public:
    const char* TypeName() const override { return "PlayerAttributeItemUI"; }

    engine::Weak<engine::Text> level;
    engine::Weak<engine::Text> cost;
    engine::Weak<engine::Text> attributeValue;
    engine::Weak<engine::Text> attributeName;
    engine::Weak<engine::Button> button;
    engine::Weak<engine::Image> progress;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::SceneObject> upgradeObj;

    std::function<void()> upgradeGoldEvt;
    std::int32_t lv = 0;
    PlayerAttributeType type = PlayerAttributeType::None;
    bool isMaxLevel = false;
    std::int32_t costValue = 0;
    std::int32_t currentIndex = 0;

    void InitUI(PlayerAttributeType attribute, std::function<void()> refresh);
    void DisposeUI();
    void UpdateUI();
    void OnUpgrade();

private:
    bool listening_ = false;
};
ENGINE_REFLECT(PlayerAttributeItemUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(level, cost, attributeValue, attributeName, button, progress, icon, upgradeObj));
