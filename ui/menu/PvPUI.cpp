/*
 * Builds the arena map list and carries presses between its cells and the panel. InitUI hangs the
 * panel's callbacks on the grid, InitData makes the cell list from the map catalogue and the saved
 * profile, and Reload copies that list into the grid. A press goes through the grid's shared
 * context to PvPUI::SelectCell, which moves the isSelect flag in currentData and reloads. A
 * purchase is carried out in the cell and then reported the same way, so that the list is built
 * again. The highlight comes from currentData; Reload sets the grid's SelectedIndex from it.
 */
#include "ui/menu/PvPUI.h"

#include <utility>

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/assets/LevelInfoPVPModeData.h"
#include "data/assets/SceneInfo.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"

namespace {

const std::vector<LevelPVPData>& MapsOf(LevelType type) {
    // Gives the returned reference something that outlives the call when the catalogue is not
    // loaded.
    static const std::vector<LevelPVPData> none;
    const Global* boot = Global::instance();
    return boot != nullptr && boot->levelPvpData ? boot->levelPvpData->GetMaps(type) : none;
}

// Bought, or reached by the mission level; a mode without a saved state opens by the level alone.
bool MapOpen(LevelType type, const LevelPVPData& map) {
    LocalData* profile = Global::localData();
    if (profile == nullptr) return false;
    auto it = profile->pvpMapState.find(type);
    if (it != profile->pvpMapState.end()) return it->second.GetUnlockState(map.sceneType);
    return profile->currLevel >= map.UnlcokMainTaskLevel;
}

}  // namespace

// --- Cell

void PvPItem::Initialize() {
    if (engine::Button* b = itemBtn.Get()) b->onClick.Add(engine::Bind(this, &PvPItem::OnClickItem));
    if (engine::Button* b = unlockButton.Get())
        b->onClick.Add(engine::Bind(this, &PvPItem::OnClickUnlockItem));
}

void PvPItem::UpdateContent(const PvPItemData& data) {
    curentData = data;
    isSelect = data.isSelect;
    if (engine::Image* icon = mapIcon.Get()) {
        if (Index() == 0) {
            hud::SetSprite(*icon, pvpRandomSprite);
        } else if (const SceneItemData* scene = Global::GetSceneConfig(data.mapType)) {
            hud::SetSprite(*icon, scene->sceneIcon.Get());
        }
    }
    if (data.mapType == SceneType::GameMain || data.mapType == SceneType::Splash) {
        hud::SetText(mapTxt, MultiLanguage::Instance().GetWord(MultiLanguage::Config().Random));
    } else {
        const Global* boot = Global::instance();
        const SceneItemData* scene =
            boot != nullptr && boot->sceneData ? boot->sceneData->GetSceneData(data.mapType) : nullptr;
        // An unknown scene clears the text, so a cell that is filled again does not keep the name
        // of its former map.
        hud::SetText(mapTxt, scene != nullptr ? scene->sceneDisplayName : std::string());
    }
    UpdateItem();
}

void PvPItem::UpdateItem() {
    const bool unlocked = curentData.isUnlock;
    hud::Show(lockGo, !unlocked);
    hud::Show(unlockButtonGo, !unlocked);
    if (unlocked) {
        hud::ShowObject(selectIcon, curentData.isSelect);
        return;
    }
    hud::ShowObject(selectIcon, false);
    hud::SetText(unlockText, MultiLanguage::Instance().GetWord(1221, curentData.unlockLevel));
    hud::SetText(goldCount, hud::Digits(curentData.UnlcokGoldCount));
}

void PvPItem::UpdatePosition(float position) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
        engine::Vector2 p = rt->anchoredPosition();
        p.x += 2.0f * position;
        rt->set_anchoredPosition(p);
    }
}

// The random cell is skipped too while it is highlighted: a new draw needs another cell to be
// chosen first.
void PvPItem::OnClickItem() {
    if (curentData.isSelect || !curentData.isUnlock) return;
    if (PvPItemContext* c = context(); c != nullptr && c->OnCellClick) c->OnCellClick(Index());
}

void PvPItem::OnClickUnlockItem() {
    if (curentData.isUnlock) return;
    const std::int32_t price = curentData.UnlcokGoldCount;
    if (!IAPHandle::IsGoldEnough(price)) {
        FPSUIControl::Instance()->ShowTipsUI(
            MultiLanguage::Instance().GetWord(MultiLanguage::Config().GoldnNotEnough));
        return;
    }
    // The gold is taken and the unlock saved before the grid is told: the callback leads to
    // PvPUI::InitData, which asks the saved state again and would otherwise still list the map as
    // locked.
    IAPHandle::CostGold(price, true);
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, false, false);
    if (LocalData* profile = Global::localData()) {
        PVPMapUnlockState& state = profile->pvpMapState[curentData.levelType];
        // The lookup above makes an entry for a mode that has none yet; levelType None marks such
        // an entry, which is set up before the map is opened in it.
        if (state.levelType == LevelType::None) state.InitData(curentData.levelType);
        state.SetMapTypeUnlcok(curentData.mapType);
        profile->SavePVPUnlockState();
    }
    if (PvPItemContext* c = context(); c != nullptr && c->OnUnlcokClock) c->OnUnlcokClock(Index());
}

// --- Grid

void PvPScrollView::SelectCell(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(items().size()) || index == context.SelectedIndex)
        return;
    UpdateSelection(index);
    if (onSelectionChanged) onSelectionChanged(index);
}

void PvPScrollView::UpdateSelection(std::int32_t index) {
    if (index == context.SelectedIndex) return;
    context.SelectedIndex = index;
    Refresh();
}

void PvPScrollView::JumpTo(std::int32_t index, float alignment) {
    UpdateSelection(index);
    ScrollRectListBase::JumpTo(index, alignment);
}

// --- Panel

void PvPUI::InitUI(LevelType type) {
    AdManager::SetBannerAdVisibled(false);
    currentType = type;
    InitData(type);
    if (const LevelModeConfigData* mode = Global::GetFunData(type))
        hud::SetText(des, MultiLanguage::Instance().GetWord(mode->descLanguageID));
    if (PvPScrollView* grid = pvpScrollView.Get()) {
        // The callbacks hold the panel weakly, so a grid that outlives it calls nothing.
        grid->OnCellClicked([self = engine::Weak<PvPUI>(this)](std::int32_t i) {
            if (self) self->SelectCell(i);
        });
        grid->OnUnlockButtonClicked([self = engine::Weak<PvPUI>(this)](std::int32_t i) {
            if (self) self->OnUnlockClicked(i);
        });
        grid->OnSelectionChanged([self = engine::Weak<PvPUI>(this)](std::int32_t i) {
            if (self) self->OnSelectChange(i);
        });
        // No cell counts as selected while the new list goes in; SelectCell(0) below then sets the
        // index to 0 through Reload.
        grid->context.SelectedIndex = -1;
        grid->UpdateData(currentData);
    }
    SelectCell(0);
}

void PvPUI::InitData(LevelType type) {
    currentData.clear();
    PvPItemData random;
    random.mapType = SceneType::GameMain;
    random.levelType = type;
    random.isSelect = true;
    random.isUnlock = true;
    currentData.push_back(random);
    const std::vector<LevelPVPData>& maps = MapsOf(type);
    auto cell = [type](const LevelPVPData& map, bool open) {
        PvPItemData d;
        d.mapType = map.sceneType;
        d.levelType = type;
        d.isUnlock = open;
        d.unlockLevel = map.UnlcokMainTaskLevel;
        d.UnlcokGoldCount = map.UnlcokGoldCount;
        return d;
    };
    // Two passes over the same maps put the open ones first. With A and C open and B locked, the
    // cells are random, A, C, B, and maxUnlockCount, taken between the passes, is 3.
    for (const LevelPVPData& map : maps)
        if (MapOpen(type, map)) currentData.push_back(cell(map, true));
    maxUnlockCount = static_cast<std::int32_t>(currentData.size());
    for (const LevelPVPData& map : maps)
        if (!MapOpen(type, map)) currentData.push_back(cell(map, false));
}

void PvPUI::SelectCell(std::int32_t index) {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::BtnTap);
    if (index < 0 || index >= static_cast<std::int32_t>(currentData.size())) return;
    for (std::size_t i = 0; i < currentData.size(); ++i)
        currentData[i].isSelect = static_cast<std::int32_t>(i) == index;
    std::int32_t chosen = index;
    // Open maps lie at indices 1 to maxUnlockCount - 1, so a count of 1 means that only the random
    // cell is open.
    if (index == 0) {
        // Nothing open to draw from: the choice stays as it was.
        chosen = maxUnlockCount >= 2 ? engine::Random::Range(1, maxUnlockCount) : -1;
    }
    // Only selectScene takes the drawn map; the isSelect flags set above still point at index 0,
    // which keeps the random cell highlighted.
    if (chosen > 0) selectScene = currentData[static_cast<std::size_t>(chosen)].mapType;
    Reload();
}

void PvPUI::OnSelectChange(std::int32_t /*index*/) {
    Reload();
}

// InitData marks the random cell as selected again, while selectScene is not touched. The index is
// ignored because the whole list is built anew and the bought map may move.
void PvPUI::OnUnlockClicked(std::int32_t /*index*/) {
    InitData(currentType);
    Reload();
}

void PvPUI::Reload() {
    if (PvPScrollView* grid = pvpScrollView.Get()) {
        std::int32_t selected = 0;
        for (std::size_t i = 0; i < currentData.size(); ++i)
            if (currentData[i].isSelect) selected = static_cast<std::int32_t>(i);
        // Written straight into the context, because UpdateSelection would call Refresh while the
        // grid still holds the old items.
        grid->context.SelectedIndex = selected;
        grid->UpdateData(currentData);
    }
}
