#pragma once
// The menu's small task tip: the first unfinished task of the task engine's last pass (title,
// description, progress) and a red point while some task has a reward to take. Its button opens the task
// screen on the tip's period and refreshes the tip when the screen closes.
#include "data/profile/TaskState.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "ui/menu/MenuScreens.h"

class TaskUITips : public engine::Behaviour, public ITaskUITips {
public:
    engine::Weak<engine::Text> title;
    engine::Weak<engine::Text> des;
    engine::Weak<engine::Text> progress;
    engine::Weak<engine::Slider> slider;
    engine::Weak<engine::Button> button;
    engine::Weak<engine::SceneObject> redPoint;
    TaskTimeEnum timeEnum = TaskTimeEnum::daily;

    void Awake() override;
    void OnEnable() override { InitUI(); }
    void OnDestroy() override;

    void InitUI() override;
    void UpdateRedPoint() override;
    void OnClickTips();
};

ENGINE_REFLECT(TaskUITips, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(title, des, progress, slider, button, redPoint));
