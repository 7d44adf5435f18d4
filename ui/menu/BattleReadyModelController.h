#pragma once
// The soldier of the battle-ready screen's preview: it holds the equipped main gun in its weapon hand and
// places its hands by inverse kinematics, answering the character framework's shooter hand-IK interface
// with the framework's two-bone solver and weapon adjustment records.
//
// After every frame's updates the weapon hand eases toward the stance's offsets of the gun's adjustment
// (weight toward 1 at 25 per second, offsets at 10 per second), and, for a gun that asks for it, the
// support hand eases onto the gun at the adjustment list's offsets (weight toward 1 while the game runs
// and the IK conditions hold, toward 0 otherwise). Solvers are made on first need from the rig's hand
// bones and made again when a bone goes missing.
#include <cstdint>
#include <memory>
#include <string>

#include "bots/framework/vIKSolver.h"
#include "bots/framework/vShooterWeapon.h"
#include "data/assets/WeaponInfo.h"
#include "engine/animation/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class BattleReadyModelController : public engine::Behaviour, public vIShooterIKController {
public:
    const char* TypeName() const override { return "BattleReadyModelController"; }

    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Transform> weaponHandel;
    // The rig's hand bones (each under its forearm, under its upper arm).
    engine::Weak<engine::Transform> leftHand;
    engine::Weak<engine::Transform> rightHand;
    const vWeaponIKAdjust* currentWeaponIKAdjust = nullptr;
    engine::Weak<vShooterWeapon> rWeapon;
    bool lockAimDebug = false;
    bool _isAiming = false;
    bool isCrouching = false;
    bool isLeftWeapon = false;
    bool useIkConditions = true;
    bool isStrafing = false;
    bool isGrounded = true;
    bool useLeftIK = false;
    std::int32_t animationID = 0;
    float weaponIKWeight = 0.0f;
    float handIKWeight = 0.0f;
    engine::Weak<engine::SceneObject> weaponObj;
    engine::Weak<engine::SceneObject> effectRoot;
    vWeaponIKAdjustList weaponIKAdjustList;
    std::unique_ptr<vIKSolver> leftIK;
    std::unique_ptr<vIKSolver> rightIK;
    // A bone's offset as eased so far.
    struct EasedOffset {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    // The weapon hand, its hint, the support hand and its hint, in that order.
    EasedOffset offsets[4];

    void SetWeapon(engine::SceneObject* gun, const ShooterWeaponItem& item);
    void RemoveWeaponShooter();
    void SetEffectShow();
    void UpdateIKAdjust();
    void UpdateSupportHandIK();

    vIKSolver* LeftIK() override { return leftIK.get(); }
    vIKSolver* RightIK() override { return rightIK.get(); }
    std::shared_ptr<vWeaponIKAdjustList> WeaponIKAdjustList() override;
    vShooterWeapon* CurrentActiveWeapon() override { return rWeapon.Get(); }
    const vWeaponIKAdjust* CurrentWeaponIK() override { return currentWeaponIKAdjust; }
    void SetIKAdjust(const vWeaponIKAdjust* adjust) override { currentWeaponIKAdjust = adjust; }
    void LoadIKAdjust(const std::string& category) override;
    bool IsAiming() const override { return _isAiming; }
    void SetIsAiming(bool value) override;
    bool IsCrouching() const override { return isCrouching; }
    void SetIsCrouching(bool value) override;
    bool IsLeftWeapon() const override { return isLeftWeapon; }
    bool LockAiming() const override { return lockAimDebug; }
    engine::SceneObject* gameObject() const override { return engine::Behaviour::gameObject(); }

    void LateUpdate() override;

private:
    void EnsureSolvers();
};
ENGINE_REFLECT(BattleReadyModelController, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(animator, weaponHandel, leftHand, rightHand, useIkConditions, effectRoot,
                             weaponIKAdjustList));
