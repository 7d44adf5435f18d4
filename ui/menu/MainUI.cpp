#include "ui/menu/MainUI.h"

#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "engine/base/StaticReset.h"
#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "flow/game/FPSGameControl.h"
#include "services/analytics/RUQ.h"
#include "ui/menu/LoadingUI.h"

ENGINE_REFLECT(MainUI, ENGINE_BASE(engine::Behaviour), ENGINE_FIELDS(waitTxt, logoAniTime, remoteCfgTimeout));

namespace {
engine::StaticReset gReset([] { MainUI::MenuEntered = false; });
}

void MainUI::Awake() {
    engine::Weak<MainUI> self(this);
    Global::OnInitEndEvent = [self] {
        if (self) self->CheckStartGame();
    };
    Global::OnRemoteConfigEvent = [self] {
        if (self) self->OnRemoteConfig();
    };
    Global::OnBootFailedEvent = [self](const std::string& why) {
        if (self) self->ShowText("Start-up failed: " + why);
    };
    logoAniComplete = false;
    isEnterGame = false;
    logoAniDt = 0.0f;
    waitDt = 0.0f;
    Global* boot = Global::instance();
    waitRemoteComplete = !(boot != nullptr && boot->ReleaseIsWaitRemoteConfig);
    ShowText("Loading...");
}

void MainUI::ShowText(const std::string& text) {
    // What start-up repaired (a damaged save moved aside) stays above the progress, whatever the log
    // setting: it is the player's only word of it.
    std::string shown;
    for (const std::string& notice : Global::StartupNotices()) shown += notice + "\n";
    shown += text;
    if (engine::Text* t = waitTxt.Get()) t->set_text(shown);
}

void MainUI::Update() {
    if (isEnterGame) return;
    const float dt = engine::Time::deltaTime();
    if (!logoAniComplete) {
        logoAniDt += dt;
        if (logoAniDt > logoAniTime) {
            logoAniComplete = true;
            CheckStartGame();
        }
    }
    if (!waitRemoteComplete && !isEnterGame) {
        waitDt += dt;
        UpdateLoading(remoteCfgTimeout > 0.0f ? waitDt / remoteCfgTimeout : 1.0f);
        if (waitDt > remoteCfgTimeout && !waitRemoteComplete && !isEnterGame) {
            UpdateLoading(1.0f);
            waitRemoteComplete = true;
            CheckStartGame();
        }
    }
}

void MainUI::OnRemoteConfig() {
    if (waitRemoteComplete || isEnterGame) return;
    UpdateLoading(1.0f);
    waitRemoteComplete = true;
    CheckStartGame();
}

void MainUI::UpdateLoading(float progress) {
    ShowText(LoadingProgressText(0.0f, 1.0f, progress));
}

void MainUI::CheckStartGame() {
    if (isEnterGame || !Global::InitComplete || !logoAniComplete || !waitRemoteComplete) return;
    isEnterGame = true;
    engine::Weak<MainUI> self(this);
    // This screen goes with the first scene while the menu scene activates: the callbacks must not outlive
    // it.
    AssetsData::StartLoadingScene(
        SceneType::GameMain, [] { OnSceneLoadEnd(); },
        [self](float progress) {
            if (self) self->UpdateLoading(progress);
        },
        false, [](const std::string& why) { Global::FailStartup("the menu scene did not load: " + why); });
}

void MainUI::OnSceneLoadEnd() {
    RUQ::Instance()->LogEnterGame();
    MenuEntered = true;
    // The menu scene's top-level controller takes over: the first entry into the menu, or the first battle.
    if (FPSGameControl* game = FPSGameControl::Instance()) game->FirstEnterGame();
}
