/*
 * Shows one task in a list row and turns a click on it into a claim. Initialize sizes the parts
 * and binds the button once, UpdateContent then fills the row for whichever task the list gives
 * it, and OnDestroy unbinds the button. currData ties drawing to clicking: it is the copy of the
 * task last shown, and the click handler claims that one. The scroll view adds the selected index
 * and the callback that the rows share through their context.
 */
#include "ui/menu/TaskUIItem.h"

#include "battle/content/BattleContent.h"
#include "core/text/StrExt.h"
#include "data/task/FPSTaskControl.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"
#include "ui/menu/TaskUI.h"

namespace {
constexpr float kMinShownProgress = 0.01f;
}  // namespace

void TaskUIItem::Initialize() {
    if (engine::Button* b = receiveButton.Get())
        b->onClick.Add(engine::Bind(this, &TaskUIItem::OnClickReceiveAwardBtn));
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    const float width = self != nullptr ? self->rect().width : 0.0f;
    // Changes the width and keeps the height. With the default factors a row 1000 wide gets a
    // progress bar of 568 and buttons of 220.
    auto widen = [](engine::Transform* t, float w) {
        if (auto* r = dynamic_cast<engine::RectTransform*>(t)) r->set_sizeDelta({w, r->sizeDelta().y});
    };
    if (engine::Slider* s = progress.Get()) widen(s->transform(), progressFactor * width);
    if (engine::SceneObject* o = btnCanReceive.Get()) widen(o->transform(), buttonFactor * width);
    if (engine::SceneObject* o = btnCantReceived.Get()) widen(o->transform(), buttonFactor * width);
}

void TaskUIItem::OnDestroy() {
    // Bind is built again from the same object and method, which is how the handler added in
    // Initialize is matched.
    if (engine::Button* b = receiveButton.Get())
        b->onClick.Remove(engine::Bind(this, &TaskUIItem::OnClickReceiveAwardBtn));
}

void TaskUIItem::UpdateContent(const TaskStateData& item) {
    currData = item;
    const Config& tables = BattleContent::Get().Tables();
    taskDefine = tables.GetTaskByID(item.id);
    if (taskDefine == nullptr) return;
    const TaskDefine& row = *taskDefine;
    hud::SetText(awardCount, hud::Digits(row.AwardCount));
    // Set on each update because the weapon case below shrinks the same text to 18, and the row
    // may show another kind of reward next.
    if (engine::Text* t = awardCount.Get()) t->fontSize = 20;
    hud::SetText(taskDes, FPSTaskControl::Instance()->GetTaskDes(row));

    // A required number of zero or less gives an empty bar instead of a division by zero. Small
    // progress is lifted to stay visible: 1 of 500 is 0.002 and is drawn as 0.01, while 0 stays 0.
    float fraction = row.RequiredNumber > 0
                         ? static_cast<float>(item.currentProgress) / static_cast<float>(row.RequiredNumber)
                         : 0.0f;
    if (fraction > 0.0f && fraction < kMinShownProgress) fraction = kMinShownProgress;
    if (engine::Slider* s = progress.Get()) s->SetValueWithoutNotify(fraction);
    hud::SetText(progressText, StrExt::Format("{0}/{1}", item.currentProgress, row.RequiredNumber));

    const GoodsConfigDefine* goods = tables.GetGoodsConfigByID(static_cast<std::int32_t>(row.AwardType));
    const GoodsClassType kind = goods != nullptr ? goods->Type : GoodsClassType::None;
    if (engine::Image* image = icon.Get()) {
        hud::SetSprite(*image, kind == GoodsClassType::Gold
                                   ? goldSprite
                                   : FPSTaskControl::Instance()->GetSpriteByGoodsType(row.AwardType).Get());
    }

    // Exactly one of the three state widgets shows: the received text once the reward is taken,
    // otherwise the claim button if the task is complete, otherwise the inactive button.
    const bool claimable = item.taskCompleteState && !item.awardState;
    hud::Show(btnCanReceive, claimable);
    hud::Show(btnCantReceived, !item.taskCompleteState && !item.awardState);
    hud::Show(textReceived, item.awardState);
    hud::ShowObject(mask, item.awardState);
    if (engine::Button* b = receiveButton.Get()) b->set_interactable(claimable);
    if (engine::Image* b = buttonImage.Get()) b->color = claimable ? nomarlColor : awardedColor;

    auto scaleIcon = [this](float s) {
        if (engine::Image* image = icon.Get())
            image->transform()->set_localScale(engine::Vector3(s, s, 1.0f));
    };
    auto setFrame = [this](const std::shared_ptr<engine::Sprite>& sprite) {
        if (engine::Image* f = frame.Get()) f->sprite = sprite;
    };
    switch (kind) {
        case GoodsClassType::Weapon:
            scaleIcon(0.4f);
            // A gun shows its name where other rewards show their amount, so this must come after
            // the amount was written above.
            hud::SetText(awardCount,
                         FPSTaskControl::Instance()->GetGoodsNameByGoodsType(row.AwardType).value_or(""));
            if (engine::Text* t = awardCount.Get()) t->fontSize = 18;
            setFrame(frameYellow);
            break;
        case GoodsClassType::Prop:
            scaleIcon(0.4f);
            setFrame(frameGray);
            break;
        case GoodsClassType::Gold:
            scaleIcon(1.0f);
            setFrame(frameGray);
            break;
        default:
            setFrame(frameGray);
            break;
    }
}

void TaskUIItem::UpdatePosition(float position) {
    menu::Lean(transform(), position);
}

void TaskUIItem::OnClickReceiveAwardBtn() {
    // The check that TaskUI::Claim relies on. After a claim the callback makes the screen rebuild
    // its lists, which can put another task in this row, so nothing reads currData after it.
    if (!currData.taskCompleteState || currData.awardState) return;
    TaskUI::Claim(currData);
    if (TaskUIContext* c = context(); c != nullptr && c->OnRewardGet) c->OnRewardGet(Index());
}

// SelectedIndex starts at -1, so the first selection of row 0 counts as a change. Selecting the
// same index again returns false and the caller skips its refresh.
bool TaskUIScrollView::UpdateSelection(int index) {
    if (context.SelectedIndex == index) return false;
    context.SelectedIndex = index;
    return true;
}
