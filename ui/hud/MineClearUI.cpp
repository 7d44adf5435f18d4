/*
 * Runs a timed ring fill with its count-down, sounds and clips. SetAble(true, seconds) clears the
 * timers and starts the fill, which Update advances each frame. When time runs out, Update trades
 * clearAble for completeAniAble, reports completion, and about a second later calls SetAble(false)
 * to hide everything.
 */
#include "ui/hud/MineClearUI.h"

#include <algorithm>
#include <cstdio>

#include "core/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "ui/hud/HudWidgets.h"

// Splits by whole hundreds: 275 becomes "02:75". Negative input is shown as "00:00".
std::string MineClearUI::FormatHundredths(int hundredths) {
    const int v = std::max(hundredths, 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", v / 100, v % 100);
    return buf;
}

void MineClearUI::SetRings(const engine::Color& color, float fill) {
    for (const auto* ring : {&circleLeft, &circleRight}) {
        if (engine::Image* img = ring->Get()) {
            img->color = color;
            img->set_fillAmount(fill);
        }
    }
}

void MineClearUI::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) AudioManager::Instance()->PlayClip(clip, kChannelMask, false, 1.0f);
}

// Both directions reset the timers and rings first, so a call with true during a fill starts it
// over.
void MineClearUI::SetAble(bool able, float clearTime) {
    hud::Show(clearRoot, able);
    clipDt = 0.0f;
    completeAniDt = 0.0f;
    clearDt = 0.0f;
    clearAble = able;
    completeAniAble = false;
    SetRings(redColor, 0.0f);
    hud::SetText(countDown, "00:00");
    clearDuration = clearTime;
    if (!able) {
        if (engine::Animation* a = uiAni.Get()) a->Stop();
        return;
    }
    if (engine::CanvasGroup* g = aniGroup.Get()) g->alpha = 1.0f;
    if (engine::RectTransform* r = aniRoot.Get()) r->set_localScale(engine::Vector3::one);
    if (engine::Animation* a = uiAni.Get()) a->Play(kStartClip);
    Play(clearClip);
}

void MineClearUI::Update() {
    const float dt = engine::Time::deltaTime();
    if (clearAble) {
        clearDt += dt;
        clipDt += dt;
        if (clipDt > clipDuration) {
            clipDt = 0.0f;
            Play(clearingClip);
        }
        // A duration of zero or less goes straight to completion, which also keeps the division
        // below from dividing by zero.
        if (clearDt < clearDuration) {
            const float t = clearDt / clearDuration;
            const float k = engine::Mathf::Clamp01(t);
            // Each image covers one half of the circle, so progress is halved: at k = 0.5 both
            // stand at 0.25, and 0.5 closes the ring.
            SetRings(engine::Color::Lerp(redColor, greenColor, k), k / 2.0f);
            // The hundredths of a second left.
            const int left = static_cast<int>((1.0f - t) * clearDuration * 100.0f);
            hud::SetText(countDown, FormatHundredths(left));
        } else {
            SetRings(greenColor, 0.5f);
            hud::SetText(countDown, "00:00");
            completeAniAble = true;
            // Cleared before the callback runs, so IsFilling is already false inside it and a
            // SetAble call made there is not overwritten.
            clearAble = false;
            if (engine::Animation* a = uiAni.Get()) a->Play(kEndClip);
            Play(clearEndClip);
            if (onClearComplete) onClearComplete();
        }
    }
    if (completeAniAble) {
        completeAniDt += dt;
        if (completeAniDt > 1.0f) SetAble(false, 1.0f);
    }
}
