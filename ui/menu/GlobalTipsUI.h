#pragma once
// The short message every part of the game shows (gold not enough, level not unlocked and the like). It
// returns itself to its pool after the template's delay; its clip plays on real time while the game is
// paused.
#include <string>

#include "core/pool/DelayReleaseObj.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"

class GlobalTipsUI : public engine::Behaviour, public IGlobalTipsUI {
public:
    static constexpr const char* kClip = "GlobalTips";

    engine::Weak<engine::Text> tipTxt;
    engine::Weak<engine::Animation> ani;
    engine::Weak<DelayReleaseObj> delayRelease;
    engine::RoutineHandle aniCor;

    void ResetData(const std::string& msg) override;

    void OnDisable() override;
};

ENGINE_REFLECT(GlobalTipsUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(tipTxt, ani, delayRelease));
