/*
 * Adds to the scoped gun a memory of whether the scope should reopen after a shot. A fire press
 * opens the scope through DoAction, Shoot refuses until isScopeUIOpen is set, and HandleShot may
 * close the scope again. CancelScope clears lastIsOpenScope when it closes an open scope, so code
 * that wants the scope back sets the flag afterwards, and ShotEndAndOpenScope reads it.
 */
#include "player/weapons/FPSShooterWeaponSniper.h"

bool FPSShooterWeaponSniper::IsAction() const {
    if (isDoAction || isReload) return true;
    const engine::Animator* gun = weaponAnimator.Get();
    return gun != nullptr && !gun->GetCurrentAnimatorStateInfo(0).IsName("Aim");
}

bool FPSShooterWeaponSniper::ShotIsLetThrough() const {
    return isScopeUIOpen;
}

void FPSShooterWeaponSniper::Shoot(const engine::Vector3& aimPosition, engine::Transform* _sender) {
    if (!isScopeUIOpen) return;
    FPSShooterWeaponWithScope::Shoot(aimPosition, _sender);
}

bool FPSShooterWeaponSniper::ReleaseFires() const {
    return fireMode == FPSFireInputMode::TouchUp || fireMode == FPSFireInputMode::TouchAndAim ||
           fireMode == FPSFireInputMode::TouchAndAimCloseScope;
}

void FPSShooterWeaponSniper::AttackBegin() {
    if (!isScopeOpen) DoAction();
    FPSShooterWeaponWithScope::AttackBegin();
}

void FPSShooterWeaponSniper::AttackEnd() {
    FPSShooterWeaponWithScope::AttackEnd();
    if (ReleaseFires() && !shotAndCloseScope) {
        CancelScope();
        lastIsOpenScope = true;
    }
}

void FPSShooterWeaponSniper::CancelAttack() {
    FPSShooterWeaponWithScope::CancelAttack();
    if (fireMode == FPSFireInputMode::TouchUp) CancelScope();
}

void FPSShooterWeaponSniper::ReloadAmmo() {
    const bool wasReloading = isReload;
    FPSShooterWeaponWithScope::ReloadAmmo();
    // Only a reload that really began drops the wish to reopen. This comes after the base call
    // because the AttackEnd inside StartScopedReload can set the flag to true.
    if (!wasReloading && isReload) lastIsOpenScope = false;
}

void FPSShooterWeaponSniper::DoAction() {
    if (isDoAction) return;
    ToggleScope();
    lastIsOpenScope = isScopeOpen;
    if (onActionEnd) onActionEnd(fPSWeaponSpecialType);
}

void FPSShooterWeaponSniper::HandleShot(const engine::Vector3& aimPosition) {
    FPSShooterWeaponWithScope::HandleShot(aimPosition);
    if ((fireMode == FPSFireInputMode::TouchAndAimCloseScope || shotAndCloseScope) && isScopeOpen) {
        CancelScope();
        // Set after CancelScope, which has just cleared it; in the other order ShotEndAndOpenScope
        // would find nothing to reopen.
        lastIsOpenScope = true;
    }
}

void FPSShooterWeaponSniper::CancelScope() {
    // Read before the base call, which clears isScopeOpen.
    const bool open = scopeUI && isScopeOpen;
    FPSShooterWeaponWithScope::CancelScope();
    if (open) lastIsOpenScope = false;
}

void FPSShooterWeaponSniper::ShotEndAndOpenScope() {
    if (fireMode != FPSFireInputMode::TouchUp && showEndAndOpenScope && lastIsOpenScope && !isScopeOpen &&
        ammo > 0)
        DoAction();
}
