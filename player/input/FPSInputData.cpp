/*
 * Stores input as plain statics, with two ways back to a known state: ResetData prepares them from
 * the saved settings, while Clear restores the initial values without reading a profile.
 * SetButtonState and GetButtonDown map an enum value to its flag, so a caller can choose the flag
 * at run time.
 */
#include "player/input/FPSInputData.h"

#include "data/profile/LocalData.h"
#include "engine/base/StaticReset.h"

float FPSInputData::MovementX = 0.0f;
float FPSInputData::MovementY = 0.0f;
engine::Vector2 FPSInputData::RotationXY;
float FPSInputData::AttackRotateSpeed = 1.0f;
float FPSInputData::RotateSpeed = 1.0f;
float FPSInputData::SniperRotateSpeed = 1.0f;
bool FPSInputData::ButtonFireDown = false;
bool FPSInputData::ButtonAutoFireDown = true;
bool FPSInputData::ButtonCrouchDown = false;
bool FPSInputData::ButtonAutoLockDown = false;

namespace {
// Statics are not initialised a second time by themselves, so Clear has to repeat the initial
// values above; change both together.
engine::StaticReset gReset([] { FPSInputData::Clear(); });
}

void FPSInputData::SetButtonState(ButtonInputType type, bool isDown) {
    switch (type) {
        case ButtonInputType::Fire:
            ButtonFireDown = isDown;
            break;
        case ButtonInputType::AutoFire:
            ButtonAutoFireDown = isDown;
            break;
        case ButtonInputType::Crouch:
            ButtonCrouchDown = isDown;
            break;
        case ButtonInputType::AutoLock:
            ButtonAutoLockDown = isDown;
            break;
    }
}

bool FPSInputData::GetButtonDown(ButtonInputType type) {
    switch (type) {
        case ButtonInputType::Fire:
            return ButtonFireDown;
        case ButtonInputType::AutoFire:
            return ButtonAutoFireDown;
        case ButtonInputType::Crouch:
            return ButtonCrouchDown;
        case ButtonInputType::AutoLock:
            return ButtonAutoLockDown;
    }
    // Reached only by a number cast to the enum that matches no case.
    return false;
}

void FPSInputData::ResetData() {
    MovementX = 0.0f;
    MovementY = 0.0f;
    RotationXY = engine::Vector2(0.0f, 0.0f);
    // Without a published profile the three speeds and the AutoFire and AutoLock flags keep their
    // present values.
    if (const LocalData* profile = LocalData::Current()) {
        RotateSpeed = profile->rotateSpeed;
        SniperRotateSpeed = profile->sniperSpeed;
        AttackRotateSpeed = profile->fireRotateSpeed;
        SetButtonState(ButtonInputType::AutoFire, profile->autoFire);
        SetButtonState(ButtonInputType::AutoLock, profile->autoLock);
    }
    SetButtonState(ButtonInputType::Fire, false);
    SetButtonState(ButtonInputType::Crouch, false);
}

void FPSInputData::Clear() {
    MovementX = 0.0f;
    MovementY = 0.0f;
    RotationXY = engine::Vector2(0.0f, 0.0f);
    AttackRotateSpeed = 1.0f;
    RotateSpeed = 1.0f;
    SniperRotateSpeed = 1.0f;
    ButtonFireDown = false;
    // AutoFire is the one flag that starts on.
    ButtonAutoFireDown = true;
    ButtonCrouchDown = false;
    ButtonAutoLockDown = false;
}
