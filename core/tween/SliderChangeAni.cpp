/*
 * Moves a slider by linear interpolation, one step per Update. Init sets the range and the
 * starting value, Play sets the target and enables the component, and Finish writes the exact
 * target and disables it again.
 */
#include "core/tween/SliderChangeAni.h"

#include <algorithm>

#include "engine/core/Time.h"

void SliderChangeAni::Awake() {
    set_enabled(false);
}

void SliderChangeAni::Show(float value) {
    current = value;
    if (engine::Slider* s = slider.Get()) s->set_value(value);
}

void SliderChangeAni::Init(float fromValue, float min, float max) {
    if (engine::Slider* s = slider.Get()) {
        // The range is set before Show writes the value, so the value meets the new limits.
        s->set_minValue(min);
        s->set_maxValue(max);
    }
    from = fromValue;
    Show(fromValue);
}

void SliderChangeAni::Init() {
    engine::Slider* s = slider.Get();
    if (s == nullptr) return;
    Init(s->value(), s->minValue(), s->maxValue());
}

void SliderChangeAni::UpdateSlider(float target) {
    Show(target);
}

void SliderChangeAni::Play(float target, float duration) {
    to = target;
    if (to == from) return;
    aniDt = totalTime = duration;
    if (duration <= 0.0f) {
        // Nothing to spread over: (aniDt - totalTime) / aniDt would be 0 / 0.
        Finish();
        return;
    }
    set_enabled(true);
    aniAble = true;
}

void SliderChangeAni::Finish() {
    Show(to);
    aniAble = false;
    set_enabled(false);
}

void SliderChangeAni::Update() {
    if (!aniAble) return;
    // Share of the run done, taken before this frame's time is subtracted, so the first step still
    // shows `from`. With 0.25 of 1 second left it is 0.75, and 20 to 100 shows 80.
    const float p = aniDt > 0.0f ? std::clamp((aniDt - totalTime) / aniDt, 0.0f, 1.0f) : 1.0f;
    Show(from + (to - from) * p);
    totalTime -= engine::Time::deltaTime();
    if (totalTime <= 0.0f) Finish();
}
