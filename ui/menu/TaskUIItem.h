#pragma once
// The task screen's list: one row per task (TaskUIItem) with its reward, description, progress bar and
// claim button, in a virtualised vertical list (TaskUIScrollView) whose rows share one TaskUIContext.
// A row's claim button grants the task's reward (TaskUI::Claim) and then reports its index through the
// context's OnRewardGet, which the screen answers by rebuilding and redrawing its lists.
#include <functional>
#include <memory>

#include "data/config/ConfigSchema.h"
#include "data/profile/TaskState.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

struct TaskUIContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnRewardGet;
    // Carried for the shared list pattern; the task list does not call them.
    std::function<void(int)> OnADRewardGet;
    std::function<void(int)> OnRewardAniEnd;
    std::function<void(int)> OnNewLocked;
    std::function<void(int)> OnShowButton;
};

class TaskUIItem : public engine::ScrollCell<TaskStateData, TaskUIContext> {
public:
    engine::Weak<engine::Text> awardCount;
    engine::Weak<engine::Text> taskDes;
    engine::Weak<engine::Text> progressText;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Image> buttonImage;
    engine::Weak<engine::Image> frame;
    engine::Weak<engine::Image> mask;
    engine::Weak<engine::SceneObject> btnCanReceive;
    engine::Weak<engine::SceneObject> btnCantReceived;
    engine::Weak<engine::SceneObject> textReceived;
    engine::Weak<engine::Slider> progress;
    engine::Weak<engine::Button> receiveButton;
    engine::Color nomarlColor = engine::Color::white;
    engine::Color awardedColor = engine::Color::gray;
    engine::Color textSpecialColor = engine::Color::white;
    std::shared_ptr<engine::Sprite> goldSprite;
    std::shared_ptr<engine::Sprite> frameGray;
    std::shared_ptr<engine::Sprite> frameYellow;
    engine::Weak<engine::RectTransform> rectTransform;
    engine::Weak<engine::RectTransform> iconRectTransform;
    float progressFactor = 0.568f;
    float buttonFactor = 0.22f;

    TaskStateData currData;
    const TaskDefine* taskDefine = nullptr;

    void Initialize() override;
    void UpdateContent(const TaskStateData& item) override;
    void UpdatePosition(float position) override;
    void OnClickReceiveAwardBtn();
    void OnDestroy() override;
};

ENGINE_REFLECT(TaskUIItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(awardCount, taskDes, progressText, icon, buttonImage, frame, mask, btnCanReceive,
                             btnCantReceived, textReceived, progress, receiveButton, nomarlColor,
                             awardedColor, textSpecialColor, goldSprite, frameGray, frameYellow,
                             rectTransform, iconRectTransform, progressFactor, buttonFactor));

class TaskUIScrollView : public engine::ScrollRectList<TaskStateData, TaskUIContext> {
public:
    // Selects the index; true when it changed (the caller then refreshes).
    bool UpdateSelection(int index);
    void OnRewardGet(std::function<void(int)> callback) { context.OnRewardGet = std::move(callback); }
    void RefreshAll() { Refresh(); }
};

ENGINE_REFLECT(TaskUIScrollView, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(scrollRect, cellPrefab, cellSize, spacing, padding));
