/*
 * Feeds a launcher from the player's rocket stock. UpdateAmmo derives the magazine and reserve
 * from that stock, and ShootBullet takes one rocket out of it before launching. UpdateData carries
 * the template's own settings across the base class's load.
 */
#include "player/weapons/FPSShooterWeaponRPG.h"

#include <algorithm>

#include "data/global/Global.h"
#include "data/profile/FPSWeaponState.h"
#include "data/wallet/IAPHandle.h"
#include "engine/core/SceneObject.h"
#include "player/weapons/FPSBulletRPG.h"

void FPSShooterWeaponRPG::UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) {
    // The template's values of these stay whatever the item says.
    const FPSWeaponSpecialType special = fPSWeaponSpecialType;
    const bool indep = isIndepWeapon;
    const float wayBack = recoilRecoverTimeSpeed;
    const float pause = recoilTimeSeconds;
    const bool burst = canThreeAmmoMode;
    const float burstCycle = threeAmmoModeSingleShotFireTime;
    const float burstStep = threeAmmoFireTime;
    const bool burstOn = isThreeAmmoShot;
    // The copies above must be taken before this call and written back after it, or the item's
    // values would win.
    FPSShooterWeapon::UpdateData(weapon, killerName);
    fPSWeaponSpecialType = special;
    isIndepWeapon = indep;
    recoilRecoverTimeSpeed = wayBack;
    recoilTimeSeconds = pause;
    canThreeAmmoMode = burst;
    threeAmmoModeSingleShotFireTime = burstCycle;
    threeAmmoFireTime = burstStep;
    isThreeAmmoShot = burstOn;
}

void FPSShooterWeaponRPG::UpdateAmmo(std::int32_t /*currentAmmo*/) {
    const ShooterWeaponItem* item = Global::GetWeaponCfg(weaponType);
    if (item == nullptr) return;
    clipSize = item->clipSize;
    // Needs the clipSize just read. With a clip of 1, a stock of 5 gives 1 loaded and 4 in
    // reserve; a stock of 0 gives 0 and 0, as the max stops the reserve from becoming -1.
    const std::int32_t stock = FPSPropState::GetPropState(FPSPropType::RPGBullet).count;
    ammo = std::clamp(stock, 0, clipSize);
    totalAmmo = totalAmmoDefault = std::max(0, stock - clipSize);
}

void FPSShooterWeaponRPG::ShootBullet(const engine::Vector3& aimPosition) {
    // Checked before the charge, so a launcher without a projectile costs no rocket.
    if (!projectile) return;
    IAPHandle::CostProp(FPSPropType::RPGBullet, 1, false);
    FPSBullet* bullet = LaunchBullet(aimPosition, maxDamage, minDamage, BulletWrites{false, true});
    // The cast gives null both for a failed launch and for a bullet of another kind, so one test
    // covers the two.
    if (auto* rocket = dynamic_cast<FPSBulletRPG*>(bullet)) rocket->hitTags = hitTags;
}

void FPSShooterWeaponRPG::ShowBulletObj() {
    if (engine::SceneObject* obj = bulletObj.Get()) obj->SetActive(true);
}

void FPSShooterWeaponRPG::HideBulletObj() {
    if (engine::SceneObject* obj = bulletObj.Get()) obj->SetActive(false);
}
