/*
 * Drives the menu with at most one button press per call until a battle is requested, and requests
 * one itself when the menu is absent or the frame budget is spent. Step chooses between the two,
 * StepMenu picks the press for the current phase, and WalkTabs supplies the weapon-tab presses.
 * Phase, tab index and frame count are not reset, so one MenuWalk serves one walk.
 */
#include "app/MenuWalk.h"

#include <algorithm>

#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "flow/game/FPSGameControl.h"
#include "ui/menu/BattleReadyUI.h"
#include "ui/menu/GlobalHandUI.h"
#include "ui/menu/SceneUI.h"
#include "ui/menu/WeaponUI.h"

namespace {

bool Press(const engine::Weak<engine::Button>& weak) {
    engine::Button* button = weak.Get();
    if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->interactable())
        return false;
    button->onClick();
    return true;
}

// The active pooled copy carrying T (a pop-up or screen), or null.
template <class T>
T* OnScreen() {
    return ObjectPoolRoot::ActiveCopy<T>();
}

// A start request hides the menu while its battle loads. The mode an earlier battle of the run left behind,
// with the menu shown, is no request.
bool Started(const FPSGameControl& game, const SceneUI* menu) {
    if (game.currentMode == LevelType::None) return false;
    return menu == nullptr || !menu->gameObject()->activeInHierarchy();
}

}  // namespace

// Presses the next tab that accepts it. The index moves on before the press, so a tab that refuses
// is skipped and not tried again. False means nothing was pressed, which leaves this frame free
// for the caller's start press.
bool MenuWalk::WalkTabs(SceneUI& menu) {
    engine::SceneObject* screen = menu.weaponUI.Get();
    WeaponUI* weapons = screen != nullptr ? screen->GetComponent<WeaponUI>() : nullptr;
    if (weapons == nullptr) return false;
    const engine::Weak<engine::Button>* buttons[] = {&weapons->mainSlotBtn, &weapons->secSlotBtn,
                                                     &weapons->handgunBtn,  &weapons->specialBtn,
                                                     &weapons->meleeBtn,    &weapons->propBtn};
    while (tab_ < static_cast<int>(std::size(buttons))) {
        const engine::Weak<engine::Button>& button = *buttons[tab_++];
        if (Press(button)) {
            tabs_.push_back(static_cast<std::int32_t>(weapons->currentSlotState));
            return true;
        }
    }
    return false;
}

bool MenuWalk::StepMenu(SceneUI& menu) {
    switch (phase_) {
        case Phase::Rest: {
            const LevelScrollView* carousel = menu.levelScroll.Get();
            if (menu.curClickState != ClickState::Map || (carousel != nullptr && carousel->IsScrolling()))
                return false;
            if (OnScreen<engine::Canvas>() != nullptr) return false;  // a pop-up is still open
            if (!Press(menu.missiomModeButton)) return false;
            // The click's handler has already run, so the menu's new state tells whether the
            // weapon screen comes next or is passed over.
            phase_ = menu.curClickState == ClickState::Weapon ? Phase::Weapons : Phase::BattleReady;
            return true;
        }
        case Phase::Weapons: {
            if (WalkTabs(menu)) return true;
            // On a guide level a hand points at the start: the player taps through it, which presses it.
            auto* hand = OnScreen<GlobalHandUI>();
            if (!(hand != nullptr ? Press(hand->enterBtn) : Press(menu.startGameBtn))) return false;
            phase_ = Phase::BattleReady;
            return true;
        }
        // No phase follows this one: it presses whichever of the two is up, the hand first, until
        // Step sees the battle requested.
        case Phase::BattleReady:
            if (auto* hand = OnScreen<GlobalHandUI>()) return Press(hand->enterBtn);
            if (auto* ready = OnScreen<BattleReadyUI>()) return Press(ready->playBtn);
            return false;
    }
    return false;
}

bool MenuWalk::Step(FPSGameControl& game) {
    auto* menu = dynamic_cast<SceneUI*>(game.sceneUI);
    if (Started(game, menu)) return true;
    if (menu != nullptr && menu->gameObject()->activeInHierarchy() && frames_ < kMaxFrames) {
        ++frames_;
        StepMenu(*menu);
        return Started(game, menu);
    }
    // The menu is hidden and no battle is requested. Waiting uses up the same budget, so after 300
    // counted calls the next one makes the request below.
    if (menu != nullptr && frames_ < kMaxFrames) {
        ++frames_;
        return false;
    }
    std::int32_t level = 1;
    if (const LocalData* profile = Global::localData()) level = std::max(1, profile->currLevel);
    game.OnTryStartBattle(LevelType::Mission, level);
    return true;
}
