#pragma once
// The task screen: three tabs (daily, weekly, permanent), the list of the chosen period's tasks ordered
// claimable first, then open, then claimed (stored order inside each group), the time left in the task day
// or week, the player header and the gold counter. The task lists, their re-draws and the progress are the
// task engine's (TaskState, FPSTaskControl); this screen shows them, grants the rewards and marks the
// claims. A claim writes the reward together with the claimed task record in one transaction, so a game
// killed after a claim keeps the reward and cannot claim it again. Opened through
// FPSUIControl::OpenTaskUI; its close sends "MAIN_UpdateFunction", calls onClose once and returns the
// screen to its pool.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "data/profile/TaskState.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/hud/GoldRootUI.h"
#include "ui/menu/PlayerInfoUIControl.h"
#include "ui/menu/TaskUIItem.h"

// One tab of the task screen.
class TaskTabUIItem : public engine::Behaviour {
public:
    engine::Weak<engine::Image> selectImg;
    engine::Weak<engine::Image> redPoint;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Text> des;
    TaskTimeEnum taskEnum = TaskTimeEnum::daily;
    engine::Color selectColor = engine::Color::white;
    engine::Color unselectColor = engine::Color::white;
    engine::Color lockColor = engine::Color::gray;

    void SetSelected(bool selected);
    void SetRedPoint(bool show);
};

ENGINE_REFLECT(TaskTabUIItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(selectImg, redPoint, icon, des, taskEnum, selectColor, unselectColor,
                             lockColor));

class TaskUI : public engine::Behaviour, public ITaskUI {
public:
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Button> dailyTaskBtn;
    engine::Weak<engine::Button> weeklyTaskBtn;
    engine::Weak<engine::Button> permanentTaskBtn;
    engine::Weak<engine::Text> time;
    engine::Weak<engine::SceneObject> timeRoot;
    std::vector<engine::Weak<TaskTabUIItem>> taskTabUIItems;
    engine::Weak<TaskUIScrollView> taskUIScrollView;
    engine::Weak<PlayerInfoUIControl> playerInfoUIControl;
    engine::Weak<GoldRootUI> goldRootUI;

    std::map<TaskTimeEnum, std::vector<TaskStateData>> totalTaskData;
    TaskTimeEnum currentSelect = TaskTimeEnum::daily;
    GoodsType jumpType = GoodsType::None;
    std::int32_t jumpIndex = 0;
    bool isInited = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void InitUI(TaskTimeEnum period, GoodsType goods) override;
    void UpdateData();
    void UpdateScrollView(TaskTimeEnum period);
    void OnCloseUI();
    // The period's tasks in shown order; for the permanent period also sets jumpIndex to the last task
    // rewarding jumpType. Sets the period tab's red point.
    std::vector<TaskStateData> GetTaskData(TaskTimeEnum period);

    // Grants a complete, unclaimed task's reward and marks it claimed, written at once together.
    static void Claim(const TaskStateData& task);
    // The period a task row belongs to by its Time (0 permanent, 7 weekly, else daily).
    static TaskTimeEnum PeriodOf(std::int32_t time);

private:
    void Wire(bool on);
    void InitData();
    void OnDaily() { UpdateScrollView(TaskTimeEnum::daily); }
    void OnWeekly() { UpdateScrollView(TaskTimeEnum::weekly); }
    void OnPermanent() { UpdateScrollView(TaskTimeEnum::permanent); }
    void OnRewardGet(int index);
};

ENGINE_REFLECT(TaskUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(closeBtn, dailyTaskBtn, weeklyTaskBtn, permanentTaskBtn, time, timeRoot,
                             taskTabUIItems, taskUIScrollView, playerInfoUIControl, goldRootUI));
