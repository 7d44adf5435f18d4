#pragma once
// The main menu. It sits under the top-level game controller, which keeps it across scene loads, shows it
// after start-up and after every battle, hides it when a battle starts and hands it the start callback.
// It holds the mode bar (missions, the arena modes and the tower), the mission carousel, the function
// tabs, the buttons and the panels of the walk to a battle: the level view, the weapon screen and the
// battle-ready screen, each only once its function is unlocked. Start-button rules:
//   - an arena or tower mode must be unlocked (its tab's function; else the unlock-level tip);
//   - nothing happens while the carousel still moves;
//   - a mission or tower start above the profile's current level scrolls back to it with a tip (unless
//     the boot component's ReleaseJumpLevel is set);
//   - from the level view the weapon screen opens when WeaponFun is unlocked, then the battle-ready screen
//     when TalentFun is, whose play button starts the battle; with neither one press starts it. An arena
//     start goes through the matchmaking screen, which passes the level to play.
// Each time it is enabled (after start-up for a returning player, after every battle) it resets to the
// mission mode and the level view and runs the return chain: the weapon, talent and mode announcements,
// then the function tabs' half (FunctionTabManager), ending with the level guide.
//
// The gold counter and the player header refresh through their bus events ("MAIN_UpdateGold" without
// animation, "MAIN_UpdatePlayerInfo"); the weapon screen, arena map grid, tower panel and task tip are
// found on the objects their fields name (MenuScreens.h) and skipped when absent.
#include <cstdint>
#include <vector>

#include "core/tween/DynamicAlignmentUI.h"
#include "data/level/LevelEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "flow/game/FPSGameControl.h"
#include "ui/menu/ClickState.h"
#include "ui/menu/FunctionTabManager.h"
#include "ui/menu/LevelScrollView.h"
#include "ui/menu/MenuScreens.h"
#include "ui/menu/SceneTapItemUI.h"

class SceneUI : public engine::Behaviour, public ISceneUI {
public:
    const char* TypeName() const override { return "SceneUI"; }

    engine::Weak<LevelScrollView> levelScroll;
    std::vector<LevelScrollItemData> levelItems;
    engine::Weak<engine::SceneObject> weaponUI;
    engine::Weak<engine::SceneObject> pvpUI;
    engine::Weak<engine::SceneObject> towerRootUI;
    engine::Weak<FunctionTabManager> functionTabManager;
    engine::Weak<engine::SceneObject> goldRootUI;
    engine::Weak<engine::SceneObject> playerInfoUIControl;

    engine::Weak<engine::Canvas> mainCanvas;
    engine::Weak<engine::Text> battleTxt;
    engine::Weak<engine::SceneObject> funContainer;
    engine::Weak<engine::SceneObject> levelContainer;
    engine::Weak<engine::SceneObject> levelRoot;
    engine::Weak<engine::SceneObject> tabsContainer;
    engine::Weak<engine::SceneObject> bg2;
    engine::Weak<engine::SceneObject> pvpModeRoot;
    engine::Weak<engine::SceneObject> playerInfoRoot;
    engine::Weak<engine::SceneObject> taskTipsGo;

    engine::Weak<engine::Button> startGameBtn;
    engine::Weak<engine::Button> backToCurrentBtn;
    engine::Weak<engine::Button> settingBtn;
    engine::Weak<engine::Button> backButton;
    engine::Weak<engine::Button> missiomModeButton;
    engine::Weak<engine::Button> pvpModeButton;
    engine::Weak<engine::Button> towerModeBtn;
    engine::Weak<engine::Button> pvpModeBtn;
    engine::Weak<engine::Button> zombieModeBtn;
    engine::Weak<engine::Button> meleeModeBtn;
    engine::Weak<engine::Button> sniperModeBtn;
    engine::Weak<engine::Button> eliminaModeBtn;

    std::vector<engine::Weak<SceneTapItemUI>> sceneTapItemUIs;
    engine::Weak<DynamicAlignmentUI> modeTabDynamicAlignment;

    LevelType currentMode = LevelType::None;
    ClickState curClickState = ClickState::None;
    std::int32_t currSelectLevel = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetActive(bool able) override;
    void SelectMode(LevelType levelType);
    void OnOpenMapUI();
    void OnOpenWeaponUI();
    void OnOpenBattleRedayUI();
    void OnStartGameBtn();
    void StartGame(bool start);
    void StartGameEvent(std::int32_t playLevel);
    void OnSelectChange(const LevelScrollItemData& item, bool force);
    void OnBackToCurrent();
    void SelectCurrentLevel(bool force);
    void OnOpenSettingUI();
    void UpdatePlayModeOrder();
    void UpdateFuncOrder() { UpdatePlayModeOrder(); }
    void UpdateTabIsUnlock();
    void CheckFunction();
    void CheckLevelGuide();
    void CheckFunctionActive();

private:
    // The mode buttons of the bar: each selects its mode once its function is unlocked.
    void OnTowerMode();
    void OnPvpMode();
    void OnZombieMode();
    void OnMeleeMode();
    void OnSniperMode();
    void OnEliminationMode();
    void OnMissionMode();
    void OnFirstTabMode();
    void SelectUnlockedMode(FunctionType function, LevelType mode);
    void Wire(bool on);
    void Announce(std::size_t step);
    static void ShowUnlockLevelTip(FunctionType function);
    static std::int32_t CurrentLevel();
    IWeaponUI* WeaponScreen() const;
    IPvPUI* MapGrid() const;
    ITowerRootUI* TowerPanel() const;
    void ShowWeaponScreen(bool show);
};
ENGINE_REFLECT(SceneUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(levelScroll, weaponUI, pvpUI, towerRootUI, functionTabManager, goldRootUI,
                             playerInfoUIControl, mainCanvas, battleTxt, funContainer, levelContainer,
                             levelRoot, tabsContainer, bg2, pvpModeRoot, playerInfoRoot, taskTipsGo,
                             startGameBtn, backToCurrentBtn, settingBtn, backButton, missiomModeButton,
                             pvpModeButton, towerModeBtn, pvpModeBtn, zombieModeBtn, meleeModeBtn,
                             sniperModeBtn, eliminaModeBtn, sceneTapItemUIs, modeTabDynamicAlignment));
