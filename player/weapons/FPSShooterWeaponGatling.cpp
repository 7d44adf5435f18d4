/*
 * Turns the Fire button into a barrel speed each frame and lets that speed gate the base class's
 * shot clock. Update moves the progress speedDt, maps it through a curve to speed and sets
 * gatlingShotAble, which IsValidShotTime reads. UpdateData supplies the curves, so it has to run
 * before Update does anything.
 */
#include "player/weapons/FPSShooterWeaponGatling.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "player/input/FPSInputData.h"

void FPSShooterWeaponGatling::UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) {
    FPSShooterWeapon::UpdateData(weapon, killerName);
    gatlingShotAble = gatlingRotateAble = false;
    speedDt = 0.0f;
    speed = 0.0f;
    easeInFun = [](float x) { return x * x; };
    easeOutFun = [](float x) { return 1.0f - (1.0f - x) * (1.0f - x); };
}

bool FPSShooterWeaponGatling::IsValidShotTime() const {
    return gatlingShotAble && FPSShooterWeapon::IsValidShotTime();
}

void FPSShooterWeaponGatling::Update() {
    if (!easeInFun || !easeOutFun) return;
    const bool held = FPSInputData::GetButtonDown(ButtonInputType::Fire);
    // The two curves give different speeds for one progress: when the trigger changes, the progress moves
    // to where the other curve gives the speed the barrel has, so the spin never jumps.
    if (held != gatlingRotateAble) {
        // Must run before gatlingRotateAble is overwritten, as that still names the curve in use.
        // Released at progress 0.5, the speed share is 0.25, so the progress becomes 1 -
        // sqrt(0.75), about 0.134, where the ease-out curve also gives 0.25.
        const float e = std::clamp(gatlingRotateAble ? easeInFun(speedDt) : easeOutFun(speedDt), 0.0f, 1.0f);
        speedDt = held ? std::sqrt(e) : 1.0f - std::sqrt(1.0f - e);
    }
    gatlingRotateAble = held;
    const float dt = engine::Time::deltaTime();
    float e = 0.0f;
    if (held) {
        speedDt += (1.0f - speedDt) * dt * inSpeed;
        e = easeInFun(speedDt);
    } else {
        speedDt += (0.0f - speedDt) * dt * outSpeed;
        e = easeOutFun(speedDt);
    }
    // A long frame can push the progress past 0 or 1; the clamp keeps speed between 0 and
    // maxSpeed.
    speed = maxSpeed * std::clamp(e, 0.0f, 1.0f);
    if (speed > 0.0f) {
        if (engine::Transform* barrel = rotateRoot.Get())
            barrel->set_localRotation(barrel->localRotation() *
                                      engine::Quaternion::Euler(0.0f, dt * speed * rotateSpeed, 0.0f));
    }
    gatlingShotAble = speed >= fireSpeed;
}
