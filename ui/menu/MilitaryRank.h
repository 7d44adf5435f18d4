#pragma once
// A screen of the tower awards with a close button: the list of every floor's rewards for the current
// tower round, opened on the current floor's row, as TowerAwardUI shows it (the list code is TowerAwardUI's).
// Set up with InitUI; the close sends "MAIN_UpdateFunction", calls onClose once and returns the screen to
// its pool.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/menu/TowerAwardUI.h"

class MilitaryRank : public engine::Behaviour {
public:
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<TowerAwardUIScrollView> towerAwardUIScrollView;
    std::vector<TowerAwardUIItemData> datas;
    CloseCallback onClose;

    void OnEnable() override;
    void OnDisable() override;

    void InitUI();
    void OnCloseUI();
};

ENGINE_REFLECT(MilitaryRank, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(closeBtn, towerAwardUIScrollView));
