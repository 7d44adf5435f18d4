#pragma once
// A mouse-driven follow camera for desktop play, placed only by a scene: it trails its target (by default
// the object tagged "Player") at its own height, turns with the horizontal mouse movement while the right
// button is held, and can ease back to its starting rotation when the button is let go.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

class CameraFollow : public engine::Behaviour {
public:
    const char* TypeName() const override { return "CameraFollow"; }

    engine::Weak<engine::Transform> target;
    bool followPlayerDefault = true;
    float turnSpeed = 1.5f;
    float followSpeed = 1.0f;
    float rotationSmooting = 0.0f;
    bool cursorLocked = false;
    bool forceStartRotation = false;
    float forceStartRotationSpeed = 1.0f;

    float yOffset = 0.0f;
    float lookAngle = 0.0f;
    engine::Quaternion targetRot;
    engine::Quaternion startRotation;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
};
ENGINE_REFLECT(CameraFollow, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(target, followPlayerDefault, turnSpeed, followSpeed, rotationSmooting,
                             cursorLocked, forceStartRotation, forceStartRotationSpeed));
