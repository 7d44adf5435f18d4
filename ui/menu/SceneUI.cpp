/*
 * Drives the menu from three shared values: currentMode, curClickState and currSelectLevel. Mode
 * buttons lead to SelectMode, which shows that mode's objects and, for missions, refills the
 * carousel; the carousel answers through OnSelectChange, which records the level. A start press
 * reads the three values and either opens the next screen or calls StartGame, which reaches
 * onStartGame directly or after matchmaking. Callbacks handed to other screens hold a weak
 * reference, so a late one does nothing once the menu is destroyed.
 */
#include "ui/menu/SceneUI.h"

#include <cstdlib>
#include <utility>

#include "battle/data/ModeData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/tween/DynamicAlignmentUI.h"
#include "data/global/GameData.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/level/LevelInfo.h"
#include "data/profile/FunctionState.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/menu/FunctionTabManager.h"
#include "ui/menu/MenuWidgets.h"
#include "ui/menu/WeaponModelController.h"

namespace {

using menu::WireButton;

void Click(UIAudioClipType type = UIAudioClipType::Btn) {
    FPSBattleAudioControl::Instance()->PlayUISound(type);
}

void Show(const engine::Weak<engine::SceneObject>& obj, bool show) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(show);
}

void ShowButton(const engine::Weak<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(show);
}

// Null when the object is gone or carries no such component, so callers test the result before
// using it.
template <class I>
I* PanelOn(const engine::Weak<engine::SceneObject>& obj) {
    engine::SceneObject* o = obj.Get();
    return o != nullptr ? o->GetComponent<I>() : nullptr;
}

// The first half of the return chain: the function announced and the button its flight lands on.
struct Announcement {
    FunctionType function;
    // A pointer to member keeps the table constant while the button is looked up on the live menu
    // when its step runs.
    engine::Weak<engine::Button> SceneUI::*target;
};
// Announce walks the rows from first to last, so their order is the order of the unlock checks.
const Announcement kAnnouncements[] = {
    {FunctionType::WeaponFun, &SceneUI::startGameBtn},
    {FunctionType::TalentFun, &SceneUI::startGameBtn},
    {FunctionType::PVPMode, &SceneUI::pvpModeButton},
    {FunctionType::ZombieMode, &SceneUI::pvpModeButton},
    {FunctionType::MeleeMode, &SceneUI::pvpModeButton},
    {FunctionType::SniperMode, &SceneUI::pvpModeButton},
    {FunctionType::EliminationMode, &SceneUI::pvpModeButton},
    {FunctionType::SkyscraperMode, &SceneUI::pvpModeButton},
};

}  // namespace

// Without a profile the answer is 1, so the cell index CurrentLevel() - 1 becomes 0 and not a
// negative number.
std::int32_t SceneUI::CurrentLevel() {
    const LocalData* profile = Global::localData();
    return profile != nullptr ? profile->currLevel : 1;
}

IWeaponUI* SceneUI::WeaponScreen() const {
    return PanelOn<IWeaponUI>(weaponUI);
}
IPvPUI* SceneUI::MapGrid() const {
    return PanelOn<IPvPUI>(pvpUI);
}
ITowerRootUI* SceneUI::TowerPanel() const {
    return PanelOn<ITowerRootUI>(towerRootUI);
}

void SceneUI::ShowWeaponScreen(bool show) {
    Show(weaponUI, show);
}

void SceneUI::ShowUnlockLevelTip(FunctionType function) {
    FPSUIControl::Instance()->ShowTipsUI(MultiLanguage::Instance().GetWord(
        MultiLanguage::Config().FunctionUnlockLevel,
        FunctionState::GetUnlockFunctionLv(static_cast<std::int32_t>(function))));
}

void SceneUI::Awake() {
    levelItems.clear();
    // Levels count from 1 and cells from 0, so level n sits at index n - 1, which the SelectCell
    // calls rely on. Three items in the level data give levels 1, 2, 3. Without boot data the list
    // stays empty and the canvas keeps its camera.
    if (Global* boot = Global::instance(); boot != nullptr && boot->levelData) {
        const auto count = static_cast<std::int32_t>(boot->levelData->items.size());
        for (std::int32_t level = 1; level <= count; ++level)
            levelItems.push_back(LevelScrollItemData{level});
        if (engine::Canvas* canvas = mainCanvas.Get()) canvas->worldCamera = boot->RenderCamera;
    }
    ShowWeaponScreen(false);
    if (engine::Text* t = battleTxt.Get())
        t->set_text(MultiLanguage::Instance().GetWord(MultiLanguage::Config().BATTLE));
    UpdatePlayModeOrder();
}

void SceneUI::Wire(bool on) {
    using engine::Bind;
    WireButton(on, towerModeBtn, Bind(this, &SceneUI::OnTowerMode));
    WireButton(on, pvpModeBtn, Bind(this, &SceneUI::OnPvpMode));
    WireButton(on, zombieModeBtn, Bind(this, &SceneUI::OnZombieMode));
    WireButton(on, meleeModeBtn, Bind(this, &SceneUI::OnMeleeMode));
    WireButton(on, sniperModeBtn, Bind(this, &SceneUI::OnSniperMode));
    WireButton(on, eliminaModeBtn, Bind(this, &SceneUI::OnEliminationMode));
    WireButton(on, backButton, Bind(this, &SceneUI::OnMissionMode));
    WireButton(on, pvpModeButton, Bind(this, &SceneUI::OnFirstTabMode));
    WireButton(on, missiomModeButton, Bind(this, &SceneUI::OnStartGameBtn));
    WireButton(on, startGameBtn, Bind(this, &SceneUI::OnStartGameBtn));
    WireButton(on, backToCurrentBtn, Bind(this, &SceneUI::OnBackToCurrent));
    WireButton(on, settingBtn, Bind(this, &SceneUI::OnOpenSettingUI));
    // The event follows the same switch as the buttons. Both branches have to name the same
    // method, or the handler would stay registered on a disabled menu.
    if (on) {
        bz_GlobalEvent<>::Register(EventData::APP_MediaSource, Bind(this, &SceneUI::UpdatePlayModeOrder));
    } else {
        bz_GlobalEvent<>::Unregister(EventData::APP_MediaSource, Bind(this, &SceneUI::UpdatePlayModeOrder));
    }
}

void SceneUI::OnEnable() {
    if (LevelScrollView* scroll = levelScroll.Get()) {
        // Its own set-up may not have run yet: the menu's components wake before their children's.
        scroll->Initialize();
        // Set before SelectMode below moves the carousel, so that a selection reported by that
        // move reaches OnSelectChange.
        scroll->OnSelectionChanged(
            [self = engine::Weak<SceneUI>(this)](const LevelScrollItemData& item, bool force) {
                if (self) self->OnSelectChange(item, force);
            });
    }
    Wire(true);
    if (ITowerRootUI* tower = TowerPanel()) tower->InitUI();
    // SelectMode and OnOpenMapUI return early when asked for what is already current. Clearing
    // both values forces a full refresh; otherwise a menu left on missions and the level view
    // would keep its old cells and selection after a battle.
    currentMode = LevelType::None;
    curClickState = ClickState::None;
    if (IWeaponUI* weapons = WeaponScreen()) weapons->ResetData();
    SelectMode(LevelType::Mission);
    OnOpenMapUI();
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, false, false);
    Show(playerInfoRoot, true);
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdatePlayerInfo);
    CheckFunction();
}

// Undoes OnEnable: with the callback cleared the carousel cannot report to a disabled menu, and
// the tower panel's UnInit pairs with its InitUI.
void SceneUI::OnDisable() {
    if (LevelScrollView* scroll = levelScroll.Get()) scroll->OnSelectionChanged(nullptr);
    Wire(false);
    if (ITowerRootUI* tower = TowerPanel()) tower->UnInit();
}

void SceneUI::SetActive(bool able) {
    // A repeated call changes nothing, so the preview and the banner are touched only on a real
    // switch.
    if (gameObject()->activeSelf() == able) return;
    if (!able) {
        FPSGameControl* game = FPSGameControl::Instance();
        // The preview is reached through the game controller, not through a field of the menu. A
        // model of another type fails the cast and is left alone.
        if (auto* preview =
                game != nullptr ? dynamic_cast<WeaponModelController*>(game->WeaponModel) : nullptr)
            preview->Clear();
    }
    AdManager::SetBannerAdVisibled(able);
    gameObject()->SetActive(able);
}

void SceneUI::CheckFunction() {
    const LocalData* profile = Global::localData();
    // A profile still marked as first entry skips the whole chain, including the tab unlock
    // refresh and the level guide at its end. A missing profile does not skip it.
    if (profile != nullptr && profile->isFirstEnter) return;
    CheckFunctionActive();
}

void SceneUI::SelectMode(LevelType levelType) {
    Click();
    // A repeated choice still clicks but rebuilds nothing, so a caller that needs a refresh has to
    // reset currentMode first.
    if (levelType == currentMode) return;
    currentMode = levelType;
    for (const auto& w : sceneTapItemUIs)
        if (SceneTapItemUI* tab = w.Get()) tab->UpdateData(tab->levelType == levelType);
    const bool mission = levelType == LevelType::Mission;
    Show(funContainer, mission);
    Show(levelRoot, mission);
    Show(taskTipsGo, mission && FunctionState::IsUnlockFunction(FunctionType::TaskFun));
    ShowButton(startGameBtn, !mission);
    Show(tabsContainer, !mission);
    Show(bg2, !mission);
    Show(pvpUI, !mission);
    Show(towerRootUI, levelType == LevelType::Skyscraper);
    Show(pvpModeRoot, ModeData::IsPVP(levelType));
    if (ModeData::IsPVP(levelType)) {
        if (IPvPUI* grid = MapGrid()) grid->InitUI(levelType);
    } else if (mission) {
        AdManager::SetBannerAdVisibled(true);
        if (LevelScrollView* scroll = levelScroll.Get()) {
            // The cells are filled before one is selected: a profile at level 5 selects cell 4 of
            // this list.
            scroll->UpdateData(levelItems);
            scroll->SelectCell(CurrentLevel() - 1, false);
        }
    }
}

void SceneUI::SelectUnlockedMode(FunctionType function, LevelType mode) {
    // A locked mode only raises the tip; currentMode and the visible panels stay as they were.
    if (!FunctionState::IsUnlockFunction(function)) {
        ShowUnlockLevelTip(function);
        return;
    }
    SelectMode(mode);
}

void SceneUI::OnTowerMode() {
    SelectUnlockedMode(FunctionType::SkyscraperMode, LevelType::Skyscraper);
}
void SceneUI::OnPvpMode() {
    SelectUnlockedMode(FunctionType::PVPMode, LevelType::PVPTeam);
}
void SceneUI::OnZombieMode() {
    SelectUnlockedMode(FunctionType::ZombieMode, LevelType::PVPZombie);
}
void SceneUI::OnMeleeMode() {
    SelectUnlockedMode(FunctionType::MeleeMode, LevelType::PVPMelee);
}
void SceneUI::OnSniperMode() {
    SelectUnlockedMode(FunctionType::SniperMode, LevelType::PVPSniper);
}
void SceneUI::OnEliminationMode() {
    SelectUnlockedMode(FunctionType::EliminationMode, LevelType::PVPElimination);
}
void SceneUI::OnMissionMode() {
    SelectMode(LevelType::Mission);
}
void SceneUI::OnFirstTabMode() {
    // The first tab's mode without an unlock check: the start button checks it.
    for (const auto& w : sceneTapItemUIs) {
        // Tabs that no longer exist are passed over; with none left the press does nothing.
        if (SceneTapItemUI* tab = w.Get()) {
            SelectMode(tab->levelType);
            return;
        }
    }
}

void SceneUI::OnOpenMapUI() {
    Click();
    if (curClickState == ClickState::Map) return;
    curClickState = ClickState::Map;
    const bool mission = currentMode == LevelType::Mission;
    AdManager::SetBannerAdVisibled(true);
    // Missions hide this button because missiomModeButton is wired to the same handler.
    ShowButton(startGameBtn, !mission);
    ShowWeaponScreen(false);
    Show(funContainer, mission);
    Show(levelContainer, true);
    Show(playerInfoRoot, true);
    Show(bg2, !mission);
}

void SceneUI::OnOpenWeaponUI() {
    Click();
    if (curClickState == ClickState::Weapon) return;
    curClickState = ClickState::Weapon;
    AdManager::SetBannerAdVisibled(false);
    // Shown for missions too, since the next press moves on from this screen.
    ShowButton(startGameBtn, true);
    ShowWeaponScreen(true);
    Show(funContainer, false);
    Show(levelContainer, false);
    Show(playerInfoRoot, false);
    if (IWeaponUI* weapons = WeaponScreen()) {
        // Installed at each opening before the screen is reset, so that closing it leads back to
        // the level view.
        weapons->onClose = [self = engine::Weak<SceneUI>(this)] {
            if (self) self->OnOpenMapUI();
        };
        weapons->ResetState(currentMode, currSelectLevel);
    }
    // The guide hand can call OnStartGameBtn. By now curClickState is Weapon, so that press goes
    // forward and does not try to open this screen again.
    CheckLevelGuide();
}

void SceneUI::OnOpenBattleRedayUI() {
    Click();
    if (curClickState == ClickState::BattleReady) return;
    curClickState = ClickState::BattleReady;
    AdManager::SetBannerAdVisibled(false);
    Show(funContainer, false);
    Show(levelContainer, false);
    Show(playerInfoRoot, false);
    ShowWeaponScreen(false);
    ShowButton(startGameBtn, false);
    // The answer comes back through StartGame: true starts the battle, false returns to the weapon
    // screen.
    FPSUIControl::Instance()->ShowBattleReadyUI(currentMode,
                                                [self = engine::Weak<SceneUI>(this)](bool start) {
                                                    if (self) self->StartGame(start);
                                                });
}

void SceneUI::OnStartGameBtn() {
    Click();
    const bool arena = ModeData::IsPVP(currentMode);
    const bool tower = currentMode == LevelType::Skyscraper;
    // A locked mode can be current because OnFirstTabMode selects without a check. If no live tab
    // matches the mode, its unlock cannot be tested and the press is dropped; a tab with function
    // None needs no unlock.
    if (arena || tower) {
        const SceneTapItemUI* tab = nullptr;
        for (const auto& w : sceneTapItemUIs)
            if (const SceneTapItemUI* t = w.Get(); t != nullptr && t->levelType == currentMode) {
                tab = t;
                break;
            }
        if (tab == nullptr) return;
        if (tab->functionType != FunctionType::None && !FunctionState::IsUnlockFunction(tab->functionType)) {
            ShowUnlockLevelTip(tab->functionType);
            return;
        }
    }
    // While the carousel moves, currSelectLevel may not yet be the level it will settle on.
    if (const LevelScrollView* scroll = levelScroll.Get(); scroll != nullptr && scroll->IsScrolling()) return;
    Show(bg2, false);
    const Global* boot = Global::instance();
    const bool jumpLevel = boot != nullptr && boot->ReleaseJumpLevel;
    // Arena starts skip this test because their level arrives later from matchmaking. With the
    // profile at level 12 and level 15 selected, 15 > 12 scrolls to cell 11 and shows the tip;
    // level 12 or lower passes.
    if (!arena && !jumpLevel && currSelectLevel > CurrentLevel()) {
        if (LevelScrollView* scroll = levelScroll.Get()) scroll->SelectCell(CurrentLevel() - 1, true);
        FPSUIControl::Instance()->ShowTipsUI(
            MultiLanguage::Instance().GetWord(MultiLanguage::Config().LevelNotUnlocked));
        return;
    }
    const bool weaponFun = FunctionState::IsUnlockFunction(FunctionType::WeaponFun);
    // One press advances one screen. With WeaponFun unlocked, a press on the level view opens the
    // weapon screen and returns; the next press finds Weapon here, skips this block and goes on to
    // the TalentFun check.
    if (curClickState != ClickState::Weapon) {
        if (weaponFun) {
            OnOpenWeaponUI();
            return;
        }
        // OnOpenBattleRedayUI ignores a repeat, so without this branch a press in this state would
        // be lost when TalentFun is unlocked.
        if (curClickState == ClickState::BattleReady) {
            StartGame(true);
            return;
        }
    }
    if (FunctionState::IsUnlockFunction(FunctionType::TalentFun)) {
        OnOpenBattleRedayUI();
    } else {
        StartGame(true);
    }
}

// A refusal reopens the weapon screen first and then refreshes its data, so the update runs on the
// screen being shown.
void SceneUI::StartGame(bool start) {
    if (!start) {
        OnOpenWeaponUI();
        if (IWeaponUI* weapons = WeaponScreen()) weapons->UpdateWeaponData();
        return;
    }
    if (ModeData::IsPVP(currentMode)) {
        const IPvPUI* grid = MapGrid();
        if (grid == nullptr) {
            // No map can be chosen without the grid, so no match can be made.
            engine::Debug::LogWarning("the arena start needs the map grid, which the menu does not have");
            return;
        }
        // The arena ignores currSelectLevel: the level handed to this callback is the one that
        // StartGameEvent passes on.
        FPSUIControl::Instance()->ShowMatchUI(PVPMatchMode::Match5V5, grid->selectSceneType(), currentMode,
                                              [self = engine::Weak<SceneUI>(this)](std::int32_t level) {
                                                  if (self) self->StartGameEvent(level);
                                              });
        return;
    }
    if (onStartGame) onStartGame(currentMode, currSelectLevel);
}

void SceneUI::StartGameEvent(std::int32_t playLevel) {
    if (onStartGame) onStartGame(currentMode, playLevel);
}

void SceneUI::OnSelectChange(const LevelScrollItemData& item, bool /*force*/) {
    Click(UIAudioClipType::BtnTap);
    currSelectLevel = item.Level;
    const std::int32_t current = CurrentLevel();
    if (engine::Button* back = backToCurrentBtn.Get()) {
        // With current level 10, selecting 7 shows the button with scale.x -1, selecting 12 hides
        // it (distance 2), and selecting 13 shows it with scale.x 1. Only x is replaced, so the
        // other axes keep their scale.
        back->gameObject()->SetActive(std::abs(currSelectLevel - current) >= 3);
        engine::Transform* t = back->transform();
        engine::Vector3 scale = t->localScale();
        scale.x = currSelectLevel < current ? -1.0f : 1.0f;
        t->set_localScale(scale);
    }
}

void SceneUI::OnBackToCurrent() {
    // Hidden at once; a selection reported by the scroll then works out its visibility again.
    ShowButton(backToCurrentBtn, false);
    SelectCurrentLevel(true);
}

void SceneUI::SelectCurrentLevel(bool force) {
    if (LevelScrollView* scroll = levelScroll.Get()) scroll->SelectCell(CurrentLevel() - 1, force);
}

void SceneUI::OnOpenSettingUI() {
    Click();
    FPSUIControl::Instance()->ShowSettingUI(true, false);
}

// Runs at Awake and again when APP_MediaSource is sent to an enabled menu, so the tab order can be
// rebuilt while the menu is up.
void SceneUI::UpdatePlayModeOrder() {
    OrderTabsByUnlockLevel(modeTabDynamicAlignment.Get(), sceneTapItemUIs);
}

// In the return chain this runs after the announcements, so the lock colours change only once
// those are done. A tab with function None counts as unlocked.
void SceneUI::UpdateTabIsUnlock() {
    for (const auto& w : sceneTapItemUIs) {
        if (SceneTapItemUI* tab = w.Get())
            tab->UpdateIsUnlock(tab->functionType == FunctionType::None ||
                                FunctionState::IsUnlockFunction(tab->functionType));
    }
}

void SceneUI::CheckLevelGuide() {
    if (!GameData::IsGuideLevel(currentMode)) return;
    engine::Button* target = missiomModeButton.Get();
    // Reached both at the end of the return chain and when the weapon screen opens, so the hand
    // can lead through successive presses. The target is null when the button is gone, and an
    // answer of false leaves the menu as it is.
    FPSUIControl::Instance()->ShowGuideHand(FunGuideOpenState::Level, target ? target->gameObject() : nullptr,
                                            [self = engine::Weak<SceneUI>(this)](bool entered) {
                                                if (self && entered) self->OnStartGameBtn();
                                            });
}

void SceneUI::CheckFunctionActive() {
    Announce(0);
}

// Chained through callbacks, not looped, so a step starts only when the one before reports back.
// Steps 0 to 7 cover the eight rows and step 8 falls through to the tabs. A step that never
// reports back would leave the lock colours and the level guide unreached.
void SceneUI::Announce(std::size_t step) {
    if (step < std::size(kAnnouncements)) {
        const Announcement& a = kAnnouncements[step];
        engine::Button* target = (this->*a.target).Get();
        FPSUIControl::Instance()->CheckUnlockFunCommon(a.function, target ? target->transform() : nullptr,
                                                       [self = engine::Weak<SceneUI>(this), step] {
                                                           if (self) self->Announce(step + 1);
                                                       });
        return;
    }
    UpdateTabIsUnlock();
    if (FunctionTabManager* tabs = functionTabManager.Get()) {
        // Set before CheckFunction, so that a check that finishes at once still reaches the guide.
        tabs->checkEnd = [self = engine::Weak<SceneUI>(this)] {
            if (self) self->CheckLevelGuide();
        };
        tabs->CheckFunction(curClickState);
    } else {
        // Without the function tabs the guide still ends the chain.
        CheckLevelGuide();
    }
}
