/*
 * Shows one prop's icon and stock and forwards taps on its button to the callback given to InitUI.
 * InitUI adds a listener and DisposeUI removes it, so the two belong in pairs; otherwise a reused
 * row could answer one tap several times.
 */
#include "ui/menu/BattleReadyItemUI.h"

#include <utility>

#include "data/global/Global.h"
#include "data/profile/FPSWeaponState.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "ui/hud/HudWidgets.h"

void BattleReadyItemUI::InitUI(std::function<void(FPSPropType)> click) {
    onClick = std::move(click);
    if (engine::Button* b = btn.Get()) b->onClick.Add(engine::Bind(this, &BattleReadyItemUI::OnClick));
    if (const PropItemData* prop = Global::GetPropCfg(type))
        if (engine::Image* i = icon.Get()) hud::SetSprite(*i, prop->uiSprite.Get());
    UpdateCount();
}

void BattleReadyItemUI::UpdateCount() {
    const std::int32_t stock = FPSPropState::GetPropState(type).count;
    // Zero and negative stock both count as none: 0 takes the notEnough colours, 1 the normal
    // ones.
    const bool none = stock <= 0;
    if (engine::Text* t = count.Get()) {
        t->set_text(hud::Digits(stock));
        t->color = none ? notEnoughCount : nomralCount;
    }
    if (engine::Image* b = back.Get()) b->color = none ? notEnough : nomral;
}

void BattleReadyItemUI::OnClick() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::BtnTap);
    if (onClick) onClick(type);
}

void BattleReadyItemUI::DisposeUI() {
    onClick = nullptr;
    if (engine::Button* b = btn.Get()) b->onClick.Remove(engine::Bind(this, &BattleReadyItemUI::OnClick));
}
