#pragma once
// The player information screen: avatar, flag, name, the current and next military rank with the kill
// progress between them, the rank award list (MilitaryRankAwardUIItem) scrolled to the player's place, and
// the button that opens the profile editor. Names are written only by the editor: this screen's name field
// shows the saved name as plain text. Its close sends "MAIN_UpdatePlayerInfo", returns it to its pool and
// calls onCloseEvt.
#include <cstdint>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/menu/MilitaryRankAwardUIItem.h"

class PlayerInfoUI : public engine::Behaviour, public IPlayerInfoUI {
public:
    engine::Weak<engine::InputField> changeNameInput;
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Button> infoButton;
    engine::Weak<MilitaryRankAwardUIScrollView> militaryRankAwardUIScrollView;
    engine::Weak<engine::Image> headImg;
    engine::Weak<engine::Image> countryImg;
    engine::Weak<engine::Image> levelImage;
    engine::Weak<engine::Image> level1Image;
    engine::Weak<engine::Image> level2Image;
    engine::Weak<engine::Slider> levelProgress;
    engine::Weak<engine::Text> level1Text;
    engine::Weak<engine::Text> level2Text;
    engine::Weak<engine::Text> sliderText;

    std::string playerName;
    CountryType selectCountry = CountryType::UN;
    PlayerIconType selectPlayerIcon = PlayerIconType::Icon1;
    std::vector<MilitaryRankAwardUIItemData> currentDatas;
    std::int32_t jumpIndex = 0;

    void OnEnable() override;
    void OnDisable() override;

    void InitUI() override;
    void InitData();
    void ShowRewardUI();
    void ShowPlayerInfoUI();
    void ShowRankLevelUI();
    void OnChangeName(const std::string& text);
    void OnReciveAward(int position);
    void OnClickInfo();
    void CommonClose();
};

ENGINE_REFLECT(PlayerInfoUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(changeNameInput, closeBtn, infoButton, militaryRankAwardUIScrollView, headImg,
                             countryImg, levelImage, level1Image, level2Image, levelProgress, level1Text,
                             level2Text, sliderText));
