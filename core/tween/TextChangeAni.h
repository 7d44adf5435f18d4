#pragma once
// A number text that counts from `from` to a target over a duration of game (scaled) time, after an
// optional delay, with up to `clipCount` tick sounds spread over the run. Values are shown with the suffix
// when there is one ("100%"), else as the bare number, or as nothing for 0 with `isZeroNull`. The
// component is disabled while idle; Play enables it for one run.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class TextChangeAni : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TextChangeAni"; }

    engine::Weak<engine::Text> text;
    bool isZeroNull = false;
    int32_t clipCount = 0;
    std::shared_ptr<engine::AudioClip> changeClip;

    int32_t currentValue = 0;
    int32_t from = 0;
    int32_t to = 0;
    std::string suffix;
    bool hasSuffix = false;
    float aniDt = 0.0f;      // the run's duration
    float totalTime = 0.0f;  // seconds left
    bool aniAble = false;
    float clipDuration = 0.0f;  // seconds between ticks
    float clipDt = 0.0f;        // seconds since the last tick
    float delayTime = 0.0f;     // seconds still to wait before counting

    // `suffix` is empty for none.
    void Init(int32_t from, const std::string& suffix);
    // A duration of 0 or less shows the target at once.
    void Play(int32_t to, float duration, float delay);
    // Ends the run showing the target; the component stays enabled but idle.
    void Stop();

    void Awake() override;
    void Update() override;

private:
    void ShowValue(int32_t v);
    void Finish();
};
ENGINE_REFLECT(TextChangeAni, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(text, isZeroNull, clipCount, changeClip));
