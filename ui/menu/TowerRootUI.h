#pragma once
// The menu's tower panel, shown while the tower mode is selected: the current floor out of the top floor,
// the mode's description, the time left until the tower turns over, and the button to the tower awards.
// While the menu is enabled and the panel shown, the count-down runs every frame; when it runs out the
// profile moves the tower to its next turn (floor 1, award flags cleared) and the texts follow, so a turn
// that ran out while the panel was hidden turns over as soon as it is shown.
#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "ui/menu/MenuScreens.h"

class TowerRootUI : public engine::Behaviour, public ITowerRootUI {
public:
    const char* TypeName() const override { return "TowerRootUI"; }

    engine::Weak<engine::Button> awardBtn;
    engine::Weak<engine::Text> currentFloor;
    engine::Weak<engine::Text> des;
    engine::Weak<engine::Text> time;
    std::int64_t lastTime = 0;
    bool isUpdate = false;

    void InitUI() override;
    void UnInit() override;
    void UpdateUI();
    void ShowTowerAward();
    void Update() override;

private:
    bool wired_ = false;
};
ENGINE_REFLECT(TowerRootUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(awardBtn, currentFloor, des, time));
