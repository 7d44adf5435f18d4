#pragma once
// The result of a tower floor: a win or loss title, the floor line, the floor's reward row for the current
// tower round (granted at once on a win, shown missed on a loss), and next floor (after a win), replay
// (after a loss) and back. The floor is settled last, so the line and the rewards are those of the floor
// just played. Each button reports once and returns the screen to its pool.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/hud/AwardIcon.h"
#include "ui/hud/GoldRootUI.h"

class SkyscraperResUI : public engine::Behaviour, public ISkyscraperResUI {
public:
    static constexpr std::int32_t kFloorTextID = 1223;

    engine::Weak<engine::Button> backBtn;
    engine::Weak<engine::Button> relplayBtn;
    engine::Weak<engine::Button> nextBtn;
    engine::Weak<engine::Text> titleTxt;
    engine::Weak<engine::Text> floorTxt;
    std::vector<engine::Weak<AwardIcon>> icons;
    engine::Weak<GoldRootUI> goldRootUI;
    engine::Weak<engine::SceneObject> rewardContainer;

    GameOverState overState = GameOverState::None;
    GameOverCallback closeCallback;

    void ResetData(GameOverState state, GameOverCallback callback) override;
    void OnBack();
    void OnNext();
    void OnReplay();

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAwardState(bool win);
    void Close(GameOverState report);
};

ENGINE_REFLECT(SkyscraperResUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(backBtn, relplayBtn, nextBtn, titleTxt, floorTxt, icons, goldRootUI,
                             rewardContainer));
