#pragma once
// Glides a slider from `from` to a target over a duration of game (scaled) time, so it stands still while
// the game is paused. The component is disabled while idle; Play enables it for one run. A run does not
// move `from`: a second Play without Init starts again from the old value.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

class SliderChangeAni : public engine::Behaviour {
public:
    const char* TypeName() const override { return "SliderChangeAni"; }

    engine::Weak<engine::Slider> slider;
    float current = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    float aniDt = 0.0f;      // the run's duration
    float totalTime = 0.0f;  // seconds left
    bool aniAble = false;

    void Init(float from, float min, float max);
    // The same with the slider's own value and range.
    void Init();
    void UpdateSlider(float target);
    // A duration of 0 or less shows the target at once.
    void Play(float to, float duration);

    void Awake() override;
    void Update() override;

private:
    void Show(float value);
    void Finish();
};
ENGINE_REFLECT(SliderChangeAni, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(slider));
