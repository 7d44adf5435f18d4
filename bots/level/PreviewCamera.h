#pragma once
// The level preview camera. It plays one shot of the level's preview list at a time: the camera is placed,
// then (after the shot's delay) either swings its view direction back and forth between its first
// direction and the shot's look-at point, or glides back and forth between the shot's two points, taking
// 1 / animSpeed seconds per swing; after switchNextDelay seconds it asks its owner for the next shot. A new
// shot or SetActive(false) ends the previous shot's timers.
#include <functional>

#include "data/level/LevelSingleData.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class PreviewCamera : public engine::Behaviour {
public:
    engine::Weak<engine::Transform> cacheTrans;
    engine::RoutineHandle switchCor;
    engine::RoutineHandle animaCor;
    LevelCameraData data;
    std::function<void()> switchNext;

    // The swing in progress (directions for Rotate, positions for Movement).
    engine::Vector3 startForward, endForward, currentForward, targetForward;
    engine::Vector3 startPosition, endPosition, currentPos, targetPos;
    float animationDt = 0.0f;
    bool isMoveToEnd = true;

    void ResetCamera(const LevelCameraData& shot);
    // Places the camera and turns it, without a shot.
    void ResetCamera(const engine::Vector3& position, const engine::Vector3& forward);
    // false stops the pending switch and the motion; true does nothing.
    void SetActive(bool able);

    void Awake() override;

private:
    void StopShot();
    void Face(const engine::Vector3& direction);
    engine::Routine SwitchRoutine(float delay);
    engine::Routine RotateRoutine();
    engine::Routine MoveRoutine();
};
ENGINE_REFLECT(PreviewCamera, ENGINE_BASE(engine::Behaviour, engine::Component));

// The authoring marker a shot is made from (under the root "PreviewCameraRoot").
class PreviewCameraPoint : public engine::Behaviour {
public:
    static constexpr const char* PreviewCameraPrefabPath = "Templates/Level/PreviewCameraPoint";
    static constexpr const char* PreviewCameraRoot = "PreviewCameraRoot";

    PreviewCameraType animType = PreviewCameraType::Rotate;
    std::int32_t priority = 1;
    float switchDelay = 5.0f;
    float animSpeed = 0.1f;
    float animDelay = 0.0f;
    // Marks the shot's end point.
    engine::Weak<engine::Transform> targetPoint;
    engine::Weak<engine::SceneObject> pointCamera;

    void Init(const LevelCameraData& shot);
};
ENGINE_REFLECT(PreviewCameraPoint, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(animType, priority, switchDelay, animSpeed, animDelay, targetPoint,
                             pointCamera));
