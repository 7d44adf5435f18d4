#pragma once
// The rocket launcher, fed from the player's stock of the rocket prop: its magazine and reserve are the
// stock split by the clip size, and every rocket fired spends one from the stock as well. Its rockets
// (FPSBulletRPG) explode on impact; the blast takes the gun's hit tags. Its special-button, burst and
// camera way-back settings are the template's, not the item's.
//
// With no rockets in stock the magazine and reserve are 0; a pull starts a reload, which only clicks, and
// the weapon manager's refill and offer take over.
#include "player/weapons/FPSShooterWeapon.h"

class FPSShooterWeaponRPG : public FPSShooterWeapon {
public:
    const char* TypeName() const override { return "FPSShooterWeaponRPG"; }

    // The rocket model shown on the launcher.
    engine::Weak<engine::SceneObject> bulletObj;
    // Carried for the template; not read.
    float forceMut = 1.0f;

    void UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) override;
    // Reloads the counts from the rocket stock (the argument is not used).
    void UpdateAmmo(std::int32_t currentAmmo) override;
    void ShootBullet(const engine::Vector3& aimPosition) override;

    void ShowBulletObj();
    void HideBulletObj();
};
ENGINE_REFLECT(FPSShooterWeaponRPG, ENGINE_BASE(FPSShooterWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(bulletObj, forceMut), ENGINE_METHODS(ShowBulletObj, HideBulletObj));
