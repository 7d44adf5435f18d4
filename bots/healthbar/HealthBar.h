#pragma once
// The small world-space bar above a bot: the health fraction for a few seconds after each hit (with the
// bot's flag and name in the arena modes), the countdown to a sniper's next shot, and a head-shot marker.
// Every shown part faces the player's camera; the health part and the countdown grow with the camera's
// distance so they stay readable.
//
// Scale (GetCurrentScale(a, b)): d = the distance to the player's camera (3 without a camera), clamped to
// lerpDistanceRange; t = d / lerpDistanceRange.y, clamped to 0..1; the scale is a + (b - a) t on all axes.
// So a camera nearer than the range's minimum still gives a + (b - a) x / y, not a.
#include <cstdint>
#include <string>

#include "data/assets/LevelInfoPVPModeData.h"
#include "data/config/Config.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

struct vDamage;
class vHealthController;

class HealthBar : public engine::Behaviour {
public:
    // Fields, in order (editor values first set on the templates).
    engine::Vector2 lerpDistanceRange{3.0f, 30.0f};
    engine::Vector2 lerpScaleRange{1.0f, 1.0f};
    engine::Vector2 lerpScaleProgressRange{1.0f, 1.0f};
    engine::Weak<vHealthController> healthCtrl;
    float hideDelayTime = 3.0f;
    engine::Weak<engine::SceneObject> healthRoot;
    engine::Weak<engine::Slider> healthSlider;
    engine::Weak<engine::Transform> healthTrans;
    float healthScaleUpdateFrame = 0.0f;
    float headshotFxTime = 2.0f;
    engine::Weak<engine::SceneObject> headshotRoot;
    engine::Weak<engine::Animation> headshotAni;
    engine::Weak<engine::Transform> headshotTrans;
    engine::Weak<engine::SceneObject> progressRoot;
    engine::Weak<engine::Image> progressFill;
    engine::Weak<engine::Text> progressTxt;
    engine::Weak<engine::Transform> progressTrans;
    engine::Weak<engine::SceneObject> infoRoot;
    engine::Weak<engine::Image> countryImage;
    engine::Weak<engine::Text> nameText;
    // Not written by the bar.
    const BotsDefine* botsDefine = nullptr;
    // Not used.
    float InfoRootScaleUpdateFrame = 0.0f;
    engine::Weak<engine::Transform> cacheTrans;
    bool healthAble = false;
    float healthHideDelayDt = 0.0f;
    bool headshotAble = false;
    float headshotDt = 0.0f;
    bool fireProgressAble = false;
    float fireProgressDt = 0.0f;
    float fireProgressDtOld = 0.0f;
    float fireProgressDuration = 0.0f;

    static constexpr const char* kHeadshotClip = "HeadshotAni";

    // The bar of a fresh bot: the health fraction, the flag and name, every part hidden with its timers at 0.
    void ResetData(const std::string& displayName, CountryType country);
    void SetHealthActive(bool active);
    void SetHeadshotActive(bool active);
    // One frame of the head-shot marker's timer (offered to templates).
    void UpdateHeadshot();
    // Shows the countdown of `seconds` (not for 0 or less, a dead bot, or the arena modes).
    void EnabledFireProgress(float seconds);
    void SetFireProgressActive(bool active);
    engine::Vector3 GetCurrentScale(const engine::Vector2& range) const;

    // The seconds left shown as the countdown's text ("#0.0").
    static std::string FormatSeconds(float seconds);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnReceiveDamage(vDamage& damage);
    void FaceCamera(engine::Transform* part) const;
    float HealthFraction() const;
    static void Show(const engine::Weak<engine::SceneObject>& part, bool show);
};

ENGINE_REFLECT(HealthBar, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(lerpDistanceRange, lerpScaleRange, lerpScaleProgressRange, healthCtrl,
                             hideDelayTime, healthRoot, healthSlider, headshotFxTime, headshotRoot,
                             headshotAni, progressRoot, progressFill, progressTxt, infoRoot, countryImage,
                             nameText),
               ENGINE_METHODS(SetHealthActive, SetHeadshotActive, UpdateHeadshot, SetFireProgressActive));
