#pragma once
// The menu's weapon screen, the second step of the walk to a battle: the guns, zombie arms, melee weapons
// and props of the data assets in a grid by tab, the selected item's attribute bars and 3D preview, and
// what can be done with it: equip it, try it once for the next battle after a rewarded advertisement,
// unlock it with gold, jump to the screen that grants it (sign-in, weapon energy, star season, tasks), or
// get props.
//
// The six item lists are made once, when the screen is created, in the order of the data assets. Every
// change of weapon state or wallet goes through the profile's operations (FPSWeaponState, IAPHandle): an
// equip and a gold unlock are written at once; a try mark is the screen's own and lasts until the menu is
// next enabled (ResetData), when the tried weapon's slot gets its default weapon again. The gold offered
// when an unlock is short of gold is written at once, so an advertisement's gold is never lost.
#include <cstdint>
#include <vector>

#include "data/level/LevelEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/menu/MenuScreens.h"
#include "ui/menu/ProtertyItemUI.h"
#include "ui/menu/WeaponScrollView.h"
#include "ui/menu/WeaponTabItemUI.h"

class WeaponModelController;

class WeaponUI : public engine::Behaviour, public IWeaponUI {
public:
    const char* TypeName() const override { return "WeaponUI"; }

    static constexpr float kScrollSeconds = 0.5f;

    engine::Weak<WeaponScrollView> weaponScroll;
    engine::Weak<engine::Button> adTryBtn;
    engine::Weak<engine::Button> equipedBtn;
    engine::Weak<engine::Button> equipBtn;
    engine::Weak<engine::Button> backBtn;
    engine::Weak<engine::Button> goldUnlockWeapon;
    engine::Weak<engine::Button> SignInGetWeapon;
    engine::Weak<engine::Button> AdGetWeapon;
    engine::Weak<engine::Button> StarGetWeapon;
    engine::Weak<engine::Button> TaskGetWeapon;
    engine::Weak<engine::Button> adPropBtn;
    engine::Weak<engine::Button> mainSlotBtn;
    engine::Weak<engine::Button> secSlotBtn;
    engine::Weak<engine::Button> handgunBtn;
    engine::Weak<engine::Button> specialBtn;
    engine::Weak<engine::Button> meleeBtn;
    engine::Weak<engine::Button> propBtn;
    engine::Weak<WeaponTabItemUI> mainTab;
    engine::Weak<WeaponTabItemUI> secTab;
    engine::Weak<WeaponTabItemUI> handgunTab;
    engine::Weak<WeaponTabItemUI> zombieTab;
    engine::Weak<WeaponTabItemUI> meleeTab;
    engine::Weak<WeaponTabItemUI> propTab;
    engine::Weak<engine::Text> goldUnlockTxt;
    engine::Weak<engine::Text> equip;
    engine::Weak<engine::Text> equiped;
    engine::Weak<engine::Text> tryOnce;
    engine::Weak<engine::Text> weaponName;
    engine::Weak<engine::SceneObject> propertyRoot;
    engine::Weak<ProtertyItemUI> damageCell;
    engine::Weak<ProtertyItemUI> weightCell;
    engine::Weak<ProtertyItemUI> ammoCell;
    engine::Weak<ProtertyItemUI> fireRateCell;
    engine::Weak<engine::RectTransform> propertyBG;

    FPSWeaponEquipState currentSlotState = FPSWeaponEquipState::UnEquip;
    std::vector<WeaponScrollItemData> mainWeaponDatas;
    std::vector<WeaponScrollItemData> secWeapoonDatas;
    std::vector<WeaponScrollItemData> handgunWeaponDatas;
    std::vector<WeaponScrollItemData> zombieWeaponDatas;
    std::vector<WeaponScrollItemData> meleeWeaponDatas;
    std::vector<WeaponScrollItemData> propDatas;
    // The selected item (a copy of the list's record; -1 index while none is selected).
    WeaponScrollItemData currentData;
    std::int32_t currentIndex = -1;
    LevelType currentSelectMode = LevelType::Mission;
    std::int32_t currentSelectLevel = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ResetData() override;
    void ResetState(LevelType mode, std::int32_t level) override;
    void UpdateWeaponData() override;
    void CloseCommon();
    void SelectSlot(FPSWeaponEquipState state, std::int32_t index);
    std::int32_t GetLockWeaponIndex(FPSWeaponEquipState slot, FPSShooterWeaponType type) const;
    bool IsAdTryWeapon(FPSShooterWeaponType type) const;
    bool IsAdTryWeapon(FPSMeleeWeaponType type) const;
    void SetAdTryWeapon(FPSShooterWeaponType type);
    void SetAdTryWeapon(FPSMeleeWeaponType type);

    void OnCellClick(std::int32_t index);
    void OnEquip();
    void OnAdTryWeapon();
    void OnGoldUnlockWepaon();
    void OnSignInGetWeapon();
    void OnAdGetWeapon();
    void OnStarGetWeapon();
    void OnTaskGetWeapon();
    void OnAdGetProp();
    void UpdatePurchaseUI(bool showUnlockTips);
    void UpdateWeaponStateUI();
    void UpdateWeaponProerpyUI();

    // The list of a tab (an empty list for a slot without a tab).
    std::vector<WeaponScrollItemData>& ListOf(FPSWeaponEquipState slot);
    // The task's goods for the shortcut: the 1-based position of the last GoodsConfig row of the weapon.
    static std::int32_t TaskGoodsID(const WeaponScrollItemData& item);
    bool hasSelection() const { return currentIndex >= 0; }

private:
    void Wire(bool on);
    void SetTabs();
    void SelectOpening();
    void OpenTab(FPSWeaponEquipState slot);
    // The open tab's record of the selection, where the try marks live.
    WeaponScrollItemData* Selected();
    void RefreshCells();
    void RefreshAfterChange();
    void UpdateTabHighlights();
    static WeaponModelController* Preview();
    engine::Routine OpenNextFrame();

    void OnMainSlot() { OpenTab(FPSWeaponEquipState::Equip2MainSlot); }
    void OnSecSlot() { OpenTab(FPSWeaponEquipState::Equip2SniperSlot); }
    void OnHandgun() { OpenTab(FPSWeaponEquipState::Equip2ShotgunSlot); }
    void OnSpecial() { OpenTab(FPSWeaponEquipState::Equip2ZombieSlot); }
    void OnMelee() { OpenTab(FPSWeaponEquipState::Equip2MeleeSlot); }
    void OnProp() { OpenTab(FPSWeaponEquipState::Equip2PropSlot); }

    engine::RoutineHandle opening_;
    FPSWeaponEquipState dataSlot_ = FPSWeaponEquipState::UnEquip;
    std::vector<WeaponScrollItemData> none_;
};
ENGINE_REFLECT(WeaponUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(weaponScroll, adTryBtn, equipedBtn, equipBtn, backBtn, goldUnlockWeapon,
                             SignInGetWeapon, AdGetWeapon, StarGetWeapon, TaskGetWeapon, adPropBtn,
                             mainSlotBtn, secSlotBtn, handgunBtn, specialBtn, meleeBtn, propBtn, mainTab,
                             secTab, handgunTab, zombieTab, meleeTab, propTab, goldUnlockTxt, equip, equiped,
                             tryOnce, weaponName, propertyRoot, damageCell, weightCell, ammoCell,
                             fireRateCell, propertyBG));
