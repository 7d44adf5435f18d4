#pragma once
// Pooled-object helpers: a timed return to the pool, a timed hide, and the restore of physics parts' poses.
#include <vector>

#include "core/singleton/WaitForSecondsRealtime.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Returns its own object to the pool after `delay` seconds. The clock is chosen once, when the release
// starts: real time while the game is paused (time scale 0), else scaled game time. The routine runs on this
// component, so deactivating the object cancels a pending release.
class DelayReleaseObj : public engine::Behaviour {
public:
    float delay = 0.0f;
    bool reset = false;

    void Awake() override;
    void DelayRelease(bool reset);
    void Release(bool reset);

    bool resetParent = false;

private:
    engine::Routine ReleaseRoutine();
    engine::RoutineHandle releaseCor;
    float waitDelay = 0.0f;  // the scaled-time wait's length, read once at creation
    std::unique_ptr<WaitForSecondsRealtime> waitRealDelay;
};

// Hides its object `waitTime` seconds of game time after it is shown. The hide routine runs on the Game host,
// so it is stopped explicitly when the object is hidden earlier.
class DelayHideObj : public engine::Behaviour {
public:
    float waitTime = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetActive(bool active);
    bool isActive = false;

private:
    engine::Routine HideRoutine();
    float wait = 1.0f;
    engine::RoutineHandle hideCor;
};

// Records the local poses of the physics bodies on its object and active children at creation, and puts
// them back on ResetObj. Velocities are not touched.
class ResetObjHandle : public engine::Behaviour {
public:
    void Awake() override;
    void ResetObj();

    std::vector<engine::Weak<engine::Transform>> objs;
    std::vector<engine::Vector3> objsPos;
    std::vector<engine::Quaternion> objsRotate;
};
