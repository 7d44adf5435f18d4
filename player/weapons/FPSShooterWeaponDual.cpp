/*
 * Alternates two muzzles by one flag, isLeftFire, which the muzzle choice, the particle list and
 * the animator bool follow. HandleShot flips it only after the base class has dealt with the shot.
 */
#include "player/weapons/FPSShooterWeaponDual.h"

#include "player/weapons/ConstData.h"

void FPSShooterWeaponDual::UpdateMuzzle(engine::Transform* muzzle) {
    // Null goes straight to the base class, so UpdateParam and HandleShot reach rMuzzleTrans only
    // while muzzleCustomTrans is set.
    if (muzzle == nullptr) {
        FPSShooterWeapon::UpdateMuzzle(nullptr);
        return;
    }
    engine::Transform* active = isLeftFire ? rMuzzleTrans.Get() : muzzleCustomTrans.Get();
    FPSShooterWeapon::UpdateMuzzle(active != nullptr ? active : muzzle);
}

void FPSShooterWeaponDual::UpdateParam() {
    FPSShooterWeapon::UpdateParam();
    isLeftFire = false;
    ResetBool(ConstData::IsLeftFire, false);
    UpdateMuzzle(muzzleCustomTrans.Get());
}

void FPSShooterWeaponDual::HandleShot(const engine::Vector3& aimPosition) {
    // Chosen before the base call, so this shot uses the muzzle for the flag's present value and
    // not the next one's.
    UpdateMuzzle(muzzleCustomTrans.Get());
    FPSShooterWeapon::HandleShot(aimPosition);
    isLeftFire = !isLeftFire;
    ResetBool(ConstData::IsLeftFire, isLeftFire);
}

const std::vector<engine::Weak<engine::ParticleSystem>>& FPSShooterWeaponDual::Emitters() const {
    return isLeftFire ? emittShurykenParticle : rEmittShurykenParticle;
}

void FPSShooterWeaponDual::StartEmitters() {
    for (const auto& p : Emitters())
        if (engine::ParticleSystem* ps = p.Get()) ps->Emit(1);
}

void FPSShooterWeaponDual::StopEmitters() {
    for (const auto& p : Emitters())
        if (engine::ParticleSystem* ps = p.Get()) ps->Stop();
}
