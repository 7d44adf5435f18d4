#pragma once
// What the bots ask of the battle around them: the player's body and camera, the level's waypoint areas
// and special areas, the radio call-outs, the head-shot sound, bullet holes and the auto-lock switch. The
// battle flow fills these when a battle scene starts (its player, level, radio and audio controllers); until
// then each answers "none" and the calls do nothing, so bots also run on a bare test level.
//
// One holder rather than a call per controller, so the bots depend on nothing above them by name. Reset
// with the runtime (engine::StaticReset).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/assets/DataAssetEnums.h"

namespace engine {
class Transform;
struct RaycastHit;
}  // namespace engine
class AIWaypointAreaRunTime;

struct AIBattleLinks {
    // The player's root and camera transforms (none outside a battle).
    static std::function<engine::Transform*()> playerTransform;
    static std::function<engine::Transform*()> playerCamera;
    // The level's waypoint area for a mask of groups (0: none, -1: any group, else a random set bit).
    static std::function<AIWaypointAreaRunTime*(std::int32_t mask)> getWaypointArea;
    // The marker of one of the level's special areas for a mask of areas.
    static std::function<engine::Transform*(std::int32_t mask)> getAreaTrans;
    // A radio call-out under a speaker's name.
    static std::function<void(RadioType type, const std::string& speaker)> tryPlayRadio;
    static std::function<void()> playHeadShotAudio;
    // A bullet hole and impact effect at a hit, by the surface's tag.
    static std::function<void(const engine::RaycastHit& hit)> createDecal;
    // The player's auto-lock switch as the battle input holds it.
    static std::function<bool()> autoLockButton;

    // Convenience calls that answer "none" while a link is unset.
    static engine::Transform* PlayerTransform();
    static engine::Transform* PlayerCamera();
    static AIWaypointAreaRunTime* GetWaypointArea(std::int32_t mask);
    static engine::Transform* GetAreaTrans(std::int32_t mask);
    static void TryPlayRadio(RadioType type, const std::string& speaker);
    static void PlayHeadShotAudio();
    static bool AutoLockButton();
    static void CreateDecal(const engine::RaycastHit& hit);

    static void Clear();
};
