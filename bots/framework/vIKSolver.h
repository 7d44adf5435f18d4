#pragma once
// Two-bone inverse kinematics for a limb (upper arm, forearm, hand), and the records that place a character's
// hands on a gun by stance.
//
// vIKSolver works on live transforms: built from the end bone (the hand), whose parent is the middle bone and
// grandparent the root bone. AnimationToIK moves the limb from its current (animated) pose toward the IK goal
// by `weight`: the hand reaches Lerp(hand, ikPosition, weight) as nearly as the bone lengths allow, bending
// the middle bone on the side it already bends to, and turns toward ikRotation by the same weight. A weight
// of 0 leaves the pose as it is.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class vIKSolver {
public:
    explicit vIKSolver(engine::Transform* endBone);

    engine::Weak<engine::Transform> rootBone;
    engine::Weak<engine::Transform> middleBone;
    engine::Weak<engine::Transform> endBone;

    // All three bones are there.
    bool isValid() const;
    float weight() const { return weight_; }
    void SetIKWeight(float w);
    engine::Vector3 ikPosition;
    engine::Quaternion ikRotation;
    void SetIKPosition(const engine::Vector3& p) { ikPosition = p; }
    void SetIKRotation(const engine::Quaternion& q) { ikRotation = q; }
    // Solves from the current pose toward the goal (see above).
    void AnimationToIK();

private:
    float weight_ = 0.0f;
};

// A bone's offset from its animated pose.
struct IKOffsetTransform {
    engine::Vector3 position;
    engine::Vector3 eulerAngles;
};
ENGINE_RECORD(IKOffsetTransform, position, eulerAngles);

// The four offsets of one stance: the weapon hand and its elbow hint, the support hand and its hint.
struct IKAdjust {
    IKOffsetTransform weaponHandOffset;
    IKOffsetTransform weaponHintOffset;
    IKOffsetTransform supportHandOffset;
    IKOffsetTransform supportHintOffset;
};
ENGINE_RECORD(IKAdjust, weaponHandOffset, weaponHintOffset, supportHandOffset, supportHintOffset);

// The offsets of the guns of some categories, by stance.
struct vWeaponIKAdjust {
    std::vector<std::string> weaponCategories;
    IKAdjust standing;
    IKAdjust crouching;
    IKAdjust standingAiming;
    IKAdjust crouchingAiming;

    const IKAdjust& GetIKAdjust(bool isAiming, bool isCrouching) const;
};
ENGINE_RECORD(vWeaponIKAdjust, weaponCategories, standing, crouching, standingAiming, crouchingAiming);

// A character's adjustments (a data asset), and where its support hand holds a gun in the other hand.
struct vWeaponIKAdjustList {
    std::vector<vWeaponIKAdjust> weaponIKAdjusts;
    engine::Vector3 ikRotationOffsetL;
    engine::Vector3 ikPositionOffsetL;
    engine::Vector3 ikRotationOffsetR;
    engine::Vector3 ikPositionOffsetR;

    // The adjustment whose categories hold `category`, or null.
    const vWeaponIKAdjust* GetWeaponIK(const std::string& category) const;
};
ENGINE_RECORD(vWeaponIKAdjustList, weaponIKAdjusts, ikRotationOffsetL, ikPositionOffsetL, ikRotationOffsetR,
              ikPositionOffsetR);

class vShooterWeapon;

// What a character offers the shooter's hand placement (the menu's soldier answers it).
class vIShooterIKController {
public:
    virtual ~vIShooterIKController() = default;
    virtual vIKSolver* LeftIK() = 0;
    virtual vIKSolver* RightIK() = 0;
    virtual std::shared_ptr<vWeaponIKAdjustList> WeaponIKAdjustList() = 0;
    virtual vShooterWeapon* CurrentActiveWeapon() = 0;
    virtual const vWeaponIKAdjust* CurrentWeaponIK() = 0;
    virtual void SetIKAdjust(const vWeaponIKAdjust* adjust) = 0;
    virtual void LoadIKAdjust(const std::string& category) = 0;
    virtual bool IsAiming() const = 0;
    virtual void SetIsAiming(bool value) = 0;
    virtual bool IsCrouching() const = 0;
    virtual void SetIsCrouching(bool value) = 0;
    virtual bool IsLeftWeapon() const = 0;
    virtual bool LockAiming() const = 0;
    virtual engine::SceneObject* gameObject() const = 0;
};
