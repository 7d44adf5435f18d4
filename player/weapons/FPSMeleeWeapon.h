#pragma once
// The component on every pooled melee model of the player (knife, baton, axe, katana) and on the zombie
// player's arm weapons: its tuning copied from the MeleeWeaponItem, the swing with its random damage, the
// normal and heavy ("thump") swing modes the special button toggles, the idle fidgets, and the damage window
// of its FPSMeleeHitBox, opened and closed by events of the swing clip (a zombie arm's clip opens it through
// FPSZombieArm). The weapon manager builds, equips and drives it (see IFPSMeleeWeapon).
//
// Timing: after a swing the next one is valid attackTime seconds of game time later, and only while the
// animator that shows the swing (the arms' for a zombie weapon, else the model's) is in "Aim" or "Idle".
// A swing deals a whole number in [attackDamageMin, attackDamageMax), times specilaDamageMut when heavy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "player/weapons/FPSMeleeHitBox.h"
#include "player/weapons/FPSWeaponKinds.h"

class FPSMeleeWeapon : public engine::Behaviour, public IFPSMeleeWeapon {
public:
    const char* TypeName() const override { return "FPSMeleeWeapon"; }

    // --- Template values
    engine::Weak<engine::Animator> weaponAnimator;
    engine::Weak<engine::Animator> armAnimator;
    // Seconds the swing, heavy swing, idle and ready clips last at speed 1.
    float attackAnimatorTime = 1.0f;
    float thumpAttackAnimatorTime = 1.0f;
    float idleAnimatorTime = 1.0f;
    float readyAnimatorTime = 1.0f;
    engine::Weak<FPSMeleeHitBox> hitBox;
    std::shared_ptr<engine::AudioClip> hitTagetClip;
    engine::Weak<engine::SceneObject> hitEffect;
    engine::Weak<engine::SceneObject> attackEffect;
    engine::Weak<engine::SceneObject> thumpAttackEffect;

    std::function<void()> onAttack;

    // --- Copied from the item by UpdateData
    FPSMeleeWeaponType weaponType = FPSMeleeWeaponType::None;
    FPSFireInputMode fireMode = FPSFireInputMode::Touch;
    KillWeaponType killType = KillWeaponType::None;
    bool isIndepWeapon = false;
    bool canAutoFire = false;
    bool specialAction = false;
    FPSWeaponSpecialType fPSWeaponSpecialType = FPSWeaponSpecialType::None;
    float weaponMoveSpeed = 250.0f;
    std::shared_ptr<const engine::AnimatorController> weaponAnimatorCtrl;
    std::shared_ptr<const engine::AnimatorController> armAnimatorCtrl;
    float attackTime = 0.4f;
    float thumpAttackTime = 0.4f;
    float idleTime = 3.0f;
    float readyTime = 1.0f;
    float idleStateDuration = 5.0f;
    float idleDurationFirst = 1.0f;
    std::int32_t attackDamageMin = 18;
    std::int32_t attackDamageMax = 28;
    std::int32_t specilaDamageMut = 3;
    float attackDistance = 1.0f;
    float hitForce = 15.0f;
    std::int32_t applyFouceLayer = 0;

    // --- Run-time state
    engine::AnimatorStateInfo weaponAnimatorState;
    // Game time before which no next swing is valid.
    float attackTimeDt = 0.0f;
    bool _isAttackBegin = false;
    bool _isAttackEnd = true;
    bool _isCancelAttack = false;
    float idleStateDt = 0.0f;
    bool idleAnimationAble = false;
    bool isDoAction = false;
    bool isThumpAttack = false;
    int attackId = 0;
    bool isZombieWeapon = false;

    // --- IFPSMeleeWeapon
    FPSMeleeWeaponType WeaponType() const override { return weaponType; }
    FPSFireInputMode FireMode() const override { return fireMode; }
    bool CanAutoFire() const override { return canAutoFire; }
    bool SpecialAction() const override { return specialAction; }
    FPSWeaponSpecialType SpecialType() const override { return fPSWeaponSpecialType; }
    float WeaponMoveSpeed() const override { return weaponMoveSpeed; }
    bool IsIndepWeapon() const override { return isIndepWeapon; }

    void Start() override;
    // Loads the item's tuning (kept when the type has no item) and returns the weapon to a fresh state with
    // the normal swing selected.
    void UpdateData(FPSMeleeWeaponType type, const std::string& attackerName) override;
    void SetLayerAndTags(std::int32_t layer, const vTagMask& hitTags,
                         const std::vector<std::string>& ignoreTags) override;
    void SetImmoterEff(bool able) override;
    // Animation events of the swing clip.
    void EnabledDamage() override;
    virtual void EnabledHitEffect();
    virtual void EnabledAttackEffect();
    virtual void EnabledThumpAttackEffect();
    void DisabledDamage() override;
    // One swing.
    virtual void Attack();
    virtual void AttackBegin();
    virtual void AttackEnd();
    void CancelAttack() override;
    void SwitchWeapon() override;
    void DoAction() override;
    bool CanAttack() override;
    bool IsAttackBegin() const override;
    bool IsAttackEnd() const override;
    bool IsCancelAttack() const override;
    bool IsAction() const override;
    virtual bool IsValidAttackTime() const;
    virtual bool IsAiming();
    void UpdateAnimator(engine::Animator* arms) override;
    virtual void UpdateSkin();
    virtual void UpdateParam();
    virtual void TriggerAnimator(int hash);
    virtual void SetAnimatorParam(int hash, float value);
    virtual void SetAnimatorParam(int hash, int value);

    void Update() override;
    // The hit box's report of a hit: sound, effect and, for a loose body, a push along the player's heading.
    void OnHitObject(engine::Collider& other);
    static float GetAnimationSpeedScale(float animationSpeed, float weaponSpeed);

private:
    void SetHitBox(bool on);
    // The animator whose state gates a swing.
    engine::Animator* StateAnimator() const;
};
ENGINE_REFLECT(FPSMeleeWeapon, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(weaponAnimator, attackAnimatorTime, thumpAttackAnimatorTime, idleAnimatorTime,
                             readyAnimatorTime, hitBox, hitTagetClip, hitEffect, attackEffect,
                             thumpAttackEffect),
               ENGINE_METHODS(Attack, AttackBegin, AttackEnd, EnabledDamage, EnabledHitEffect,
                              EnabledAttackEffect, EnabledThumpAttackEffect, DisabledDamage));
