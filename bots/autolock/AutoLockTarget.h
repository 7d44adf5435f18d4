#pragma once
// The aim-assist target on a bot. Every frame each bot's target decides whether it holds the lock and, when
// it does, writes the camera angles that aim at it into the battle's AutoLockData (the look turns the camera
// toward them). One bot holds the lock at a time: the first whose check passes keeps it until it is out of
// sight or range, or reset; while another bot holds it, the rest do nothing.
//
// The player turning the view or already aiming at a target drops the lock at once (the holder's flag too,
// so no former holder keeps writing once another bot takes it) and restarts the delay: no check runs until
// the view has been still for AutoLockdelay seconds. Checks run every AutoLockduration seconds: a line from
// checkPoint to the camera must not hit obstaclelayer, and the point must lie within the lock's distance
// range and half its view angle (Utils::InFOVAngle).
#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class AutoLockTarget : public engine::Behaviour {
public:
    // Fields, in order.
    engine::Weak<engine::Transform> checkPoint;
    int32_t obstaclelayer = 1;
    engine::Weak<engine::Transform> mainTrans;
    float updateDt = 0.0f;
    float delayDt = 0.0f;
    bool selfIsLocked = false;
    bool isActive = false;

    // A fresh target: the player's camera taken again, timers at 0, inactive, a lock it held freed.
    void ResetData();
    void SetActive(bool active) { isActive = active; }

    void Update() override;

private:
    void Unlock(const engine::Transform& camera);
};

ENGINE_REFLECT(AutoLockTarget, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(checkPoint, obstaclelayer), ENGINE_METHODS(ResetData));
