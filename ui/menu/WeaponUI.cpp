/*
 * Runs the weapon screen: it sorts the weapon and prop assets into one list per tab, opens the tab
 * that suits the game mode and acts on the selected item. Opening, tab changes and cell clicks all
 * end in OnCellClick, which copies the chosen record into currentData and redraws the panels and
 * the 3D preview from it. The lists own the records and their try marks, while currentData and the
 * grid hold copies that must be refreshed after a mark changes. Button handlers change the saved
 * state first and redraw afterwards. Callbacks that reach back to the screen hold it weakly, since
 * it may be gone when they run.
 */
#include "ui/menu/WeaponUI.h"

#include <utility>

#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/global/GameData.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "data/wallet/IAPHandle.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/game/FPSGameControl.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"
#include "ui/menu/WeaponModelController.h"

namespace {

using menu::WireButton;

// Props have no attribute bars, so their panel uses the narrower background.
constexpr engine::Vector2 kPropBackground{240.0f, 212.0f};
constexpr engine::Vector2 kWeaponBackground{700.0f, 212.0f};

void Sound(UIAudioClipType type = UIAudioClipType::Btn) {
    FPSBattleAudioControl::Instance()->PlayUISound(type);
}

void ShowButton(const engine::Weak<engine::Button>& button, bool show) {
    hud::ShowObject(button, show);
}

void UpdateGold(bool ani) {
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, ani, false);
}

std::string Word(std::int32_t id) {
    return MultiLanguage::Instance().GetWord(id);
}

}  // namespace

// Null when there is no game control or when its model is of another type, so each caller checks
// before using it.
WeaponModelController* WeaponUI::Preview() {
    FPSGameControl* game = FPSGameControl::Instance();
    return game != nullptr ? dynamic_cast<WeaponModelController*>(game->WeaponModel) : nullptr;
}

// Fills the lists once, in asset order, which is also the order of the cells. The records point
// into the weapon and prop data of Global, so those containers must not be reallocated afterwards.
void WeaponUI::Awake() {
    if (const Global* boot = Global::instance()) {
        if (boot->weaponData) {
            for (const ShooterWeaponItem& gun : boot->weaponData->shooterWeapons) {
                // Other states have to be dropped here: ListOf would answer them with the shared
                // none_ list, and the item would be lost at the next such call.
                if (gun.state == FPSWeaponEquipState::Equip2MainSlot ||
                    gun.state == FPSWeaponEquipState::Equip2SniperSlot ||
                    gun.state == FPSWeaponEquipState::Equip2ShotgunSlot)
                    ListOf(gun.state).push_back(WeaponScrollItemData::Gun(gun));
            }
            for (const MeleeWeaponItem& melee : boot->weaponData->meleeWeapons) {
                if (melee.state == FPSWeaponEquipState::Equip2ZombieSlot ||
                    melee.state == FPSWeaponEquipState::Equip2MeleeSlot)
                    ListOf(melee.state).push_back(WeaponScrollItemData::Melee(melee));
            }
        }
        if (boot->propData) {
            for (const PropItemData& prop : boot->propData->props)
                if (prop.show2WeaponUI) propDatas.push_back(WeaponScrollItemData::Prop(prop));
        }
    }
    // Done before any list is handed to the grid, so that the copies made from these records
    // already carry their icons.
    for (auto* list : {&mainWeaponDatas, &secWeapoonDatas, &handgunWeaponDatas, &zombieWeaponDatas,
                       &meleeWeaponDatas, &propDatas})
        for (WeaponScrollItemData& item : *list) item.ResolveIcons();
    hud::SetText(equip, Word(MultiLanguage::Config().Equip));
    hud::SetText(equiped, Word(MultiLanguage::Config().Equiped));
    hud::SetText(tryOnce, Word(MultiLanguage::Config().TryOnce));
}

// Returns the live list, so changes made through the reference stay. Every slot without a tab
// shares none_, which is emptied on each request so that nothing an earlier caller added can show
// up.
std::vector<WeaponScrollItemData>& WeaponUI::ListOf(FPSWeaponEquipState slot) {
    switch (slot) {
        case FPSWeaponEquipState::Equip2MainSlot:
            return mainWeaponDatas;
        case FPSWeaponEquipState::Equip2SniperSlot:
            return secWeapoonDatas;
        case FPSWeaponEquipState::Equip2ShotgunSlot:
            return handgunWeaponDatas;
        case FPSWeaponEquipState::Equip2ZombieSlot:
            return zombieWeaponDatas;
        case FPSWeaponEquipState::Equip2MeleeSlot:
            return meleeWeaponDatas;
        case FPSWeaponEquipState::Equip2PropSlot:
            return propDatas;
        default:
            none_.clear();
            return none_;
    }
}

// Connects or disconnects everything from one table, so a button added here is handled both ways.
// OnEnable and OnDisable must stay paired, or handlers would pile up or go missing.
void WeaponUI::Wire(bool on) {
    using engine::Bind;
    if (WeaponScrollView* grid = weaponScroll.Get()) {
        if (on) {
            // The grid keeps this callback in its context; the weak pointer turns a click into
            // nothing once the screen is destroyed.
            grid->context.OnCellClicked = [self = engine::Weak<WeaponUI>(this)](std::int32_t index) {
                if (self) self->OnCellClick(index);
            };
        } else {
            grid->context.OnCellClicked = nullptr;
        }
    }
    WireButton(on, adTryBtn, Bind(this, &WeaponUI::OnAdTryWeapon));
    WireButton(on, equipBtn, Bind(this, &WeaponUI::OnEquip));
    WireButton(on, backBtn, Bind(this, &WeaponUI::CloseCommon));
    WireButton(on, goldUnlockWeapon, Bind(this, &WeaponUI::OnGoldUnlockWepaon));
    WireButton(on, SignInGetWeapon, Bind(this, &WeaponUI::OnSignInGetWeapon));
    WireButton(on, AdGetWeapon, Bind(this, &WeaponUI::OnAdGetWeapon));
    WireButton(on, StarGetWeapon, Bind(this, &WeaponUI::OnStarGetWeapon));
    WireButton(on, TaskGetWeapon, Bind(this, &WeaponUI::OnTaskGetWeapon));
    WireButton(on, adPropBtn, Bind(this, &WeaponUI::OnAdGetProp));
    WireButton(on, mainSlotBtn, Bind(this, &WeaponUI::OnMainSlot));
    WireButton(on, secSlotBtn, Bind(this, &WeaponUI::OnSecSlot));
    WireButton(on, handgunBtn, Bind(this, &WeaponUI::OnHandgun));
    WireButton(on, specialBtn, Bind(this, &WeaponUI::OnSpecial));
    WireButton(on, meleeBtn, Bind(this, &WeaponUI::OnMelee));
    WireButton(on, propBtn, Bind(this, &WeaponUI::OnProp));
}

void WeaponUI::OnEnable() {
    Wire(true);
}

void WeaponUI::OnDisable() {
    Wire(false);
    // An opening still waiting for its frame must not select anything on a disabled screen.
    StopRoutine(opening_);
    opening_ = {};
}

// Ends all advertisement tries. Guns and melee items are walked separately because their types
// differ and each has its own call for restoring the default.
void WeaponUI::ResetData() {
    // A tried weapon was the player's for one battle only: its slot gets its default weapon back.
    for (auto* list : {&mainWeaponDatas, &secWeapoonDatas, &handgunWeaponDatas}) {
        for (WeaponScrollItemData& item : *list) {
            if (!item.IsAdTry()) continue;
            item.SetAdTryState(false);
            FPSWeaponState::SwitchWeaponEquipStateToDefault(item.CheckWeaponType(), true);
        }
    }
    for (auto* list : {&zombieWeaponDatas, &meleeWeaponDatas}) {
        for (WeaponScrollItemData& item : *list) {
            if (!item.IsAdTry()) continue;
            item.SetAdTryState(false);
            FPSWeaponState::SwitchMeleeWeaponEquipStateToDefault(item.CheckMeleeType(), true);
        }
    }
    // currentData is a copy and would otherwise go on claiming that the weapon is being tried.
    if (WeaponScrollItemData* selected = Selected()) currentData = *selected;
}

// Prepares the screen for a mode and level. The tabs change at once, while the opening selection
// waits a frame if the object is active and is made directly if it isn't. Stopping the earlier
// routine first means that two calls in a row lead to one selection, the one for the later mode.
void WeaponUI::ResetState(LevelType mode, std::int32_t level) {
    currentSelectMode = mode;
    currentSelectLevel = level;
    SetTabs();
    StopRoutine(opening_);
    opening_ = {};
    if (gameObject()->activeInHierarchy()) {
        opening_ = StartRoutine(OpenNextFrame());
    } else {
        SelectOpening();
    }
}

// SelectOpening reads currentSelectMode after the wait, so it works with the mode set last.
engine::Routine WeaponUI::OpenNextFrame() {
    co_await engine::NextFrame{};
    SelectOpening();
}

void WeaponUI::SetTabs() {
    const LevelType mode = currentSelectMode;
    ShowButton(mainSlotBtn, Global::IsFunEnabled(ModeFunctionType::WeaponRifie, mode));
    ShowButton(secSlotBtn, Global::IsFunEnabled(ModeFunctionType::WeaponSniper, mode));
    ShowButton(handgunBtn, Global::IsFunEnabled(ModeFunctionType::WeaponShotgun, mode));
    ShowButton(meleeBtn, Global::IsFunEnabled(ModeFunctionType::WeaponMelee, mode));
    ShowButton(propBtn, Global::IsFunEnabled(ModeFunctionType::Prop, mode));
    // Zombies have no function switch of their own: their tab needs the melee switch and the
    // zombie mode together.
    ShowButton(specialBtn,
               mode == LevelType::PVPZombie && Global::IsFunEnabled(ModeFunctionType::WeaponMelee, mode));
}

// Finds a gun's position in its slot's list. A missing gun gives 0, so the tab opens on its first
// item; if the list is empty, OnCellClick rejects that index. The const_cast is there because
// ListOf is not const; the list itself is just read.
std::int32_t WeaponUI::GetLockWeaponIndex(FPSWeaponEquipState slot, FPSShooterWeaponType type) const {
    const std::vector<WeaponScrollItemData>& list = const_cast<WeaponUI*>(this)->ListOf(slot);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].IsGun() && list[i].CheckWeaponType() == type) return static_cast<std::int32_t>(i);
    return 0;
}

// Chooses the tab and item to start on. The gun modes look for a particular weapon, the melee and
// zombie modes take the first entry, and a mode not named here leaves the current selection as it
// is.
void WeaponUI::SelectOpening() {
    if (weaponScroll.Get() == nullptr) return;
    switch (currentSelectMode) {
        case LevelType::Mission:
        case LevelType::PVPTeam:
        case LevelType::Skyscraper: {
            FPSShooterWeaponType target =
                FPSWeaponState::GetCurrentUnlockSkinWeapon(FPSWeaponEquipState::Equip2MainSlot);
            // Without a skin weapon to show, the default gun of the main slot is used.
            if (target == FPSShooterWeaponType::None)
                target = FPSWeaponState::GetDefaultEquipShotWeapon(FPSWeaponEquipState::Equip2MainSlot);
            // The slot is asked of the gun found rather than assumed, so the tab and the index
            // always belong to the same list.
            const FPSWeaponEquipState slot = FPSWeaponState::GetSlot(target);
            SelectSlot(slot, GetLockWeaponIndex(slot, target));
            break;
        }
        case LevelType::PVPMelee:
        case LevelType::PVPElimination:
            SelectSlot(FPSWeaponEquipState::Equip2MeleeSlot, 0);
            break;
        case LevelType::PVPSniper: {
            const FPSShooterWeaponType sniper =
                FPSWeaponState::GetDefaultEquipShotWeapon(FPSWeaponEquipState::Equip2SniperSlot);
            SelectSlot(FPSWeaponEquipState::Equip2SniperSlot,
                       GetLockWeaponIndex(FPSWeaponEquipState::Equip2SniperSlot, sniper));
            break;
        }
        case LevelType::PVPZombie:
            SelectSlot(FPSWeaponEquipState::Equip2ZombieSlot, 0);
            break;
        default:
            break;
    }
}

void WeaponUI::OpenTab(FPSWeaponEquipState slot) {
    // Pressing the tab that is already open keeps its selection and scroll position; any other tab
    // starts at its first item.
    if (slot == currentSlotState) return;
    SelectSlot(slot, 0);
}

void WeaponUI::SelectSlot(FPSWeaponEquipState state, std::int32_t index) {
    // The slot must be set before OnCellClick, which uses it to look up the record, and the grid
    // needs the new list before it is told to scroll. UpdateData takes the list by value, so the
    // grid works on a copy.
    currentSlotState = state;
    if (WeaponScrollView* grid = weaponScroll.Get()) grid->UpdateData(ListOf(state));
    OnCellClick(index);
}

// Finds the original of currentData in the lists. It goes by dataSlot_, not by the open tab,
// because opening an empty tab changes currentSlotState but leaves the earlier selection in place.
// Null means that nothing valid is selected.
WeaponScrollItemData* WeaponUI::Selected() {
    if (currentIndex < 0) return nullptr;
    std::vector<WeaponScrollItemData>& list = ListOf(dataSlot_);
    if (currentIndex >= static_cast<std::int32_t>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(currentIndex)];
}

// The single way to select an item, used by clicks and by code alike, so opening a tab plays the
// sound too. The grid's mark and scroll position are updated first, then the record and the
// panels.
void WeaponUI::OnCellClick(std::int32_t index) {
    Sound(UIAudioClipType::BtnEquip);
    WeaponScrollView* grid = weaponScroll.Get();
    if (grid != nullptr) {
        // A repeated click on the selected cell needs no redraw of the marks, just the scroll back
        // to the middle.
        if (index != grid->context.SelectedIndex) {
            grid->context.SelectedIndex = index;
            grid->RefreshAll();
        }
        grid->ScrollTo(index, kScrollSeconds, engine::Ease::Linear, Alignment::Middle);
    }
    const std::vector<WeaponScrollItemData>& list = ListOf(currentSlotState);
    // An index outside the list, such as 0 in an empty tab, keeps the previous record and panels.
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return;
    // Slot, index and copy change together and before the updates below, which all read
    // currentData.
    dataSlot_ = currentSlotState;
    currentIndex = index;
    currentData = list[static_cast<std::size_t>(index)];
    // Passing false matters: true would equip the item merely for being selected.
    UpdatePurchaseUI(false);
    UpdateTabHighlights();
    UpdateWeaponProerpyUI();
    UpdateWeaponStateUI();
    if (WeaponModelController* preview = Preview()) preview->Show(currentData);
}

void WeaponUI::UpdateTabHighlights() {
    const struct {
        const engine::Weak<WeaponTabItemUI>* tab;
        FPSWeaponEquipState slot;
    } tabs[] = {{&mainTab, FPSWeaponEquipState::Equip2MainSlot},
                {&secTab, FPSWeaponEquipState::Equip2SniperSlot},
                {&handgunTab, FPSWeaponEquipState::Equip2ShotgunSlot},
                {&zombieTab, FPSWeaponEquipState::Equip2ZombieSlot},
                {&meleeTab, FPSWeaponEquipState::Equip2MeleeSlot},
                {&propTab, FPSWeaponEquipState::Equip2PropSlot}};
    for (const auto& t : tabs)
        if (WeaponTabItemUI* tab = t.tab->Get()) tab->UpdateData(t.slot == currentSlotState);
}

// Shows at most one of the equip, equipped and try buttons. A tried weapon counts as unlocked, so
// it can be equipped and isn't offered for a try again. Props end up with none of them, as they
// are never unlocked and their unlock type is Default.
void WeaponUI::UpdateWeaponStateUI() {
    if (!hasSelection()) return;
    if (currentData.GetWeaponIsUnlock()) {
        const bool isEquiped = currentData.IsEquiped();
        ShowButton(equipBtn, !isEquiped);
        ShowButton(equipedBtn, isEquiped);
        ShowButton(adTryBtn, false);
        return;
    }
    ShowButton(equipBtn, false);
    ShowButton(equipedBtn, false);
    const WeaponUnlockType unlock = currentData.GetWeaponUnlockType();
    ShowButton(adTryBtn, unlock != WeaponUnlockType::Default && unlock != WeaponUnlockType::Ammo);
}

// Offers the ways to obtain the selected item. Props get just their advertisement button; a locked
// weapon with a price gets the gold button unless it comes from signing in. The other four routes
// are for locked guns and exclude one another, since each tests the same unlock type, but gold may
// appear beside the advertisement, star or task route.
void WeaponUI::UpdatePurchaseUI(bool showUnlockTips) {
    if (!hasSelection()) return;
    const WeaponScrollItemData& item = currentData;
    if (item.IsProp()) {
        ShowButton(goldUnlockWeapon, false);
        ShowButton(SignInGetWeapon, false);
        ShowButton(AdGetWeapon, false);
        ShowButton(StarGetWeapon, false);
        ShowButton(TaskGetWeapon, false);
        ShowButton(adPropBtn, true);
        return;
    }
    const std::int32_t price = item.GetGoldUnlockCost();
    const WeaponUnlockType unlock = item.GetWeaponUnlockType();
    const bool locked = !item.GetWeaponIsUnlock();
    hud::SetText(goldUnlockTxt, hud::Digits(price));
    ShowButton(goldUnlockWeapon, locked && unlock != WeaponUnlockType::SignIn && price > 0);
    ShowButton(adPropBtn, false);
    const bool gunLocked = item.IsGun() && locked;
    ShowButton(SignInGetWeapon, gunLocked && unlock == WeaponUnlockType::SignIn);
    ShowButton(AdGetWeapon, gunLocked && unlock == WeaponUnlockType::Ad);
    ShowButton(StarGetWeapon, gunLocked && unlock == WeaponUnlockType::StartReward);
    ShowButton(TaskGetWeapon, gunLocked && unlock == WeaponUnlockType::Task);
    // More than a redraw: this equips the item and opens the unlock popup, so the flag belongs
    // right after a purchase and nowhere else.
    if (showUnlockTips) {
        item.WeaponEquip();
        if (item.IsGun()) {
            FPSUIControl::Instance()->ShowUnlockUI(item.CheckWeaponType(), nullptr, -1, 0.0f);
        } else {
            FPSUIControl::Instance()->ShowUnlockUI(item.CheckMeleeType(), nullptr, -1, 0.0f);
        }
    }
}

// Fills the name and four bars from the asset. The bars are shared between kinds: the first shows
// health for a zombie and damage otherwise, the second ammunition for a gun and attack range
// otherwise. For a prop the bars are hidden, so filling them is skipped.
void WeaponUI::UpdateWeaponProerpyUI() {
    if (!hasSelection()) return;
    const WeaponScrollItemData& item = currentData;
    hud::SetText(weaponName, item.GetItemName());
    hud::Show(propertyRoot, !item.IsProp());
    if (engine::RectTransform* bg = propertyBG.Get())
        bg->set_sizeDelta(item.IsProp() ? kPropBackground : kWeaponBackground);
    if (item.IsProp()) return;
    auto fill = [](const engine::Weak<ProtertyItemUI>& bar, ProtertyType kind, float progress,
                   const std::string& value) {
        if (ProtertyItemUI* b = bar.Get()) b->UpdateUI(kind, progress, value, true);
    };
    if (item.equipType == EquipUIItemType::Zombie) {
        fill(damageCell, ProtertyType::Health, item.GetHealthProgress(), item.GetHealthValue());
    } else {
        fill(damageCell, ProtertyType::Damage, item.GetDamageProgress(), item.GetDamageValue());
    }
    if (item.IsGun()) {
        fill(ammoCell, ProtertyType::Ammo, item.GetAmmoProgress(), item.GetAmmoValue());
    } else {
        fill(ammoCell, ProtertyType::AttackRange, item.GetAttackRangeProgress(), item.GetAttackRangeValue());
    }
    fill(weightCell, ProtertyType::MoveSpeed, item.GetMoveSpeedProgress(), item.GetMoveSpeedValue());
    fill(fireRateCell, ProtertyType::AttackRate, item.GetFireRateProgress(), item.GetFireRateValue());
}

void WeaponUI::RefreshCells() {
    if (WeaponScrollView* grid = weaponScroll.Get()) {
        // The grid holds copies of the records: hand it the list again for the try marks.
        grid->UpdateData(ListOf(currentSlotState));
    }
}

// Brings the screen up to date after ownership or a try mark changed. The record is copied again
// first because marks are set in the lists and the two updates read currentData. The attribute
// bars are left alone, as they come from the assets and don't depend on ownership.
void WeaponUI::RefreshAfterChange() {
    if (WeaponScrollItemData* selected = Selected()) currentData = *selected;
    UpdatePurchaseUI(false);
    UpdateWeaponStateUI();
    RefreshCells();
}

void WeaponUI::UpdateWeaponData() {
    RefreshAfterChange();
}

void WeaponUI::CloseCommon() {
    if (WeaponModelController* preview = Preview()) preview->Hide();
    UpdateGold(false);
    // Moved out and cleared before the call, so the handler runs once, and a new one that it
    // installs for the next opening isn't wiped afterwards.
    if (auto close = std::move(onClose)) {
        onClose = nullptr;
        close();
    }
}

void WeaponUI::OnEquip() {
    if (!hasSelection() || currentData.IsProp()) return;
    Sound();
    // The equip flags live in the saved state and are queried afresh, so currentData needn't be
    // copied again; redrawing also takes the mark off the weapon that was replaced.
    currentData.WeaponEquip();
    UpdateWeaponStateUI();
    RefreshCells();
}

// Looks through the gun lists alone, since melee records would answer CheckWeaponType with None.
// The overload below covers the zombie and melee lists in the same way.
bool WeaponUI::IsAdTryWeapon(FPSShooterWeaponType type) const {
    for (const auto* list : {&mainWeaponDatas, &handgunWeaponDatas, &secWeapoonDatas})
        for (const WeaponScrollItemData& item : *list)
            if (item.CheckWeaponType() == type && item.IsAdTry()) return true;
    return false;
}

bool WeaponUI::IsAdTryWeapon(FPSMeleeWeaponType type) const {
    for (const auto* list : {&zombieWeaponDatas, &meleeWeaponDatas})
        for (const WeaponScrollItemData& item : *list)
            if (item.CheckMeleeType() == type && item.IsAdTry()) return true;
    return false;
}

// Marks the originals in the lists. The grid and currentData don't see the mark until
// RefreshAfterChange copies the records again.
void WeaponUI::SetAdTryWeapon(FPSShooterWeaponType type) {
    for (auto* list : {&mainWeaponDatas, &handgunWeaponDatas, &secWeapoonDatas})
        for (WeaponScrollItemData& item : *list)
            if (item.CheckWeaponType() == type) item.SetAdTryState(true);
}

void WeaponUI::SetAdTryWeapon(FPSMeleeWeaponType type) {
    for (auto* list : {&zombieWeaponDatas, &meleeWeaponDatas})
        for (WeaponScrollItemData& item : *list)
            if (item.CheckMeleeType() == type) item.SetAdTryState(true);
}

void WeaponUI::OnAdTryWeapon() {
    if (!hasSelection() || currentData.IsProp()) return;
    const bool gun = currentData.IsGun();
    // The types are taken now and captured by value: the player may have selected something else
    // by the time the advertisement ends.
    const FPSShooterWeaponType gunType = currentData.CheckWeaponType();
    const FPSMeleeWeaponType meleeType = currentData.CheckMeleeType();
    FPSUIControl::Instance()->TryShowRewardAd(
        gun ? LogAdType::TryWeaponAd : LogAdType::TryZombieAd,
        [self = engine::Weak<WeaponUI>(this), gun, gunType, meleeType](bool success) {
            WeaponUI* ui = self.Get();
            // A failed or cancelled advertisement changes nothing.
            if (ui == nullptr || !success) return;
            Sound();
            if (gun) {
                FPSUIControl::Instance()->ShowUnlockUI(gunType, nullptr, -1, 0.0f);
                FPSWeaponState::SwitchWeaponEquipStateBackScene(gunType);
                ui->SetAdTryWeapon(gunType);
                BattleData::Player.AddAdTyrWeapon(gunType);
            } else {
                FPSUIControl::Instance()->ShowUnlockUI(meleeType, nullptr, -1, 0.0f);
                // Passes false where a normal equip passes true, because a try is temporary and
                // ResetData later restores the default.
                FPSWeaponState::SwitchMeleeWeaponEquipState(meleeType, false);
                ui->SetAdTryWeapon(meleeType);
                BattleData::Player.AddAdTyrWeapon(meleeType);
            }
            // Has to come last, once the marks are in the lists and the weapon is equipped.
            ui->RefreshAfterChange();
        },
        true, false);
}

// Buys the selected weapon with gold. With enough gold it charges, unlocks and redraws; otherwise
// it shows a tip and offers gold for an advertisement. That gold doesn't complete the purchase by
// itself: the player has to press the button again.
void WeaponUI::OnGoldUnlockWepaon() {
    if (!hasSelection() || currentData.IsProp()) return;
    Sound();
    const std::int32_t price = currentData.GetGoldUnlockCost();
    if (IAPHandle::IsGoldEnough(price)) {
        IAPHandle::CostGold(price, true);
        currentData.GoldUnlockWeapon();
        UpdateGold(false);
        // Follows the unlock so that the purchase buttons disappear, and equips the weapon, which
        // is why the equip buttons and the cells are redrawn after it.
        UpdatePurchaseUI(true);
        UpdateWeaponStateUI();
        RefreshCells();
        return;
    }
    FPSUIControl::Instance()->ShowTipsUI(Word(MultiLanguage::Config().GoldnNotEnough));
    IRewardAdConfirmUI* dialog = FPSUIControl::Instance()->ShowConfirmUI();
    if (dialog == nullptr) return;
    // Captures nothing from the screen, so the gold is still granted if the screen has gone by
    // then.
    dialog->onClose = [](bool success) {
        if (!success) return;
        // Written at once: gold paid for by an advertisement must survive a killed game.
        IAPHandle::GetGold(GameData::WatchAdGetGoldValue, true, true);
        UpdateGold(true);
    };
    dialog->GetGold(GameData::WatchAdGetGoldValue, false);
}

void WeaponUI::OnSignInGetWeapon() {
    FPSUIControl::Instance()->ShowSignIn([self = engine::Weak<WeaponUI>(this)] {
        if (self) self->UpdateWeaponData();
    });
}

void WeaponUI::OnAdGetWeapon() {
    if (!hasSelection() || !currentData.IsGun()) return;
    FPSUIControl::Instance()->OpenWeaponRewardUI(
        [self = engine::Weak<WeaponUI>(this)](bool /*unlocked*/) {
            if (self) self->RefreshAfterChange();
        },
        currentData.CheckWeaponType());
}

void WeaponUI::OnStarGetWeapon() {
    FPSUIControl::Instance()->OpenStarReward(
        [self = engine::Weak<WeaponUI>(this)] {
            if (self) self->UpdateWeaponData();
        },
        false);
}

// Gives the 1-based position of the item's row in GoodsConfig, which the caller uses as its goods
// type, so the order of that table matters. If rows 3 and 7 both match, the result is 7, because
// the last match wins. No table, no match or a prop gives 0.
std::int32_t WeaponUI::TaskGoodsID(const WeaponScrollItemData& item) {
    const Config* tables = Global::tableData.get();
    if (tables == nullptr) return 0;
    std::int32_t found = 0;
    std::int32_t position = 0;
    for (const GoodsConfigDefine& row : tables->GoodsConfig) {
        ++position;
        const bool match = item.IsGun() ? row.WeaponType == item.CheckWeaponType()
                                        : (item.IsMelee() && row.ZombieType == item.CheckMeleeType());
        if (match) found = position;
    }
    return found;
}

void WeaponUI::OnTaskGetWeapon() {
    if (!hasSelection()) return;
    FPSUIControl::Instance()->OpenTaskUI(nullptr, TaskTimeEnum::permanent,
                                         static_cast<GoodsType>(TaskGoodsID(currentData)));
}

void WeaponUI::OnAdGetProp() {
    // Both tests are needed: a prop can stay selected while an empty tab is open.
    if (!hasSelection() || !currentData.IsProp() || currentSlotState != FPSWeaponEquipState::Equip2PropSlot)
        return;
    Sound(UIAudioClipType::BtnTap);
    FPSUIControl::Instance()->ShowGetPropUI(currentData.propType, [self = engine::Weak<WeaponUI>(this)] {
        // The gold display is refreshed even if the screen is gone; the cells need the screen.
        // Stock is looked up by prop type on each redraw, so currentData can stay as it is.
        UpdateGold(false);
        if (self) self->RefreshCells();
    });
}
