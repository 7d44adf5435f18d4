#pragma once
// The sniper rifle: a scoped gun that fires only through its open scope. Pressing fire opens the scope;
// in the press-and-release modes releasing fires once the scope view is open and, unless shotAndCloseScope
// is off, the shot closes the scope; the shot clip's end event (ShotEndAndOpenScope) opens it again outside
// TouchUp mode when it was open before the shot. A shot refused because the scope view is not open spends
// no cartridge and deals no damage.
#include "player/weapons/FPSShooterWeaponWithScope.h"

class FPSShooterWeaponSniper : public FPSShooterWeaponWithScope {
public:
    const char* TypeName() const override { return "FPSShooterWeaponSniper"; }

    bool shotAndCloseScope = true;
    bool showEndAndOpenScope = true;
    // The scope was open before the last shot.
    bool lastIsOpenScope = false;

    bool IsAction() const override;
    bool ShotIsLetThrough() const override;
    void Shoot(const engine::Vector3& aimPosition, engine::Transform* _sender) override;
    void AttackBegin() override;
    void AttackEnd() override;
    void CancelAttack() override;
    void ReloadAmmo() override;
    void DoAction() override;
    void HandleShot(const engine::Vector3& aimPosition) override;
    void CancelScope() override;

    void ShotEndAndOpenScope();

private:
    bool ReleaseFires() const;
};
ENGINE_REFLECT(FPSShooterWeaponSniper,
               ENGINE_BASE(FPSShooterWeaponWithScope, FPSShooterWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(shotAndCloseScope, showEndAndOpenScope), ENGINE_METHODS(ShotEndAndOpenScope));
