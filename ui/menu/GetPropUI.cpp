/*
 * Fills the prop dialog and carries a purchase through to its grant. InitUI looks up price, amount
 * and texts and wires the buttons; OnGold and OnAd are two ways to pay that meet in Grant, which
 * gives the prop and closes. The open_ flag guards both ways and Close, so a late or repeated call
 * does nothing once the dialog has closed.
 */
#include "ui/menu/GetPropUI.h"

#include <utility>

#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/wallet/IAPHandle.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

namespace {

using menu::WireButton;
// Gives the first row of this type, or null when the tables are not loaded or have no such row.
const PropsDefine* PropRow(FPSPropType type) {
    const Config* tables = Global::tableData.get();
    if (tables == nullptr) return nullptr;
    for (const PropsDefine& row : tables->Props)
        if (row.Type == type) return &row;
    return nullptr;
}

}  // namespace

void GetPropUI::Wire(bool on) {
    WireButton(on, propGoldBtn, engine::Bind(this, &GetPropUI::OnGold));
    WireButton(on, propAdBtn, engine::Bind(this, &GetPropUI::OnAd));
    WireButton(on, closeBtn, engine::Bind(this, &GetPropUI::Close));
}

void GetPropUI::InitUI(FPSPropType type, CloseCallback callback) {
    AdManager::SetBannerAdVisibled(false);
    currentType = type;
    onClose = std::move(callback);
    const PropsDefine* row = PropRow(type);
    cost = row != nullptr ? row->BuyCost : 0;
    count = row != nullptr ? row->AdRewardCount : 0;
    const PropItemData* prop = Global::GetPropCfg(type);
    // A prop named "Shield" with a count of 2 reads "Shield +2".
    hud::SetText(propName,
                 StrExt::Format("{0}{1}{2}", prop != nullptr ? prop->propName : std::string(), " +", count));
    if (prop != nullptr) {
        hud::SetText(propDesc, MultiLanguage::Instance().GetWord(prop->descID, prop->value));
        if (engine::Image* i = propIcon.Get()) hud::SetSprite(*i, prop->uiSprite.Get());
    }
    hud::SetText(propGoldCost, hud::Digits(cost));
    // Wired only on the first InitUI of an opening; a second one while open would otherwise add
    // the handlers again.
    if (!open_) Wire(true);
    open_ = true;
}

void GetPropUI::OnGold() {
    if (!open_) return;
    if (!IAPHandle::IsGoldEnough(cost)) {
        FPSUIControl::Instance()->ShowTipsUI(
            MultiLanguage::Instance().GetWord(MultiLanguage::Config().GoldnNotEnough));
        return;
    }
    IAPHandle::CostGold(cost, true);
    Grant();
}

void GetPropUI::OnAd() {
    if (!open_) return;
    // The advertisement ends later, when the dialog may be closed or destroyed, hence the weak
    // handle and the second look at open_.
    FPSUIControl::Instance()->TryShowRewardAd(
        LogAdType::BattleReadyGetProp,
        [self = engine::Weak<GetPropUI>(this)](bool success) {
            if (GetPropUI* ui = self.Get(); ui != nullptr && success && ui->open_) ui->Grant();
        },
        true, false);
}

void GetPropUI::Grant() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::UIReward);
    // Written at once: the gold or the advertisement is already spent.
    IAPHandle::GetProp(currentType, count, true);
    Close();
}

void GetPropUI::Close() {
    if (!open_) return;
    open_ = false;
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::BtnTap);
    Wire(false);
    // Moved out first and called last, so the callback may open the dialog again without its new
    // state being wiped.
    CloseCallback callback = std::move(onClose);
    onClose = nullptr;
    PoolManager::ReleaseObject(gameObject());
    if (callback) callback();
}
