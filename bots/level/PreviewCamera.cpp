/*
 * Runs one preview shot at a time on engine routines. ResetCamera(shot) places the camera, stores
 * the shot in data, and starts up to two independent routines: a timer that calls switchNext, and
 * a motion that repeats until StopShot ends it. The motion routines read data as they run, so it
 * is set before they start.
 */
#include "bots/level/PreviewCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void PreviewCamera::Awake() {
    cacheTrans = transform();
}

void PreviewCamera::Face(const engine::Vector3& direction) {
    // A direction shorter than about 0.000001 gives no usable rotation, so the camera keeps the
    // one it has. This can happen halfway through a swing between opposite directions.
    if (direction.sqrMagnitude() > 1e-12f)
        transform()->set_rotation(engine::Quaternion::LookRotation(direction));
}

void PreviewCamera::StopShot() {
    StopRoutine(switchCor);
    StopRoutine(animaCor);
    switchCor = {};
    animaCor = {};
}

void PreviewCamera::ResetCamera(const engine::Vector3& position, const engine::Vector3& forward) {
    transform()->set_position(position);
    Face(forward);
}

void PreviewCamera::ResetCamera(const LevelCameraData& shot) {
    transform()->set_position(shot.animStart);
    if (shot.forward != engine::Vector3::zero) Face(shot.forward);
    data = shot;
    StopShot();
    if (data.switchNextDelay > 0) switchCor = StartRoutine(SwitchRoutine(data.switchNextDelay));
    if (data.animSpeed > 0) {
        if (data.animType == PreviewCameraType::Rotate)
            animaCor = StartRoutine(RotateRoutine());
        else if (data.animType == PreviewCameraType::Movement)
            animaCor = StartRoutine(MoveRoutine());
    }
}

void PreviewCamera::SetActive(bool able) {
    if (!able) StopShot();
}

engine::Routine PreviewCamera::SwitchRoutine(float delay) {
    co_await engine::Seconds{delay};
    // Cleared before the callback: if switchNext starts a new shot, StopShot must not stop the
    // routine it is being called from, and the new handle must not be wiped afterwards.
    switchCor = {};
    if (switchNext) switchNext();
}

engine::Routine PreviewCamera::RotateRoutine() {
    co_await engine::Seconds{data.animDelay};
    startForward = transform()->forward();
    endForward = data.animEnd - transform()->position();
    currentForward = startForward;
    targetForward = endForward;
    isMoveToEnd = true;
    animationDt = 0.0f;
    for (;;) {
        co_await engine::NextFrame{};
        // At an animSpeed of 0.1 and frames of 0.02 s, each step adds 0.002, so a swing takes
        // about 500 frames.
        animationDt += engine::Time::deltaTime() * data.animSpeed;
        Face(engine::Vector3::Lerp(currentForward, targetForward, std::min(animationDt, 1.0f)));
        if (animationDt > 1.0f) {
            animationDt = 0.0f;
            isMoveToEnd = !isMoveToEnd;
            currentForward = transform()->forward();
            targetForward = isMoveToEnd ? endForward : startForward;
        }
    }
}

engine::Routine PreviewCamera::MoveRoutine() {
    co_await engine::Seconds{data.animDelay};
    startPosition = data.animStart;
    endPosition = data.animEnd;
    // Turned once only, so the camera travels the way back facing the end point.
    Face(endPosition - startPosition);
    currentPos = startPosition;
    targetPos = endPosition;
    isMoveToEnd = true;
    animationDt = 0.0f;
    for (;;) {
        co_await engine::NextFrame{};
        animationDt += engine::Time::deltaTime() * data.animSpeed;
        transform()->set_position(engine::Vector3::Lerp(currentPos, targetPos, std::min(animationDt, 1.0f)));
        if (animationDt > 1.0f) {
            animationDt = 0.0f;
            isMoveToEnd = !isMoveToEnd;
            currentPos = transform()->position();
            targetPos = isMoveToEnd ? endPosition : startPosition;
        }
    }
}

void PreviewCameraPoint::Init(const LevelCameraData& shot) {
    transform()->set_position(shot.animStart);
    if (shot.forward != engine::Vector3::zero)
        transform()->set_rotation(engine::Quaternion::LookRotation(shot.forward));
    animType = shot.animType;
    priority = shot.priority;
    switchDelay = shot.switchNextDelay;
    animSpeed = shot.animSpeed;
    animDelay = shot.animDelay;
    // Moved after the marker: if the target is its child, moving the marker later would carry the
    // target along.
    if (engine::Transform* t = targetPoint.Get()) t->set_position(shot.animEnd);
}
