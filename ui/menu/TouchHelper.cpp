/*
 * Spins its object around the vertical axis, with drags changing the speed and a drift back to a
 * slow turn when nothing is held. tempSpeed is the signed speed in degrees per second, and
 * touchDiversion remembers the side of the last drag, which picks the direction of the slow turn.
 * FixedUpdate handles touches and Rigid the mouse; both adjust the speed before Turn applies it.
 */
#include "ui/menu/TouchHelper.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace {
constexpr float kDragStep = 10.0f;
constexpr float kDriftStep = 1.0f;
}  // namespace

void TouchHelper::Awake() {
    cacheTrans_ = transform();
    tempSpeed = static_cast<float>(autoAddSpeed);
    initPos = cacheTrans_->localPosition();
    initRot = cacheTrans_->localRotation();
}

void TouchHelper::OnEnable() {
    tempSpeed = static_cast<float>(autoAddSpeed);
    if (cacheTrans_ == nullptr) return;
    cacheTrans_->set_localPosition(initPos);
    cacheTrans_->set_localRotation(initRot);
}

void TouchHelper::Turn() {
    if (cacheTrans_ == nullptr) return;
    // A speed of 50 over a 0.02 second step turns the object by -1 degree. The new turn is
    // multiplied on the left, so it goes around the world's up axis even if the object is tilted.
    const float degrees = -(tempSpeed * engine::Time::deltaTime());
    cacheTrans_->set_rotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up) *
                              cacheTrans_->rotation());
}

// Moves the speed by 1 per call and stops on equality: from 3 to 0 takes three calls.
void TouchHelper::DriftTo(float target) {
    if (tempSpeed < target) {
        tempSpeed += kDriftStep;
    } else if (tempSpeed > target) {
        tempSpeed -= kDriftStep;
    }
}

void TouchHelper::FixedUpdate() {
    if (!canRotate) return;
    if (engine::Input::touchCount() > 0) {
        const int count = engine::Input::touchCount();
        for (int i = 0; i < count; ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            if (touch.phase == engine::TouchPhase::Moved) {
                if (touch.deltaPosition.x > 0.0f) {
                    touchDiversion = -1.0f;
                    tempSpeed = tempSpeed < maxSpeed ? tempSpeed + kDragStep : maxSpeed;
                } else if (touch.deltaPosition.x < 0.0f) {
                    touchDiversion = 1.0f;
                    tempSpeed = tempSpeed > -maxSpeed ? tempSpeed - kDragStep : -maxSpeed;
                }
                Turn();
                // The first moving finger ends the step, so a second one cannot add speed or turn
                // the object twice.
                return;
            }
        }
        const engine::Touch first = engine::Input::GetTouch(0);
        // A still finger brakes a running spin. In other phases, such as the first contact, the
        // object does not turn in this step.
        if (first.phase == engine::TouchPhase::Stationary) {
            if (tempSpeed == 0.0f) {
                tempSpeed = -1.0f;
            } else {
                DriftTo(0.0f);
            }
            Turn();
        }
        return;
    }
    const auto slow = static_cast<float>(autoAddSpeed);
    // The signs are opposite on purpose: a drag to the right stores -1 and raises the speed, so
    // the drift heads for +autoAddSpeed. At 0 neither line applies and the speed stays.
    if (touchDiversion < 0.0f) DriftTo(slow);
    if (touchDiversion > 0.0f) DriftTo(-slow);
    Turn();
}

void TouchHelper::Rigid() {
    if (!canRotate) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0)) {
        const float dx = mouse.x - lastPosition.x;
        if (dx > 0.0f) {
            touchDiversion = -1.0f;
            tempSpeed = tempSpeed < maxSpeed ? tempSpeed + kDragStep : maxSpeed;
        } else if (dx < 0.0f) {
            touchDiversion = 1.0f;
            tempSpeed = tempSpeed > -maxSpeed ? tempSpeed - kDragStep : -maxSpeed;
        } else if (tempSpeed != 0.0f) {
            DriftTo(0.0f);
        }
    } else {
        const auto slow = static_cast<float>(autoAddSpeed);
        if (touchDiversion < 0.0f) DriftTo(slow);
        if (touchDiversion > 0.0f) DriftTo(-slow);
    }
    Turn();
    // Stored with the button up as well, so a new press measures from the latest pointer position
    // and not from the end of the previous drag.
    lastPosition = mouse;
}
