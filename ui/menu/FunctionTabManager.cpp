/*
 * Runs the menu's function buttons and the chain of pop-ups that follows a change of screen. Taps
 * go through an unlock test and open a screen or show the level needed. CheckFunction starts Step
 * at 1, and the steps go through unlocks, the star animation, the red dots and then the pop-ups,
 * one after another. A step that shows something returns and leaves it to that screen's callback
 * to go on; a step with nothing to show falls through to the next. The last step clears
 * isFirstOpenUI and calls checkEnd once.
 */
#include "ui/menu/FunctionTabManager.h"

#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/singleton/Game.h"
#include "core/tween/DynamicAlignmentUI.h"
#include "core/utils/Utils.h"
#include "data/global/GameData.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FunctionState.h"
#include "data/profile/LocalData.h"
#include "engine/core/SceneObject.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/menu/MenuScreens.h"
#include "ui/menu/MenuWidgets.h"

namespace {

using menu::WireButton;
engine::Transform* TransformOf(const engine::Weak<engine::Button>& button) {
    engine::Button* b = button.Get();
    return b != nullptr ? b->transform() : nullptr;
}

// A locked function's group is drawn at half opacity; this changes nothing about whether its
// button reacts.
void SetAlpha(const engine::Weak<engine::CanvasGroup>& group, bool unlocked) {
    if (engine::CanvasGroup* g = group.Get()) g->alpha = unlocked ? 1.0f : 0.5f;
}

}  // namespace

// Adding and removing go through one method so that the two lists stay matched; a handler added
// for one case alone would pile up each time the object is enabled.
void FunctionTabManager::Wire(bool on) {
    using engine::Bind;
    WireButton(on, signInBtn, Bind(this, &FunctionTabManager::OnOpenSignInRewardUI));
    WireButton(on, starRewardBtn, Bind(this, &FunctionTabManager::OnClickStarRewardBtn));
    WireButton(on, taskBtn, Bind(this, &FunctionTabManager::OnClickTaskBtn));
    if (on) {
        bz_GlobalEvent<>::Register(EventData::MAIN_UpdateFunction,
                                   Bind(this, &FunctionTabManager::UpdateFunctionState));
    } else {
        bz_GlobalEvent<>::Unregister(EventData::MAIN_UpdateFunction,
                                     Bind(this, &FunctionTabManager::UpdateFunctionState));
    }
}

void FunctionTabManager::OnEnable() {
    Wire(true);
    // The tabs are ordered a frame later, when this object may already be gone, hence the weak
    // pointer.
    Game::WaitNextFrameCallback([self = engine::Weak<FunctionTabManager>(this)] {
        if (self) self->UpdateFunctionTabOrder();
    });
}

void FunctionTabManager::OnDisable() {
    Wire(false);
}

// Gives a tab its unlock level as its sort key, so a function unlocked at level 3 gets 3 and one
// unlocked at level 8 gets 8. A tab without an align item is first added to the row and then asked
// again; if there is still none, it is left alone. The tab must not be null, the row may be.
void OrderTabByUnlockLevel(DynamicAlignmentUI* row, engine::SceneObject* tab, FunctionType type) {
    auto* item = tab->GetComponent<DynamicAlignItem>();
    if (item == nullptr && row != nullptr) {
        row->AddChild(tab, -1, false);
        item = tab->GetComponent<DynamicAlignItem>();
    }
    if (item != nullptr)
        item->ReOrderID = FunctionState::GetUnlockFunctionLv(static_cast<std::int32_t>(type));
}

void FunctionTabManager::UpdateFunctionTabOrder() {
    OrderTabsByUnlockLevel(funcDynamicAlignmentUI.Get(), functionTabItems);
}

// Does no check itself: callers have already found the function locked, and this shows the tip
// with its unlock level.
void FunctionTabManager::CheckFunlock(FunctionType type) {
    FPSUIControl::Instance()->ShowTipsUI(MultiLanguage::Instance().GetWord(
        MultiLanguage::Config().FunctionUnlockLevel,
        FunctionState::GetUnlockFunctionLv(static_cast<std::int32_t>(type))));
}

void FunctionTabManager::OnOpenSignInRewardUI() {
    if (!FunctionState::IsUnlockFunction(FunctionType::SignInFun)) {
        CheckFunlock(FunctionType::SignInFun);
        return;
    }
    // Opened by a tap, so there is no chain to resume and the callback is null; step 7 opens the
    // same screen with one.
    FPSUIControl::Instance()->ShowSignIn(nullptr);
}

void FunctionTabManager::OnClickStarRewardBtn() {
    if (!FunctionState::IsUnlockFunction(FunctionType::StarFun)) {
        CheckFunlock(FunctionType::StarFun);
        return;
    }
    FPSUIControl::Instance()->OpenStarReward(nullptr, false);
}

void FunctionTabManager::OnClickTaskBtn() {
    if (!FunctionState::IsUnlockFunction(FunctionType::TaskFun)) {
        CheckFunlock(FunctionType::TaskFun);
        return;
    }
    FPSUIControl::Instance()->OpenTaskUI(nullptr, TaskTimeEnum::daily, GoodsType::None);
}

void FunctionTabManager::UpdateFunctionState() {
    const LocalData* profile = Global::localData();
    if (profile == nullptr) return;
    // A dot needs both an unlocked function and something to collect, so a locked button does not
    // draw attention to a reward that cannot be opened yet.
    if (engine::SceneObject* dot = starRedDot.Get())
        dot->SetActive(FunctionState::IsUnlockFunction(FunctionType::StarFun) &&
                       profile->starRewardState.HasReward());
    if (engine::SceneObject* dot = signRedDot.Get())
        dot->SetActive(FunctionState::IsUnlockFunction(FunctionType::SignInFun) &&
                       !profile->isGetSignInRewardToday);
    // Buttons whose rewards are all taken go for good; nothing here shows them again.
    if (engine::Button* b = signInBtn.Get();
        b != nullptr && profile->signInRewardProgress >= GameData::SignInRewardMax)
        b->gameObject()->SetActive(false);
    // The star button is hidden once the current index equals the number of table entries and that
    // entry's rewards are taken: with 3 entries, at index 3. Without table data the count is 0.
    const auto seasons =
        Global::tableData ? static_cast<std::int32_t>(Global::tableData->StarReward.size()) : 0;
    if (engine::Button* b = starRewardBtn.Get(); b != nullptr &&
                                                 profile->starRewardState.currentIndex == seasons &&
                                                 profile->starRewardState.HasGotAllReward())
        b->gameObject()->SetActive(false);
}

// The state is kept in a member and read again at every step, so a later call with another screen
// also affects the steps still to come of a chain already under way.
void FunctionTabManager::CheckFunction(ClickState clickState) {
    curClickState = clickState;
    Step(1);
}

// The continuation handed to a screen or animation. If the menu is destroyed before it runs, the
// chain simply ends, and checkEnd is not called.
std::function<void()> FunctionTabManager::NextStep(int step) {
    return [self = engine::Weak<FunctionTabManager>(this), step] {
        if (self) self->Step(step);
    };
}

void FunctionTabManager::Step(int step) {
    FPSUIControl* ui = FPSUIControl::Instance();
    LocalData* profile = Global::localData();
    const bool atMap = curClickState == ClickState::Map;
    // Without a profile the level counts as 1.
    const std::int32_t level = profile != nullptr ? profile->currLevel : 1;
    ITaskUITips* tip = taskUITips.Get() != nullptr ? taskUITips.Get()->GetComponent<ITaskUITips>() : nullptr;
    switch (step) {
        case 1:
            // The chain goes on from the callback alone. The opacity is set there too, after the
            // unlock has been dealt with, so a newly unlocked button brightens at that moment.
            ui->CheckUnlockFunCommon(FunctionType::SignInFun, TransformOf(signInBtn),
                                     [self = engine::Weak<FunctionTabManager>(this)] {
                                         if (!self) return;
                                         SetAlpha(self->signInMask,
                                                  FunctionState::IsUnlockFunction(FunctionType::SignInFun));
                                         self->Step(2);
                                     });
            return;
        case 2:
            ui->CheckUnlockFunCommon(FunctionType::StarFun, TransformOf(starRewardBtn),
                                     [self = engine::Weak<FunctionTabManager>(this)] {
                                         if (!self) return;
                                         SetAlpha(self->starRewardMask,
                                                  FunctionState::IsUnlockFunction(FunctionType::StarFun));
                                         self->Step(3);
                                     });
            return;
        case 3: {
            const std::int32_t stars = BattleData::Settlement.StarCount;
            if (stars == 0) break;
            // Cleared before the animation starts, so the same stars are not played again on the
            // next pass through the chain.
            BattleData::Settlement.StarCount = 0;
            ui->PlayStarAni(stars, TransformOf(starRewardBtn), NextStep(4), true);
            return;
        }
        case 4: {
            const bool tasks = FunctionState::IsUnlockFunction(FunctionType::TaskFun);
            // The tip is filled before its object is activated, and the object stays hidden while
            // tasks are locked.
            if (tasks && tip != nullptr) tip->InitUI();
            if (engine::SceneObject* o = taskUITips.Get()) o->SetActive(tasks);
            ui->CheckUnlockFunCommon(FunctionType::TaskFun,
                                     taskUITips.Get() ? taskUITips.Get()->transform() : nullptr, NextStep(5));
            return;
        }
        case 5:
            // Comes after the unlock steps so that the dots already take newly unlocked functions
            // into account.
            UpdateFunctionState();
            break;
        case 6:
            // Offline earnings are offered on the map during the first pass, and only after an
            // absence of at least OfflineMinSecond seconds. The sign-in step below also depends on
            // isFirstOpenUI, which stays set until the chain has reached its end.
            if (profile != nullptr && isFirstOpenUI && atMap &&
                FunctionState::IsUnlockFunction(FunctionType::OfflineFun) &&
                Utils::GetOfflineTimeToInt(profile->lastCloseAppTime, TimeType::Second) >=
                    GameData::OfflineMinSecond) {
                ui->ShowOfflineUI(NextStep(7));
                return;
            }
            break;
        case 7:
            if (profile != nullptr && atMap && isFirstOpenUI &&
                FunctionState::IsUnlockFunction(FunctionType::SignInFun) &&
                !profile->isGetSignInRewardToday) {
                ui->ShowSignIn(NextStep(8));
                return;
            }
            break;
        case 8:
            if (atMap && BattleData::Settlement.IsPopUpStarReward &&
                level > GameData::AutoGuidePlayLevelMax &&
                FunctionState::IsUnlockFunction(FunctionType::StarFun)) {
                // The request is used up before the screen opens, so returning to the map later
                // does not open it again.
                BattleData::Settlement.IsPopUpStarReward = false;
                ui->OpenStarReward(NextStep(9), true);
                return;
            }
            break;
        case 9:
            if (atMap && GameData::IsShowRateApp()) {
                ui->OpenGradeAppUI(NextStep(10));
                return;
            }
            break;
        case 10:
            if (profile != nullptr && atMap && profile->taskState.redPointState) {
                ui->OpenTaskUI(NextStep(11), TaskTimeEnum::daily, GoodsType::None);
                return;
            }
            break;
        case 11:
            // Runs whether or not step 10 opened the task screen, so the tip's dot reflects
            // rewards just taken there. Unlike steps 6 to 10, the rank progress below is not tied
            // to the map.
            if (tip != nullptr) tip->UpdateRedPoint();
            if (level > GameData::ShowMilitaryRankProgressLevel &&
                !BattleData::BattleEndTask.killEnemyDatas.empty()) {
                ui->ShowMilitaryRankProgressUI(NextStep(12));
                return;
            }
            break;
        default: {
            isFirstOpenUI = false;
            // The callback is moved out and the member cleared before the call, so it may start a
            // new chain and set its own checkEnd without losing it.
            auto end = std::move(checkEnd);
            checkEnd = nullptr;
            if (end) end();
            return;
        }
    }
    // Reached by break, when a step had nothing to wait for. With nothing to show after step 5,
    // the calls run straight on through 11 to the end in one go.
    Step(step + 1);
}
