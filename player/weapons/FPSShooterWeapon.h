#pragma once
// The component on every pooled gun model of the player: the gun's tuning (copied from its WeaponInfo item
// when the gun is built), its magazine and reserve, the fire-cycle clock, the reload, the gun's and the
// arms' animators, and the turn of one attack into one or more shots through its companion FPSShooterRecoil.
// The gun kinds derive from it and replace some of its virtual operations.
//
// The weapon manager builds the gun (UpdateData, SetWeapnRoot, SetLayerAndTags), binds the callbacks when
// it equips it, and drives it through the template's FPSAttackControl, never directly with the fire input.
//
// Timing: after a shot the next one is valid fireTime + pullBlotTime + fireIdleTime seconds of game time
// later, and only while the gun animator is out of its "Ready", "Reload" and "PullBlot" states; an emptied
// magazine reloads one fire cycle later by itself. Invariants: 0 <= ammo <= clipSize, totalAmmo >= 0.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/assets/WeaponInfo.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

class FPSShooterRecoil;
class FPSController;
class FPSBullet;
class FPSWeaponManager;

class FPSShooterWeapon : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSShooterWeapon"; }

    // --- Template values
    engine::Weak<engine::Animator> weaponAnimator;
    // Seconds the fire, reload, ready and bolt-pull clips last at speed 1.
    float fireAnimationTime = 1.0f;
    float reloadAnimationTime = 1.0f;
    float readyAnimationTime = 1.0f;
    float pullBoltAnimationTime = 0.0f;
    std::shared_ptr<engine::Template> projectile;
    engine::Weak<engine::Transform> muzzleCustomTrans;
    int projectilesPerShot = 1;
    std::shared_ptr<engine::AudioClip> fireClip;
    std::shared_ptr<engine::AudioClip> emptyClip;
    std::vector<engine::Weak<engine::ParticleSystem>> emittShurykenParticle;
    // Reloads leave a reserve of at least one magazine untouched.
    bool isInfinityAmmo = false;
    float armorCoefficient = 0.6f;

    // --- Copied from the gun's item by UpdateData
    FPSShooterWeaponType weaponType = FPSShooterWeaponType::None;
    std::shared_ptr<const engine::AnimatorController> weaponAnimatorCtrl;
    std::shared_ptr<const engine::AnimatorController> armAnimatorCtrl;
    bool canAutoFire = true;
    bool hideAimPoint = false;
    float aimPointDistanceMin = 0.15f;
    float aimPointDistanceMax = 0.6f;
    float aimPointShakeSpeed = 30.0f;
    float aimPointRestoreSpeed = 2.0f;
    bool specialAction = false;
    FPSWeaponSpecialType fPSWeaponSpecialType = FPSWeaponSpecialType::None;
    FPSWeaponEquipState weaponClassType = FPSWeaponEquipState::UnEquip;
    bool isIndepWeapon = false;
    FPSFireInputMode fireMode = FPSFireInputMode::Touch;
    float fireTime = 0.3f;
    float fireIdleTime = 0.3f;
    float reloadTime = 2.4f;
    float readyTime = 1.0f;
    float pullBlotTime = 0.0f;
    std::int32_t dispersion = 0;
    std::int32_t DropOffStart = 8;
    std::int32_t DropOffEnd = 50;
    float hitForce = 15.0f;
    float velocity = 380.0f;
    bool isEntity = false;
    std::int32_t applyFouceLayer = 0;
    float weaponMoveSpeed = 250.0f;
    bool applyRecoil = true;
    float recoilLeft = -1.0f;
    float recoilRight = 1.0f;
    float recoilUp = 3.0f;
    float recoilDown = 1.0f;
    float recoverSpeed = 20.0f;
    KillWeaponType killType = KillWeaponType::None;
    bool isRecoilSetting = false;
    bool isRotateCamera = false;
    bool isRandomWave = false;
    std::int32_t randomWaveStartIndex = 0;
    float randomWaveFactor = 0.0f;
    std::vector<engine::Vector3> recoilPattern;
    float recoilPatternFactor = 1.0f;
    std::int32_t repeatIndex = 0;
    float recoilRecoverTimeSpeed = 0.0f;
    float recoilTimeSeconds = 0.0f;
    bool isPenetrate = false;
    bool isBeatBack = false;
    std::int32_t minDamage = 0;
    std::int32_t maxDamage = 0;
    bool canThreeAmmoMode = false;
    float threeAmmoModeSingleShotFireTime = 0.0f;
    float threeAmmoFireTime = 0.0f;
    std::int32_t ammo = 5;
    std::int32_t clipSize = 5;
    std::int32_t totalAmmo = 3;
    std::int32_t totalAmmoDefault = 3;

    // --- Set by the manager
    std::vector<std::string> ignoreTags;
    std::vector<std::string> hitTags;
    std::int32_t hitLayer = 1;
    engine::Weak<engine::Animator> armAnimator;
    std::string damageType;

    // --- Found when created or first enabled
    engine::Weak<engine::Camera> worldCamera;
    FPSShooterRecoil* fPSShooterRecoil = nullptr;
    engine::Weak<engine::Transform> shotMuzzleTrans;
    engine::Weak<FPSController> controller;
    engine::Weak<engine::Transform> ctrlTrans;
    engine::Weak<engine::Transform> shootPoint;
    engine::Weak<engine::Transform> cameraTrans;

    // --- Run-time state
    bool isReload = false;
    bool isDoAction = false;
    bool _isAttackBegin = false;
    bool _isAttackEnd = true;
    bool _isCancelAttack = false;
    // Game time before which no next shot is valid.
    float fireTimeDt = 0.0f;
    // Game time of the last empty click.
    float effectTimeDt = 0.0f;
    engine::Weak<engine::Transform> sender;
    engine::RoutineHandle reloadCor;
    engine::RoutineHandle delayReloadCor;
    bool isThreeAmmoShot = false;
    float threeAmmoModefireTimeDt = 0.0f;
    engine::AnimatorStateInfo gunAnimatorState;

    // --- Callbacks set by the manager (each may be empty)
    std::function<void()> onShot;
    std::function<void()> onReloadStart;
    std::function<void()> onReloadEnd;
    std::function<void()> onAttackBegin;
    std::function<void()> onAttackEnd;
    std::function<void()> onEmpty;
    std::function<void(FPSWeaponSpecialType)> onActionEnd;

    // --- Virtual operations, in slot order
    void Awake() override;
    void Start() override;
    virtual void UpdateMuzzle(engine::Transform* muzzle);
    virtual void SetImmoterEff(bool able);
    virtual engine::Transform* Sender() const;
    virtual const std::string& DamageType() const;
    virtual bool IsThreeAmmoShot() const;
    virtual void SetIsThreeAmmoShot(bool value);
    // Loads the item's tuning (kept when the type has no item) and returns the gun to a fresh state.
    virtual void UpdateData(FPSShooterWeaponType weapon, const std::string& killerName);
    virtual void UpdateAmmo(std::int32_t currentAmmo);
    virtual void SetWeapnRoot(engine::Transform* left, engine::Transform* right, engine::Transform* indep);
    virtual void SetLayerAndTags(std::int32_t layer, const std::vector<std::string>& hitTags,
                                 const std::vector<std::string>& ignoreTags);
    virtual void UpdateAnimator(engine::Animator* arm);
    virtual void UpdateSkin();
    virtual void UpdateParam();
    virtual bool CanAttack();
    virtual bool ThreeAmmoModeSingleAmmoCanAttack();
    virtual bool ThreeAmmoModeCanAttack();
    virtual bool IsAttackBegin() const;
    virtual bool IsAttackEnd() const;
    virtual bool IsCancelAttack() const;
    virtual bool CanReload();
    virtual bool IsReloading() const;
    virtual bool IsAction() const;
    virtual bool IsShoting() const;
    virtual bool IsAiming();
    virtual bool IsValidShotTime() const;
    virtual bool HasAmmo() const;
    virtual bool OnSpecial() const;
    // Whether a shot fired now would be let through by Shoot, so that its ray may deal hit-scan damage (a
    // shot that Shoot refuses must not hurt anything either).
    virtual bool ShotIsLetThrough() const;
    // One trigger pull.
    virtual void WeaponShoot();
    virtual void StopShoot();
    // One shot toward `aimPosition` from `_sender` (the muzzle when null).
    virtual void Shoot(const engine::Vector3& aimPosition, engine::Transform* _sender);
    virtual void AttackBegin();
    virtual void AttackEnd();
    virtual void CancelAttack();
    virtual void UseAmmo(std::int32_t count);
    virtual void ReloadAmmo();
    virtual void DoAction();
    // The gun is put away: a running reload is abandoned, a pending auto-reload stopped.
    virtual void SwitchWeapon();
    virtual void ResetState();
    virtual void SetRecoil();
    virtual void HandleShot(const engine::Vector3& aimPosition);
    // A random offset of `aim` in a cone: aim x distance plus (aim x p) x r, p in the unit sphere, r up to
    // `variance`.
    virtual engine::Vector3 Dispersion(const engine::Vector3& aim, float distance, float variance);
    virtual void ShootBullet(const engine::Vector3& aimPosition);
    virtual void TriggerAnimator(int hash);
    virtual void ResetTrigger(int hash);
    virtual void SetAnimatorParam(int hash, float value);
    virtual void ResetBool(int hash, bool value);
    virtual void ShotEffect(const engine::Vector3& aimPosition);
    virtual void StartEmitters();
    virtual void StopEmitters();
    virtual void ReloadClipEffect();
    virtual void ReloadClipEndEffect();
    virtual void EmptyClipEffect();

    // --- Other operations
    void ResetRecoil();
    void UpdateShotSpeed(bool updateParam);
    void UpdateReloadSpeed(bool updateParam);
    // animationSpeed / weaponSpeed, 0 when either is 0.
    static float GetAnimationSpeedScale(float animationSpeed, float weaponSpeed);

    // The seconds of one fire cycle: fireTime + pullBlotTime + fireIdleTime.
    float FireCycle() const { return fireTime + pullBlotTime + fireIdleTime; }

protected:
    virtual engine::Routine DelayCheckReload();
    virtual engine::Routine DelayReloadAmmo();
    // The player's parts the gun reads, looked up from wherever the gun hangs now (a pooled copy is made
    // under the pool root and parented to the player's hands only afterwards).
    void FindPlayerParts();
    // The weapon manager holding this gun, or null while the copy is parked in the pool.
    FPSWeaponManager* Manager() const;

    // What a kind leaves out when it hands a shot to its bullet: those fields of the bullet keep what the
    // template or an earlier flight left.
    struct BulletWrites {
        bool armorCoefficient = true;
        bool forceMultiplier = true;
    };
    // A pooled copy of `projectile` at the muzzle, looking along the dispersed direction toward
    // `aimPosition`, with this gun's shot handed to its bullet and the flight started; null without a
    // projectile or when the copy carries no bullet.
    FPSBullet* LaunchBullet(const engine::Vector3& aimPosition, std::int32_t max, std::int32_t min,
                            BulletWrites writes);
};
ENGINE_REFLECT(FPSShooterWeapon, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(weaponAnimator, fireAnimationTime, reloadAnimationTime, readyAnimationTime,
                             pullBoltAnimationTime, projectile, muzzleCustomTrans, projectilesPerShot,
                             fireClip, emptyClip, emittShurykenParticle, isInfinityAmmo, armorCoefficient),
               ENGINE_METHODS(ReloadAmmo, DoAction, StartEmitters, StopEmitters));
