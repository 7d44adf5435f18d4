/*
 * Plays the battle's kills into the rank bar. InitUI computes the kill count from before the
 * battle and places the bar there; Update adds a fixed step per frame, crosses rank limits on the
 * way, and at the end allows closing and schedules it. Closing goes on to the player info screen
 * after a rank-up, or straight to the callback. Disabling clears the counters, which InitUI relies
 * on, since it does not reset textTotal itself.
 */
#include "ui/hud/MilitaryRankProgressUI.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "core/pool/PoolManager.h"
#include "core/singleton/Game.h"
#include "core/text/StrExt.h"
#include "data/profile/LocalData.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"

namespace {
// Finds the row by its ID, not its position, and returns null for an unknown rank.
const MilitaryRankDefine* Row(std::int32_t rank) {
    for (const MilitaryRankDefine& row : BattleContent::Get().Tables().MilitaryRank)
        if (row.ID == rank) return &row;
    return nullptr;
}
// Stands in when the frame time is zero, which would make the step zero and the count endless.
constexpr float kFallbackFrame = 1.0f / 60.0f;
}  // namespace

std::int32_t MilitaryRankProgressUI::RankCount() {
    return static_cast<std::int32_t>(BattleContent::Get().Tables().MilitaryRank.size());
}

// Zero means there is no next rank to fill; callers test for it before dividing or ranking up.
std::int32_t MilitaryRankProgressUI::ExpNext(std::int32_t rank) {
    if (rank >= RankCount()) return 0;
    const MilitaryRankDefine* row = Row(rank);
    return row != nullptr ? std::max(row->ExpNext, 0) : 0;
}

std::int32_t MilitaryRankProgressUI::ExpTotal(std::int32_t rank) {
    const MilitaryRankDefine* row = Row(rank);
    return row != nullptr ? row->ExpTotal : 0;
}

void MilitaryRankProgressUI::OnEnable() {
    if (engine::Button* b = close.Get())
        b->onClick.Add(engine::Bind(this, &MilitaryRankProgressUI::OnClickCloseButton));
}

void MilitaryRankProgressUI::OnDisable() {
    if (engine::Button* b = close.Get())
        b->onClick.Remove(engine::Bind(this, &MilitaryRankProgressUI::OnClickCloseButton));
    ResetValue();
}

void MilitaryRankProgressUI::ResetValue() {
    updateProgress = false;
    closeAble = false;
    isUpgrade = false;
    speed = 0.0f;
    textTotal = 0.0f;
    target = 0.0f;
    currentExp = 0;
    previousKillCount = 0;
    previousLevel = 0;
    currentLevel = 0;
    levelInterval = 0;
    addedCount = 0;
}

void MilitaryRankProgressUI::ShowRank(std::int32_t rank) {
    const PlayerInfo* player = BattleContent::Get().Player();
    auto icon = [player](std::int32_t r) {
        const SpriteLink* link = player != nullptr ? player->GetMilitiaryLevelIcon(r) : nullptr;
        return link != nullptr ? link->Get() : nullptr;
    };
    if (engine::Image* image = levelIcon1.Get()) hud::SetSprite(*image, icon(rank));
    // No next rank at the last one.
    if (rank >= RankCount()) {
        hud::ShowObject(levelIcon2, false);
    } else if (engine::Image* image = levelIcon2.Get()) {
        hud::SetSprite(*image, icon(rank + 1));
    }
    hud::SetText(levelText1, StrExt::Format("Lv.{0}", rank));
    hud::SetText(levelText2, StrExt::Format("Lv.{0}", rank + 1));
}

void MilitaryRankProgressUI::ShowBar(std::int32_t rank) {
    const std::int32_t next = ExpNext(rank);
    // At the last rank the bar stands full.
    if (engine::Slider* s = slider.Get()) s->set_value(next > 0 ? target / static_cast<float>(next) : 1.0f);
    hud::SetText(progressText, StrExt::Format("{0}/{1}", currentExp, next));
}

void MilitaryRankProgressUI::InitUI() {
    const LocalData* profile = BattleContent::Get().Profile();
    addedCount = static_cast<std::int32_t>(BattleData::BattleEndTask.killEnemyDatas.size());
    const std::int32_t kills = profile != nullptr ? profile->killCount : 0;
    // The profile must already include this battle's kills, as they are subtracted to find the
    // start. With 155 kills, 10 of them new, the start is 145; in a rank with ExpTotal 100 and
    // ExpNext 50 the bar opens at 45/50, and 155 - 100 reaches 50, so isUpgrade is set.
    previousKillCount = kills - addedCount;
    previousLevel = profile != nullptr ? profile->GetMilitaryRank(previousKillCount) : 1;
    currentLevel = profile != nullptr ? profile->GetMilitaryRank(kills) : 1;
    levelInterval = currentLevel - previousLevel;
    currentExp = previousLevel == 1 ? previousKillCount : previousKillCount - ExpTotal(previousLevel);
    target = static_cast<float>(currentExp);
    const std::int32_t next = ExpNext(previousLevel);
    isUpgrade = next > 0 && kills - ExpTotal(previousLevel) >= next;
    const float frame = engine::Time::deltaTime() > 0.0f ? engine::Time::deltaTime() : kFallbackFrame;
    // The step is fixed from a single frame time: 10 kills over a totalTime of 2 at 1/60 second
    // add about 0.083 per frame. The real duration therefore varies with the frame rate.
    speed = static_cast<float>(addedCount) / totalTime * frame;
    ShowBar(previousLevel);
    ShowRank(previousLevel);
    updateProgress = true;
}

void MilitaryRankProgressUI::Update() {
    if (!updateProgress) return;
    // With no kills added this is false at once, and the first update goes straight to the closing
    // part.
    if (textTotal < static_cast<float>(addedCount)) {
        target += speed;
        currentExp = engine::Mathf::RoundToInt(target);
        textTotal += speed;
        // The rank now being filled. Going from 3 to 5 the interval starts at 2 and gives 3; each
        // rank-up lowers it by one, giving 4 and then 5.
        const std::int32_t filling = currentLevel - levelInterval;
        const std::int32_t next = ExpNext(filling);
        if (next > 0 && target >= static_cast<float>(next)) {
            if (engine::Animation* a = rootAni.Get()) a->Play(kRankUpClip);
            // The excess carries over into the next rank: 50.05 of 50 leaves 0.05. One update
            // crosses at most one rank.
            target -= static_cast<float>(next);
            levelInterval -= 1;
            if (engine::Slider* s = slider.Get()) s->set_value(0.0f);
            currentExp = 0;
            ShowRank(filling + 1);
        }
        ShowBar(currentLevel - levelInterval);
        return;
    }
    updateProgress = false;
    closeAble = true;
    if (target < 1.0f)
        if (engine::Slider* s = slider.Get()) s->set_value(0.0f);
    // The delayed call can outlive the screen, so it holds only a weak reference.
    const engine::Weak<MilitaryRankProgressUI> self(this);
    closeCall = Game::DelayedCall(
        [self] {
            if (MilitaryRankProgressUI* screen = self.Get()) screen->OnClickCloseButton();
        },
        delayTime);
}

void MilitaryRankProgressUI::OnClickCloseButton() {
    // Clicks during the count are ignored.
    if (!closeAble) return;
    if (engine::Animation* a = rootAni.Get()) a->Stop();
    // After a click the scheduled close is still pending and could hit the screen once the pool
    // hands it out again.
    Game::CancelCall(closeCall);
    closeCall = {};
    // Copied before the release, because disabling the screen runs ResetValue, which clears
    // isUpgrade.
    const bool upgraded = isUpgrade;
    CloseCallback callback = std::move(closeEvent);
    closeEvent = nullptr;
    PoolManager::ReleaseObject(gameObject());
    if (upgraded) {
        // After a rank-up the callback is handed on to the info screen instead of being called
        // here.
        FPSUIControl::Instance()->ShowPlayerInfoUI(std::move(callback));
    } else if (callback) {
        callback();
    }
}
