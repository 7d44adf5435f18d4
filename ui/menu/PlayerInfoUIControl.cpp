/*
 * Keeps the menu's player header in step with the saved profile. While the component is enabled, a
 * MAIN_UpdatePlayerInfo event runs UpdatePlayerInfo, which reads the profile afresh and pushes it
 * into the widgets, so no copy of it is held here. Enabling only subscribes; drawing waits for an
 * event or a direct call of UpdatePlayerInfo.
 */
#include "ui/menu/PlayerInfoUIControl.h"

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/profile/LocalData.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"
#include "ui/menu/PlayerProfileView.h"

// Both branches must bind the same object and method, so that switching off takes away what
// switching on added.
void PlayerInfoUIControl::Wire(bool on) {
    menu::Wire(on, playerInfoBtn, &engine::Button::onClick,
               engine::Bind(this, &PlayerInfoUIControl::OnClickInfo));
    if (on) {
        bz_GlobalEvent<>::Register(EventData::MAIN_UpdatePlayerInfo,
                                   engine::Bind(this, &PlayerInfoUIControl::UpdatePlayerInfo));
    } else {
        bz_GlobalEvent<>::Unregister(EventData::MAIN_UpdatePlayerInfo,
                                     engine::Bind(this, &PlayerInfoUIControl::UpdatePlayerInfo));
    }
}

void PlayerInfoUIControl::OnEnable() {
    Wire(true);
}

void PlayerInfoUIControl::OnDisable() {
    Wire(false);
}

void PlayerInfoUIControl::UpdatePlayerInfo() {
    const LocalData* profile = BattleContent::Get().Profile();
    if (profile == nullptr) return;
    if (engine::Image* i = playerIcon.Get()) i->sprite = PlayerProfileView::Avatar(profile->playerIcon);
    if (engine::Image* i = playerCountryIcon.Get())
        i->sprite = PlayerProfileView::Flag(profile->playerCountry);
    // The rank is worked out from the kill count at each redraw, not read from a stored rank.
    if (engine::Image* i = levelIcon.Get())
        hud::SetSprite(*i, PlayerProfileView::RankIcon(profile->GetMilitaryRank(profile->killCount)));
    PlayerProfileView::ShowName(playerNameTxt, profile->playerName);
    hud::ShowObject(redPoint, profile->militaryRankAwardState.CanReceiveAward());
}

void PlayerInfoUIControl::OnClickInfo() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Btn);
    FPSUIControl::Instance()->ShowPlayerInfoUI(nullptr);
}
