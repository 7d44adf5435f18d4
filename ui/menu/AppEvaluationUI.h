#pragma once
// The request to rate the game, shown by the menu's return chain on the rate levels: the star button opens
// the platform store's page (nothing on the desktop build), the cancel button just closes. Either way
// onClose is called once and the dialog goes back to its pool; nothing is saved, so the request comes
// again on the next rate level.
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"

class AppEvaluationUI : public engine::Behaviour, public IAppEvaluationUI {
public:
    static constexpr const char* kClip = "AppEvaluationUIAni";
    static constexpr const char* kGameTitle = "Iron Bastion";

    engine::Weak<engine::Button> starBtn;
    engine::Weak<engine::Button> cancelBtn;
    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::Text> EvaluationName;
    engine::Weak<engine::Text> EvaluationDesc;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitUI() override;
    void GoToEvaluation();
    void ClosePanel();

private:
    void Wire(bool on);
    void CloseCommon();
};

ENGINE_REFLECT(AppEvaluationUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(starBtn, cancelBtn, rootAni, EvaluationName, EvaluationDesc));
