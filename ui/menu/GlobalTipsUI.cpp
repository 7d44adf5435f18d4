/*
 * Sets a tip's text, asks for its delayed release and plays its clip, through the animation
 * component while time runs or through a routine when the time scale is 0.
 */
#include "ui/menu/GlobalTipsUI.h"

#include "core/tween/AnimationUtils.h"
#include "engine/core/Time.h"
#include "ui/hud/HudWidgets.h"

void GlobalTipsUI::ResetData(const std::string& msg) {
    hud::SetText(tipTxt, msg);
    if (DelayReleaseObj* release = delayRelease.Get()) release->DelayRelease(false);
    if (engine::Time::timeScale() > 0.0f) {
        if (engine::Animation* a = ani.Get()) a->Play(kClip);
        return;
    }
    StopRoutine(aniCor);
    aniCor = StartRoutine(AnimationUtils::PlayAnimation(ani, kClip, nullptr));
}

void GlobalTipsUI::OnDisable() {
    StopRoutine(aniCor);
    aniCor = {};
}
