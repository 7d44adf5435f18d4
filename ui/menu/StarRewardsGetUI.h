#pragma once
// A pop-up listing up to six rewards (GetUIItemData): each slot under "RootBack/Back1/icons/icon1".."icon6"
// shows the reward's frame ("bg"), icon ("icon"), count ("count") and name ("name"), the name in the colour
// of the reward's class (gold blue, props yellow, guns purple, anything else white); slots past the list
// are hidden and rewards past the sixth are not shown. Either button closes it: the click sound, onClose
// once, then the pop-up goes back to its pool. It only shows: whoever opens it grants the rewards.
#include <cstddef>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/menu/StarRewardItem.h"

class StarRewardsGetUI : public engine::Behaviour {
public:
    static constexpr std::size_t kSlotCount = 6;
    static constexpr const char* kSlotPath = "RootBack/Back1/icons/icon";

    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Button> confirmBtn;
    engine::Color blue{0.25f, 0.55f, 1.0f, 1.0f};
    engine::Color yellow = engine::Color::yellow;
    engine::Color purple{0.7f, 0.35f, 1.0f, 1.0f};
    std::vector<GetUIItemData> items;
    CloseCallback onClose;

    void OnEnable() override;
    void OnDisable() override;

    void InitUI(std::vector<GetUIItemData> rewards);
    void OnCloseUI();
    // The colour of a reward's name by its class.
    engine::Color NameColor(GoodsClassType quality) const;

private:
    void Wire(bool on);
};

ENGINE_REFLECT(StarRewardsGetUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(closeBtn, confirmBtn, blue, yellow, purple));
