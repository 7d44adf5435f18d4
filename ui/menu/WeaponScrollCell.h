#pragma once
// One cell of the weapon screen's grid: the item's icon and name plate, the selected, equipped and locked
// marks, and for a gun on its way to an energy unlock the energy bar and count; for a prop its stock.
// A click reports the cell's index to the grid's context.
#include <memory>

#include "engine/content/Reflect.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "ui/menu/WeaponScrollView.h"

class WeaponScrollCell : public engine::ScrollCell<WeaponScrollItemData, WeaponScrollContext> {
public:
    const char* TypeName() const override { return "WeaponScrollCell"; }

    engine::Weak<engine::Text> message;
    engine::Weak<engine::Image> weaponIcon;
    engine::Weak<engine::Image> title;
    engine::Weak<engine::Image> equipIcon;
    engine::Weak<engine::Text> countTxt;
    engine::Weak<engine::SceneObject> lockObj;
    engine::Weak<engine::SceneObject> selectObj;
    engine::Weak<engine::SceneObject> equipObj;
    engine::Weak<engine::Button> button;
    engine::Weak<engine::Slider> weaponProgress;
    std::shared_ptr<engine::Sprite> redTitle;
    std::shared_ptr<engine::Sprite> grayTitle;
    std::shared_ptr<engine::Sprite> greenTitle;
    std::shared_ptr<engine::Sprite> selectEquipIcon;
    std::shared_ptr<engine::Sprite> unselectEquipIcon;
    engine::Color alphaColor = engine::Color(1, 1, 1, 0.5f);
    engine::Color unLockWeaponColor = engine::Color::white;
    engine::Color lockWeaponColor = engine::Color::gray;

    void Initialize() override;
    void UpdateContent(const WeaponScrollItemData& item) override;
    void OnDestroy() override;

private:
    void OnClick();
    void ShowIcon(const WeaponScrollItemData& item, bool unlocked);
    void SetTitle(const std::shared_ptr<engine::Sprite>& sprite);
    bool wired_ = false;
};
ENGINE_REFLECT(WeaponScrollCell, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(message, weaponIcon, title, equipIcon, countTxt, lockObj, selectObj, equipObj,
                             button, weaponProgress, redTitle, grayTitle, greenTitle, selectEquipIcon,
                             unselectEquipIcon, alphaColor, unLockWeaponColor, lockWeaponColor));
