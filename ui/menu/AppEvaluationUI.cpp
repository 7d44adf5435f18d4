/*
 * Fills the dialog's two texts once in Awake and attaches the button handlers while the component
 * is enabled, so a reused dialog does not gather duplicate listeners. InitUI hides the banner ad
 * and plays the opening clip. Both buttons end in CloseCommon, the star button after the jump to
 * the store.
 */
#include "ui/menu/AppEvaluationUI.h"

#include "core/debug/AppUtils.h"
#include "core/pool/PoolManager.h"
#include "data/language/MultiLanguage.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

void AppEvaluationUI::Awake() {
    hud::SetText(EvaluationName, kGameTitle);
    hud::SetText(EvaluationDesc, MultiLanguage::Instance().GetWord(MultiLanguage::Config().EvaluationDesc));
}

void AppEvaluationUI::Wire(bool on) {
    menu::Wire(on, starBtn, &engine::Button::onClick, engine::Bind(this, &AppEvaluationUI::GoToEvaluation));
    menu::Wire(on, cancelBtn, &engine::Button::onClick, engine::Bind(this, &AppEvaluationUI::ClosePanel));
}

void AppEvaluationUI::OnEnable() {
    Wire(true);
}

void AppEvaluationUI::OnDisable() {
    Wire(false);
}

void AppEvaluationUI::InitUI() {
    AdManager::SetBannerAdVisibled(false);
    if (engine::Animation* a = rootAni.Get()) a->Play(kClip);
}

void AppEvaluationUI::GoToEvaluation() {
    AppUtils::JumpToGrade();
    CloseCommon();
}

void AppEvaluationUI::ClosePanel() {
    CloseCommon();
}

void AppEvaluationUI::CloseCommon() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Btn);
    if (engine::Animation* a = rootAni.Get()) a->Stop();
    // Moved out and cleared before the call, so one callback runs at most once and a new one set
    // from inside it is not wiped.
    if (auto close = std::move(onClose)) {
        onClose = nullptr;
        close();
    }
    PoolManager::ReleaseObject(gameObject());
}
