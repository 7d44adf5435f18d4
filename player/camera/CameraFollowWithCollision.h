#pragma once
// The spectator's orbiting third-person camera: it circles its target at a pitch and a distance, measured
// from a point above the target, looks at the target, and is pulled in front of walls that hide the target.
// The spectator pad turns the orbit (HorizontalAxis) and changes the distance (VerticalAxis). Idle until it
// has a target; the battle flow takes it from its pool when the player starts to spectate.
#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

class CameraFollowWithCollision : public engine::Behaviour {
public:
    // Runs after the frame's updates, once the target has moved.
    static constexpr int kExecutionOrder = 100;
    const char* TypeName() const override { return "CameraFollowWithCollision"; }

    // Input of the spectator pad, for every orbit camera.
    static inline float HorizontalAxis = 0.0f;
    static inline float VerticalAxis = 0.0f;

    // Tuning (camera template).
    float mouseRotationSensibility = 1.0f;
    float mouseScrollSensibility = 1.0f;
    float camRotateSpeed = 180.0f;
    float cameraRoationDelta = 70.0f;
    float cameraHeight = 55.0f;
    float cameraPan = 0.0f;
    float minDistanceFromPlayer = 1.0f;
    float maxDistanceFromPlayer = 2.0f;
    float DistanceFromPlayerDelta = 2.0f;
    float CameraHeightByPlayer = 4.5f;
    engine::Vector3 cameraOffset;
    float resumeCameraRotationSmoothing = 2.0f;
    bool LockCameraOrbiting = false;
    std::int32_t CamOcclusion = 1;

    // Run-time state.
    engine::Weak<engine::Transform> target;
    bool updateActive = false;
    engine::Transform* cacheTrans = nullptr;
    engine::Vector3 targetOffset;
    engine::Vector3 rotateVector;
    engine::Vector3 virtualCamMask;
    engine::Vector3 camPosition;
    engine::RaycastHit wallHit;
    engine::Vector3 wallPos;

    // Follows `t` from the maximum distance at its yaw - 45 degrees; none idles the camera.
    void SetTarget(engine::Transform* t);

    void Awake() override;
    void LateUpdate() override;
};
ENGINE_REFLECT(CameraFollowWithCollision, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(mouseRotationSensibility, mouseScrollSensibility, camRotateSpeed,
                             cameraRoationDelta, cameraHeight, cameraPan, minDistanceFromPlayer,
                             maxDistanceFromPlayer, DistanceFromPlayerDelta, CameraHeightByPlayer,
                             cameraOffset, resumeCameraRotationSmoothing, LockCameraOrbiting, CamOcclusion,
                             target));
