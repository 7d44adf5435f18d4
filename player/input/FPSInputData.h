#pragma once
// The one record of battle input. The touch pads and the control panel write it; the body, the weapon
// manager, the crosshair, the rotating-barrel gun and the aim-assist lock read it; nothing else carries input
// between them. Static holder, reset with the runtime; main thread only.
#include <cstdint>

#include "engine/math/Vector2.h"

enum class ButtonInputType : std::int32_t { Fire = 0, AutoFire = 1, Crouch = 2, AutoLock = 3 };

struct FPSInputData {
    FPSInputData() = delete;

    // Move stick: sideways (-1 left .. 1 right) and forward (-1 back .. 1 forward).
    static float MovementX;
    static float MovementY;
    // Look delta of the current frame (x turns the body, positive right; y tilts the camera, positive up).
    static engine::Vector2 RotationXY;
    // Per-cent factor on the look delta while a fire button is held.
    static float AttackRotateSpeed;
    static float RotateSpeed;
    // Look speed while a scope is open.
    static float SniperRotateSpeed;
    static bool ButtonFireDown;
    static bool ButtonAutoFireDown;
    static bool ButtonCrouchDown;
    static bool ButtonAutoLockDown;

    // Sets the flag named by `type`; a value outside the four names changes nothing.
    static void SetButtonState(ButtonInputType type, bool isDown);
    // The flag named by `type`; false for a value outside the four names.
    static bool GetButtonDown(ButtonInputType type);
    // Axes and look delta to rest, the look speeds and the AutoFire and AutoLock switches from the saved
    // settings of the published profile, Fire and Crouch off.
    static void ResetData();

    // The values of a fresh run.
    static void Clear();
};
