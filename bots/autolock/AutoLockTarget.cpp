/*
 * Lets the bots' targets share one aim lock through BattleData::Player.AutoLockData. On an
 * AutoLock press, Update gives way to another holder, waits out two timers, then tests sight and
 * view angle, and either takes the lock or calls Unlock. ResetData must run first, since it
 * supplies the camera.
 */
#include "bots/autolock/AutoLockTarget.h"

#include "battle/data/BattleData.h"
#include "core/utils/Utils.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "flow/player/FPSPlayerControl.h"
#include "player/input/FPSInputData.h"

void AutoLockTarget::ResetData() {
    mainTrans = FPSPlayerControl::Instance()->playerCameraTrans.Get();
    updateDt = 0.0f;
    delayDt = 0.0f;
    isActive = false;
    AutoLockData& lock = BattleData::Player.AutoLockData;
    // Only the holder clears the shared flag, so resetting one bot does not break another bot's
    // lock.
    if (selfIsLocked) lock.AutoLockActive = false;
    lock.AutoLockDistanceMax = 100.0f;
    selfIsLocked = false;
}

void AutoLockTarget::Unlock(const engine::Transform& camera) {
    AutoLockData& lock = BattleData::Player.AutoLockData;
    selfIsLocked = false;
    // The wanted angles become the camera's present ones, so no old aim is left behind.
    lock.AutoLockRotateAngles = camera.eulerAngles();
    lock.AutoLockActive = false;
}

void AutoLockTarget::Update() {
    if (!FPSInputData::GetButtonDown(ButtonInputType::AutoLock) || !isActive) return;
    AutoLockData& lock = BattleData::Player.AutoLockData;
    if (lock.AutoLockActive && !selfIsLocked) return;
    engine::Transform* camera = mainTrans.Get();
    if (camera == nullptr) return;
    if (BattleData::Player.IsRotateing || BattleData::Player.IsAimTarget) {
        Unlock(*camera);
        delayDt = 0.0f;
        return;
    }
    const float dt = engine::Time::deltaTime();
    updateDt += dt;
    delayDt += dt;
    // Both timers must pass their limits and both restart, so the longer limit sets the pace: 0.1
    // and 0.5 give a check about every 0.5 seconds.
    if (updateDt <= lock.AutoLockduration || delayDt <= lock.AutoLockdelay) return;
    updateDt = 0.0f;
    delayDt = 0.0f;

    engine::Transform* point = checkPoint.Get();
    if (point == nullptr) point = transform();
    const engine::Vector3 target = point->position();
    const engine::Vector3 eye = camera->position();
    const bool blocked = engine::Physics::Linecast(target, eye, obstaclelayer);
    if (blocked ||
        !Utils::InFOVAngle(target, eye, camera->eulerAngles(), static_cast<float>(lock.AutoLockFOV),
                           lock.AutoLockDistanceMin, lock.AutoLockDistanceMax)) {
        Unlock(*camera);
        return;
    }
    selfIsLocked = true;
    lock.AutoLockRotateAngles =
        engine::Quaternion::LookRotation(target - eye, engine::Vector3::up).eulerAngles();
    lock.AutoLockActive = true;
}
