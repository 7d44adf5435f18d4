/*
 * Answers the battle flow by passing its calls on to the weapon manager found on the same object.
 * The manager is looked up anew on every call, so no pointer is kept that could go stale. Without
 * a manager, commands do nothing and queries give neutral answers: null, false, zero, None or a
 * speed of 250. Gun queries read the manager's current gun, while melee queries search the weapon
 * set, so they do not depend on which weapon is held.
 */
#include "player/weapons/FPSWeaponManagerPort.h"

#include "engine/core/SceneObject.h"
#include "player/input/FPSInputData.h"
#include "player/weapons/FPSShooterWeapon.h"
#include "player/weapons/FPSWeaponKinds.h"
#include "player/weapons/FPSWeaponManager.h"

namespace {

// The melee weapon of the set, or null.
IFPSMeleeWeapon* MeleeOf(const FPSWeaponManager* manager) {
    if (manager == nullptr) return nullptr;
    for (const auto& entry : manager->weapons) {
        if (entry.weaponType != FPSWeaponType::Melee) continue;
        // An entry whose object is already gone is passed over and the search goes on; the first
        // live melee object settles the answer.
        if (engine::SceneObject* copy = entry.weaponObj.Get()) return copy->GetComponent<IFPSMeleeWeapon>();
    }
    return nullptr;
}

}  // namespace

void FPSWeaponManagerPort::Awake() {
    // The lambda captures nothing, so the hook stays valid even after this component is destroyed.
    PlayerInputRecord::ResetData = [] { FPSInputData::ResetData(); };
}

FPSWeaponManager* FPSWeaponManagerPort::Manager() const {
    return GetComponent<FPSWeaponManager>();
}

void FPSWeaponManagerPort::ResetData() {
    if (FPSWeaponManager* m = Manager()) m->ResetData();
}

void FPSWeaponManagerPort::SetActive(bool able) {
    if (FPSWeaponManager* m = Manager()) m->SetActive(able);
}

void FPSWeaponManagerPort::SetImmortal(bool able) {
    if (FPSWeaponManager* m = Manager()) m->SetImmortal(able);
}

// Null when the manager or its camera is missing, so the caller must check before using the
// transform.
engine::Transform* FPSWeaponManagerPort::worldCamera() const {
    const FPSWeaponManager* m = Manager();
    engine::Camera* cam = m ? m->worldCamera.Get() : nullptr;
    return cam ? cam->transform() : nullptr;
}

float FPSWeaponManagerPort::CurrentMoveSpeed() const {
    const FPSWeaponManager* m = Manager();
    // The same fallback as in CurrentMeleeMoveSpeed, so a missing manager gives one consistent
    // speed instead of zero.
    return m ? m->CurrentMoveSpeed() : 250.0f;
}

void FPSWeaponManagerPort::UpdateShotSpeed() {
    if (FPSWeaponManager* m = Manager()) m->UpdateShotSpeed();
}

void FPSWeaponManagerPort::UpdateReloadSpeed() {
    if (FPSWeaponManager* m = Manager()) m->UpdateReloadSpeed();
}

void FPSWeaponManagerPort::UpdateWeaponBuff() {
    if (FPSWeaponManager* m = Manager()) m->UpdateWeaponBuff();
}

bool FPSWeaponManagerPort::IsShotWeapon() const {
    const FPSWeaponManager* m = Manager();
    return m != nullptr && m->IsShotWeapon();
}

FPSShooterWeaponType FPSWeaponManagerPort::CurrentShooterType() const {
    const FPSWeaponManager* m = Manager();
    const FPSShooterWeapon* gun = m ? m->currentShotWeapon.Get() : nullptr;
    return gun ? gun->weaponType : FPSShooterWeaponType::None;
}

std::int32_t FPSWeaponManagerPort::CurrentAmmo() const {
    const FPSWeaponManager* m = Manager();
    const FPSShooterWeapon* gun = m ? m->currentShotWeapon.Get() : nullptr;
    // Zero can mean an empty magazine or no gun at all; CurrentShooterType gives None only in the
    // second case or for a gun whose own type is None.
    return gun ? gun->ammo : 0;
}

std::int32_t FPSWeaponManagerPort::CurrentTotalAmmo() const {
    const FPSWeaponManager* m = Manager();
    const FPSShooterWeapon* gun = m ? m->currentShotWeapon.Get() : nullptr;
    return gun ? gun->totalAmmo : 0;
}

FPSMeleeWeaponType FPSWeaponManagerPort::CurrentMeleeType() const {
    const IFPSMeleeWeapon* melee = MeleeOf(Manager());
    return melee ? melee->WeaponType() : FPSMeleeWeaponType::None;
}

float FPSWeaponManagerPort::CurrentMeleeMoveSpeed() const {
    const IFPSMeleeWeapon* melee = MeleeOf(Manager());
    return melee ? melee->WeaponMoveSpeed() : 250.0f;
}

void FPSWeaponManagerPort::AddWeaponAmmo(bool isAdReward) {
    if (FPSWeaponManager* m = Manager()) m->AddWeaponAmmo(isAdReward);
}

void FPSWeaponManagerPort::CheckAmmoAndSwitchWeapon() {
    if (FPSWeaponManager* m = Manager()) m->CheckAmmoAndSwitchWeapon();
}
