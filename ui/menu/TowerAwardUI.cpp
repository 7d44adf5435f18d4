/*
 * Turns the reward table into a list of floor rows and draws it. InitUI first has InitData fill
 * datas from RoundFloors, then hands datas to the scroll view, which refreshes its cells and
 * scrolls. Each cell decides its look in UpdateContent by comparing its own floor number with the
 * profile's current floor, so the data entries carry no cleared or current flag. CloseScreen takes
 * the callback out of its field before running it and releases the screen last.
 */
#include "ui/menu/TowerAwardUI.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

namespace {
// Without a profile the floor is 1, so no row counts as cleared, since rows are numbered from 1.
std::int32_t CurrentFloor() {
    const LocalData* profile = BattleContent::Get().Profile();
    return profile != nullptr ? profile->currFloor : 1;
}
}  // namespace

// --- Row

void TowerAwardUIItem::UpdateContent(const TowerAwardUIItemData& item) {
    currData = item;
    const std::int32_t floor = CurrentFloor();
    // With the current floor at 5, row 4 is cleared, row 5 is current and row 6 is neither.
    const bool current = item.level == floor;
    const bool cleared = item.level < floor;
    const MultiLanguage& words = MultiLanguage::Instance();
    if (engine::Text* t = level.Get()) {
        if (current) {
            t->color = textSpecialColor;
            const std::string number = StrExt::Format(
                "<color=#{0}>{1}</color>", Utils::ColorToHex(engine::Color32(redColor)), item.level);
            t->set_text(words.GetWord(kFloorTextID, std::optional<std::string_view>(number)));
        } else {
            // Set again here because a reused cell may still have the highlight colour of the
            // current floor.
            t->color = nomarlColor;
            t->set_text(words.GetWord(kFloorTextID, item.level));
        }
    }
    hud::ShowObject(bg1, current);
    hud::ShowObject(bg2, !current);
    hud::Show(received, cleared);
    hud::ShowObject(mask, cleared);
    // Types and counts are paired by index, so the shorter list sets the limit: 4 types with 3
    // counts show 3 icons.
    const std::size_t listed = std::min(item.goodsType.size(), item.goodsCount.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        AwardIcon* icon = icons[i].Get();
        if (icon == nullptr) continue;
        const bool shown = i < listed && i < kIconCount;
        icon->gameObject()->SetActive(shown);
        if (!shown) continue;
        icon->SetIcon(item.goodsType[i], item.goodsCount[i], 1.0f, std::nullopt, false);
        icon->SetAwarded(cleared);
    }
}

void TowerAwardUIItem::UpdatePosition(float position) {
    menu::Lean(transform(), position);
}

// --- Screen

void TowerAwardUI::OnEnable() {
    menu::Wire(true, closeBtn, &engine::Button::onClick, engine::Bind(this, &TowerAwardUI::OnCloseUI));
}

void TowerAwardUI::OnDisable() {
    menu::Wire(false, closeBtn, &engine::Button::onClick, engine::Bind(this, &TowerAwardUI::OnCloseUI));
}

void TowerAwardUI::InitUI() {
    AdManager::SetBannerAdVisibled(false);
    InitData();
    UpdateScrollView();
}

void TowerAwardUI::InitData() {
    datas = RoundFloors();
}

std::vector<TowerAwardUIItemData> TowerAwardUI::RoundFloors() {
    std::vector<TowerAwardUIItemData> floors;
    const BattleContent& content = BattleContent::Get();
    const LocalData* profile = content.Profile();
    const std::int32_t round = profile != nullptr ? profile->climbTowerState.currentTurn : 1;
    const auto& rows = content.Tables().TowerReward;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TowerRewardDefine& row = rows[i];
        TowerAwardUIItemData entry;
        entry.level = static_cast<std::int32_t>(i) + 1;
        switch (round) {
            case 1:
                entry.goodsType = row.Round1Rewards;
                entry.goodsCount = row.Round1Values;
                break;
            case 2:
                entry.goodsType = row.Round2Rewards;
                entry.goodsCount = row.Round2Values;
                break;
            case 3:
                entry.goodsType = row.Round3Rewards;
                entry.goodsCount = row.Round3Values;
                break;
            default:
                // No such round: the list stays empty.
                return floors;
        }
        floors.push_back(std::move(entry));
    }
    return floors;
}

void TowerAwardUIScrollView::ShowCurrentFloor(const std::vector<TowerAwardUIItemData>& floors) {
    UpdateContents(floors);
    // The current floor's own row (floors count from 1), kept inside the list.
    const int last = std::max(0, static_cast<int>(floors.size()) - 1);
    // With 30 floors, floor 7 gives index 6 and floor 31 is held at 29. For an empty list last is
    // 0 rather than -1, which keeps the clamp's lower bound from exceeding its upper one.
    const int index = std::clamp(CurrentFloor() - 1, 0, last);
    // The extra Refresh is needed only if the selection moved; the scroll runs either way.
    if (UpdateSelection(index)) Refresh();
    ScrollTo(index, 0.3f, 0.5f, engine::Ease::InOutQuint);
}

void TowerAwardUI::UpdateScrollView() {
    if (TowerAwardUIScrollView* list = towerAwardUIScrollView.Get()) list->ShowCurrentFloor(datas);
}

void TowerAwardUI::OnCloseUI() {
    CloseScreen(gameObject(), onClose);
}

void TowerAwardUI::CloseScreen(engine::SceneObject* screen, CloseCallback& onClose) {
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdateFunction);
    // The field is emptied before the call, so a callback that closes the screen again can't run
    // itself twice, and one that sets a new onClose doesn't have it wiped afterwards.
    if (auto close = std::move(onClose)) {
        onClose = nullptr;
        close();
    }
    PoolManager::ReleaseObject(screen);
}
