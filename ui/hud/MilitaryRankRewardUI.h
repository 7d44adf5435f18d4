#pragma once
// The reward of the rank just reached, beside the previous rank: the rank's reward row (at most six goods).
// Opening it claims the rank through the profile's rank award record: goods of a rank already claimed are
// shown but not paid again; a claim is granted and written at once. The close button returns it to its
// pool.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/hud/AwardIcon.h"

class MilitaryRankRewardUI : public engine::Behaviour, public IMilitaryRankRewardUI {
public:
    engine::Weak<engine::Image> levelIcon1;
    engine::Weak<engine::Image> levelIcon2;
    engine::Weak<engine::Text> levelText1;
    engine::Weak<engine::Text> levelText2;
    engine::Weak<engine::Button> closeBtn;
    std::vector<engine::Weak<AwardIcon>> icons;

    void InitUI() override;
    void CommonClose();

    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_REFLECT(MilitaryRankRewardUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(levelIcon1, levelIcon2, levelText1, levelText2, closeBtn, icons));
