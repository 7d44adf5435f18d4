/*
 * Forwards each event straight to the gun, Shot going to WeaponShoot and the rest to methods of
 * the same name; without a gun nothing happens.
 */
#include "player/weapons/FPSShotDirectionControl.h"

void FPSShotDirectionControl::Shot() {
    if (FPSShooterWeapon* gun = shooterWeapon.Get()) gun->WeaponShoot();
}

void FPSShotDirectionControl::StopShoot() {
    if (FPSShooterWeapon* gun = shooterWeapon.Get()) gun->StopShoot();
}

void FPSShotDirectionControl::AttackBegin() {
    if (FPSShooterWeapon* gun = shooterWeapon.Get()) gun->AttackBegin();
}

void FPSShotDirectionControl::AttackEnd() {
    if (FPSShooterWeapon* gun = shooterWeapon.Get()) gun->AttackEnd();
}
