#pragma once
// A rifle with a switchable three-shot burst (the special button). In burst mode one trigger pull fires
// the first shot at once, the second threeAmmoFireTime seconds later and the third on the next frame, with
// no held button needed for the two extra shots; each is a full shot (ray, hit-scan damage, cartridge,
// effects, pattern step) and an emptied magazine starts the reload as usual. While the burst mode is on the
// fire cycle is threeAmmoModeSingleShotFireTime instead of the item's fireTime. Each spawn starts in single
// fire.
#include "player/weapons/FPSShooterWeapon.h"

class FPSShooterWeaponMultipleShot : public FPSShooterWeapon {
public:
    const char* TypeName() const override { return "FPSShooterWeaponMultipleShot"; }

    // Seconds since the first shot of the burst.
    float currentTime = 0.0f;
    // Burst shots fired so far.
    float threeAmmoIndex = 0.0f;
    // The single-fire fireTime, kept while the burst mode is on.
    float fireTimeTemp = 0.0f;
    // A burst is under way.
    bool shooted = false;

    bool IsThreeAmmoShot() const override;
    void SetIsThreeAmmoShot(bool value) override;
    void UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) override;
    bool IsAction() const override;
    bool OnSpecial() const override;
    void WeaponShoot() override;
    void DoAction() override;
    void ResetState() override;
    void Update() override;
};
ENGINE_REFLECT(FPSShooterWeaponMultipleShot,
               ENGINE_BASE(FPSShooterWeapon, engine::Behaviour, engine::Component), ENGINE_FIELDS());
