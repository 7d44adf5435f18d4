/*
 * Bends a three-bone chain (root, middle, end) so that its end reaches ikPosition with ikRotation,
 * and picks the per-weapon adjustments for a pose. The constructor takes the chain from the end
 * bone's parents; AnimationToIK then starts from the bones' current pose, so the goal and weight
 * must be set before it runs.
 */
#include "bots/framework/vIKSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

vIKSolver::vIKSolver(engine::Transform* end) {
    endBone = end;
    if (end != nullptr && end->parent() != nullptr) {
        middleBone = end->parent();
        rootBone = end->parent()->parent();
    }
    // Starting at the bone's own pose means that solving before a goal is set aims at where the
    // end was at construction.
    if (end != nullptr) {
        ikPosition = end->position();
        ikRotation = end->rotation();
    }
}

bool vIKSolver::isValid() const {
    return rootBone && middleBone && endBone;
}

void vIKSolver::SetIKWeight(float w) {
    weight_ = std::clamp(w, 0.0f, 1.0f);
}

void vIKSolver::AnimationToIK() {
    if (!isValid() || weight_ <= 0.0f) return;
    engine::Transform* root = rootBone.Get();
    engine::Transform* mid = middleBone.Get();
    engine::Transform* end = endBone.Get();
    const engine::Vector3 a = root->position();
    const engine::Vector3 b = mid->position();
    const engine::Vector3 c = end->position();
    const float upper = engine::Vector3::Distance(a, b);
    const float lower = engine::Vector3::Distance(b, c);
    if (upper < 1e-5f || lower < 1e-5f) return;

    const engine::Vector3 goal = engine::Vector3::Lerp(c, ikPosition, weight_);
    engine::Vector3 toGoal = goal - a;
    float d = toGoal.magnitude();
    if (d < 1e-5f) return;
    const engine::Vector3 axis = toGoal / d;
    // Keeps the reach within what the two bones can form as a triangle: lengths 0.3 and 0.25 allow
    // 0.0501 to 0.5499.
    d = std::clamp(d, std::fabs(upper - lower) + 1e-4f, upper + lower - 1e-4f);

    // The bend keeps to the side the elbow already points to (or any side across the reach when straight).
    engine::Vector3 bend = (b - a) - axis * engine::Vector3::Dot(b - a, axis);
    if (bend.magnitude() < 1e-5f) bend = engine::Vector3::Cross(axis, engine::Vector3::up);
    // A vertical reach is parallel to up and makes the previous cross product vanish, so right
    // serves instead.
    if (bend.magnitude() < 1e-5f) bend = engine::Vector3::Cross(axis, engine::Vector3::right);
    bend = bend.normalized();

    // Law of cosines: bones of 3 and 4 with a reach of 5 put the middle joint 1.8 along the axis
    // and 2.4 to the side.
    const float along = (upper * upper - lower * lower + d * d) / (2.0f * d);
    const float across = std::sqrt(std::max(0.0f, upper * upper - along * along));
    const engine::Vector3 newMid = a + axis * along + bend * across;
    const engine::Vector3 newEnd = a + axis * d;

    root->set_rotation(engine::Quaternion::FromToRotation(b - a, newMid - a) * root->rotation());
    // Turning the root has moved its children, so both positions are read again here.
    const engine::Vector3 midNow = mid->position();
    mid->set_rotation(engine::Quaternion::FromToRotation(end->position() - midNow, newEnd - midNow) *
                      mid->rotation());
    // Comes last because turning the parents also turns the end bone.
    end->set_rotation(engine::Quaternion::Slerp(end->rotation(), ikRotation, weight_));
}

const IKAdjust& vWeaponIKAdjust::GetIKAdjust(bool isAiming, bool isCrouching) const {
    if (isAiming) return isCrouching ? crouchingAiming : standingAiming;
    return isCrouching ? crouching : standing;
}

const vWeaponIKAdjust* vWeaponIKAdjustList::GetWeaponIK(const std::string& category) const {
    // The first entry listing the category wins; the result points into this list.
    for (const vWeaponIKAdjust& adjust : weaponIKAdjusts)
        if (std::find(adjust.weaponCategories.begin(), adjust.weaponCategories.end(), category) !=
            adjust.weaponCategories.end())
            return &adjust;
    return nullptr;
}
