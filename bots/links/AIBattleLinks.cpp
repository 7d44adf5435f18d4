#include "bots/links/AIBattleLinks.h"

#include "engine/base/StaticReset.h"

std::function<engine::Transform*()> AIBattleLinks::playerTransform;
std::function<engine::Transform*()> AIBattleLinks::playerCamera;
std::function<AIWaypointAreaRunTime*(std::int32_t)> AIBattleLinks::getWaypointArea;
std::function<engine::Transform*(std::int32_t)> AIBattleLinks::getAreaTrans;
std::function<void(RadioType, const std::string&)> AIBattleLinks::tryPlayRadio;
std::function<void()> AIBattleLinks::playHeadShotAudio;
std::function<bool()> AIBattleLinks::autoLockButton;
std::function<void(const engine::RaycastHit&)> AIBattleLinks::createDecal;

namespace {
engine::StaticReset kReset([] { AIBattleLinks::Clear(); });
}

engine::Transform* AIBattleLinks::PlayerTransform() {
    return playerTransform ? playerTransform() : nullptr;
}

engine::Transform* AIBattleLinks::PlayerCamera() {
    return playerCamera ? playerCamera() : nullptr;
}

AIWaypointAreaRunTime* AIBattleLinks::GetWaypointArea(std::int32_t mask) {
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

bool AIBattleLinks::AutoLockButton() {
    return autoLockButton ? autoLockButton() : false;
}

void AIBattleLinks::CreateDecal(const engine::RaycastHit& hit) {
    if (createDecal) createDecal(hit);
}

void AIBattleLinks::Clear() {
    createDecal = nullptr;
    autoLockButton = nullptr;
    playerTransform = nullptr;
    playerCamera = nullptr;
    getWaypointArea = nullptr;
    getAreaTrans = nullptr;
    tryPlayRadio = nullptr;
    playHeadShotAudio = nullptr;
}
