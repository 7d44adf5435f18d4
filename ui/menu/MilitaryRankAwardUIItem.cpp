/*
 * Draws one rank's rewards as a list row and pays them out when its button is pressed.
 * UpdateContent keeps a copy of the entry, and the click works from that copy but checks the
 * profile again before paying. The claim is saved as one batch; the pop-up, the gold event and the
 * list's callback follow only after the commit.
 */
#include "ui/menu/MilitaryRankAwardUIItem.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/text/StrExt.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/save/SaveStore.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"
#include "ui/menu/PlayerProfileView.h"

// Attached until OnDestroy rather than per entry, so a row refilled with another rank keeps one
// handler, which reads whatever currData holds at the press.
void MilitaryRankAwardUIItem::Initialize() {
    menu::Wire(true, receiveButton, &engine::Button::onClick,
               engine::Bind(this, &MilitaryRankAwardUIItem::OnClickReceiveAwardButton));
}

void MilitaryRankAwardUIItem::OnDestroy() {
    menu::Wire(false, receiveButton, &engine::Button::onClick,
               engine::Bind(this, &MilitaryRankAwardUIItem::OnClickReceiveAwardButton));
}

void MilitaryRankAwardUIItem::UpdateContent(const MilitaryRankAwardUIItemData& item) {
    currData = item;
    // Levels are stored from zero: level 4 shows as "Lv.5" and takes the icon for 5.
    hud::SetText(level, StrExt::Format("Lv.{0}", item.level + 1));
    if (engine::Image* i = icon.Get()) hud::SetSprite(*i, PlayerProfileView::RankIcon(item.level + 1));
    hud::Show(mask, item.state == -1);
    hud::ShowObject(receiveButton, item.state == 1);
    hud::Show(receive, item.state == 0);
    hud::Show(received, false);
    // The shorter list sets the limit, so three types with two counts fill two cells and neither
    // list is read past its end.
    const std::size_t listed = std::min(item.goodsType.size(), item.goodsCount.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        AwardIcon* cell = icons[i].Get();
        if (cell == nullptr) continue;
        const bool shown = i < listed && i < kIconCount;
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        cell->SetIcon(item.goodsType[i], item.goodsCount[i], kIconScale, std::nullopt, false);
        cell->SetAwarded(item.state == -1);
    }
}

void MilitaryRankAwardUIItem::UpdatePosition(float position) {
    menu::Lean(transform(), position);
}

void MilitaryRankAwardUIItem::OnClickReceiveAwardButton() {
    if (currData.state != 1) return;
    LocalData* profile = BattleContent::Get().Profile();
    if (profile == nullptr) return;
    // A rank is paid once: the bundle and the claimed mark reach the store together.
    if (auto it = profile->militaryRankAwardState.awardState.find(currData.level);
        it == profile->militaryRankAwardState.awardState.end() || it->second != 1) {
        return;
    }
    const std::size_t listed = std::min(currData.goodsType.size(), currData.goodsCount.size());
    bool gold = false;
    {
        engine::SaveStore::Batch claim;
        profile->militaryRankAwardState.ReveiveAward(currData.level);
        profile->SaveMilitaryRankState();
        for (std::size_t i = 0; i < listed; ++i) {
            IAPHandle::GetGoods(currData.goodsType[i], currData.goodsCount[i], true, false);
            gold = gold || currData.goodsType[i] == GoodsType::Gold;
        }
        claim.Commit();
    }
    // Both lists are cut to the paid length, so each type in the pop-up has its count.
    std::vector<GoodsType> goods(currData.goodsType.begin(),
                                 currData.goodsType.begin() + static_cast<long>(listed));
    std::vector<std::int32_t> counts(currData.goodsCount.begin(),
                                     currData.goodsCount.begin() + static_cast<long>(listed));
    FPSUIControl::Instance()->ShowUnlockUI(goods, nullptr, counts, 0.0f);
    // Sent once after the loop, however many of the entries were gold.
    if (gold) bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, true, true);
    if (MilitaryRankAwardUIContext* c = context(); c != nullptr && c->OnClickGetReward)
        c->OnClickGetReward(Index());
}
