#pragma once
// The bomb-defuse ring of a mine-clear objective: while the player stands in the bomb's volume its two
// half rings fill from red to green over the defuse time, with a count-down of the time left (seconds and
// hundredths) and a tick sound; at the end it reports completion and hides a second later. Switched off
// (the player left the volume), it empties: the next defuse starts from nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bots/level/TriggerObjectives.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class MineClearUI : public engine::Behaviour, public IMineClearRing {
public:
    static constexpr const char* kStartClip = "MineClearUIC4Ani";
    static constexpr const char* kEndClip = "MainClearUIC4DisappearAni";
    // The effect channels of the audio manager.
    static constexpr int kChannelMask = 254;

    engine::Weak<engine::Animation> uiAni;
    engine::Weak<engine::RectTransform> aniRoot;
    engine::Weak<engine::CanvasGroup> aniGroup;
    engine::Weak<engine::SceneObject> clearRoot;
    engine::Weak<engine::Image> circleLeft;
    engine::Weak<engine::Image> circleRight;
    engine::Weak<engine::Text> countDown;
    engine::Color redColor = engine::Color::red;
    engine::Color greenColor = engine::Color::green;
    float clipDuration = 0.6f;
    std::shared_ptr<engine::AudioClip> clearClip;
    std::shared_ptr<engine::AudioClip> clearingClip;
    std::shared_ptr<engine::AudioClip> clearEndClip;
    std::function<void()> onClearComplete;

    bool clearAble = false;
    float clearDt = 0.0f;
    float clearDuration = 0.0f;
    float clipDt = 0.0f;
    bool completeAniAble = false;
    float completeAniDt = 0.0f;

    // The bomb's ring: SetAble starts (true) or stops and hides (false) the fill.
    void SetAble(bool able, float clearTime) override;
    void SetCompleteCallback(std::function<void()> callback) override {
        onClearComplete = std::move(callback);
    }
    bool IsFilling() const override { return clearAble; }
    void Update() override;

    // Hundredths of a second as "SS:hh", each part at least two digits ("03:00" for 300).
    static std::string FormatHundredths(int hundredths);

private:
    void SetRings(const engine::Color& color, float fill);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

ENGINE_REFLECT(MineClearUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(uiAni, aniRoot, aniGroup, clearRoot, circleLeft, circleRight, countDown,
                             redColor, greenColor, clipDuration, clearClip, clearingClip, clearEndClip));
