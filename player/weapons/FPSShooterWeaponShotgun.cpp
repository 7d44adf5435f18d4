/*
 * Keeps its own shot clock and a reload that advances by calls from outside. ReloadAmmo only
 * starts it; OnSingleReloadStart opens the stretch in which a shot may interrupt,
 * OnSingleReloadEnd counts the shells, and OnShotgunReloadEnd finishes. isReload covers the whole
 * reload, isSingleReloading just the part that can be broken off.
 */
#include "player/weapons/FPSShooterWeaponShotgun.h"

#include "engine/core/Time.h"
#include "player/weapons/ConstData.h"

void FPSShooterWeaponShotgun::Awake() {
    FPSShooterWeapon::Awake();
    isSingleReloading = false;
    shotGunfireTimeDt = 0.0f;
}

void FPSShooterWeaponShotgun::UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) {
    FPSShooterWeapon::UpdateData(weapon, killerName);
    isSingleReloading = false;
    shotGunfireTimeDt = 0.0f;
}

void FPSShooterWeaponShotgun::UpdateAnimator(engine::Animator* arm) {
    FPSShooterWeapon::UpdateAnimator(arm);
    UpdateParam();
}

void FPSShooterWeaponShotgun::UpdateParam() {
    FPSShooterWeapon::UpdateParam();
    SetAnimatorParam(ConstData::ReloadSingleSpeed,
                     GetAnimationSpeedScale(reloadClipAnimationTime, reloadClipTime));
}

bool FPSShooterWeaponShotgun::IsValidShotTime() const {
    return shotGunfireTimeDt < engine::Time::time();
}

bool FPSShooterWeaponShotgun::CanAttack() {
    return (!isReload || (isSingleReloading && ammo > 0)) && IsValidShotTime() && IsAiming();
}

void FPSShooterWeaponShotgun::Shoot(const engine::Vector3& aimPosition, engine::Transform* _sender) {
    // Only the first pellet of a pull gets past this: the others find the cycle running.
    if (!IsValidShotTime()) return;
    if (isReload && !isSingleReloading) return;
    // Cleared before the empty check, since ReloadAmmo refuses to start while either flag is set.
    isReload = false;
    isSingleReloading = false;
    // Set for an empty pull too, which is thus paced like a shot. With the default times, a shot
    // at 10.0 s blocks others until after 10.6 s.
    shotGunfireTimeDt = engine::Time::time() + FireCycle();
    sender = _sender != nullptr ? _sender : transform();
    if (ammo <= 0) {
        ReloadAmmo();
        return;
    }
    UseAmmo(1);
    HandleShot(aimPosition);
}

void FPSShooterWeaponShotgun::ReloadAmmo() {
    if (ammo >= clipSize || isReload || isSingleReloading) return;
    if (totalAmmo <= 0) {
        EmptyClipEffect();
        return;
    }
    isSingleReloading = false;
    isReload = true;
    TriggerAnimator(ConstData::Reload);
    ReloadClipEffect();
}

void FPSShooterWeaponShotgun::OnSingleReloadStart() {
    isSingleReloading = true;
}

void FPSShooterWeaponShotgun::OnSingleReloadEnd() {
    ++ammo;
    if (!isInfinityAmmo) --totalAmmo;
    // With 3 of 5 loaded and 1 in reserve, this shell makes it 4 and 0 and ends the insertion.
    // With infinite ammo the reserve stays put, so a full magazine ends it. isReload remains set
    // until OnShotgunReloadEnd, so Shoot refuses during the closing clip.
    if (totalAmmo <= 0 || ammo >= clipSize) {
        isSingleReloading = false;
        TriggerAnimator(ConstData::EndReload);
    }
    ReloadClipEndEffect();
}

void FPSShooterWeaponShotgun::OnShotgunReloadEnd() {
    isReload = false;
    isSingleReloading = false;
}

void FPSShooterWeaponShotgun::SwitchWeapon() {
    // Shells already inserted stay loaded; only the flags, the clock and the trigger are reset.
    if (isReload) {
        shotGunfireTimeDt = 0.0f;
        isSingleReloading = false;
        isReload = false;
        ResetTrigger(ConstData::Reload);
    }
    // Done even without a running reload, as an automatic one may still be waiting.
    StopRoutine(delayReloadCor);
    delayReloadCor = {};
}
