#pragma once
// An end-of-battle reward multiplier: an arrow swings across a dial of three zones (x2 at the edges, x4
// between, x5 in the middle) once a second and a half; the play button stops it and, half a second later,
// offers a rewarded advertisement; a watched one pays the zone's multiple of the base gold (at least x2),
// written at once. A refused one lets the arrow swing on from where it stopped. Whoever shows the screen
// sets onClose (told whether an advertisement paid) and starts the arrow with PlayUIAni.
#include <cstdint>
#include <functional>

#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

enum class Mult : std::int32_t { None = 0, Two = 2, Four = 4, Five = 5 };

class MultipleRewardUI : public engine::Behaviour {
public:
    static constexpr const char* kShowClip = "AdRewardUIAni";
    static constexpr float s_TwoAngleValue = 26.0f;
    static constexpr float s_FourAngleValue = 9.3f;
    static constexpr float s_showTime = 0.5f;
    static constexpr float kFirstAniDelay = 0.25f;

    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Button> playBtn;
    engine::Weak<engine::Text> title;
    engine::Weak<engine::Text> moneyCount;
    engine::Weak<engine::Text> factor;
    engine::Weak<engine::Animation> ani;
    engine::Weak<engine::SceneObject> s_arrow;
    engine::Weak<engine::Transform> arrowTransform;

    std::function<void(bool)> onClose;

    // Seconds of one whole swing (there and back) and degrees to each side.
    float s_oneTime = 1.5f;
    float s_maxAngle = 40.0f;
    float s_halfTime = 0.75f;

    bool s_isUpdate = false;
    float s_timer = 0.0f;
    Mult s_mult = Mult::None;
    float tempZ = 0.0f;
    bool isSucc = false;
    engine::RoutineHandle adStart;
    engine::RoutineHandle aniCor;

    void PlayUIAni();
    engine::Routine PlayUIAniAsync();
    // The play button.
    void ClickAdBtn();
    // The close button.
    void OnCloseUI();
    void OnAdResult(bool success);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void StartAd();
    void Close(bool success);
};

ENGINE_REFLECT(MultipleRewardUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(closeBtn, playBtn, title, moneyCount, factor, ani, s_arrow, s_oneTime,
                             s_maxAngle));
