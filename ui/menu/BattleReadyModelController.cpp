/*
 * Poses a preview soldier around the gun it is given. SetWeapon hangs the gun on the holder, gives
 * it a fresh shooter component and looks up its adjustment record; LateUpdate then turns that
 * record and the stance flags into goals for the hand solvers. The weapon hand is solved before
 * the support hand, because the support hand's goal is read from the gun's current pose. Both
 * weights persist from frame to frame, so the hands glide into place instead of jumping.
 */
#include "ui/menu/BattleReadyModelController.h"

#include <algorithm>

#include "bots/framework/AIAnimatorHash.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/menu/TouchHelper.h"

namespace {
constexpr float kWeaponWeightRate = 25.0f;
constexpr float kOffsetRate = 10.0f;
constexpr float kHandWeightRate = 10.0f;
constexpr const char* kIKPrefix = "UIIK_";

// The search starts over after each removal, so repeated suffixes go too: "Rifle(Clone)(Clone)"
// becomes "Rifle".
std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}
}  // namespace

std::shared_ptr<vWeaponIKAdjustList> BattleReadyModelController::WeaponIKAdjustList() {
    // The list lives on the component; the pointer owns nothing.
    return std::shared_ptr<vWeaponIKAdjustList>(std::shared_ptr<void>(), &weaponIKAdjustList);
}

void BattleReadyModelController::LoadIKAdjust(const std::string& category) {
    currentWeaponIKAdjust = weaponIKAdjustList.GetWeaponIK(category);
}

void BattleReadyModelController::SetIsAiming(bool value) {
    _isAiming = value;
    if (engine::Animator* a = animator.Get()) a->SetBool(AIAnimatorHash::IsAiming, value);
}

void BattleReadyModelController::SetIsCrouching(bool value) {
    isCrouching = value;
    if (engine::Animator* a = animator.Get()) a->SetBool(AIAnimatorHash::IsCrouching, value);
}

void BattleReadyModelController::SetWeapon(engine::SceneObject* gun, const ShooterWeaponItem& item) {
    if (gun == nullptr) return;
    weaponObj = gun;
    if (auto* turner = gun->GetComponent<TouchHelper>()) turner->canRotate = false;
    gun->SetActive(true);
    engine::Transform* hand = weaponHandel.Get();
    engine::Transform* t = gun->transform();
    if (hand != nullptr) t->SetParent(hand, false);
    t->set_localPosition(engine::Vector3::zero);
    t->set_localRotation(engine::Quaternion::identity);
    t->set_localScale(engine::Vector3::one);
    // The previous gun's shooter component goes before the new one is added; rWeapon would
    // otherwise lose track of it and leave it on the old gun.
    RemoveWeaponShooter();
    auto* shooter = gun->AddComponent<vShooterWeapon>();
    // The key for the adjustment list: a gun object named "Rifle(Clone)" asks for "UIIK_Rifle".
    shooter->ikCategory = kIKPrefix + WithoutClone(gun->name());
    shooter->handIKTarget = t;
    rWeapon = shooter;
    // The gun sits at the holder's origin with no rotation, so the per-weapon pose goes on the
    // holder instead.
    if (hand != nullptr) {
        hand->set_localPosition(item.modelPosition);
        hand->set_localRotation(engine::Quaternion::Euler(item.modelRotation));
    }
    LoadIKAdjust(shooter->ikCategory);
    if (engine::Animator* a = animator.Get()) a->SetInteger(AIAnimatorHash::MoveSet_ID, item.controllerIndex);
    useLeftIK = item.useLeftIK;
}

void BattleReadyModelController::RemoveWeaponShooter() {
    if (vShooterWeapon* shooter = rWeapon.Get()) engine::Destroy(shooter);
    rWeapon = nullptr;
}

// An effect that is already active is switched off first, so that activating it counts as a new
// start.
void BattleReadyModelController::SetEffectShow() {
    engine::SceneObject* effect = effectRoot.Get();
    if (effect == nullptr) return;
    if (effect->activeSelf()) effect->SetActive(false);
    effect->SetActive(true);
}

void BattleReadyModelController::LateUpdate() {
    UpdateIKAdjust();
    UpdateSupportHandIK();
}

// Replaces a solver that is absent or no longer valid. With the hand bone missing it makes
// nothing, so callers still have to test the pointer for null.
void BattleReadyModelController::EnsureSolvers() {
    if ((!leftIK || !leftIK->isValid()) && leftHand.Get() != nullptr)
        leftIK = std::make_unique<vIKSolver>(leftHand.Get());
    if ((!rightIK || !rightIK->isValid()) && rightHand.Get() != nullptr)
        rightIK = std::make_unique<vIKSolver>(rightHand.Get());
}

void BattleReadyModelController::UpdateIKAdjust() {
    if (currentWeaponIKAdjust == nullptr) {
        // Without a record the weight drops to 0 at once, so the next gun that has one eases in
        // from the start.
        weaponIKWeight = 0.0f;
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Covers a share of the remaining distance: at 60 frames per second the share is 25/60, so the
    // weight goes 0, 0.42, 0.66 and so on. From 0.04 seconds per frame upward the clamp makes it
    // reach 1 in one step.
    weaponIKWeight += (1.0f - weaponIKWeight) * std::clamp(dt * kWeaponWeightRate, 0.0f, 1.0f);
    if (weaponIKWeight <= 0.0f) return;
    // Has to be read before EnsureSolvers, which fills the pointers.
    const bool created = !leftIK || !rightIK;
    EnsureSolvers();
    if (created) {
        if (leftIK) leftIK->AnimationToIK();
        if (rightIK) rightIK->AnimationToIK();
    }
    if (!rightIK) return;
    rightIK->SetIKWeight(weaponIKWeight);
    const IKAdjust& stance = currentWeaponIKAdjust->GetIKAdjust(IsAiming(), isCrouching);
    const IKOffsetTransform* targets[4] = {&stance.weaponHandOffset, &stance.weaponHintOffset,
                                           &stance.supportHandOffset, &stance.supportHintOffset};
    const float step = std::min(dt * kOffsetRate, 1.0f);
    // Easing from the last values carries the pose smoothly across a change of stance or gun,
    // since the offsets are not reset in between. At 60 frames per second a step covers about a
    // sixth of what remains.
    for (int i = 0; i < 4; ++i) {
        offsets[i].position = engine::Vector3::Lerp(offsets[i].position, targets[i]->position, step);
        offsets[i].rotation = engine::Quaternion::Slerp(
            offsets[i].rotation, engine::Quaternion::Euler(targets[i]->eulerAngles), dt * kOffsetRate);
    }
    // The weapon hand's goal: its animated pose moved by its offset.
    if (engine::Transform* hand = rightHand.Get()) {
        // The position offset is expressed in the axes of the hand's parent, or in world axes if
        // it has none. The rotation offset is multiplied on the right and so turns the hand about
        // its own axes.
        const engine::Transform* arm = hand->parent();
        const engine::Quaternion frame = arm != nullptr ? arm->rotation() : engine::Quaternion::identity;
        rightIK->SetIKPosition(hand->position() + frame * offsets[0].position);
        rightIK->SetIKRotation(hand->rotation() * offsets[0].rotation);
    }
    rightIK->AnimationToIK();
}

void BattleReadyModelController::UpdateSupportHandIK() {
    if (!useLeftIK) return;
    EnsureSolvers();
    // The support hand is the one opposite the weapon hand: the right for a left-handed weapon,
    // the left otherwise.
    vIKSolver* support = isLeftWeapon ? rightIK.get() : leftIK.get();
    if (support == nullptr) return;
    const float dt = engine::Time::deltaTime();
    // The target is 1 or 0 and the weight eases either way, so a condition that fails lets the
    // hand drift back to its animation. A frame of 0.1 seconds or longer gets there in one step.
    const float target = engine::Time::timeScale() > 0.0f && useIkConditions ? 1.0f : 0.0f;
    handIKWeight += (target - handIKWeight) * std::min(dt * kHandWeightRate, 1.0f);
    if (handIKWeight <= 0.0f) return;
    const engine::Vector3& rotationOffset =
        isLeftWeapon ? weaponIKAdjustList.ikRotationOffsetR : weaponIKAdjustList.ikRotationOffsetL;
    const engine::Vector3& positionOffset =
        isLeftWeapon ? weaponIKAdjustList.ikPositionOffsetR : weaponIKAdjustList.ikPositionOffsetL;
    const vShooterWeapon* shooter = rWeapon.Get();
    const engine::Transform* gun = shooter != nullptr ? shooter->handIKTarget.Get() : nullptr;
    if (gun == nullptr) return;
    support->SetIKWeight(handIKWeight);
    // The offset is measured along the gun's own axes, x right, y up and z forward, so the grip
    // point stays put on the gun however it is turned.
    support->SetIKPosition(gun->position() + gun->forward() * positionOffset.z +
                           gun->right() * positionOffset.x + gun->up() * positionOffset.y);
    support->SetIKRotation(gun->rotation() * engine::Quaternion::Euler(rotationOffset));
    support->AnimationToIK();
}
