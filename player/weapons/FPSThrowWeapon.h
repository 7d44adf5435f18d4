#pragma once
// The component on the pooled grenade-in-hand model: its tuning copied from the ThrowWeaponItem, the
// pin-pull on press, the throw clip on release (a cancel in press-and-release mode plays the cancel clip
// instead), and at the clip's release frame a pooled thrown grenade (FPSBulletExplode) launched from the
// player's camera along its view with the thrower's damage, fuse and faction filter. The clip's last frame
// reports onThrowEnd, on which the weapon manager spends one grenade and returns to the last gun. The next
// throw is valid throwTime seconds of game time after a grenade left the hand.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "player/weapons/FPSWeaponKinds.h"

class FPSThrowWeapon : public engine::Behaviour, public IFPSThrowWeapon {
public:
    const char* TypeName() const override { return "FPSThrowWeapon"; }

    // --- Template values
    engine::Weak<engine::Animator> weaponAnimator;
    engine::Weak<engine::Animator> armAnimator;
    // Seconds the throw and ready clips last at speed 1.
    float throwAnimationTime = 1.0f;
    float readyAnimationime = 1.0f;
    // The grenade model in the hand; the thrown copy takes its rotation.
    engine::Weak<engine::Transform> throwObjRender;
    // The grenade body and its pin in the hand, hidden once the grenade is thrown.
    engine::Weak<engine::SceneObject> throwBombObj;
    engine::Weak<engine::SceneObject> throwBlotObj;
    std::shared_ptr<engine::Template> throwBullet;
    std::shared_ptr<engine::AudioClip> pullpinClip;
    std::shared_ptr<engine::AudioClip> throwClip;

    // --- Set by the manager
    std::int32_t hitLayer = 0;
    vTagMask hitTags;
    std::vector<std::string> ignoreTags;
    std::function<void()> onThrow;

    // --- Copied from the item by UpdateData
    float triggerTime = 3.0f;
    float throwForce = 1.0f;
    std::int32_t weaponDamage = 50;
    std::shared_ptr<const engine::AnimatorController> weaponAnimatorCtrl;
    std::shared_ptr<const engine::AnimatorController> armAnimatorCtrl;
    FPSThrowWeaponType weaponType = FPSThrowWeaponType::None;
    FPSFireInputMode fireMode = FPSFireInputMode::Touch;
    KillWeaponType killType = KillWeaponType::None;
    bool isIndepWeapon = false;
    bool canAutoFire = false;
    bool specialAction = false;
    float attackDistance = 30.0f;
    float weaponMoveSpeed = 250.0f;
    float throwTime = 2.0f;
    float readyTime = 0.4f;
    FPSWeaponSpecialType fPSWeaponSpecialType = FPSWeaponSpecialType::None;

    // --- Run-time state
    std::string damageType;
    // Game time before which no next throw is valid.
    float attackTimeDt = 0.0f;
    engine::AnimatorStateInfo weaponAnimatorState;
    engine::Weak<engine::Transform> playerCamera;
    bool isDoAction = false;
    bool _isAttackBegin = false;
    bool _isAttackEnd = true;
    bool _isCancelAttack = false;

    // --- IFPSThrowWeapon
    FPSThrowWeaponType WeaponType() const override { return weaponType; }
    FPSFireInputMode FireMode() const override { return fireMode; }
    bool CanAutoFire() const override { return canAutoFire; }
    bool SpecialAction() const override { return specialAction; }
    float WeaponMoveSpeed() const override { return weaponMoveSpeed; }
    bool IsIndepWeapon() const override { return isIndepWeapon; }

    void Start() override;
    // Loads the item's tuning (kept when the type has no item) and shows the grenade in the hand again.
    void UpdateData(FPSThrowWeaponType type, const std::string& attackerName) override;
    void SetLayerAndTags(std::int32_t layer, const vTagMask& tags,
                         const std::vector<std::string>& ignore) override;
    void SetImmoterEff(bool able) override;
    // Animation events of the throw clip: the release frame and the clip's end.
    virtual void OnThrowWeapon();
    virtual void OnThrowWeaponEnd();
    virtual void Attack();
    virtual void AttackBegin();
    virtual void AttackEnd();
    void CancelAttack() override;
    void SwitchWeapon() override;
    void DoAction() override;
    virtual void SpawnBullet();
    bool CanAttack() override;
    bool IsAttackBegin() const override;
    bool IsAttackEnd() const override;
    bool IsCancelAttack() const override;
    bool IsAction() const override;
    virtual bool IsValidShotTime() const;
    virtual bool IsAiming();
    void UpdateAnimator(engine::Animator* arms) override;
    virtual void UpdateSkin();
    virtual void UpdateParam();
    virtual void TriggerAnimator(int hash);
    virtual void ResetAnimator(int hash);
    virtual void SetAnimatorParam(int hash, float value);

    static float GetAnimationSpeedScale(float animationSpeed, float weaponSpeed);

private:
    void ShowInHand(bool shown);
    void FindCamera();
};
ENGINE_REFLECT(FPSThrowWeapon, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(weaponAnimator, throwAnimationTime, readyAnimationime, throwObjRender,
                             throwBombObj, throwBlotObj, throwBullet, pullpinClip, throwClip),
               ENGINE_METHODS(Attack, AttackBegin, AttackEnd, OnThrowWeapon, OnThrowWeaponEnd));
