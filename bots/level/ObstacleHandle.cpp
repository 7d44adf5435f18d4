/*
 * Links a level record to the obstacle built for it, in both directions. Init names and places the
 * object, keeps the record's identifying values, and passes the record on to the child components
 * that the type calls for; GetData rebuilds a record from the same places. Trigger relies on the
 * type and round, which Init stores, so Init has to run first.
 */
#include "bots/level/ObstacleHandle.h"

#include <string>

#include "bots/level/ObstacleBomb.h"
#include "bots/level/ObstacleDoor.h"
#include "bots/level/ObstacleTraps.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace {
bool IsTrap(ObstacleType t) {
    return t == ObstacleType::TrapSawtooth || t == ObstacleType::TrapFire || t == ObstacleType::TrapLaser ||
           t == ObstacleType::TrapSpikes;
}
}  // namespace

void ObstacleHandle::Init(const LevelObstacleData& obsData) {
    std::string name = gameObject()->name();
    // Each pass searches from the start, so repeated suffixes go too: "Door(Clone)(Clone)" becomes
    // "Door". The 7 is the length of "(Clone)".
    for (std::size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    gameObject()->set_name(name);
    transform()->SetPositionAndRotation(obsData.position, engine::Quaternion::Euler(obsData.rotate));
    transform()->set_localScale(obsData.scale);
    type = obsData.type;
    objType = obsData.objType;
    mergeGroup = obsData.mergeGroup;
    round = obsData.round;
    if (type == ObstacleType::Animator) {
        for (ObstacleDoor* door : GetComponentsInChildren<ObstacleDoor>()) door->Init(obsData);
    } else if (type == ObstacleType::Bomb) {
        if (auto* bomb = GetComponentInChildren<ObstacleBomb>(true)) bomb->Init(obsData);
    } else if (IsTrap(type)) {
        if (auto* wrapper = GetComponentInChildren<ObstacleTrap>(true)) wrapper->Init(obsData);
    }
}

void ObstacleHandle::Trigger(int32_t triggerRound) {
    // The sign checks keep the default round of -1 from matching a triggerRound of -1.
    if (type != ObstacleType::Animator || triggerRound < 0 || round < 0 || triggerRound != round) return;
    for (ObstacleDoor* door : GetComponentsInChildren<ObstacleDoor>()) door->PlayAnimation();
}

LevelObstacleData ObstacleHandle::GetData() const {
    LevelObstacleData data;
    data.objType = objType;
    data.position = transform()->position();
    data.rotate = transform()->eulerAngles();
    data.scale = transform()->localScale();
    data.type = type;
    data.round = round;
    data.mergeGroup = mergeGroup;
    if (type == ObstacleType::Animator) {
        // Init gives its doors the same progress, so the first one found stands for them.
        if (const auto* door = GetComponentInChildren<ObstacleDoor>(true)) data.progress = door->targetData;
    } else if (type == ObstacleType::Bomb) {
        if (const auto* bomb = GetComponentInChildren<ObstacleBomb>(true)) {
            data.explodDamage = bomb->bombDamage;
            data.health = bomb->health;
        }
    } else if (IsTrap(type)) {
        if (const auto* wrapper = GetComponentInChildren<ObstacleTrap>(true)) wrapper->GetData(data);
    }
    return data;
}
