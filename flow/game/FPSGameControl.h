#pragma once
// The entry point of every battle: a component of the menu scene ("GameMain") kept across scene loads,
// the first copy only. It takes the menu's start request, has the mode's pools warmed, fills the battle
// data, loads the level's scene, hands the battle to the battle controller and, when that reports the end,
// loads the menu scene again and restores the menu. It also decides the first entry after start-up: a
// player who has never played goes straight into mission level 1.
//
// The menu, the loading panel and the weapon preview are the menu's (above this layer); their components
// implement the interfaces below and sit on this object or its children, where Awake finds them. A level
// the content cannot carry (BattleData::CanStartLevel), or whose scene does not load, is refused with a
// logged error and the menu comes back. Its creation takes over the battle sounds from start-up and
// registers the interface facade. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "battle/data/BattleEnums.h"
#include "data/config/ConfigEnums.h"
#include "data/level/LevelEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The main menu (SceneUI).
class ISceneUI {
public:
    virtual ~ISceneUI() = default;
    std::function<void(LevelType, std::int32_t)> onStartGame;
    virtual void SetActive(bool able) = 0;
};

// The loading panel (LoadingUI).
class ILoadingUI {
public:
    virtual ~ILoadingUI() = default;
    virtual void InitProgress(float start, float end) = 0;
    virtual void UpdateProgress(float progress) = 0;
};

// The menu's 3D weapon preview (WeaponModelController).
class IWeaponModelController {
public:
    virtual ~IWeaponModelController() = default;
    virtual void SetActive(bool able) = 0;
};

class FPSGameControl : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSGameControl"; }

    static FPSGameControl* Instance();

    IWeaponModelController* WeaponModel = nullptr;
    ISceneUI* sceneUI = nullptr;
    ILoadingUI* loadingUI = nullptr;
    SceneType currentScene = SceneType::GameMain;
    GameOverState currentState = GameOverState::None;
    LevelType currentMode = LevelType::None;
    std::int32_t currentLevel = -1;
    // Battles ended and returned to the menu, and start requests refused with the last reason (for the
    // runner and tests).
    std::int32_t battlesEnded = 0;
    std::int32_t battlesRefused = 0;
    std::string lastRefusal;
    // Raised after each return to the menu with the state the battle ended with.
    std::function<void(GameOverState)> onBackToMenu;

    void Awake() override;
    void OnDestroy() override;

    void FirstEnterGame();
    void OnTryStartBattle(LevelType type, std::int32_t level);
    void LoadAssets();
    void LoadAssetsComplete();
    void LoadLevelScene(SceneType type);
    void OnSceneLoadEnd();
    void OnBattleStart();
    void OnBattleEnd(GameOverState state);
    void OnBackToMain();
    void TryPlayAd(bool startAd, std::function<void()> callback, float wait);
    void UnLoadAssetComplete();

    // The loading panel of the live controller (the level builder shows it at 99 %).
    static void ShowLoadingPanel(float progress);
    static void HideLoadingPanel();

private:
    void SetLoadingShown(bool shown);
    // A battle that cannot start: logged, and the menu shown again.
    void RefuseBattle(const std::string& why);
};
