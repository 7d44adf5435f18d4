#pragma once
// The "Congratulations" pop-up for goods just received. A gun or zombie arms get a page of their own (a full
// unlock, or the energy gained with the energy bar); gold and props share the goods page (one large cell
// for a single good, a row of cells for several). With both, the weapon page comes first and the button
// leads to the goods page. The screen only shows: the caller grants the goods. The close destroys the cells
// it made, calls onClose once and returns the screen to its pool; the banner advertisement stays hidden.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "data/config/Config.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/hud/WeaponItem.h"

class ItemGetUI : public engine::Behaviour, public IItemGetUI {
public:
    std::shared_ptr<engine::Template> weaponPrefab;
    std::shared_ptr<engine::Template> propPrefab;
    engine::Weak<engine::SceneObject> weaponRoot;
    engine::Weak<engine::SceneObject> propRoot;
    engine::Weak<engine::Text> title;
    engine::Weak<engine::Text> desTexT;
    engine::Weak<engine::Text> buttonText;
    engine::Weak<engine::Text> pieceText;
    engine::Weak<engine::Slider> pieceSlider;
    engine::Weak<engine::Button> closeButton;
    std::shared_ptr<engine::Sprite> goldSprite;

    // The gold and prop entries still to show, in the order they were added.
    std::vector<std::pair<const GoodsConfigDefine*, std::int32_t>> showDatas;
    bool showWeapon = false;
    bool showedWeapon = false;
    const GoodsConfigDefine* weaponConfig = nullptr;
    // -1: a full unlock.
    std::int32_t weaponCount = -1;
    engine::RoutineHandle waitCor;
    engine::Weak<WeaponItem> weaponShowItem;
    std::vector<engine::Weak<engine::SceneObject>> propGameobjects;

    void ShowItems(const GoodsTable& items, float delay) override;
    // The button: the goods page when it still follows the weapon page, else the close.
    void ShowPropsOrClose();
    void OnCloseUI();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowAfter(float delay);
    void ShowUI();
    void ShowWeaponPage(bool goodsFollow);
    void ShowGoodsPage();
    // A new copy of the large cell under the weapon root, replacing the one shown.
    WeaponItem* NewLargeCell();
    void DestroyLargeCell();
};

ENGINE_REFLECT(ItemGetUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(weaponPrefab, propPrefab, weaponRoot, propRoot, title, desTexT, buttonText,
                             pieceText, pieceSlider, closeButton, goldSprite));
