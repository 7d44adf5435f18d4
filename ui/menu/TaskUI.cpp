/*
 * Keeps sorted copies of the profile's tasks, one list per period, and draws the chosen one.
 * InitUI resets the state, InitData refreshes and saves the profile's task state, UpdateData
 * rebuilds the copies and UpdateScrollView draws them. GetTaskData sets jumpIndex and the next
 * draw uses it up, so the data has to be rebuilt before the draw for a jump to land. A row's claim
 * goes through the static Claim and comes back as OnRewardGet, while Update watches the clock for
 * the end of a period.
 */
#include "ui/menu/TaskUI.h"

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "core/utils/Utils.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/task/FPSTaskControl.h"
#include "data/wallet/IAPHandle.h"
#include "engine/save/SaveStore.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

namespace {
constexpr float kScrollSeconds = 0.3f;
constexpr float kCentred = 0.5f;
}  // namespace

// --- Tabs

void TaskTabUIItem::SetSelected(bool selected) {
    hud::Enable(selectImg, selected);
    // The selected tab takes the colour named for the unselected state, as the tab art expects.
    const engine::Color& c = selected ? unselectColor : selectColor;
    if (engine::Image* i = icon.Get()) i->color = c;
    if (engine::Text* t = des.Get()) t->color = c;
}

void TaskTabUIItem::SetRedPoint(bool show) {
    hud::ShowObject(redPoint, show);
}

// --- Screen

TaskTimeEnum TaskUI::PeriodOf(std::int32_t time) {
    if (time == 0) return TaskTimeEnum::permanent;
    if (time == 7) return TaskTimeEnum::weekly;
    return TaskTimeEnum::daily;
}

void TaskUI::Wire(bool on) {
    using engine::Button;
    menu::Wire(on, closeBtn, &Button::onClick, engine::Bind(this, &TaskUI::OnCloseUI));
    menu::Wire(on, dailyTaskBtn, &Button::onClick, engine::Bind(this, &TaskUI::OnDaily));
    menu::Wire(on, weeklyTaskBtn, &Button::onClick, engine::Bind(this, &TaskUI::OnWeekly));
    menu::Wire(on, permanentTaskBtn, &Button::onClick, engine::Bind(this, &TaskUI::OnPermanent));
}

void TaskUI::OnEnable() {
    // The list keeps this callback, so it holds the screen weakly and does nothing once the screen
    // is gone. OnDisable takes it out again.
    if (TaskUIScrollView* list = taskUIScrollView.Get())
        list->OnRewardGet([self = engine::Weak<TaskUI>(this)](int index) {
            if (self) self->OnRewardGet(index);
        });
    Wire(true);
    if (PlayerInfoUIControl* header = playerInfoUIControl.Get()) header->UpdatePlayerInfo();
    if (GoldRootUI* gold = goldRootUI.Get()) gold->UpdateGoldWhitAni(false, false);
}

void TaskUI::OnDisable() {
    Wire(false);
    if (TaskUIScrollView* list = taskUIScrollView.Get()) list->OnRewardGet(nullptr);
}

void TaskUI::InitUI(TaskTimeEnum period, GoodsType goods) {
    // Lets Update do its one redraw at the end of a period again for this opening.
    isInited = false;
    jumpType = goods;
    jumpIndex = 0;
    AdManager::SetBannerAdVisibled(false);
    totalTaskData.clear();
    InitData();
    UpdateScrollView(period);
}

void TaskUI::InitData() {
    if (LocalData* profile = LocalData::Current()) {
        // Runs before the lists are copied, so that whatever it changes in the task state is
        // already in what the screen shows.
        profile->SetTaskState();
        profile->SaveTaskState();
    }
    UpdateData();
}

void TaskUI::UpdateData() {
    for (TaskTimeEnum period : {TaskTimeEnum::daily, TaskTimeEnum::weekly, TaskTimeEnum::permanent})
        totalTaskData[period] = GetTaskData(period);
}

std::vector<TaskStateData> TaskUI::GetTaskData(TaskTimeEnum period) {
    std::vector<TaskStateData> claimable;
    std::vector<TaskStateData> open;
    std::vector<TaskStateData> claimed;
    if (LocalData* profile = LocalData::Current()) {
        for (const TaskStateData& task : profile->taskState.GetTaskLocalData(period)) {
            // The claimed flag is tested first. A claimed task that is also complete would
            // otherwise land in the claimable group and light the red point.
            if (task.awardState) {
                claimed.push_back(task.Copy());
            } else if (task.taskCompleteState) {
                claimable.push_back(task.Copy());
            } else {
                open.push_back(task.Copy());
            }
        }
    }
    // Taken before the move below, after which claimable can no longer be relied on to hold its
    // tasks.
    const bool red = !claimable.empty();
    std::vector<TaskStateData> shown = std::move(claimable);
    shown.insert(shown.end(), open.begin(), open.end());
    shown.insert(shown.end(), claimed.begin(), claimed.end());
    // The search runs over the joined list because jumpIndex is a row position in shown order.
    // Each match overwrites the one before: if rows 2 and 5 both award jumpType, jumpIndex ends as
    // 5. With no match it keeps its value.
    if (period == TaskTimeEnum::permanent && jumpType != GoodsType::None) {
        const Config& tables = BattleContent::Get().Tables();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const TaskDefine* row = tables.GetTaskByID(shown[i].id);
            if (row != nullptr && row->AwardType == jumpType) jumpIndex = static_cast<std::int32_t>(i);
        }
    }
    for (const auto& tab : taskTabUIItems)
        if (TaskTabUIItem* t = tab.Get(); t != nullptr && t->taskEnum == period) t->SetRedPoint(red);
    return shown;
}

void TaskUI::UpdateScrollView(TaskTimeEnum period) {
    hud::Show(timeRoot, period != TaskTimeEnum::permanent);
    for (const auto& tab : taskTabUIItems)
        if (TaskTabUIItem* t = tab.Get()) t->SetSelected(t->taskEnum == period);
    currentSelect = period;
    if (TaskUIScrollView* list = taskUIScrollView.Get()) {
        // A period without an entry gets an empty list from the map, so the view is cleared rather
        // than left on the previous tab.
        list->UpdateContents(totalTaskData[period]);
        if (list->UpdateSelection(jumpIndex)) list->RefreshAll();
        list->ScrollTo(jumpIndex, kScrollSeconds, kCentred, engine::Ease::InOutQuint);
    }
    // Spent after one draw, so a later tab change starts at the first row.
    jumpIndex = 0;
}

void TaskUI::Update() {
    std::string left;
    switch (currentSelect) {
        case TaskTimeEnum::daily:
            left = Utils::GetDayLeftTime();
            break;
        case TaskTimeEnum::weekly:
            left = Utils::GetWeekLeftTime();
            break;
        case TaskTimeEnum::permanent:
            // Permanent tasks have no clock. UpdateScrollView hides timeRoot for them, so the text
            // left in it is not seen.
            return;
    }
    hud::SetText(time, left);
    // An empty remaining time is the signal that the period is over. The flag goes up before the
    // rebuild and stays up until InitUI lowers it, so later frames with an empty time stop here.
    if (!left.empty() || isInited) return;
    // The period has just ended: its lists are drawn again once per opening.
    isInited = true;
    InitData();
    UpdateScrollView(currentSelect);
    FPSTaskControl::Instance()->SetTaskProgress();
    hud::SetText(time, "");
}

void TaskUI::OnRewardGet(int /*index*/) {
    // totalTaskData holds copies made before the claim. Redrawing without this rebuild would show
    // the row as still claimable and in its old group.
    UpdateData();
    UpdateScrollView(currentSelect);
}

// Expects a complete, unclaimed task and does not test for it: TaskUIItem::OnClickReceiveAwardBtn
// does so before calling. Without a profile or a task row nothing is granted or marked.
void TaskUI::Claim(const TaskStateData& task) {
    LocalData* profile = LocalData::Current();
    const Config& tables = BattleContent::Get().Tables();
    const TaskDefine* row = tables.GetTaskByID(task.id);
    if (profile == nullptr || row == nullptr) return;
    const GoodsConfigDefine* goods = tables.GetGoodsConfigByID(static_cast<std::int32_t>(row->AwardType));
    const GoodsClassType kind = goods != nullptr ? goods->Type : GoodsClassType::Gold;
    // A gun the player owns already is paid as its exchange gold.
    const bool paysGold =
        kind != GoodsClassType::Prop && kind != GoodsClassType::Zombie &&
        !(kind == GoodsClassType::Weapon && !FPSWeaponState::GetWeaponIsUnlock(goods->WeaponType));
    {
        // The reward and the claimed record reach the store together.
        engine::SaveStore::Batch claim;
        if (goods != nullptr) {
            IAPHandle::GetGoods(row->AwardType, row->AwardCount, true, true);
        } else {
            IAPHandle::GetGold(row->AwardCount, true, true);
            FPSUIControl::Instance()->PlayGoldAni(true);
            FPSUIControl::Instance()->ShowUnlockUI(row->AwardCount, false, nullptr, 0.0f);
        }
        // The claimed mark has to be set before SaveTaskState, and both have to come before
        // Commit, or the batch would carry the reward without the record of its claim.
        profile->taskState.ReceiveRewards(PeriodOf(row->Time), row->ID);
        profile->SaveTaskState();
        claim.Commit();
    }
    // Sent after the batch has been committed and closed, so listeners do not run inside the
    // transaction.
    if (paysGold) bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, false, false);
}

void TaskUI::OnCloseUI() {
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdateFunction);
    // The callback is detached before it runs, so one assigned to onClose during the call is kept
    // for the next close.
    if (auto close = std::move(onClose)) {
        onClose = nullptr;
        close();
    }
    PoolManager::ReleaseObject(gameObject());
}
