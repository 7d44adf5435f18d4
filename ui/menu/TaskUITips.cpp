/*
 * Copies the task engine's current tip into the widgets and opens the task screen on a click.
 * InitUI also remembers the tip's period in timeEnum, which the click passes on. It runs on each
 * enable and again from the task screen's close callback.
 */
#include "ui/menu/TaskUITips.h"

#include "data/profile/LocalData.h"
#include "data/task/FPSTaskControl.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

void TaskUITips::Awake() {
    menu::Wire(true, button, &engine::Button::onClick, engine::Bind(this, &TaskUITips::OnClickTips));
}

void TaskUITips::OnDestroy() {
    menu::Wire(false, button, &engine::Button::onClick, engine::Bind(this, &TaskUITips::OnClickTips));
}

void TaskUITips::InitUI() {
    // Without a tip the texts and timeEnum keep their values; the red point is refreshed either
    // way.
    if (const auto& tip = FPSTaskControl::Instance()->taskUItipsData) {
        hud::SetText(title, tip->title);
        hud::SetText(des, tip->des);
        hud::SetText(progress, tip->progress);
        if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(tip->sliderValue);
        timeEnum = tip->timeEnum;
    }
    UpdateRedPoint();
}

void TaskUITips::UpdateRedPoint() {
    const LocalData* profile = LocalData::Current();
    hud::Show(redPoint, profile != nullptr && profile->taskState.CanReceiveAward());
}

void TaskUITips::OnClickTips() {
    FPSUIControl::Instance()->OpenTaskUI(
        [self = engine::Weak<TaskUITips>(this)] {
            if (self) self->InitUI();
        },
        timeEnum, GoodsType::None);
}
