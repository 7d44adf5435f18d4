#pragma once
// The large single-reward cell of the item-received screen, in one of three layouts: a received weapon
// (its icon enlarged, its name on the top banner), a received prop (icon, name and "+count") and a gold
// amount (the gold icon and "+count"). Holds no state beyond its widgets.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class WeaponItem : public engine::Behaviour {
public:
    engine::Weak<engine::Text> slantText;
    engine::Weak<engine::Text> topText;
    engine::Weak<engine::Text> topWeaponGetText;
    engine::Weak<engine::Text> countText;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Image> slantSprite;
    engine::Weak<engine::SceneObject> goldIcon;
    engine::Weak<engine::SceneObject> bg;
    engine::Weak<engine::SceneObject> downBase;

    void ShowWeaponItemGet(std::shared_ptr<engine::Sprite> sprite, const std::string& name);
    void ShowPropItemGet(std::shared_ptr<engine::Sprite> sprite, const std::string& name, std::int32_t count);
    // The gold layout.
    void SetIcon(std::shared_ptr<engine::Sprite> sprite, const std::string& name, std::int32_t count);
    void SetBGShow(bool state);
    void SetDownBaseShow(bool state);

private:
    // The top banner and the slanted label are the objects their texts sit on.
    void ShowTopBanner(bool show);
    void ShowSlantLabel(bool show);
};

ENGINE_REFLECT(WeaponItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(slantText, topText, topWeaponGetText, countText, icon, slantSprite, goldIcon, bg,
                             downBase));
