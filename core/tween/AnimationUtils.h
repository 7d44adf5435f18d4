#pragma once
// Routines that drive a legacy clip by real time, so interface animations also play while the game is
// paused (time scale 0). The caller runs them on one of its own components:
//
//   StartRoutine(AnimationUtils::PlayAnimation(animation, "SettingUIAppearAni", [this] { OnShown(); }));
//
// PlayAnimation writes the clip's normalised time from the real time elapsed, once at once and then at the
// end of every frame. A clip that loops starts over at its end and never completes; any other clip ends,
// and one frame later `onComplete` (when given) is called. A player or clip that is missing, or a player
// destroyed during the run, ends the routine without completing.
#include <functional>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct AnimationUtils {
    static engine::Routine PlayAnimation(engine::Weak<engine::Animation> animation, std::string clipName,
                                         std::function<void()> onComplete);
    // Waits one frame, then stops the clip.
    static engine::Routine StopAnimation(engine::Weak<engine::Animation> animation, std::string clipName);
};
