/*
 * Splits the work between two callbacks: FixedUpdate moves the camera toward the target, while
 * Update changes only its rotation. Both rely on the height and starting rotation that Awake
 * captures. The cursor is locked or freed at start and is freed again on disable.
 */
#include "player/camera/CameraFollow.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using engine::Quaternion;

namespace {

void FreeCursor(bool locked) {
    engine::Cursor::set_lockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
    engine::Cursor::set_visible(!locked);
}

}  // namespace

void CameraFollow::Awake() {
    yOffset = transform()->localPosition().y;
    startRotation = transform()->localRotation();
    targetRot = startRotation;
    if (followPlayerDefault) {
        // The first tagged object replaces a target set in the scene; if none is found, the set
        // target stays.
        const auto players = engine::SceneObject::FindGameObjectsWithTag("Player");
        if (!players.empty()) target = players.front()->transform();
    }
    FreeCursor(cursorLocked);
}

void CameraFollow::Update() {
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();
    const bool turning = engine::Input::GetMouseButton(1);
    // The dot product of two matching unit rotations is 1, so the easing stops once it rises above
    // 0.999999.
    if (forceStartRotation && !turning && Quaternion::Dot(t->localRotation(), startRotation) <= 0.999999f)
        t->set_localRotation(
            Quaternion::Slerp(t->localRotation(), startRotation, forceStartRotationSpeed * dt));
    // A time scale of zero ignores the drag, so the view does not turn while the game is paused.
    if (turning && engine::Time::timeScale() != 0.0f) {
        lookAngle += engine::Input::GetAxis("Mouse X") * turnSpeed;
        targetRot = Quaternion::Euler(0.0f, lookAngle, 0.0f);
        if (rotationSmooting > 0.0f) {
            t->set_localRotation(Quaternion::Slerp(t->localRotation(), targetRot, rotationSmooting * dt));
        } else {
            t->set_localRotation(targetRot);
        }
    }
    if (cursorLocked && engine::Input::GetMouseButtonUp(0)) FreeCursor(true);
}

void CameraFollow::FixedUpdate() {
    engine::Transform* followed = target.Get();
    if (followed == nullptr) {
        engine::Debug::LogError("ameraFollow:  NO TARGET FOUND");
        return;
    }
    engine::Vector3 goal = followed->position();
    // The offset is added to the target's world height: 3 over a target at y 1 aims for y 4.
    goal.y += yOffset;
    // followSpeed is the percentage of the gap closed per fixed step: 1 closes a hundredth, 100 or
    // more snaps to the goal.
    transform()->set_position(
        engine::Vector3::Lerp(transform()->position(), goal, std::clamp(followSpeed / 100.0f, 0.0f, 1.0f)));
}

void CameraFollow::OnDisable() {
    FreeCursor(false);
}
