/*
 * Binds one row to an attribute and keeps its display in step with the profile. UpdateUI reads the
 * level and derives the price and the maximum flag, and OnUpgrade acts on these cached fields, so
 * they must be current when the button is pressed. OnUpgrade does not redraw the row itself but
 * leaves that to the upgradeGoldEvt callback. DisposeUI undoes what InitUI attached.
 */
#include "ui/menu/PlayerAttributeItemUI.h"

#include <utility>

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/text/StrExt.h"
#include "data/global/GameData.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/profile/PlayerBaseAttribute.h"
#include "data/task/FPSTaskControl.h"
#include "data/wallet/IAPHandle.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"

namespace {
const engine::Color kAffordable = engine::Color::white;
const engine::Color kTooDear{1.0f, 0.0f, 0.0f, 1.0f};

// Gives a default row when the tables are not loaded, and hands the same row to the lookup as its
// fallback, so callers read the result without a null check.
const PlayerAttributeDefine* Row(std::int32_t index) {
    const Config* tables = Global::tableData.get();
    static const PlayerAttributeDefine none{};
    return tables != nullptr ? tables->GetPlayerAttributeByID(index, &none) : &none;
}
}  // namespace

void PlayerAttributeItemUI::InitUI(PlayerAttributeType attribute, std::function<void()> refresh) {
    type = attribute;
    currentIndex = static_cast<std::int32_t>(attribute);
    upgradeGoldEvt = std::move(refresh);
    if (const Global* boot = Global::instance(); boot != nullptr && boot->playerData)
        if (const SpriteLink* link = boot->playerData->GetAbIcon(attribute))
            if (engine::Image* i = icon.Get()) hud::SetSprite(*i, link->Get());
    if (engine::Button* b = button.Get())
        b->onClick.Add(engine::Bind(this, &PlayerAttributeItemUI::OnUpgrade));
    // The flag keeps a repeated InitUI from registering for the event twice and lets DisposeUI
    // unregister only what was registered.
    if (!listening_) {
        bz_GlobalEvent<>::Register(EventData::MAIN_GetGold,
                                   engine::Bind(this, &PlayerAttributeItemUI::UpdateUI));
        listening_ = true;
    }
    // Comes last because it reads type and currentIndex, set above.
    UpdateUI();
}

void PlayerAttributeItemUI::DisposeUI() {
    if (listening_) {
        bz_GlobalEvent<>::Unregister(EventData::MAIN_GetGold,
                                     engine::Bind(this, &PlayerAttributeItemUI::UpdateUI));
        listening_ = false;
    }
    if (engine::Button* b = button.Get())
        b->onClick.Remove(engine::Bind(this, &PlayerAttributeItemUI::OnUpgrade));
    upgradeGoldEvt = nullptr;
}

void PlayerAttributeItemUI::UpdateUI() {
    const LocalData* profile = LocalData::Current();
    lv = profile != nullptr ? profile->playerBaseAttribute.GetData(type) : 0;
    const std::vector<float> step = PlayerBaseAttribute::GetAttributesData(lv, currentIndex);
    // The second value of the step is the price, with any fraction cut off. A shorter step gives a
    // price of 0.
    costValue = step.size() > 1 ? static_cast<std::int32_t>(step[1]) : 0;
    const PlayerAttributeDefine* row = Row(currentIndex);
    // A saved level above the table's maximum also counts as the maximum.
    isMaxLevel = lv >= row->MaxLevel;
    // The button stays active when gold is short, because that press leads to the advertisement
    // offer.
    if (engine::Button* b = button.Get()) b->set_interactable(!isMaxLevel);
    const bool affordable = IAPHandle::IsGoldEnough(costValue);
    // The widget called level shows the attribute's name; the level number goes to attributeName
    // below.
    hud::SetText(level, PlayerBaseAttribute::GetAttributeName(currentIndex));
    if (engine::Text* c = cost.Get()) {
        c->set_text(isMaxLevel ? MultiLanguage::Instance().GetWord(MultiLanguage::Config().Max)
                               : hud::Digits(costValue));
        c->color = affordable ? kAffordable : kTooDear;
    }
    hud::Show(upgradeObj, !isMaxLevel && affordable);
    hud::SetText(attributeName, StrExt::Format("{0}{1}", "LV.", lv));
    hud::SetText(attributeValue, PlayerBaseAttribute::GetAttributesValue(lv, currentIndex));
    if (engine::Image* fill = progress.Get()) {
        const float max = row->MaxValue;
        // A total of 30 against a maximum of 120 fills a quarter of the bar. A maximum of 0 leaves
        // it empty instead of dividing by zero.
        fill->set_fillAmount(max > 0.0f ? PlayerBaseAttribute::GetTotal(lv, currentIndex) / max : 0.0f);
    }
}

void PlayerAttributeItemUI::OnUpgrade() {
    if (isMaxLevel) return;
    if (IAPHandle::IsGoldEnough(costValue)) {
        IAPHandle::CostGold(costValue, true);
        if (LocalData* profile = LocalData::Current()) {
            // Builds on the level read by the last UpdateUI, the same one costValue was priced
            // for.
            profile->playerBaseAttribute.attributesData[type] = lv + 1;
            profile->SavePlayerBaseAttribute();
        }
        // Called once the price is spent and the new level saved, so a redraw picks up both.
        if (upgradeGoldEvt) upgradeGoldEvt();
        bz_GlobalEvent<bool>::Send(EventData::MAIN_PlayerLevelUPSuccess, true);
        if (FPSTaskControl* tasks = FPSTaskControl::Instance()) tasks->SetTalentRechLevelProgress(type);
        return;
    }
    FPSUIControl::Instance()->ShowTipsUI(
        MultiLanguage::Instance().GetWord(MultiLanguage::Config().GoldnNotEnough));
    IRewardAdConfirmUI* dialog = FPSUIControl::Instance()->ShowConfirmUI();
    if (dialog == nullptr) return;
    // The row may be gone when the dialog closes, so it is held weakly.
    dialog->onClose = [self = engine::Weak<PlayerAttributeItemUI>(this)](bool success) {
        if (!success) return;
        // Granted before the row is looked up, so the player gets the gold even if the row no
        // longer exists.
        IAPHandle::GetGold(GameData::WatchAdGetGoldValue, true, true);
        PlayerAttributeItemUI* row = self.Get();
        if (row == nullptr) return;
        row->UpdateUI();
        if (row->upgradeGoldEvt) row->upgradeGoldEvt();
    };
    dialog->GetGold(GameData::WatchAdGetGoldValue, false);
}
