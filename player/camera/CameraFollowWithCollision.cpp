/*
 * Each LateUpdate works out a wanted position from the orbit angles and distance, swaps it for a
 * point by the wall if the line from the target is blocked, and eases the transform there. The
 * pad's axes are applied last, so they shape the next frame's position.
 */
#include "player/camera/CameraFollowWithCollision.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

void CameraFollowWithCollision::Awake() {
    cacheTrans = transform();
    if (engine::Transform* named = target.Get()) SetTarget(named);
}

void CameraFollowWithCollision::SetTarget(engine::Transform* t) {
    target = t;
    updateActive = t != nullptr;
    if (t == nullptr) return;
    DistanceFromPlayerDelta = maxDistanceFromPlayer;
    // A target facing yaw 30 starts the orbit at -15, which LateUpdate wraps to 345.
    cameraRoationDelta = t->eulerAngles().y - 45.0f;
}

void CameraFollowWithCollision::LateUpdate() {
    if (!updateActive) return;
    engine::Transform* followed = target.Get();
    if (followed == nullptr || cacheTrans == nullptr) return;
    const float dt = engine::Time::deltaTime();

    targetOffset = followed->position();
    const Quaternion q = Quaternion::Euler(cameraHeight, cameraRoationDelta, cameraPan);
    // The vector (1, 1, 1) is about 1.73 long, so a distance of 2 puts the camera about 3.46 units
    // from the raised point.
    rotateVector = q * Vector3(1, 1, 1);
    virtualCamMask =
        targetOffset + Vector3::up * CameraHeightByPlayer - rotateVector * DistanceFromPlayerDelta;

    if (engine::Physics::Linecast(targetOffset, virtualCamMask, wallHit, CamOcclusion)) {
        // The hit point is pushed half a unit along the wall's normal to hold the camera off the
        // surface. Only x and z are corrected; the height stays the wanted one.
        wallPos = Vector3(wallHit.point.x + wallHit.normal.x * 0.5f, virtualCamMask.y,
                          wallHit.point.z + wallHit.normal.z * 0.5f);
        camPosition = wallPos;
    } else {
        camPosition = virtualCamMask;
    }
    // Closes about 7% of the gap in a 60 Hz frame; the clamp keeps a frame longer than 0.25 s from
    // overshooting.
    cacheTrans->set_position(
        Vector3::Lerp(cacheTrans->position(), camPosition, std::clamp(dt * 4.0f, 0.0f, 1.0f)));
    cacheTrans->LookAt(followed->position() + cameraOffset);

    if (cameraRoationDelta > 360.0f) cameraRoationDelta = 0.0f;
    if (cameraRoationDelta < 0.0f) cameraRoationDelta += 360.0f;

    if (LockCameraOrbiting) {
        float yaw = cacheTrans->eulerAngles().y;
        if (yaw < 0.0f) yaw += 360.0f;
        // Only the camera's yaw is passed on, so its downward pitch does not tip the target over.
        followed->set_rotation(Quaternion::Lerp(followed->rotation(), Quaternion::Euler(0, yaw, 0),
                                                resumeCameraRotationSmoothing));
    }

    // At sensibility 1, an axis of -0.5 takes a distance of 1.2 to 1.7; the clamp then holds it
    // between the two limits.
    DistanceFromPlayerDelta = std::clamp(DistanceFromPlayerDelta - VerticalAxis * mouseScrollSensibility,
                                         minDistanceFromPlayer, maxDistanceFromPlayer);
    cameraRoationDelta += HorizontalAxis * mouseRotationSensibility * camRotateSpeed * dt;
}
