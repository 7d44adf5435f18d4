#pragma once
// The battle-ready screen, the last step before a battle: the soldier of the 3D preview, the four talent
// rows and the play button. Its close reports once whether the battle is to start (play: true, close:
// false) and returns it to its pool. On a guide level the guide hand points at the play button, and
// tapping through it starts the battle. The prop rows keep the state their template gives them: opening
// the screen does not set them up (InitProp does, for a layout that shows them).
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/menu/BattleReadyItemUI.h"
#include "ui/menu/PlayerAttributeItemUI.h"

class BattleReadyUI : public engine::Behaviour, public IBattleReadyUI {
public:
    const char* TypeName() const override { return "BattleReadyUI"; }

    std::vector<engine::Weak<BattleReadyItemUI>> props;
    std::vector<engine::Weak<PlayerAttributeItemUI>> attributes;
    engine::Weak<engine::Button> playBtn;
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Canvas> mainCanvas;
    BoolCallback onCloseUI;

    void InitUI(LevelType mode, BoolCallback callback) override;
    void InitAttribute();
    void InitProp();
    void OnStartBattle();
    void OnClose();
    void UpdateGold();
    void UpdateUI() { UpdateGold(); }
    void ShowGetPropUI(FPSPropType type);
    void DisposeProp();
    void DisposeAttribute();

private:
    void OnCloseCommon(bool start);
    bool open_ = false;
};
ENGINE_REFLECT(BattleReadyUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(props, attributes, playBtn, closeBtn, mainCanvas));
