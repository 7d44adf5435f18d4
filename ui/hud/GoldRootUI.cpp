/*
 * Shows the player's gold and offers more for watching an ad. Update events and a finished ad both
 * lead to UpdateGoldWhitAni, which either writes the balance at once or lets the counter run to
 * it. The balance is read from the profile each time, so gold must be credited before an update is
 * requested.
 */
#include "ui/hud/GoldRootUI.h"

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/global/GameData.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"

namespace {
using GoldEvent = bz_GlobalEvent<bool, bool>;
constexpr float kCountSeconds = 1.0f;
constexpr float kAfterCoins = 0.5f;
}  // namespace

std::int32_t GoldRootUI::Balance() {
    const LocalData* profile = BattleContent::Get().Profile();
    return profile != nullptr ? profile->playerGold : 0;
}

void GoldRootUI::ShowBalanceNow() {
    const std::int32_t balance = Balance();
    // The counter may draw into the same text: the grouped balance is written last.
    if (TextChangeAni* counter = textAnimation.Get()) counter->Init(balance, "");
    hud::SetText(goldCountTxt, hud::Grouped(balance));
}

void GoldRootUI::OnEnable() {
    GoldEvent::Register(EventData::MAIN_UpdateGold, engine::Bind(this, &GoldRootUI::UpdateGoldWhitAni));
    if (engine::Button* b = goldAddBtn.Get()) b->onClick.Add(engine::Bind(this, &GoldRootUI::OnGetGold));
    // Updates sent while disabled were not heard, so the balance is read afresh.
    ShowBalanceNow();
}

void GoldRootUI::OnDisable() {
    GoldEvent::Unregister(EventData::MAIN_UpdateGold, engine::Bind(this, &GoldRootUI::UpdateGoldWhitAni));
    if (engine::Button* b = goldAddBtn.Get()) b->onClick.Remove(engine::Bind(this, &GoldRootUI::OnGetGold));
}

void GoldRootUI::SetAddedButtonState(bool state) {
    hud::ShowObject(goldAddBtn, state);
}

void GoldRootUI::UpdateGoldWhitAni(bool flyAni, bool textAni) {
    if (flyAni) FPSUIControl::Instance()->PlayGoldAni(true);
    if (!textAni) {
        ShowBalanceNow();
        return;
    }
    TextChangeAni* counter = textAnimation.Get();
    if (counter == nullptr) {
        ShowBalanceNow();
        return;
    }
    // Each count starts from what the counter shows now.
    counter->Init(counter->currentValue, "");
    // With flying coins the count waits half a second: from 100 shown to a balance of 150, it
    // holds, then runs for one second.
    counter->Play(Balance(), kCountSeconds, flyAni ? kAfterCoins : 0.0f);
}

void GoldRootUI::OnGetGold() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Btn);
    IRewardAdConfirmUI* dialog = FPSUIControl::Instance()->ShowConfirmUI();
    if (dialog == nullptr) return;
    // The dialog may outlive this counter, so the callback holds a weak reference. It is set
    // before GetGold opens the offer, so no result can come without it.
    const engine::Weak<GoldRootUI> self(this);
    dialog->onClose = [self](bool success) {
        if (GoldRootUI* counter = self.Get()) counter->OnGetGoldEnd(success);
    };
    dialog->GetGold(GameData::WatchAdGetGoldValue, false);
}

void GoldRootUI::OnGetGoldEnd(bool success) {
    if (!success) return;
    // Granted first, because the next call reads the balance as the target of its count.
    IAPHandle::GetGold(GameData::WatchAdGetGoldValue, true, true);
    UpdateGoldWhitAni(true, true);
    bz_GlobalEvent<>::Send(EventData::MAIN_GetGold);
}
