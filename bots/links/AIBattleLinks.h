#pragma once
// What the bots ask of the battle around them: the level's waypoint areas and special areas, the radio
// call-outs and the head-shot sound. The battle flow fills these when a battle scene starts (its level, radio
// and audio controllers); until then each answers "none" and the calls do nothing, so bots also run on a
// bare test level. The player's body and camera the bots read from the player controller itself, the
// auto-lock switch from the input record and bullet holes go to the decal manager. Reset with the runtime
// (engine::StaticReset).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/assets/DataAssetEnums.h"

namespace engine {
class Transform;
}  // namespace engine
class AIWaypointAreaRunTime;

struct AIBattleLinks {
    // The level's waypoint area for a mask of groups (0: none, -1: any group, else a random set bit).
    static std::function<AIWaypointAreaRunTime*(std::int32_t mask)> getWaypointArea;
    // The marker of one of the level's special areas for a mask of areas.
    static std::function<engine::Transform*(std::int32_t mask)> getAreaTrans;
    // A radio call-out under a speaker's name.
    static std::function<void(RadioType type, const std::string& speaker)> tryPlayRadio;
    static std::function<void()> playHeadShotAudio;

    // Convenience calls that answer "none" while a link is unset.
    static AIWaypointAreaRunTime* GetWaypointArea(std::int32_t mask);
    static engine::Transform* GetAreaTrans(std::int32_t mask);
    static void TryPlayRadio(RadioType type, const std::string& speaker);
    static void PlayHeadShotAudio();

    static void Clear();
};
