#pragma once
// Turns one preview model about the world's up axis: slowly on its own (autoAddSpeed degrees per second),
// faster while a finger drags across it (10 more per physics step, up to maxSpeed, in the drag's
// direction), then drifting back by 1 per step to the slow turn in the direction of the last drag. A
// speed of exactly 0 under a resting finger becomes -1, so a held model never stops dead.
#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class TouchHelper : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TouchHelper"; }

    std::int32_t autoAddSpeed = 8;
    float maxSpeed = 130.0f;
    float tempSpeed = 0.0f;
    // -1 after a drag to the right, 1 after a drag to the left, 0 before any drag.
    float touchDiversion = 0.0f;
    engine::Vector3 lastPosition;
    bool canRotate = true;
    engine::Vector3 initPos;
    engine::Quaternion initRot;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    // The same turning driven by the mouse (button held, horizontal movement since the last step).
    void Rigid();

private:
    void Turn();
    void DriftTo(float target);
    engine::Transform* cacheTrans_ = nullptr;
};
ENGINE_REFLECT(TouchHelper, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(autoAddSpeed, maxSpeed, canRotate));
