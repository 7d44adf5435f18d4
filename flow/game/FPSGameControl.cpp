/*
 * Leads the game from the menu into a battle and back. A choice in the menu sets the mode and
 * level, which are read again once the assets are loaded; then the battle is checked, its data
 * filled and its scene loaded. OnSceneLoadEnd serves both directions and tells them apart by
 * currentScene: a battle scene starts FPSBattleControl, the menu scene finishes the return. The
 * end state travels back through OnBattleEnd and decides about the leaving advertisement. The
 * loading callbacks hold weak references, so one that arrives after this object is gone does
 * nothing.
 */
#include "flow/game/FPSGameControl.h"

#include "battle/data/BattleData.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "data/task/FPSTaskControl.h"
#include "engine/base/Debug.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/battle/FPSBattleControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "player/light/WeaponBakeLight.h"
#include "services/analytics/RUQ.h"

ENGINE_REFLECT(FPSGameControl, ENGINE_BASE(engine::Behaviour), ENGINE_FIELDS(currentLevel));

namespace {
engine::Weak<FPSGameControl> gInstance;

// The interface itself is no component, so the cast goes across to the implementing object. A null
// view, or one that is not a component, gives null.
engine::SceneObject* ObjectOf(ILoadingUI* ui) {
    auto* c = dynamic_cast<engine::Component*>(ui);
    return c ? c->gameObject() : nullptr;
}
}  // namespace

FPSGameControl* FPSGameControl::Instance() {
    return gInstance.Get();
}

void FPSGameControl::Awake() {
    // A second copy, such as one that comes with a reloaded menu scene, removes itself before it
    // installs anything or takes over the callbacks.
    if (gInstance.Get() != nullptr && gInstance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    gInstance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Start-up is over when the menu scene comes: the battle sounds take the catalogue's audio record and
    // the facade becomes the wallet's presenter and the services' tip.
    if (Global* boot = Global::instance(); boot != nullptr && boot->preCreatedData) {
        // This pointer shares ownership of the whole boot record while pointing at its audio part,
        // so the record stays alive as long as the audio controller holds it.
        FPSBattleAudioControl::Instance()->InitData(std::shared_ptr<const PreCreatedAudioAssets>(
            boot->preCreatedData, &boot->preCreatedData->audioAssets));
    }
    FPSUIControl::Install();
    // References already set are kept; the search only fills in those still null.
    if (sceneUI == nullptr) sceneUI = gameObject()->GetComponentInChildren<ISceneUI>(true);
    if (loadingUI == nullptr) loadingUI = gameObject()->GetComponentInChildren<ILoadingUI>(true);
    if (WeaponModel == nullptr)
        WeaponModel = gameObject()->GetComponentInChildren<IWeaponModelController>(true);
    if (sceneUI != nullptr) {
        sceneUI->onStartGame = [self = engine::Weak<FPSGameControl>(this)](LevelType type,
                                                                           std::int32_t level) {
            if (self) self->OnTryStartBattle(type, level);
        };
    }
    SetLoadingShown(false);
}

void FPSGameControl::OnDestroy() {
    // A duplicate removed by Awake passes here too, and the test keeps it from clearing the real
    // instance.
    if (gInstance.Get() == this) gInstance = nullptr;
}

void FPSGameControl::SetLoadingShown(bool shown) {
    if (loadingUI == nullptr) return;
    // When the loading view sits on the controller's own object, it is left alone: hiding it would
    // switch off the controller as well.
    if (engine::SceneObject* obj = ObjectOf(loadingUI); obj != nullptr && obj != gameObject())
        obj->SetActive(shown);
}

void FPSGameControl::ShowLoadingPanel(float progress) {
    FPSGameControl* self = Instance();
    if (self == nullptr || self->loadingUI == nullptr) return;
    self->SetLoadingShown(true);
    self->loadingUI->InitProgress(0, 1);
    self->loadingUI->UpdateProgress(progress);
}

void FPSGameControl::HideLoadingPanel() {
    if (FPSGameControl* self = Instance()) self->SetLoadingShown(false);
}

void FPSGameControl::FirstEnterGame() {
    WeaponBakeLight::Instance()->Init();
    LocalData* profile = Global::localData();
    if (profile != nullptr) profile->functionState.CheckFunctionState();
    FPSTaskControl::Instance()->InitTaskUITipsData();
    // A missing profile is treated like a returning player's and leads to the menu. Only a profile
    // still marked as new goes straight into Mission level 1.
    if (profile == nullptr || !profile->isFirstEnter) {
        if (sceneUI != nullptr) sceneUI->SetActive(true);
        return;
    }
    // The mark is cleared before loading begins, so a first battle that is refused does not start
    // by itself again.
    profile->SaveFirstEnter(false);
    currentMode = LevelType::Mission;
    currentLevel = 1;
    LoadAssets();
}

void FPSGameControl::OnTryStartBattle(LevelType type, std::int32_t level) {
    currentMode = type;
    currentLevel = level;
    LoadAssets();
}

void FPSGameControl::LoadAssets() {
    if (sceneUI != nullptr) sceneUI->SetActive(false);
    // The bar stands at 0.8 during the preload; LoadLevelScene then starts it over and follows the
    // scene's real progress.
    ShowLoadingPanel(0.8f);
    AssetsData::PreLoad(
        currentMode,
        [self = engine::Weak<FPSGameControl>(this)] {
            if (self) self->LoadAssetsComplete();
        },
        true);
}

// Undoes what LoadAssets did to the screen, so the player is back in a usable menu, and keeps the
// reason and a count for whoever asks later.
void FPSGameControl::RefuseBattle(const std::string& why) {
    engine::Debug::LogError("the battle cannot start: " + why);
    ++battlesRefused;
    lastRefusal = why;
    HideLoadingPanel();
    currentState = GameOverState::None;
    if (sceneUI != nullptr) sceneUI->SetActive(true);
}

void FPSGameControl::LoadAssetsComplete() {
    std::string why;
    // Both checks come before InitData, so a refused battle does not overwrite the battle data.
    if (!BattleData::CanStartLevel(currentMode, currentLevel, &why)) {
        RefuseBattle(why);
        return;
    }
    if (!FPSPlayerControl::Instance()->HasPlayer()) {
        RefuseBattle("the player template is not available");
        return;
    }
    BattleData::InitData(currentMode, currentLevel);
    LoadLevelScene(BattleData::Mode.playScene);
}

void FPSGameControl::LoadLevelScene(SceneType type) {
    const SceneType previous = currentScene;
    // Set before loading starts because OnSceneLoadEnd branches on it; the old value is kept for
    // the failure callback.
    currentScene = type;
    SetLoadingShown(true);
    if (loadingUI != nullptr) loadingUI->InitProgress(0, 1);
    engine::Weak<FPSGameControl> self(this);
    AssetsData::StartLoadingScene(
        type,
        [self] {
            if (self) self->OnSceneLoadEnd();
        },
        [self](float progress) {
            if (self && self->loadingUI != nullptr) self->loadingUI->UpdateProgress(progress);
        },
        true,
        [self, previous](const std::string& failure) {
            if (!self) return;
            self->currentScene = previous;
            // A refusal brings the menu's views back, which fits only while the menu is still the
            // loaded scene.
            if (previous == SceneType::GameMain) self->RefuseBattle("its scene did not load: " + failure);
        });
}

void FPSGameControl::OnSceneLoadEnd() {
    SetLoadingShown(false);
    if (currentScene == SceneType::GameMain) {
        OnBackToMain();
    } else {
        OnBattleStart();
    }
}

void FPSGameControl::OnBattleStart() {
    if (WeaponModel != nullptr) WeaponModel->SetActive(false);
    WeaponBakeLight::Instance()->SetLight(currentScene, true);
    RUQ::Instance()->LogBattleStart(BattleData::Mode.playMode, LogLevelResult::start,
                                    BattleData::Mode.playLevel);
    FPSBattleControl::Instance()->Init([self = engine::Weak<FPSGameControl>(this)](GameOverState state) {
        if (self) self->OnBattleEnd(state);
    });
}

void FPSGameControl::OnBattleEnd(GameOverState state) {
    // Stored before the menu scene loads, because OnBackToMain reads it only after that load has
    // ended.
    currentState = state;
    LoadLevelScene(SceneType::GameMain);
}

void FPSGameControl::OnBackToMain() {
    WeaponBakeLight::Instance()->SetLight(currentScene, false);
    if (sceneUI != nullptr) sceneUI->SetActive(true);
    if (LocalData* profile = Global::localData()) profile->SaveDataBackLoadScene();
    TryPlayAd(false, nullptr, 0);
    ++battlesEnded;
    if (onBackToMenu) onBackToMenu(currentState);
}

void FPSGameControl::TryPlayAd(bool startAd, std::function<void()> callback, float wait) {
    // The leaving advertisement follows only an end state of None, as a quit from the settings
    // gives; after a state such as CTWin the call returns here without running the callback. A
    // start advertisement skips this test.
    if (!startAd && currentState != GameOverState::None) return;
    const LevelModeConfigData* settings = Global::GetFunData(currentMode);
    // A mode without settings falls back to the reason with value 0, and the advertisement is
    // still requested.
    const LogAdType reason =
        settings ? (startAd ? settings->startAdType : settings->quitAdType) : static_cast<LogAdType>(0);
    FPSUIControl::Instance()->TryShowInterstitialAd(reason, std::move(callback), true, wait);
}

void FPSGameControl::UnLoadAssetComplete() {
    LoadLevelScene(SceneType::GameMain);
}
