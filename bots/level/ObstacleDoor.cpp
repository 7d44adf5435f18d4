/*
 * Plays a door part's motion. PlayAnimation takes the current local pose as the start, works out
 * the target and replaces any running Move routine, which then blends between the two once per
 * frame.
 */
#include "bots/level/ObstacleDoor.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "engine/core/Transform.h"

void ObstacleDoor::Awake() {
    cacheTrans = transform();
}

void ObstacleDoor::PlayAnimation() {
    engine::Transform* t = transform();
    originPosition = t->localPosition();
    originRotate = t->localRotation();
    const float p = std::clamp(targetData, -1.0f, 1.0f);
    if (type == DoorAnimType::Movement)
        targetPosition = originPosition + axis * (moveDistance * p * static_cast<float>(direction));
    else
        targetRotate = engine::Quaternion::AngleAxis(180.0f * p * static_cast<float>(direction), axis);
    StopRoutine(animCor);
    animCor = StartRoutine(Move());
}

engine::Routine ObstacleDoor::Move() {
    AudioManager::Instance()->PlayClip(switchClip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
    float t = 0;
    while (t < 1) {
        t += speed;
        // At the default speed of 0.03, t reaches 1.02 on the 34th frame; capping it at 1 makes
        // that last step land on the target.
        const float k = std::min(t, 1.0f);
        if (type == DoorAnimType::Movement)
            transform()->set_localPosition(engine::Vector3::Lerp(originPosition, targetPosition, k));
        else
            transform()->set_localRotation(engine::Quaternion::Lerp(originRotate, targetRotate, k));
        co_await engine::NextFrame{};
    }
}
