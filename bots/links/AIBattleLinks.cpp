/*
 * Four static hooks, empty by default, with wrappers that forward to them when set and a Clear
 * that empties them all.
 */
#include "bots/links/AIBattleLinks.h"

#include "engine/base/StaticReset.h"

std::function<AIWaypointAreaRunTime*(std::int32_t)> AIBattleLinks::getWaypointArea;
std::function<engine::Transform*(std::int32_t)> AIBattleLinks::getAreaTrans;
std::function<void(RadioType, const std::string&)> AIBattleLinks::tryPlayRadio;
std::function<void()> AIBattleLinks::playHeadShotAudio;

namespace {
// Hands Clear to the runtime's reset, so hooks filled for one battle do not stay behind with what
// they captured.
engine::StaticReset kReset([] { AIBattleLinks::Clear(); });
}

AIWaypointAreaRunTime* AIBattleLinks::GetWaypointArea(std::int32_t mask) {
    // Calling an empty std::function throws, hence the test before each hook is called.
    return getWaypointArea ? getWaypointArea(mask) : nullptr;
}

engine::Transform* AIBattleLinks::GetAreaTrans(std::int32_t mask) {
    return getAreaTrans ? getAreaTrans(mask) : nullptr;
}

void AIBattleLinks::TryPlayRadio(RadioType type, const std::string& speaker) {
    if (tryPlayRadio) tryPlayRadio(type, speaker);
}

void AIBattleLinks::PlayHeadShotAudio() {
    if (playHeadShotAudio) playHeadShotAudio();
}

void AIBattleLinks::Clear() {
    getWaypointArea = nullptr;
    getAreaTrans = nullptr;
    tryPlayRadio = nullptr;
    playHeadShotAudio = nullptr;
}
