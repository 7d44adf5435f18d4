#pragma once
// The player header of the menu and the task screen: avatar, flag, rank badge, name and a red point while
// a rank award can be claimed; a tap opens the player information screen. It redraws on
// "MAIN_UpdatePlayerInfo" while enabled. The name is shown as plain text: markup typed into a name is not
// interpreted.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class PlayerInfoUIControl : public engine::Behaviour {
public:
    engine::Weak<engine::Button> playerInfoBtn;
    engine::Weak<engine::Image> playerIcon;
    engine::Weak<engine::Image> playerCountryIcon;
    engine::Weak<engine::Image> levelIcon;
    engine::Weak<engine::Image> redPoint;
    engine::Weak<engine::Text> playerNameTxt;

    void OnEnable() override;
    void OnDisable() override;

    void UpdatePlayerInfo();
    void OnClickInfo();

private:
    void Wire(bool on);
};

ENGINE_REFLECT(PlayerInfoUIControl, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(playerInfoBtn, playerIcon, playerCountryIcon, levelIcon, redPoint,
                             playerNameTxt));
