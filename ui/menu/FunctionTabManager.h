#pragma once
// The menu's row of function tabs (sign-in, star seasons, tasks ...) with their dimming and red dots, and
// the second half of the return chain that runs each time the menu is shown, each step opened by the
// previous one's close:
//   1-2  the sign-in and star-season announcements, then the two buttons dimmed while locked;
//   3    the stars of the last battle flying to the star-season button;
//   4    the task tip filled (or hidden) and the task announcement;
//   5    red dots and buttons refreshed;
//   6-7  the offline reward and the sign-in, only in the first chain of a run, from the level view;
//   8    the star season after a newly unlocked season item;
//   9    the rate request on the rate levels;
//   10   the tasks when a task has a reward to take;
//   11   the military-rank progress after a battle with kills, above the rank-progress level;
//   12   the end: checkEnd is called once and cleared.
// A step whose condition fails goes on at once.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/tween/DynamicAlignmentUI.h"
#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/menu/ClickState.h"

// One tab of the row; its layout order follows its function's unlock level.
class FunctionTabItem : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FunctionTabItem"; }
    FunctionType functionType = FunctionType::None;
};
ENGINE_REFLECT(FunctionTabItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(functionType));

// A row of tabs ordered by the unlock level of each tab's function (the function tabs and the play-mode
// tabs): each tab joins the row once, takes its function's level as its order, and the row is sorted and
// re-aligned.
void OrderTabByUnlockLevel(DynamicAlignmentUI* row, engine::SceneObject* tab, FunctionType type);
template <class Tab>
void OrderTabsByUnlockLevel(DynamicAlignmentUI* row, const std::vector<engine::Weak<Tab>>& tabs) {
    for (const auto& w : tabs) {
        if (Tab* tab = w.Get()) OrderTabByUnlockLevel(row, tab->gameObject(), tab->functionType);
    }
    if (row != nullptr) {
        row->ReOrderList();
        row->Realign(0);
    }
}

class FunctionTabManager : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FunctionTabManager"; }

    engine::Weak<engine::Button> signInBtn;
    engine::Weak<engine::Button> starRewardBtn;
    // The task tab's button (OnClickTaskBtn).
    engine::Weak<engine::Button> taskBtn;
    engine::Weak<engine::CanvasGroup> signInMask;
    engine::Weak<engine::CanvasGroup> starRewardMask;
    engine::Weak<engine::SceneObject> starRedDot;
    engine::Weak<engine::SceneObject> signRedDot;
    // The object carrying the task tip (ITaskUITips).
    engine::Weak<engine::SceneObject> taskUITips;
    std::vector<engine::Weak<FunctionTabItem>> functionTabItems;
    engine::Weak<DynamicAlignmentUI> funcDynamicAlignmentUI;

    std::function<void()> checkEnd;
    ClickState curClickState = ClickState::None;
    bool isFirstOpenUI = true;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateFunctionTabOrder();
    void OnOpenSignInRewardUI();
    void OnClickStarRewardBtn();
    void OnClickTaskBtn();
    void UpdateFunctionState();
    void CheckFunction(ClickState clickState);

private:
    void Wire(bool on);
    void Step(int step);
    // The close callback that runs `step` (a later frame's pop-up may close after the menu went away).
    std::function<void()> NextStep(int step);
    static void CheckFunlock(FunctionType type);
};
ENGINE_REFLECT(FunctionTabManager, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(signInBtn, starRewardBtn, taskBtn, signInMask, starRewardMask, starRedDot,
                             signRedDot, taskUITips, functionTabItems, funcDynamicAlignmentUI));
