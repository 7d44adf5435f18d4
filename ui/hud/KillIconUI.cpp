/*
 * Turns the player's kills into a running series of badges. AddKillInfo filters the kills and
 * either plays one through PlayAni or queues its head-shot flag; PlayAni raises the counters and
 * asks the active badges for their next stage. Badges report back through two callbacks: the end
 * of a stage 1 clip lets the panel play one queued kill, and a hiding badge lowers the active
 * count until the series ends. The panel's ResetData sets these callbacks, so it has to run before
 * the first kill, as Awake sees to.
 */
#include "ui/hud/KillIconUI.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "battle/records/vDamage.h"
#include "core/utils/Utils.h"
#include "data/profile/LocalData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "ui/hud/HudWidgets.h"

// --- One badge.

void KillIconUIItem::Show(bool show) {
    gameObject()->SetActive(show);
}

bool KillIconUIItem::ClipPlaying() const {
    const engine::Animation* a = iconAniamtion.Get();
    // Without an animation this is false, so the stages still advance, only unseen.
    return a != nullptr && a->isPlaying();
}

void KillIconUIItem::PlayStage(std::int32_t stage, const char* clip) {
    currentIndex = stage;
    if (engine::Animation* a = iconAniamtion.Get()) a->Play(clip);
}

void KillIconUIItem::SetIcon(bool isHeadShot) {
    if (isSetIcon) return;
    isSetIcon = true;
    if (engine::Image* img = iconImage.Get()) {
        img->sprite = isHeadShot ? headShotKillIcon : normalKillIcon;
        img->color = isHeadShot ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1);
        img->SetNativeSize();
    }
}

void KillIconUIItem::AddKillInfo(std::int32_t target) {
    switch (target) {
        case 1:
            if (!ClipPlaying()) PlayStage(1, kAni1);
            break;
        case 2:
            if (ClipPlaying()) {
                // The stage waits for OnAni1End. Until then currentIndex stays 1, so another kill
                // asks for stage 2 again and merges into the same flag.
                isPlayAni2 = true;
            } else {
                PlayStage(2, kAni2);
            }
            break;
        case 3:
            if (ClipPlaying()) {
                isPlayAni3 = true;
            } else {
                PlayStage(3, kAni3);
            }
            break;
        default:
            break;
    }
}

void KillIconUIItem::OnAni1End() {
    // Runs before the flag is read, because a queued kill played by this callback can itself set
    // isPlayAni2.
    if (onPlayEnd) onPlayEnd();
    if (isPlayAni2) {
        isPlayAni2 = false;
        PlayStage(2, kAni2);
    }
}

void KillIconUIItem::OnAni2End() {
    if (isPlayAni3) {
        PlayStage(3, kAni3);
        isPlayAni3 = false;
    }
}

void KillIconUIItem::OnAni3End() {
    if (onHide) onHide();
    // Also clears updateAble, so the timer in Update cannot hide the same badge a second time.
    ResetData();
}

void KillIconUIItem::Update() {
    if (!updateAble) return;
    // Counts from when the badge first showed; later kills do not restart it. With a delayTime of
    // 2, a badge shown at 10 s hides on the first frame past 12 s.
    updateDt += engine::Time::deltaTime();
    if (updateDt > delayTime) {
        if (onHide) onHide();
        updateDt = 0.0f;
        updateAble = false;
        ResetData();
    }
}

void KillIconUIItem::ResetData() {
    // Does not call onHide: a badge that retires itself calls it first, while a reset by the panel
    // leaves the active count to the panel.
    if (engine::Animation* a = iconAniamtion.Get()) a->Stop();
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 1.0f;
    updateDt = 0.0f;
    updateAble = false;
    currentIndex = 0;
    if (engine::RectTransform* r = rectTransform.Get()) {
        r->set_anchoredPosition(engine::Vector2(0.0f, 0.0f));
        r->set_localScale(engine::Vector3::one);
    }
    Show(false);
    isSetIcon = false;
    isPlayAni2 = false;
    isPlayAni3 = false;
}

// --- The panel.

void KillIconUI::Awake() {
    intervalTimes.clear();
    ResetData();
}

void KillIconUI::AddKillInfo(bool isTDead, const vDamage& d, bool isHeadshot) {
    const LocalData* profile = BattleContent::Get().Profile();
    // The record's damageType is compared with the player's name, so only kills carrying that name
    // count, and only when the dead one is a T.
    if (!isTDead || profile == nullptr || d.damageType != profile->playerName) return;
    const std::int64_t now = Utils::GetTimeStamp(true);
    // With two or more badges active, a kill stamped no later than the last one played is queued:
    // after a kill at 100, another at 100 waits and one at 101 plays.
    if (now > lastKillTime || currentActiveCount <= 1) {
        lastKillTime = now;
        PlayAni(isHeadshot);
    } else {
        intervalTimes.push_back(isHeadshot);
    }
}

void KillIconUI::PlayAni(bool isHeadShot) {
    // Badges stop at three while killCount goes on, so a fifth kill in a row reads "*5" over three
    // badges.
    if (currentActiveCount != 3) ++currentActiveCount;
    ++killCount;
    if (engine::Text* t = killLevel.Get()) {
        t->set_text("*" + std::to_string(killCount));
        t->set_enabled(true);
    }
    for (std::size_t i = 0; i < killIconUIItems.size() && i < 3; ++i) {
        KillIconUIItem* badge = killIconUIItems[i].Get();
        if (badge == nullptr) continue;
        if (static_cast<std::int32_t>(i) < currentActiveCount) {
            badge->Show(true);
            badge->updateAble = true;
            badge->SetIcon(isHeadShot);
            // Three spaced kills give badge 0 stage 1; then badge 0 stage 2 and badge 1 stage 1;
            // then stages 3, 2 and 1. A badge already at stage 3 asks for 4, which is ignored.
            badge->AddKillInfo(badge->currentIndex + 1);
        } else {
            badge->ResetData();
        }
    }
}

void KillIconUI::OnAniEnd() {
    if (intervalTimes.empty()) return;
    const bool headShot = intervalTimes.back();
    intervalTimes.pop_back();
    PlayAni(headShot);
}

void KillIconUI::OnKillIconHide() {
    // Read before the count drops, so the series ends only on the step from 1 to 0; a hide at 0
    // changes nothing.
    const bool wasLast = currentActiveCount == 1;
    currentActiveCount = std::max(currentActiveCount - 1, 0);
    if (wasLast) {
        killCount = 0;
        hud::Enable(killLevel, false);
    }
}

void KillIconUI::ResetData() {
    currentActiveCount = 0;
    killCount = 0;
    hud::Enable(killLevel, false);
    // Kills still waiting belong to the battle that ended: none is carried into the next one.
    intervalTimes.clear();
    for (const auto& w : killIconUIItems) {
        KillIconUIItem* badge = w.Get();
        if (badge == nullptr) continue;
        badge->ResetData();
        // The callbacks hold a plain pointer to this panel, so it must outlive any badge that can
        // still call them.
        badge->onHide = [this] { OnKillIconHide(); };
        badge->delayTime = delayTime;
        badge->onPlayEnd = [this] { OnAniEnd(); };
        badge->currentIndex = 0;
    }
}

void KillIconUI::OnClose() {
    hud::Enable(killLevel, false);
    ResetData();
}
