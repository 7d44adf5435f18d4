#pragma once
// The look of the first-person body: the touch look delta turns the body (yaw) and tilts the camera
// (pitch) toward targets that the real rotations follow at a smoothing rate; the one-frame recoil offset
// adds to both; the aim-assist lock replaces the targets while it is active; a gun's camera kick jolts the
// camera at once and lets it ease back at the kick's recover rate. A plain object owned by FPSController;
// its tuning comes from the player template.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"

namespace engine {
class Transform;
}

class MouseLook {
public:
    float XSensitivity = 2.0f;
    float YSensitivity = 2.0f;
    bool clampVerticalRotation = true;
    // Pitch limits in degrees (negative = up).
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    float smoothSpeed = 20.0f;
    // Per second at which the rate used returns to smoothSpeed.
    float lerpSpeed = 20.0f;

    engine::Quaternion m_CharacterTargetRot;
    engine::Quaternion m_CameraTargetRot;
    float currentSmoothSpeed = 20.0f;
    engine::Vector2 LookAxis;
    // Recoil of this frame in degrees (x pitch, positive down; y yaw, positive right).
    engine::Vector2 gunOffset;

    // The targets become the current local rotations.
    void Init(engine::Transform& character, engine::Transform& camera);
    void LookRotation(engine::Transform& character, engine::Transform& camera);
    // The pitch of a rotation about X limited to MinimumX..MaximumX (the result is not of unit length,
    // with w = 1, as the slerp that follows expects nothing else).
    engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion q) const;
};
ENGINE_RECORD(MouseLook, XSensitivity, YSensitivity, clampVerticalRotation, MinimumX, MaximumX, smoothSpeed,
              lerpSpeed);
