#pragma once
// What the weapon manager asks of the melee weapons and the throw weapons. Guns, melee weapons and throw
// weapons share no base class: the manager switches on the kind held and calls operations of the same
// names on each. Guns are FPSShooterWeapon; a melee weapon's or throw weapon's component implements the
// matching interface below beside engine::Behaviour, and the manager finds it on the weapon's copy.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/debug/vTagMask.h"
#include "data/assets/DataAssetEnums.h"
#include "data/config/ConfigEnums.h"

namespace engine {
class Animator;
}

class IFPSMeleeWeapon {
public:
    virtual ~IFPSMeleeWeapon() = default;

    // Set by the manager when it equips the weapon (each may be empty).
    std::function<void()> onAttackBegin;
    std::function<void()> onAttackEnd;
    std::function<void(FPSWeaponSpecialType)> onActionEnd;

    virtual FPSMeleeWeaponType WeaponType() const = 0;
    virtual FPSFireInputMode FireMode() const = 0;
    virtual bool CanAutoFire() const = 0;
    virtual bool SpecialAction() const = 0;
    virtual FPSWeaponSpecialType SpecialType() const = 0;
    virtual float WeaponMoveSpeed() const = 0;
    virtual bool IsIndepWeapon() const = 0;

    // Loads the item's settings; the attacker name goes into the damage records it deals.
    virtual void UpdateData(FPSMeleeWeaponType type, const std::string& attackerName) = 0;
    virtual void SetLayerAndTags(std::int32_t layer, const vTagMask& hitTags,
                                 const std::vector<std::string>& ignoreTags) = 0;
    virtual void UpdateAnimator(engine::Animator* animator) = 0;
    virtual bool CanAttack() = 0;
    virtual bool IsAttackBegin() const = 0;
    virtual bool IsAttackEnd() const = 0;
    virtual bool IsCancelAttack() const = 0;
    virtual bool IsAction() const = 0;
    virtual void DoAction() = 0;
    virtual void CancelAttack() = 0;
    // The weapon is put away (its idle animation stops).
    virtual void SwitchWeapon() = 0;
    virtual void SetImmoterEff(bool able) = 0;
    // The damage window, opened and closed by a zombie arm's animation.
    virtual void EnabledDamage() = 0;
    virtual void DisabledDamage() = 0;
};

class IFPSThrowWeapon {
public:
    virtual ~IFPSThrowWeapon() = default;

    std::function<void()> onAttackBegin;
    std::function<void()> onAttackEnd;
    std::function<void(FPSWeaponSpecialType)> onActionEnd;
    // A throw has ended (the grenade left the hand).
    std::function<void()> onThrowEnd;

    virtual FPSThrowWeaponType WeaponType() const = 0;
    virtual FPSFireInputMode FireMode() const = 0;
    virtual bool CanAutoFire() const = 0;
    virtual bool SpecialAction() const = 0;
    virtual float WeaponMoveSpeed() const = 0;
    virtual bool IsIndepWeapon() const = 0;

    virtual void UpdateData(FPSThrowWeaponType type, const std::string& attackerName) = 0;
    virtual void SetLayerAndTags(std::int32_t layer, const vTagMask& hitTags,
                                 const std::vector<std::string>& ignoreTags) = 0;
    virtual void UpdateAnimator(engine::Animator* animator) = 0;
    virtual bool CanAttack() = 0;
    virtual bool IsAttackBegin() const = 0;
    virtual bool IsAttackEnd() const = 0;
    virtual bool IsCancelAttack() const = 0;
    virtual bool IsAction() const = 0;
    virtual void DoAction() = 0;
    virtual void CancelAttack() = 0;
    // The weapon is put away (its throw visuals reset).
    virtual void SwitchWeapon() = 0;
    virtual void SetImmoterEff(bool able) = 0;
};

// The arm sway on the arm root: switched on once a weapon is placed in the hands, off with battle input.
class IFPSArmSway {
public:
    virtual ~IFPSArmSway() = default;
    virtual void SetActive(bool able) = 0;
};
