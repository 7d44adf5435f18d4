/*
 * Keeps two target rotations, yaw for the body and pitch for the camera, and slerps the real local
 * rotations toward them by currentSmoothSpeed * deltaTime. Init has to run before the first
 * LookRotation, because input is multiplied onto the poses it captures. LookRotation then sets the
 * targets, clamps the pitch, applies a pending kick and moves both transforms, in that order.
 */
#include "player/body/MouseLook.h"

#include <cmath>

#include "battle/data/BattleData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using engine::Quaternion;

void MouseLook::Init(engine::Transform& character, engine::Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
    currentSmoothSpeed = smoothSpeed;
}

void MouseLook::LookRotation(engine::Transform& character, engine::Transform& camera) {
    PlayerData& player = BattleData::Player;
    const float dt = engine::Time::deltaTime();
    if (player.AutoLockData.AutoLockActive) {
        const engine::Vector3& angles = player.AutoLockData.AutoLockRotateAngles;
        // The lock overwrites the targets instead of adding to them, so when it ends, input
        // carries on from the locked angles.
        m_CharacterTargetRot = Quaternion::Euler(0.0f, angles.y, 0.0f);
        m_CameraTargetRot = Quaternion::Euler(angles.x, 0.0f, 0.0f);
        currentSmoothSpeed = player.AutoLockData.AutoLockRecoverSpeed;
    } else {
        const float yaw = LookAxis.x * XSensitivity + gunOffset.y;
        const float pitch = gunOffset.x - LookAxis.y * YSensitivity;
        m_CharacterTargetRot = m_CharacterTargetRot * Quaternion::Euler(0.0f, yaw, 0.0f);
        m_CameraTargetRot = m_CameraTargetRot * Quaternion::Euler(pitch, 0.0f, 0.0f);
        // Brings the rate back gradually after a lock or kick: from 5 toward 20 with lerpSpeed 20
        // and a 0.02 s frame, it becomes 5.4.
        currentSmoothSpeed = engine::Mathf::MoveTowards(currentSmoothSpeed, smoothSpeed, lerpSpeed * dt);
    }
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);

    if (player.CameraFireOffsetAble) {
        // Clearing the flag makes one request kick once. The kick turns the camera but not its
        // target, so the slerp below pulls the view back.
        player.CameraFireOffsetAble = false;
        currentSmoothSpeed = player.CameraFireRecoverSpeed;
        camera.set_localRotation(camera.localRotation() * Quaternion::Euler(-player.CameraFireOffsetVer,
                                                                            player.CameraFireOffsetHor,
                                                                            0.0f));
    }

    character.set_localRotation(
        Quaternion::Slerp(character.localRotation(), m_CharacterTargetRot, currentSmoothSpeed * dt));
    camera.set_localRotation(
        Quaternion::Slerp(camera.localRotation(), m_CameraTargetRot, currentSmoothSpeed * dt));
}

Quaternion MouseLook::ClampRotationAroundXAxis(Quaternion q) const {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // With w divided out, x is the tangent of half the pitch: x = 1 means 90 degrees, and a pitch
    // of 100 under a limit of 90 comes back as x = 1.
    float angleX = 2.0f * engine::Mathf::Rad2Deg * std::atan(q.x);
    angleX = engine::Mathf::Clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.5f * engine::Mathf::Deg2Rad * angleX);
    return q;
}
