/*
 * Switches the fire cycle between two modes and plays out the rest of a burst from Update.
 * WeaponShoot resets the burst counters before it hands the pull to the base class; Update then
 * asks the recoil component for the extra shots.
 */
#include "player/weapons/FPSShooterWeaponMultipleShot.h"

#include "engine/core/Time.h"
#include "player/weapons/FPSShooterRecoil.h"

bool FPSShooterWeaponMultipleShot::IsThreeAmmoShot() const {
    return isThreeAmmoShot && canThreeAmmoMode;
}

void FPSShooterWeaponMultipleShot::SetIsThreeAmmoShot(bool value) {
    isThreeAmmoShot = value && canThreeAmmoMode;
    fireTime = isThreeAmmoShot ? threeAmmoModeSingleShotFireTime : fireTimeTemp;
}

void FPSShooterWeaponMultipleShot::UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) {
    FPSShooterWeapon::UpdateData(weapon, killerName);
    // Saved before SetIsThreeAmmoShot, which restores fireTime from this copy.
    fireTimeTemp = fireTime;
    SetIsThreeAmmoShot(false);
    shooted = false;
}

bool FPSShooterWeaponMultipleShot::IsAction() const {
    return false;
}

bool FPSShooterWeaponMultipleShot::OnSpecial() const {
    return IsThreeAmmoShot();
}

void FPSShooterWeaponMultipleShot::WeaponShoot() {
    shooted = true;
    if (IsThreeAmmoShot()) {
        currentTime = 0.0f;
        threeAmmoIndex = 1.0f;
    }
    FPSShooterWeapon::WeaponShoot();
}

void FPSShooterWeaponMultipleShot::DoAction() {
    SetIsThreeAmmoShot(!IsThreeAmmoShot());
    fPSWeaponSpecialType =
        IsThreeAmmoShot() ? FPSWeaponSpecialType::ThreeAmmoMode : FPSWeaponSpecialType::CancelThreeAmmoMode;
    if (onActionEnd) onActionEnd(fPSWeaponSpecialType);
}

// Leaves the mode and a running burst as they are; the base class reset is not called.
void FPSShooterWeaponMultipleShot::ResetState() {}

void FPSShooterWeaponMultipleShot::Update() {
    if (!IsThreeAmmoShot() || !shooted) return;
    if (threeAmmoIndex <= 2.0f) {
        // currentTime is not cleared after the second shot, so the third needs no further wait.
        // With threeAmmoFireTime 0.1 and frames of 0.04 s, three updates reach 0.12, the fourth
        // fires the second shot, the fifth the third, and the sixth ends the burst.
        if (currentTime < threeAmmoFireTime) {
            currentTime += engine::Time::deltaTime();
        } else {
            threeAmmoIndex += 1.0f;
            if (fPSShooterRecoil != nullptr) fPSShooterRecoil->ShotOne();
        }
    } else {
        shooted = false;
    }
}
