#pragma once
// A moving part of a door obstacle, opened when its mission round is cleared: it slides along `axis` by
// moveDistance × progress × direction (Movement), or turns to 180° × progress × direction about `axis`
// (Rotate), with progress clamped to -1..1. A Rotate target is the part's new local rotation itself, not one
// added to its rest rotation, so door parts are authored with an identity rest rotation. The motion moves
// `speed` of the way per frame, whatever the frame's length; playing again restarts from where it stands.
#include <memory>

#include "data/level/LevelSingleData.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

enum class DoorAnimType { Movement = 0, Rotate = 1 };
ENGINE_ENUM(DoorAnimType, Movement, Rotate);

class ObstacleDoor : public engine::Behaviour {
public:
    float targetData = 0.0f;
    DoorAnimType type = DoorAnimType::Rotate;
    float speed = 0.03f;
    engine::Vector3 axis{0, 1, 0};
    int direction = 1;
    std::shared_ptr<engine::AudioClip> switchClip;
    float moveDistance = 2.0f;
    engine::RoutineHandle animCor;
    engine::Weak<engine::Transform> cacheTrans;
    engine::Vector3 originPosition;
    engine::Quaternion originRotate;
    engine::Vector3 targetPosition;
    engine::Quaternion targetRotate;

    void Init(const LevelObstacleData& obsData) { targetData = obsData.progress; }
    void PlayAnimation();
    bool IsMoving() const { return animCor.IsRunning(); }

    void Awake() override;

private:
    engine::Routine Move();
};
ENGINE_REFLECT(ObstacleDoor, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(targetData, type, speed, axis, direction, switchClip, moveDistance),
               ENGINE_METHODS(PlayAnimation));
