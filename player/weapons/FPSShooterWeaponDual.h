#pragma once
// Two pistols firing in turn. The first shot after an equip leaves from muzzleCustomTrans and the next from
// rMuzzleTrans, and so on; each shot's muzzle particles come from the other pistol's list (the right list
// while the left flag is off), and the animator's IsLeftFire bool is on for every second shot.
#include <vector>

#include "player/weapons/FPSShooterWeapon.h"

class FPSShooterWeaponDual : public FPSShooterWeapon {
public:
    const char* TypeName() const override { return "FPSShooterWeaponDual"; }

    std::vector<engine::Weak<engine::ParticleSystem>> rEmittShurykenParticle;
    // Carried for the template; nothing lights it.
    engine::Weak<engine::Behaviour> rLightOnShot;
    engine::Weak<engine::Transform> rMuzzleTrans;
    // Which pistol fires next.
    bool isLeftFire = false;

    void UpdateMuzzle(engine::Transform* muzzle) override;
    void UpdateParam() override;
    void HandleShot(const engine::Vector3& aimPosition) override;
    void StartEmitters() override;
    void StopEmitters() override;

private:
    const std::vector<engine::Weak<engine::ParticleSystem>>& Emitters() const;
};
ENGINE_REFLECT(FPSShooterWeaponDual, ENGINE_BASE(FPSShooterWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rEmittShurykenParticle, rMuzzleTrans));
