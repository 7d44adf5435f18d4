#pragma once
// The pump shotgun: one pull spends one shell and shows one shot while every pellet casts its own ray and
// deals its own hit-scan damage; it reloads shell by shell through its clips' events (OnSingleReloadStart,
// OnSingleReloadEnd per shell, OnShotgunReloadEnd), and a pull during a shell insertion with a shell loaded
// breaks the reload off and fires. Its fire cycle is its own clock, shotGunfireTimeDt.
#include "player/weapons/FPSShooterWeapon.h"

class FPSShooterWeaponShotgun : public FPSShooterWeapon {
public:
    const char* TypeName() const override { return "FPSShooterWeaponShotgun"; }

    // Seconds per shell and the length of the shell clip.
    float reloadClipTime = 0.167f;
    float reloadClipAnimationTime = 0.167f;
    // A shell insertion is under way.
    bool isSingleReloading = false;
    float shotGunfireTimeDt = 0.0f;

    void Awake() override;
    void UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) override;
    void UpdateAnimator(engine::Animator* arm) override;
    void UpdateParam() override;
    bool CanAttack() override;
    bool IsValidShotTime() const override;
    void Shoot(const engine::Vector3& aimPosition, engine::Transform* _sender) override;
    void ReloadAmmo() override;
    void SwitchWeapon() override;

    void OnSingleReloadStart();
    // One shell is in.
    void OnSingleReloadEnd();
    void OnShotgunReloadEnd();
};
ENGINE_REFLECT(FPSShooterWeaponShotgun, ENGINE_BASE(FPSShooterWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(reloadClipTime, reloadClipAnimationTime),
               ENGINE_METHODS(OnSingleReloadStart, OnSingleReloadEnd, OnShotgunReloadEnd));
