#pragma once
// Makes the first-person arms and the held weapon lag behind the player's motion: two damped springs on the
// arm root, one on its local position and one on its local Euler rotation, pushed every frame by the look
// input, the body's velocity, falling and a slow random shake. The weapon manager switches it on once it has
// placed a weapon (the placement becomes the rest pose) and off with battle input.
#include <memory>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Spring.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "player/body/FPSController.h"
#include "player/weapons/FPSWeaponKinds.h"

class FPSArmSwaying : public engine::Behaviour, public IFPSArmSway {
public:
    const char* TypeName() const override { return "FPSArmSwaying"; }

    // Tuning (player template).
    engine::Vector3 PositionWalkSlide{0.5f, 0.75f, 0.5f};
    float PositionInputVelocityScale = 1.0f;
    float PositionMaxInputVelocity = 25.0f;
    float PositionSpringStiffness = 0.01f;
    float PositionSpringDamping = 0.25f;
    float PositionFallRetract = 1.0f;
    engine::Vector3 RotationLookSway{1.0f, 0.7f, 0.0f};
    engine::Vector3 RotationStrafeSway{0.3f, 1.0f, 1.5f};
    engine::Vector3 RotationFallSway{1.0f, -0.5f, -3.0f};
    float RotationInputVelocityScale = 1.0f;
    float RotationMaxInputVelocity = 15.0f;
    float RotationSlopeSway = 0.5f;
    float RotationSpringStiffness = 0.01f;
    float RotationSpringDamping = 0.25f;
    // 0 switches the shake off.
    float ShakeSpeed = 0.05f;
    engine::Vector3 ShakeAmplitude{0.25f, 0.0f, 2.0f};

    // References: the body (its look's LookAxis) and the body's character mover.
    engine::Weak<FPSController> fpsController;
    engine::Weak<engine::CharacterController> Controller;

    // Run-time state.
    engine::Transform* Transform = nullptr;
    std::unique_ptr<engine::Spring> m_PositionSpring;
    std::unique_ptr<engine::Spring> m_RotationSpring;
    engine::Vector3 PositionOffset;
    engine::Vector3 RotationOffset;
    bool updateAble = false;
    engine::Vector3 m_Shake;
    engine::Vector3 m_FallSway;
    engine::Vector3 m_SwayVel;
    engine::Vector3 cacheV3;
    engine::Vector2 m_LookInput;

    // On: the arm root's current pose becomes the rest pose, the springs snap to it and are re-tuned.
    void SetActive(bool able) override;
    void SnapSprings();
    void StopSprings();
    void Refresh();

    void Awake() override;
    void Update() override;
};
ENGINE_REFLECT(FPSArmSwaying, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(PositionWalkSlide, PositionInputVelocityScale, PositionMaxInputVelocity,
                             PositionSpringStiffness, PositionSpringDamping, PositionFallRetract,
                             RotationLookSway, RotationStrafeSway, RotationFallSway,
                             RotationInputVelocityScale, RotationMaxInputVelocity, RotationSlopeSway,
                             RotationSpringStiffness, RotationSpringDamping, ShakeSpeed, ShakeAmplitude,
                             fpsController, Controller));
