/*
 * Lets the player pick weapons for a match, one slot per tab, within a countdown. InitSelectUI
 * builds a list for each offered slot, shows the first of them and starts the timer. A cell press
 * writes the weapon straight into MatchData and sends its index through the list view to
 * OnSelectChange, which re-marks the stored entries and feeds them back to the view. Confirming,
 * time-out and outside release all end in CommonClose, which acts once per opening.
 */
#include "ui/menu/MatchSelectWeaponUI.h"

#include <utility>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "battle/match/MatchData.h"
#include "bots/framework/vHealthController.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "core/tween/AnimationUtils.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "engine/ui/RectTransform.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "player/weapons/FPSWeaponManager.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"

// A slot that maps to None counts as not offered, so a new slot needs a case here before its tab
// can appear.
ModeFunctionType GetModeFunctionTypeByWeaponSlot(FPSWeaponEquipState slot) {
    switch (slot) {
        case FPSWeaponEquipState::Equip2MainSlot:
            return ModeFunctionType::WeaponRifie;
        case FPSWeaponEquipState::Equip2SniperSlot:
            return ModeFunctionType::WeaponSniper;
        case FPSWeaponEquipState::Equip2ShotgunSlot:
            return ModeFunctionType::WeaponShotgun;
        case FPSWeaponEquipState::Equip2MeleeSlot:
            return ModeFunctionType::WeaponMelee;
        default:
            return ModeFunctionType::None;
    }
}

namespace {

// Returns the address of the match's choice, so InitData can read it and SetEquipWeapon can write
// it through one lookup. Melee gives null because its choice has another type and is handled
// apart.
FPSShooterWeaponType* SlotChoice(FPSWeaponEquipState slot) {
    switch (slot) {
        case FPSWeaponEquipState::Equip2MainSlot:
            return &MatchData::CurrentMainWeapon;
        case FPSWeaponEquipState::Equip2SniperSlot:
            return &MatchData::CurrentSniperWeapon;
        case FPSWeaponEquipState::Equip2ShotgunSlot:
            return &MatchData::CurrentShotGunWeapon;
        default:
            return nullptr;
    }
}

// Without player data no slot is offered, which hides all the tabs.
bool SlotOffered(FPSWeaponEquipState slot) {
    const ModeFunctionType f = GetModeFunctionTypeByWeaponSlot(slot);
    const PlayerInfo* info = BattleContent::Get().Player();
    return f != ModeFunctionType::None && info != nullptr && info->IsEnableFun(f, BattleData::Mode.playMode);
}

// The player's health, or null outside a battle.
vHealthController* PlayerHealth() {
    FPSPlayerControl* pc = FPSPlayerControl::Instance();
    return pc != nullptr ? pc->playerHealthMgr.Get() : nullptr;
}

}  // namespace

// --- Tab

void MatchSelectItemUI::OnEnable() {
    if (engine::Button* b = tabBtn.Get()) b->onClick.Add(engine::Bind(this, &MatchSelectItemUI::OnClickTab));
}

void MatchSelectItemUI::OnDisable() {
    if (engine::Button* b = tabBtn.Get())
        b->onClick.Remove(engine::Bind(this, &MatchSelectItemUI::OnClickTab));
}

void MatchSelectItemUI::UpdateItem(bool isSelect) {
    currentIsSelect = isSelect;
    hud::ShowObject(select, isSelect);
}

// The tab highlights itself before reporting; OnSwitchTab then only has to clear the previous one.
// Pressing the current tab does nothing, so its list is not rebuilt.
void MatchSelectItemUI::OnClickTab() {
    if (currentIsSelect) return;
    UpdateItem(true);
    if (onSwitch) onSwitch(this);
}

// --- Cell

void MatchSelectWeaponItemUI::Initialize() {
    if (engine::Button* b = itemBtn.Get())
        b->onClick.Add(engine::Bind(this, &MatchSelectWeaponItemUI::OnSelectWeapon));
}

void MatchSelectWeaponItemUI::UpdateContent(const MatchWeaponScrollItemData& entry) {
    currentType = entry.fPSShooterWeaponType;
    currentMeleeType = entry.fPSMeleeWeaponType;
    fPSWeaponEquipState = entry.fPSWeaponEquipState;
    const PlayerData& player = BattleData::Player;
    // An entry carries both a shooter and a melee type; a melee type other than None decides that
    // the shooter one is ignored.
    const bool melee = currentMeleeType != FPSMeleeWeaponType::None;
    const bool unlocked = melee ? FPSWeaponState::GetMeleeIsUnlock(currentMeleeType)
                                : FPSWeaponState::GetWeaponIsUnlock(currentType);
    const bool tried = melee ? player.IsAdTryWeapon(currentMeleeType) : player.IsAdTryWeapon(currentType);
    // A weapon tried through an ad counts as open although it is not unlocked.
    isLock = !unlocked && !tried;
    if (engine::Image* i = weaponIcon.Get()) hud::SetSprite(*i, entry.weaponIcon);
    hud::SetText(weaponName, entry.weaponName);
    hud::SetText(lockTxt, MultiLanguage::Instance().GetWord(MultiLanguage::Config().Equip));
    hud::SetText(unLockTxt, MultiLanguage::Instance().GetWord(MultiLanguage::Config().Equiped));
    UpdateItem(entry.isSelect, false);
}

// Exactly one of the three roots is shown. A locked cell shows lockRoot whether selected or not;
// with overrideLock a selected cell shows equipRoot even while isLock is true.
void MatchSelectWeaponItemUI::UpdateItem(bool select, bool overrideLock) {
    isSelect = select;
    hud::ShowObject(selectImg, select);
    const bool locked = isLock && !overrideLock;
    hud::Show(lockRoot, locked);
    hud::Show(equipRoot, !locked && select);
    hud::Show(unlockRoot, !locked && !select);
}

void MatchSelectWeaponItemUI::UpdatePosition(float position) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
        engine::Vector2 p = rt->anchoredPosition();
        p.x += position * 2.0f * 3.14159265f;
        rt->set_anchoredPosition(p);
    }
}

void MatchSelectWeaponItemUI::OnSelectWeapon() {
    // Taken now because the ad's result arrives later, when this cell may be showing another
    // entry.
    const std::int32_t index = Index();
    if (!isLock) {
        UpdateItem(true, false);
        if (MatchWeaponScrollContext* c = context(); c != nullptr && c->OnCellClicked)
            c->OnCellClicked(index);
        SetEquipWeapon();
        return;
    }
    engine::Weak<MatchSelectWeaponItemUI> self(this);
    FPSUIControl::Instance()->TryShowRewardAd(
        LogAdType::TryPVPWeaponAd,
        [self, index](bool success) {
            MatchSelectWeaponItemUI* cell = self.Get();
            // Nothing changes if the ad failed, the cell is gone, or it has been reused for
            // another index; otherwise the reward would go to the wrong weapon.
            if (!success || cell == nullptr || cell->Index() != index) return;
            cell->isLock = false;
            // Recorded as tried first, so the redraw the selection makes keeps the cell open.
            cell->SetEquipWeapon();
            if (MatchWeaponScrollContext* c = cell->context(); c != nullptr && c->OnCellClicked)
                c->OnCellClicked(index);
            // The selection above may have redrawn the cell and worked out isLock again, so the
            // lock is overridden in this last paint.
            cell->UpdateItem(true, true);
        },
        true, true);
}

// Records the weapon as tried and as the match's choice, on the ad path and for weapons already
// open alike. The tried record is what UpdateContent reads to keep the cell unlocked on later
// redraws.
void MatchSelectWeaponItemUI::SetEquipWeapon() {
    PlayerData& player = BattleData::Player;
    if (currentMeleeType != FPSMeleeWeaponType::None) {
        player.AddAdTyrWeapon(currentMeleeType);
        MatchData::CurrentMeleeWeapon = currentMeleeType;
        return;
    }
    player.AddAdTyrWeapon(currentType);
    // A slot without a shooter choice leaves MatchData unchanged.
    if (FPSShooterWeaponType* choice = SlotChoice(fPSWeaponEquipState)) *choice = currentType;
}

// --- List

void WeaponFreeUseScrollView::SelectCell(std::int32_t index) {
    if (index < 0 || index >= DataCount()) return;
    // Choosing the selected cell again reports nothing but still scrolls it back to the middle.
    // The index is stored before the callback, so a nested UpdateSelection for the same index
    // returns at once.
    if (index != context.SelectedIndex) {
        context.SelectedIndex = index;
        Refresh();
        if (onSelectionChanged) onSelectionChanged(index);
    }
    ScrollTo(index, kSelectSeconds, 0.5f, engine::Ease::OutCubic);
}

// Selects and reports like SelectCell but leaves the scroll position alone, which lets JumpTo
// place the list itself.
void WeaponFreeUseScrollView::UpdateSelection(std::int32_t index) {
    if (index < 0 || index >= DataCount() || index == context.SelectedIndex) return;
    context.SelectedIndex = index;
    Refresh();
    if (onSelectionChanged) onSelectionChanged(index);
}

// Selection comes first, so its callback has run before the list moves. An index that is out of
// range or already selected skips that callback, yet is still passed on to the base class.
void WeaponFreeUseScrollView::JumpTo(std::int32_t index, float alignment) {
    UpdateSelection(index);
    ScrollRectListBase::JumpTo(index, alignment);
}

// Gives the share of the view at which a cell is placed: 1 becomes 0.5, the middle, 2 becomes 1.0,
// the far end, and other values 0.
float WeaponFreeUseScrollView::GetAlignment(std::int32_t alignment) {
    switch (alignment) {
        case 1:
            return 0.5f;
        case 2:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// --- Picker

void MatchSelectWeaponUI::OnEnable() {
    if (engine::Button* b = confirmBtn.Get())
        b->onClick.Add(engine::Bind(this, &MatchSelectWeaponUI::OnConfirmWeapon));
}

void MatchSelectWeaponUI::OnDisable() {
    if (engine::Button* b = confirmBtn.Get())
        b->onClick.Remove(engine::Bind(this, &MatchSelectWeaponUI::OnConfirmWeapon));
}

void MatchSelectWeaponUI::InitSelectUI() {
    AdManager::SetBannerAdVisibled(false);
    // Must precede UpdateAll and the tab loop below, which rely on the defaultState and the tab
    // visibility it sets.
    InitData();
    for (const auto& w : tabItems) {
        if (MatchSelectItemUI* tab = w.Get()) {
            tab->onSwitch = [self = engine::Weak<MatchSelectWeaponUI>(this)](MatchSelectItemUI* t) {
                if (self) self->OnSwitchTab(t);
            };
        }
    }
    if (rootAni.Get() != nullptr)
        aniCor_ = StartRoutine(AnimationUtils::PlayAnimation(rootAni, kOpenClip, nullptr));
    // Set before the countdown starts, since CommonClose ignores calls while this is false.
    active = true;
    UpdateAll(defaultState);
    currentSelectTab = nullptr;
    for (const auto& w : tabItems) {
        if (MatchSelectItemUI* tab = w.Get()) {
            // The visibility check keeps a tab that InitData has just hidden from being taken as
            // the current one.
            const bool current = tab->currentState == defaultState && tab->gameObject()->activeSelf();
            tab->UpdateItem(current);
            if (current) currentSelectTab = tab;
        }
    }
    // A countdown left from an earlier opening would otherwise run beside the new one and close
    // the picker too soon.
    StopRoutine(autoCloseCor_);
    autoCloseCor_ = StartRoutine(AutoCloseSelect());
}

void MatchSelectWeaponUI::InitData() {
    // Set ahead of the lists, so it holds even when there is no weapon data and the method returns
    // early.
    if (vHealthController* health = PlayerHealth()) health->isImmortal = true;
    selectWeaponList.clear();
    defaultState = FPSWeaponEquipState::UnEquip;
    for (const auto& w : tabItems) {
        MatchSelectItemUI* tab = w.Get();
        if (tab == nullptr) continue;
        const bool offered = SlotOffered(tab->currentState);
        tab->gameObject()->SetActive(offered);
        if (!offered) continue;
        selectWeaponList[tab->currentState] = MatchWeaponSelectData{};
        // UnEquip stands for none found yet, so the first offered tab in layout order becomes the
        // default.
        if (defaultState == FPSWeaponEquipState::UnEquip) defaultState = tab->currentState;
    }
    const WeaponInfo* weapons = BattleContent::Get().Weapons();
    if (weapons == nullptr) return;

    std::map<FPSWeaponEquipState, std::int32_t> running;
    for (const ShooterWeaponItem& gun : weapons->shooterWeapons) {
        if (!gun.applyToPVPMode) continue;
        auto list = selectWeaponList.find(gun.state);
        const FPSShooterWeaponType* choice = SlotChoice(gun.state);
        // Guns are dropped when their slot has no offered tab or no shooter choice to compare
        // with.
        if (list == selectWeaponList.end() || choice == nullptr) continue;
        MatchWeaponScrollItemData entry;
        entry.isSelect = FPSWeaponState::GetWeaponIsEquip(gun.type);
        entry.weaponIcon = gun.weaponIcon2.Get();
        entry.weaponName = gun.weaponName;
        entry.fPSWeaponEquipState = gun.state;
        entry.fPSShooterWeaponType = gun.type;
        // Counts within the gun's own slot, not within shooterWeapons: a main, a sniper and
        // another main gun get 0, 0 and 1. The view needs this position to jump to the entry.
        const std::int32_t at = running[gun.state]++;
        const FPSShooterWeaponType d = FPSWeaponState::GetDefaultEquipShotWeapon(gun.state);
        // A match choice that differs from the slot's default replaces the equipped flag. With
        // default A and choice B, A is unmarked and B marked; with choice A the flag read above
        // stands.
        if (*choice != d) entry.isSelect = gun.type == *choice;
        // Should several entries be marked, the last one sets the position.
        if (entry.isSelect) list->second.index = at;
        list->second.datas.push_back(std::move(entry));
    }
    // The melee list only when the last tab of the layout (the melee tab) is offered.
    const MatchSelectItemUI* last = tabItems.empty() ? nullptr : tabItems.back().Get();
    if (last == nullptr || !SlotOffered(last->currentState)) return;
    auto melee = selectWeaponList.find(FPSWeaponEquipState::Equip2MeleeSlot);
    if (melee == selectWeaponList.end()) return;
    std::int32_t at = 0;
    // The same rule as for guns: the match's melee choice decides only when it differs from this
    // default.
    const FPSMeleeWeaponType d =
        FPSWeaponState::GetDefaultEquipMeleeWeapon(FPSWeaponEquipState::Equip2MeleeSlot);
    for (const MeleeWeaponItem& item : weapons->meleeWeapons) {
        if (item.state != FPSWeaponEquipState::Equip2MeleeSlot) continue;
        MatchWeaponScrollItemData entry;
        entry.isSelect = FPSWeaponState::GetMeleeIsEquip(item.type);
        entry.weaponIcon = item.weaponIcon2.Get();
        entry.weaponName = item.weaponName;
        entry.fPSWeaponEquipState = FPSWeaponEquipState::Equip2MeleeSlot;
        entry.fPSMeleeWeaponType = item.type;
        if (MatchData::CurrentMeleeWeapon != d) entry.isSelect = item.type == MatchData::CurrentMeleeWeapon;
        if (entry.isSelect) melee->second.index = at;
        // Advances only for items that passed the slot filter, so it matches the entry's place in
        // datas.
        ++at;
        melee->second.datas.push_back(std::move(entry));
    }
}

void MatchSelectWeaponUI::UpdateAll(FPSWeaponEquipState state) {
    currentState = state;
    WeaponFreeUseScrollView* view = weaponFreeUseScrollView.Get();
    if (view == nullptr) return;
    auto it = selectWeaponList.find(state);
    // Reset so that JumpTo sees a change even when the new slot's index equals the old one;
    // otherwise UpdateSelection would return early and the entry would not be reported.
    view->context.SelectedIndex = -1;
    // The view is given a copy, so later changes to the stored entries reach it only through
    // another UpdateData. A slot without a list empties the view.
    view->UpdateData(it != selectWeaponList.end() ? it->second.datas
                                                  : std::vector<MatchWeaponScrollItemData>{});
    // Both callbacks are in place before JumpTo, whose selection already reports to
    // OnSelectChange.
    view->OnCellClicked([self = engine::Weak<MatchSelectWeaponUI>(this)](std::int32_t i) {
        if (self) self->SelectCell(i);
    });
    view->OnSelectionChanged([self = engine::Weak<MatchSelectWeaponUI>(this)](std::int32_t i) {
        if (self) self->OnSelectChange(i);
    });
    if (it != selectWeaponList.end())
        view->JumpTo(it->second.index,
                     WeaponFreeUseScrollView::GetAlignment(static_cast<std::int32_t>(Alignment::Middle)));
    view->RefreshItem();
}

void MatchSelectWeaponUI::OnSwitchTab(MatchSelectItemUI* tab) {
    // A tab that reports itself again must not be cleared, as it has just highlighted itself.
    if (MatchSelectItemUI* previous = currentSelectTab.Get(); previous != nullptr && previous != tab)
        previous->UpdateItem(false);
    currentSelectTab = tab;
    if (tab != nullptr) UpdateAll(tab->currentState);
}

void MatchSelectWeaponUI::SelectCell(std::int32_t index) {
    if (WeaponFreeUseScrollView* view = weaponFreeUseScrollView.Get()) view->SelectCell(index);
}

void MatchSelectWeaponUI::ResetSelect(std::vector<MatchWeaponScrollItemData> list) {
    if (WeaponFreeUseScrollView* view = weaponFreeUseScrollView.Get()) view->UpdateData(std::move(list));
}

void MatchSelectWeaponUI::OnSelectChange(std::int32_t index) {
    auto it = selectWeaponList.find(currentState);
    if (it == selectWeaponList.end()) return;
    auto& datas = it->second.datas;
    // Marks one entry and clears the rest, so a slot never keeps two marked weapons after a
    // selection.
    for (std::size_t i = 0; i < datas.size(); ++i) datas[i].isSelect = static_cast<std::int32_t>(i) == index;
    // Passed by value: the view takes over a copy while selectWeaponList keeps its own entries for
    // the next visit to this tab.
    ResetSelect(datas);
}

// Shows the remaining seconds and closes at the end: a time of 3 shows 3s, 2s and 1s, one second
// each. A time of 0 or less closes without waiting. Running out counts as confirming, so the
// weapons chosen so far are used.
engine::Routine MatchSelectWeaponUI::AutoCloseSelect() {
    for (std::int32_t k = 0; k < MatchData::SelectWepaponTime; ++k) {
        secondsLeft_ = MatchData::SelectWepaponTime - k;
        hud::SetText(autoCloseTxt, StrExt::Format("{0}{1}", secondsLeft_, "s"));
        co_await engine::Seconds{1.0f};
    }
    secondsLeft_ = 0;
    CommonClose(true);
}

void MatchSelectWeaponUI::OnConfirmWeapon() {
    CommonClose(true);
}

// Closes from outside without applying the weapons; choices already written to MatchData remain
// there.
void MatchSelectWeaponUI::ReleaseSelectUI() {
    CommonClose(false);
}

void MatchSelectWeaponUI::CommonClose(bool succ) {
    // Several paths lead here, for example a confirm press just before the time-out. The first one
    // clears the flag, so the object is not released to the pool twice.
    if (!active) return;
    active = false;
    AdManager::SetBannerAdVisibled(true);
    // Both routines belong to this opening and must not go on running on a pooled object.
    StopRoutine(autoCloseCor_);
    StopRoutine(aniCor_);
    defaultState = FPSWeaponEquipState::UnEquip;
    PoolManager::ReleaseObject(gameObject());
    // From here on only the argument and the player's singleton are used, not this object's
    // members, since it has already gone back to the pool.
    if (!succ) return;
    if (FPSPlayerControl* pc = FPSPlayerControl::Instance()) {
        if (FPSWeaponManager* weapons = pc->playerWeaponMgr.Get()) weapons->PvpSelectWeapon();
        pc->SetImmortal(true);
    }
}
