/*
 * Drives the signs above a character: the health bar with its info, the headshot effect and the
 * countdown ring. Each has a flag that says it is showing and a timer that starts over when it is
 * shown. Damage events raise the health bar or, on death, take it down, and Update ages the bar
 * and the countdown and turns visible parts to the camera. The headshot timer is not advanced by
 * Update; it moves only when UpdateHeadshot is called. ResetData returns everything to hidden, so
 * it suits a bar that is used again.
 */
#include "bots/healthbar/HealthBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/data/BattleData.h"
#include "bots/framework/vHealthController.h"
#include "data/assets/PlayerInfo.h"
#include "data/global/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/player/FPSPlayerControl.h"

void HealthBar::Awake() {
    cacheTrans = transform();
    if (healthRoot) healthTrans = healthRoot->transform();
    if (headshotRoot) headshotTrans = headshotRoot->transform();
    if (progressRoot) progressTrans = progressRoot->transform();
    if (vHealthController* health = healthCtrl.Get())
        health->onReceiveDamage().Add(engine::Bind(this, &HealthBar::OnReceiveDamage));
}

// The binding must name the same object and method as the one added in Awake for the delegate to
// find it; left in place, it would go on pointing at a destroyed bar.
void HealthBar::OnDestroy() {
    if (vHealthController* health = healthCtrl.Get())
        health->onReceiveDamage().Remove(engine::Bind(this, &HealthBar::OnReceiveDamage));
}

float HealthBar::HealthFraction() const {
    vHealthController* health = healthCtrl.Get();
    // A missing controller or a maximum of 0 reads as an empty bar and avoids dividing by zero.
    // Otherwise 30 of 120 gives 0.25.
    if (health == nullptr || health->maxHealth <= 0) return 0.0f;
    return health->currentHealth() / static_cast<float>(health->maxHealth);
}

void HealthBar::Show(const engine::Weak<engine::SceneObject>& part, bool show) {
    if (engine::SceneObject* o = part.Get()) o->SetActive(show);
}

void HealthBar::ResetData(const std::string& displayName, CountryType country) {
    if (engine::Slider* slider = healthSlider.Get()) slider->set_value(HealthFraction());
    if (engine::Image* flag = countryImage.Get()) {
        const Global* global = Global::instance();
        const SpriteLink* link =
            global != nullptr && global->playerData ? global->playerData->GetCountry(country) : nullptr;
        // A country without a sprite link clears the image, so no flag from an earlier use
        // remains.
        flag->sprite = link != nullptr ? link->Get() : nullptr;
    }
    if (engine::Text* text = nameText.Get()) text->set_text(displayName);
    healthAble = false;
    healthHideDelayDt = 0.0f;
    Show(healthRoot, false);
    Show(infoRoot, false);
    if (engine::Animation* ani = headshotAni.Get()) ani->Stop(kHeadshotClip);
    headshotAble = false;
    headshotDt = 0.0f;
    Show(headshotRoot, false);
    SetFireProgressActive(false);
}

void HealthBar::OnReceiveDamage(vDamage& /*damage*/) {
    vHealthController* health = healthCtrl.Get();
    if (health == nullptr) return;
    if (!health->isDead()) {
        SetHealthActive(true);
        return;
    }
    // Death hides the bar, info and countdown at once but leaves the headshot part alone, so an
    // effect already playing can run on.
    healthAble = false;
    Show(healthRoot, false);
    Show(infoRoot, false);
    SetFireProgressActive(false);
}

void HealthBar::SetHealthActive(bool active) {
    if (active) {
        if (engine::Slider* slider = healthSlider.Get()) slider->set_value(HealthFraction());
    }
    // Each hit restarts the delay, so the bar stays up under steady fire and hides hideDelayTime
    // seconds after the last one.
    healthHideDelayDt = 0.0f;
    healthScaleUpdateFrame = 0.0f;
    healthAble = active;
    Show(healthRoot, active);
    Show(infoRoot, active && BattleData::Mode.IsPVPMode);
}

void HealthBar::SetHeadshotActive(bool active) {
    // Scaled once on showing, as the countdown is too; the health bar alone is rescaled every
    // frame.
    if (engine::Transform* t = headshotTrans.Get()) t->set_localScale(GetCurrentScale(lerpScaleRange));
    if (engine::Animation* ani = headshotAni.Get()) {
        if (active)
            ani->Play(kHeadshotClip);
        else
            ani->Stop(kHeadshotClip);
    }
    headshotAble = active;
    headshotDt = 0.0f;
    Show(headshotRoot, active);
}

void HealthBar::UpdateHeadshot() {
    headshotDt += engine::Time::deltaTime();
    if (headshotDt > headshotFxTime) {
        if (engine::Animation* ani = headshotAni.Get()) ani->Stop(kHeadshotClip);
        headshotAble = false;
        Show(headshotRoot, false);
    }
}

std::string HealthBar::FormatSeconds(float seconds) {
    char text[32];
    // The last step can overshoot the duration, and without the lower bound a remainder of -0.02
    // would print as "-0.0".
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::max(seconds, 0.0f)));
    return text;
}

void HealthBar::EnabledFireProgress(float seconds) {
    // Nothing starts for an empty duration, a dead character or a PVP battle; a countdown already
    // running is then left as it was. Otherwise a new call restarts it from full.
    if (seconds <= 0.0f) return;
    vHealthController* health = healthCtrl.Get();
    if (health != nullptr && health->isDead()) return;
    if (BattleData::Mode.IsPVPMode) return;
    if (engine::Transform* t = progressTrans.Get())
        t->set_localScale(GetCurrentScale(lerpScaleProgressRange));
    fireProgressDuration = seconds;
    fireProgressDt = 0.0f;
    fireProgressDtOld = 0.0f;
    if (engine::Image* fill = progressFill.Get()) fill->set_fillAmount(1.0f);
    if (engine::Text* text = progressTxt.Get()) text->set_text(FormatSeconds(seconds));
    SetFireProgressActive(true);
}

void HealthBar::SetFireProgressActive(bool active) {
    fireProgressAble = active;
    Show(progressRoot, active);
}

engine::Vector3 HealthBar::GetCurrentScale(const engine::Vector2& range) const {
    // Stands in for the distance when there is no camera to measure from.
    float d = 3.0f;
    engine::Transform* camera = FPSPlayerControl::Instance()->playerCameraTrans.Get();
    if (camera != nullptr && cacheTrans) d = (cacheTrans->position() - camera->position()).magnitude();
    // The upper bound is never below the lower one, since std::clamp is undefined for a reversed
    // range.
    d = std::clamp(d, lerpDistanceRange.x, std::max(lerpDistanceRange.x, lerpDistanceRange.y));
    // The fraction is taken of the far distance, not of the span between near and far. With
    // distances 5 to 20 and scales 1 to 3, a camera 10 away gives t = 0.5 and scale 2, while 5 or
    // nearer gives t = 0.25 and scale 1.5.
    const float t = lerpDistanceRange.y > 0.0f ? std::clamp(d / lerpDistanceRange.y, 0.0f, 1.0f) : 0.0f;
    const float s = range.x + (range.y - range.x) * t;
    return {s, s, s};
}

void HealthBar::FaceCamera(engine::Transform* part) const {
    engine::Transform* camera = FPSPlayerControl::Instance()->playerCameraTrans.Get();
    if (part != nullptr && camera != nullptr) part->LookAt(camera->position(), engine::Vector3::up);
}

void HealthBar::Update() {
    const float dt = engine::Time::deltaTime();
    if (healthAble) {
        FaceCamera(healthTrans.Get());
        if (engine::Transform* t = healthTrans.Get()) t->set_localScale(GetCurrentScale(lerpScaleRange));
        // Scaled and turned first, then aged, so the bar is still placed properly in the frame
        // that hides it.
        healthHideDelayDt += dt;
        if (healthHideDelayDt > hideDelayTime) {
            healthAble = false;
            Show(healthRoot, false);
            Show(infoRoot, false);
        }
    }
    if (headshotAble) FaceCamera(headshotTrans.Get());
    if (fireProgressAble) {
        FaceCamera(progressTrans.Get());
        fireProgressDt += dt;
        if (engine::Image* fill = progressFill.Get())
            fill->set_fillAmount(fireProgressDuration > 0.0f ? 1.0f - fireProgressDt / fireProgressDuration
                                                             : 0.0f);
        // The fill moves every frame, but the text is rebuilt only after more than 0.1 seconds,
        // matching its single decimal. With 2 seconds set and 0.5 gone, the fill is 0.75 and the
        // text counts from 1.5.
        if (fireProgressDt - fireProgressDtOld > 0.1f) {
            fireProgressDtOld = fireProgressDt;
            if (engine::Text* text = progressTxt.Get())
                text->set_text(FormatSeconds(fireProgressDuration - fireProgressDt));
        }
        // Tested after the fill and text are updated; hiding clears the flag, so the next frame
        // skips this block.
        if (fireProgressDt >= fireProgressDuration) SetFireProgressActive(false);
    }
}
