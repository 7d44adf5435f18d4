/*
 * Counts a number text towards its target by linear interpolation, one step per Update. Init sets
 * the start and suffix, Play sets the target and timing, and Update first uses up the delay, then
 * shows the value and times the ticks. Finish writes the exact target, so rounding on the way does
 * not affect the end.
 */
#include "core/tween/TextChangeAni.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "core/text/StrExt.h"
#include "engine/core/Time.h"

namespace {
// Truncates toward zero; the value always lies between two int32 values, but float rounding at the ends
// of the range must not push it outside.
int32_t Truncate(double v) {
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}
}  // namespace

void TextChangeAni::Awake() {
    set_enabled(false);
}

void TextChangeAni::ShowValue(int32_t v) {
    currentValue = v;
    engine::Text* t = text.Get();
    if (t == nullptr) return;
    if (hasSuffix)
        t->set_text(StrExt::Format("{0}{1}", v, suffix));
    else
        t->set_text(v == 0 && isZeroNull ? std::string() : std::to_string(v));
}

void TextChangeAni::Init(int32_t fromValue, const std::string& suffixText) {
    from = fromValue;
    suffix = suffixText;
    hasSuffix = !suffix.empty();
    ShowValue(from);
}

void TextChangeAni::Play(int32_t target, float duration, float delay) {
    to = target;
    if (to == from) return;
    aniDt = totalTime = duration;
    delayTime = delay;
    if (duration <= 0.0f) {
        // Nothing to count over: the share of the run done would be 0 / 0.
        Finish();
        return;
    }
    if (clipCount > 0) {
        clipDt = 0.0f;
        // A run of 2 seconds with 4 clips ticks every 0.5 seconds.
        clipDuration = duration / static_cast<float>(clipCount);
    }
    set_enabled(true);
    aniAble = true;
}

void TextChangeAni::Stop() {
    aniAble = false;
    ShowValue(to);
}

void TextChangeAni::Finish() {
    ShowValue(to);
    aniAble = false;
    set_enabled(false);
}

void TextChangeAni::Update() {
    if (!aniAble) return;
    const float dt = engine::Time::deltaTime();
    if (delayTime > 0.0f) {
        // The frame that uses up the delay still returns, and its surplus time is not credited to
        // the count.
        delayTime -= dt;
        return;
    }
    const float p = aniDt > 0.0f ? std::clamp((aniDt - totalTime) / aniDt, 0.0f, 1.0f) : 1.0f;
    // The difference is taken in 64 bits because two int32 ends can lie further apart than int32
    // holds. From 10 to 20 at 0.55 gives 15.5, shown as 15.
    const float value = static_cast<float>(from) + static_cast<float>(to - static_cast<int64_t>(from)) * p;
    ShowValue(Truncate(value));
    if (clipCount >= 1) {
        clipDt += dt;
        if (clipDt >= clipDuration) {
            // Time beyond the interval is dropped, so long frames can make the ticks fewer than
            // clipCount.
            clipDt = 0.0f;
            AudioManager::Instance()->PlayClip(changeClip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
        }
    }
    totalTime -= dt;
    if (totalTime <= 0.0f) Finish();
}
