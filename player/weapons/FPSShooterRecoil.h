#pragma once
// The shot ray, hit-scan damage and recoil of a gun (beside its FPSShooterWeapon on every gun template).
//
// Each pellet casts a ray from the player's shoot point along its forward direction, as far as the world
// camera's far clip, against the gun's hit layers; hit-scan damage goes to the first thing hit (it never
// passes through). The recoil pattern is walked one entry per pull, with an optional Gaussian wobble, and
// either turns the look camera (through the body's one-frame gunOffset) or drifts the shoot point while the
// view stays. After a pause of recoilTimeSeconds without shots the camera eases back by what the pattern
// took (quartic ease-out over recoilRecoverTimeSpeed seconds); the next shot after such a pause restarts the
// pattern. Multi-pellet guns spread each pellet at random instead.
//
// The damage record is owned here and rewritten before every hit; it is marked as dealt by the player.
#include <cstdint>

#include "battle/records/vDamage.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class FPSController;
class FPSShooterWeapon;

class FPSShooterRecoil : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSShooterRecoil"; }

    float lastTimeShot = 0.0f;
    std::int32_t currentRecoilIndex = 0;
    engine::Vector3 tempFactor;
    engine::Vector3 tempRot;
    engine::Vector3 tempRot2;
    engine::Vector3 tempRot3;
    engine::Vector3 temp4;
    engine::Vector3 temp5;
    float t = 0.0f;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float totalValue1 = 0.0f;
    float lastValue1 = 0.0f;
    float totalValue2 = 0.0f;
    float lastValue2 = 0.0f;
    bool isDivisioned = false;
    bool isPositiveX = false;
    bool isPositiveY = false;
    bool isZeroX = false;
    bool isZeroY = false;
    float recoilDuration = 0.0f;
    bool hasAmmoCurrentShot = false;
    vDamage damage;
    engine::Weak<FPSController> controller;
    engine::Weak<engine::Transform> shootPoint;
    FPSShooterWeapon* shooterWeapon = nullptr;
    engine::Weak<engine::Transform> hitObject;

    void Awake() override;
    // Finds the player's body and its shoot point from where the gun hangs now.
    void FindController();
    void ResetData();
    // One pellet.
    void ShotOne();
    // One recoil pattern step.
    void HandleGunRecoil();
    // A random shoot-point rotation of up to dispersion / 2 degrees.
    void RandomGunRecoil();
    // Fills tempFactor with a Gaussian wobble (polar method) scaled by randomWaveFactor.
    void GetNormalDistribution();
    void CheckHitInfo(engine::Transform* hitTrans, const engine::Vector3& hitPos,
                      const engine::Vector3& hitNormal, engine::Transform* startTrans);
    // One recovery step: the aim drifts back, and after a pause the camera eases back.
    void StopShoot();
    void SetShootPointRot(const engine::Vector3& gunRotation);
    void LogLastShotTime();

private:
    void FinishWayBack();
    void ClearWayBack();
};
ENGINE_REFLECT(FPSShooterRecoil, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS());
