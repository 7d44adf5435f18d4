/*
 * Turns the head bone toward a stored world point in LateUpdate, on top of the pose the animation
 * gave it; a matching base-layer tag suspends the turn but keeps the point.
 */
#include "bots/framework/vHeadTrack.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void vHeadTrack::Awake() {
    animator_ = GetComponentInParent<engine::Animator>(true);
}

void vHeadTrack::SetLookTarget(const engine::Vector3& point) {
    lookPoint_ = point;
    hasLookPoint_ = true;
}

bool vHeadTrack::IsAnimatorTagActive() const {
    const engine::Animator* a = animator_.Get();
    if (a == nullptr || animatorTags.empty()) return false;
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return std::any_of(animatorTags.begin(), animatorTags.end(),
                       [&info](const std::string& tag) { return info.IsTag(tag); });
}

void vHeadTrack::LateUpdate() {
    engine::Transform* h = head.Get();
    if (h == nullptr || !hasLookPoint_ || IsAnimatorTagActive()) return;
    const engine::Vector3 to = lookPoint_ - h->position();
    // A point at the head itself gives no direction to look along.
    if (to.magnitude() < 1e-4f) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(to);
    // 0 keeps the animated rotation, 0.5 turns half way, 1 faces the point.
    h->set_rotation(engine::Quaternion::Slerp(h->rotation(), look, std::clamp(strength, 0.0f, 1.0f)));
}
