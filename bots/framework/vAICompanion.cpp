/*
 * Chooses on each call between moving to the companion and standing to face it, remembering the
 * choice so that the band between the two distances does not cause flicker.
 */
#include "bots/framework/vAICompanion.h"

#include "bots/framework/vControlAI.h"
#include "engine/core/Transform.h"

void vAICompanion::Follow(vControlAI& ai, vAIMovementSpeed speed) {
    const engine::Transform* target = followTarget.Get();
    const bool wasFollowing = following_;
    float distance = 0.0f;
    engine::Vector3 to;
    if (target != nullptr) {
        to = target->position() - ai.transform()->position();
        // Height is ignored, so a companion directly overhead counts as distance 0.
        to.y = 0.0f;
        distance = to.magnitude();
    }
    if (target == nullptr || distance <= minDistance)
        following_ = false;
    else if (distance > maxDistance)
        following_ = true;
    else if (!forceFollow)
        following_ = false;
    if (following_) {
        ai.MoveTo(target->position(), speed);
        return;
    }
    if (wasFollowing || ai.isMoving()) ai.Stop();
    // Skips turning when the direction is too short to be meaningful.
    if (target != nullptr && distance > 1e-4f) ai.RotateTo(to);
}
