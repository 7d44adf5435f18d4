#pragma once
// The profile editor: a name field, a grid of avatars and a scrolling list of country flags, filled one
// item per frame half a second after it opens. The choices live in the editor until it closes; its close
// always writes all three (the name bounded to PlayerProfileView::kMaxNameLength characters and never a
// bot's name), gives every item back to its pool, returns itself to its pool and calls onCloseEvt.
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/menu/PlayerChoiceItem.h"

class PlayerInfoSettingUI : public engine::Behaviour, public IPlayerInfoSettingUI {
public:
    std::shared_ptr<engine::Template> headIconItem;
    std::shared_ptr<engine::Template> countryItem;
    engine::Weak<engine::Transform> headContainer;
    engine::Weak<engine::ScrollRect> countryScroller;
    engine::Weak<engine::InputField> changeNameInput;
    engine::Weak<engine::Button> closeBtn;

    std::vector<engine::Weak<PlayerCountryItem>> countrys;
    std::vector<engine::Weak<PlayerIconItem>> headIcons;
    engine::RoutineHandle loadCountryCor;
    engine::RoutineHandle loadHeadIconCor;
    CountryType selectCountry = CountryType::UN;
    PlayerIconType selectPlayerIcon = PlayerIconType::Icon1;
    std::string playerName;
    engine::Weak<PlayerCountryItem> selectCountryItem;
    engine::Weak<PlayerIconItem> selectHeadIconItem;

    void Awake() override;
    void InitAndStart() override;
    void OnChangeName(const std::string& text);
    void OnClickCountry(PlayerCountryItem* item);
    void OnClickHeadIcon(PlayerIconItem* item);
    void CommonClose();

private:
    engine::Routine LoadCountries();
    engine::Routine LoadHeadIcons();
    void Wire(bool on);
    bool loading_ = false;
};

ENGINE_REFLECT(PlayerInfoSettingUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(headIconItem, countryItem, headContainer, countryScroller, changeNameInput,
                             closeBtn));
