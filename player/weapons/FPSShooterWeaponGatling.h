#pragma once
// The rotating-barrel gun: while Fire is held the barrel spins up (quadratic ease-in toward maxSpeed), and
// only once its speed reaches fireSpeed does it fire; released, the spin decays continuously from the speed
// it had (quadratic ease-out of the same progress). A respawn starts from rest.
#include <functional>

#include "player/weapons/FPSShooterWeapon.h"

class FPSShooterWeaponGatling : public FPSShooterWeapon {
public:
    const char* TypeName() const override { return "FPSShooterWeaponGatling"; }

    engine::Weak<engine::Transform> rotateRoot;
    float rotateSpeed = 400.0f;
    float fireSpeed = 2.0f;
    float maxSpeed = 3.0f;
    float inSpeed = 1.5f;
    float outSpeed = 2.0f;

    // --- State
    bool gatlingShotAble = false;
    bool gatlingRotateAble = false;
    // Spin progress, 0 at rest to 1 at full speed.
    float speedDt = 0.0f;
    float speed = 0.0f;
    std::function<float(float)> easeInFun;
    std::function<float(float)> easeOutFun;

    void UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) override;
    bool IsValidShotTime() const override;
    void Update() override;
};
ENGINE_REFLECT(FPSShooterWeaponGatling, ENGINE_BASE(FPSShooterWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rotateRoot, rotateSpeed, fireSpeed, maxSpeed, inSpeed, outSpeed));
