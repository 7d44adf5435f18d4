/*
 * Draws one level in the scrolling level list. Initialize hooks up the tap, UpdateContent paints
 * the cell from the item, the profile and the stars earned, and UpdatePosition places it along the
 * row. Cells may be given another item at any time, so UpdateContent sets each image's visibility
 * both ways instead of relying on what was shown before.
 */
#include "ui/menu/LevelScrollCell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/data/BattleData.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "data/profile/FPSStarState.h"
#include "data/profile/LocalData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace {
void ShowImage(const engine::Weak<engine::Image>& image, bool show) {
    if (engine::Image* i = image.Get()) i->gameObject()->SetActive(show);
}
}  // namespace

void LevelScrollCell::Initialize() {
    if (engine::Button* b = button.Get()) {
        // Index is read at the time of the tap, so a cell that has since been given another item
        // reports the current one.
        b->onClick.Add([self = engine::Weak<LevelScrollCell>(this)] {
            if (!self || self->context() == nullptr || !self->context()->OnCellClicked) return;
            self->context()->OnCellClicked(self->Index(), false);
        });
    }
}

void LevelScrollCell::UpdateContent(const LevelScrollItemData& item) {
    const LocalData* profile = Global::localData();
    // Without a profile only level 1 counts as open.
    const std::int32_t current = profile != nullptr ? profile->currLevel : 1;
    if (engine::Text* t = message.Get()) t->set_text(std::to_string(item.Level));
    const bool selected = context() != nullptr && context()->SelectedIndex == Index();
    engine::Image* background = image.Get();
    engine::Text* number = message.Get();
    // The lock is tested first, so a locked level looks locked even when it is selected.
    if (item.Level > current) {
        if (background != nullptr) background->sprite = lockSprite;
        if (number != nullptr) number->color = grayColor;
    } else {
        if (background != nullptr) background->sprite = selected ? selectSprite : unlockSprite;
        if (number != nullptr) number->color = selected ? whiteColor : balckColor;
    }
    if (engine::SceneObject* badge = funcObj.Get()) {
        badge->SetActive(item.funcT != LevelFuncType::None);
        if (item.funcT != LevelFuncType::None) {
            if (engine::Image* icon = funcIcon.Get()) {
                icon->sprite = AssetsData::GetLevelFuncIcon(item.funcT);
                icon->SetNativeSize();
            }
        }
    }
    const FPSStarState stars =
        LocalData::Current() != nullptr ? FPSStarState::GetStarState(item.Level) : FPSStarState{};
    // The stars fill up from the left: a count of 2 shows the left and centre ones.
    ShowImage(starLeft, stars.starCount >= 1);
    ShowImage(starCenter, stars.starCount >= 2);
    ShowImage(starRight, stars.starCount >= 3);
    ShowImage(crown, stars.isCrown && item.funcT == LevelFuncType::None);
    // The level just completed plays its new stars once.
    if (BattleData::Settlement.IsGetStarReward && current > 1 && current == item.Level + 1) {
        BattleData::Settlement.IsGetStarReward = false;
        if (engine::Animation* ani = starAnimation.Get()) ani->Play("LevelScrollCrownStarAni");
    }
}

void LevelScrollCell::UpdatePosition(float position) {
    currentPosition = position;
    Place();
}

// Place skips the animator while it is inactive, so the last position is applied again when the
// cell is enabled.
void LevelScrollCell::OnEnable() {
    Place();
}

void LevelScrollCell::Place() {
    if (engine::Animator* a = animator.Get(); a != nullptr && a->isActiveAndEnabled()) {
        // Speed 0 holds the clip still, and currentPosition picks the moment in it to show, from 0
        // at the start to 1 at the end.
        a->set_speed(0.0f);
        a->Play("scroll", -1, currentPosition);
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (rect == nullptr) return;
    rect->set_anchorMin({currentPosition, 0.5f});
    rect->set_anchorMax({currentPosition, 0.5f});
    rect->set_anchoredPosition(engine::Vector2::zero);
    // Full size in the middle, smaller toward the sides: with a sideScale of 0.2, position 0.5
    // gives 1 and position 0 or 1 gives 0.8. The floor of 0 keeps a cell far outside from turning
    // over with a negative scale.
    const float scale = std::max(0.0f, 1.0f - sideScale * std::fabs(currentPosition - 0.5f) * 2.0f);
    rect->set_localScale({scale, scale, 1.0f});
}
