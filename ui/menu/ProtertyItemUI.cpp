/*
 * Drives one attribute bar by resizing its rectangle. UpdateUI fills in the labels, then sets the
 * fill at once or starts Animate, which moves currProgress towards targetProgress frame by frame;
 * both change the width through UpdateProgress. Awake has to run first, since the width is a share
 * of the defaultWidth it records.
 */
#include "ui/menu/ProtertyItemUI.h"

#include "data/global/AssetsData.h"
#include "data/language/MultiLanguage.h"
#include "engine/core/Time.h"
#include "ui/hud/HudWidgets.h"

void ProtertyItemUI::Awake() {
    if (engine::RectTransform* bar = image.Get()) {
        tempV2 = bar->sizeDelta();
        defaultWidth = tempV2.x;
    }
    currProgress = 0.0f;
}

void ProtertyItemUI::OnDestroy() {
    StopRoutine(progressCor_);
}

void ProtertyItemUI::UpdateProgress(float progress) {
    currProgress = progress;
    if (engine::RectTransform* bar = image.Get()) {
        tempV2 = bar->sizeDelta();
        // With a defaultWidth of 300, a progress of 0.4 gives a width of 120.
        tempV2.x = currProgress * defaultWidth;
        bar->set_sizeDelta(tempV2);
    }
}

void ProtertyItemUI::UpdateUI(ProtertyType kind, float progress, const std::string& value, bool anim) {
    type = kind;
    hud::SetText(protertyValue, value);
    if (const ProtertyIconData* data = AssetsData::GetProtertyData(kind)) {
        if (engine::Image* i = icon.Get()) hud::SetSprite(*i, data->icon.Get());
        hud::SetText(descValue, MultiLanguage::Instance().GetWord(data->descID));
    }
    targetProgress = progress;
    animationToRight = currProgress < progress;
    // The old routine stops first, or two would move the same bar; currProgress is kept, so a new
    // animation starts from the fill reached so far.
    StopRoutine(progressCor_);
    progressCor_ = {};
    if (!anim || !gameObject()->activeInHierarchy()) {
        UpdateProgress(targetProgress);
        return;
    }
    progressCor_ = StartRoutine(Animate());
}

engine::Routine ProtertyItemUI::Animate() {
    if (animationToRight) {
        while (currProgress < targetProgress) {
            UpdateProgress(currProgress + engine::Time::deltaTime() * animationSpeed);
            co_await engine::NextFrame{};
        }
    } else {
        while (currProgress > targetProgress) {
            UpdateProgress(currProgress - engine::Time::deltaTime() * animationSpeed);
            co_await engine::NextFrame{};
        }
    }
    // The last step can pass the target by part of one frame's movement, so the exact value is set
    // here.
    UpdateProgress(targetProgress);
}
