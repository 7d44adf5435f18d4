/*
 * Runs the buff pick as a small state machine. SetCloseCallback builds the cells and opens the
 * free step; a press goes from the cell through its callback to OnSelectBuff, where the current
 * step decides between granting at once and asking for a rewarded advertisement first. A cell
 * locks itself before it reports, so canSelect tells the open offers from the taken ones. Starting
 * the battle sends the update event, then sets the step to None, empties the row and calls the
 * close callback last, and an advertisement result that arrives later is dropped by the step
 * check.
 */
#include "ui/hud/BattleBuffUI.h"

#include "battle/buffs/BattleBuffState.h"
#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "data/language/MultiLanguage.h"
#include "engine/core/SceneObject.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/BattleBuffStateUI.h"
#include "ui/hud/HudWidgets.h"

// --- One offer.

void BattleBuffUIItem::InitState(std::int32_t buffID, bool isAd, std::function<void(std::int32_t)> callback) {
    // InitState runs again on the same cell when its offer changes, so the handler is removed
    // before it is added and does not pile up.
    if (engine::Button* b = btnSelect.Get()) {
        b->onClick.Remove(engine::Bind(this, &BattleBuffUIItem::OnSelect));
        b->onClick.Add(engine::Bind(this, &BattleBuffUIItem::OnSelect));
    }
    onSelect = std::move(callback);
    isAdBuff = isAd;
    buffData = BattleBuffState::GetBuff(buffID);
    // A debuff, or an id without a row, leaves canSelect false, and the ChangeSelectState call
    // below then shows the cell as taken.
    const bool isBuff = buffData != nullptr && buffData->EffectType == BattleBuffEffectType::Buff;
    canSelect = isBuff;
    const engine::Color& color = isBuff ? buffColor : debuffColor;
    if (engine::Image* title = imgTitle.Get()) title->color = color;
    if (buffData != nullptr) {
        hud::SetText(txtTitle, BattleBuffState::GetBuffTitleLv(*buffData));
        hud::SetText(txtDesc, BattleBuffState::GetBuffDesc(*buffData, color));
        hud::ShowBuffLook(*buffData, starList, imgIcon, imgBan, kBanWeaponScale, kOtherScale);
    }
    ChangeSelectState(!canSelect);
    if (engine::Animation* a = rootAni.Get()) a->Play(kClip);
}

// With three stars and level 2, i = 0 and i = 1 pass (2 >= 1, 2 >= 2) and i = 2 fails (2 >= 3), so
// two stars show. Level 0 hides them all.
void BattleBuffUIItem::SetLvCount(std::int32_t level) {
    for (std::size_t i = 0; i < starList.size(); ++i)
        hud::Show(starList[i], level >= static_cast<std::int32_t>(i) + 1);
}

// Changes the look alone; callers set canSelect themselves and must keep the two in step. Taken
// wins over isAdBuff, so an advertisement offer that was picked looks like any other taken cell.
void BattleBuffUIItem::ChangeSelectState(bool taken) {
    const MultiLanguageID& ids = MultiLanguage::Config();
    hud::SetText(txtState, MultiLanguage::Instance().GetWord(
                               taken ? ids.Equiped : (isAdBuff ? ids.GetByAd : ids.GetByFree)));
    if (engine::Image* img = imgState.Get())
        img->sprite = taken ? selectState : (isAdBuff ? adState : freeState);
    const bool isBuff = buffData != nullptr && buffData->EffectType == BattleBuffEffectType::Buff;
    if (engine::Image* img = imgSelect.Get()) img->sprite = isBuff ? buffSelect : debuffSelect;
    hud::Show(selectObj, taken);
}

void BattleBuffUIItem::OnSelect() {
    if (!canSelect) return;
    // Locked before the callback runs, because OnSelectBuff relies on it: the free step skips
    // locked cells when it hands out new offers, and the advertisement step finds the pressed cell
    // by its lock.
    canSelect = false;
    ChangeSelectState(true);
    if (onSelect && buffData != nullptr) onSelect(buffData->ID);
}

// Clears the callback, which holds a raw pointer to the screen, before the object goes back to the
// pool.
void BattleBuffUIItem::Dispose() {
    if (engine::Animation* a = rootAni.Get()) a->Stop();
    if (engine::Button* b = btnSelect.Get())
        b->onClick.Remove(engine::Bind(this, &BattleBuffUIItem::OnSelect));
    onSelect = nullptr;
    buffData = nullptr;
    PoolManager::ReleaseObject(gameObject(), true);
}

// --- The screen.

void BattleBuffUI::OnEnable() {
    AdManager::SetBannerAdVisibled(false);
    if (engine::Button* b = startBtn.Get()) b->onClick.Add(engine::Bind(this, &BattleBuffUI::OnStartBattle));
}

void BattleBuffUI::OnDisable() {
    AdManager::SetBannerAdVisibled(true);
    if (engine::Button* b = startBtn.Get())
        b->onClick.Remove(engine::Bind(this, &BattleBuffUI::OnStartBattle));
}

// The callback is stored before the cells are built, since this call is also what opens the pick.
void BattleBuffUI::SetCloseCallback(CloseCallback callback) {
    onClose = std::move(callback);
    OnInitBuff();
}

void BattleBuffUI::AddCell(std::int32_t buffID) {
    DynamicAlignmentUI* row = container.Get();
    if (!itemPrefab || row == nullptr) return;
    engine::SceneObject* obj = PoolManager::SpawnObject(itemPrefab);
    if (obj == nullptr) return;
    auto* cell = obj->GetComponent<BattleBuffUIItem>();
    // A copy without the cell component cannot serve as an offer, so it goes straight back to the
    // pool.
    if (cell == nullptr) {
        PoolManager::ReleaseObject(obj);
        return;
    }
    obj->transform()->SetParent(row->transform(), false);
    row->AddChild(obj, -1, false);
    obj->transform()->set_localScale(engine::Vector3::one);
    // Debuffs are passed in as free offers too; InitState locks them by their effect type, so
    // their callback does not fire.
    cell->InitState(buffID, false, [this](std::int32_t id) { OnSelectBuff(id); });
    buffItemList.emplace_back(cell);
}

void BattleBuffUI::OnInitBuff() {
    selectBuffStep = BattleBuffStep::SelectFree;
    hud::SetText(floorTxt, MultiLanguage::Instance().GetWord(
                               1223, std::to_string(BattleData::Mode.playLevel),
                               std::to_string(BattleContent::Get().constData().TowerMaxLevel)));
    BattleBuffState& state = *BattleData::Player.BuffState;
    // Debuffs go in first, so they stand before the offers in buffItemList. One debuff and three
    // drawn offers give four cells, and the row is realigned once after the last.
    if (state.IsDebuffFloor)
        for (std::int32_t id : state.DebuffList) AddCell(id);
    for (std::int32_t id : state.GetRandomBuffs(false, state.InitCount())) AddCell(id);
    if (DynamicAlignmentUI* row = container.Get()) row->Realign(0);
}

void BattleBuffUI::OnSelectBuff(std::int32_t id) {
    switch (selectBuffStep) {
        case BattleBuffStep::SelectFree: {
            BattleData::Player.AddBuff(id);
            selectBuffStep = BattleBuffStep::SelectAd;
            BattleBuffState& state = *BattleData::Player.BuffState;
            // With offers A, B and C and B picked, A and C each get one newly drawn offer. B is
            // skipped because it is locked, which also keeps InitState from replacing the callback
            // that is running right now. Debuff cells are skipped for the same reason.
            for (const auto& w : buffItemList) {
                BattleBuffUIItem* cell = w.Get();
                if (cell == nullptr || !cell->canSelect) continue;
                // A cell the advertisement draw finds nothing for keeps its free offer, which the step now
                // sells for an advertisement like the others.
                const std::vector<std::int32_t> offer = state.GetRandomBuffs(true, 1);
                const std::int32_t next =
                    !offer.empty() ? offer.front() : (cell->buffData != nullptr ? cell->buffData->ID : 0);
                cell->InitState(next, true, [this](std::int32_t picked) { OnSelectBuff(picked); });
            }
            break;
        }
        // The callback brings only the id, so the cell is looked up by it. The isAdBuff test rules
        // out the free pick, and the lock rules out offers still open.
        case BattleBuffStep::SelectAd: {
            engine::Weak<BattleBuffUIItem> taken;
            for (const auto& w : buffItemList) {
                BattleBuffUIItem* cell = w.Get();
                if (cell != nullptr && cell->isAdBuff && !cell->canSelect && cell->buffData != nullptr &&
                    cell->buffData->ID == id)
                    taken = cell;
            }
            // The answer may come after the screen or the cell is gone, so both are held weakly.
            const engine::Weak<BattleBuffUI> self(this);
            FPSUIControl::Instance()->TryShowRewardAd(
                LogAdType::BattleBuff,
                [self, taken, id](bool success) {
                    if (BattleBuffUI* screen = self.Get()) screen->OnAdResult(taken, id, success);
                },
                true, false);
            break;
        }
        case BattleBuffStep::None:
            break;
    }
}

void BattleBuffUI::OnAdResult(const engine::Weak<BattleBuffUIItem>& cell, std::int32_t id, bool success) {
    // The screen may have started the floor while the advertisement played.
    if (selectBuffStep != BattleBuffStep::SelectAd) return;
    // The cell already looks taken since OnSelect, so success changes nothing on it. The step
    // stays at SelectAd, which lets the player take further offers, one advertisement each.
    if (success) {
        BattleData::Player.AddBuff(id);
        return;
    }
    // Nothing was given: the offer is open again rather than shown as taken.
    if (BattleBuffUIItem* c = cell.Get()) {
        c->canSelect = true;
        c->ChangeSelectState(false);
    }
}

// The event goes out before OnDisposeBuff, so its listeners are told before the close callback
// runs.
void BattleBuffUI::OnStartBattle() {
    bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
    PoolManager::ReleaseObject(gameObject());
    OnDisposeBuff();
}

void BattleBuffUI::OnDisposeBuff() {
    selectBuffStep = BattleBuffStep::None;
    DynamicAlignmentUI* row = container.Get();
    // Moved out and cleared first, so the member list is already empty while the cells are
    // released and when the close callback runs.
    const auto cells = std::move(buffItemList);
    buffItemList.clear();
    for (const auto& w : cells) {
        BattleBuffUIItem* cell = w.Get();
        if (cell == nullptr) continue;
        if (row) row->RemoveChild(cell->gameObject(), false);
        cell->Dispose();
    }
    // Taken out of the member before the call, so a callback that sets a new one does not have it
    // wiped, and a second disposal does not call the old one again.
    auto close = std::move(onClose);
    onClose = nullptr;
    if (close) close();
}
