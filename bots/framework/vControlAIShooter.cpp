/*
 * Fires in bursts: ShotCheck opens a shooting period, calls Attack on each update within it, and
 * holds the next wait until it ends. Attack is gated by that period, not by the nextAttackTime
 * deadline of the base class. Aiming is the precondition for both, so UpdateAI drops the aim of a
 * character without a target before it checks for shots.
 */
#include "bots/framework/vControlAIShooter.h"

#include "bots/framework/AIAnimatorHash.h"
#include "bots/framework/vShooterWeapon.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

void vControlAIShooter::Awake() {
    vControlAICombat::Awake();
    shooterManager = GetComponentInChildren<vShooterManager>(true);
}

bool vControlAIShooter::HasWeapon() const {
    const vShooterManager* m = shooterManager.Get();
    return m != nullptr && (m->rWeapon.Get() != nullptr || m->lWeapon.Get() != nullptr);
}

void vControlAIShooter::SetShooterHitLayer(int32_t layerMask) {
    vShooterManager* m = shooterManager.Get();
    if (m == nullptr) return;
    m->damageLayer = layerMask;
    for (vShooterWeapon* w : {m->rWeapon.Get(), m->lWeapon.Get()})
        if (w != nullptr) w->hitLayer = layerMask;
}

void vControlAIShooter::InitAttackTime() {
    // Only the shot wait is set; nextAttackTime and the attack count stay as they were.
    waitingToShot =
        engine::Time::timeAsDouble() + engine::Random::Range(minShotWaitingFirst, maxShotWaitingFirst);
}

void vControlAIShooter::ResetAttackTime() {
    attackCount = 0;
    const double at = engine::Time::timeAsDouble() + engine::Random::Range(minShotWaiting, maxShotWaiting);
    nextAttackTime = at;
    waitingToShot = at;
}

void vControlAIShooter::Attack(bool /*strongAttack*/, int32_t /*attackID*/, bool forceCanAttack) {
    if (!forceCanAttack && (!inShootingPeriod() || _isDead)) return;
    vShooterManager* m = shooterManager.Get();
    if (m == nullptr) return;
    // A refused shot neither counts nor triggers the animation.
    if (m->Shoot(aimPosition)) {
        ++attackCount;
        SetAnimatorTrigger(AIAnimatorHash::Shot);
    }
}

void vControlAIShooter::AimTo(const engine::Vector3& point) {
    aimPosition = point;
    RotateTo(point - Behaviour::transform()->position());
    // The aim point and facing follow every call, while the animator is told only when aiming
    // begins.
    if (!isAiming) {
        isAiming = true;
        SetAnimatorBool(AIAnimatorHash::IsAiming, true);
    }
}

void vControlAIShooter::StopAiming() {
    if (!isAiming) return;
    isAiming = false;
    SetAnimatorBool(AIAnimatorHash::IsAiming, false);
}

bool vControlAIShooter::inShootingPeriod() const {
    return timeShotting > engine::Time::timeAsDouble();
}

void vControlAIShooter::ShotCheck() {
    const double now = engine::Time::timeAsDouble();
    if (inShootingPeriod()) {
        // Pushed forward on each update, so the wait runs from the last update inside the period,
        // not from its start. If that update falls at 11.4 and the drawn wait is 1.2, the next
        // period can open at 12.6.
        waitingToShot = now + periodWait_;
        if (isAiming && hasTarget() && targetDistance() <= attackDistance) Attack();
        return;
    }
    // Marks a period whose end has not been handled yet, so the hook runs once per period.
    if (isSwitchToWaitState) {
        isSwitchToWaitState = false;
        SwitchToWaitState();
    }
    const vShooterManager* m = shooterManager.Get();
    const bool mayMove = isStrafing || inputMagnitude() < 0.1f || (m != nullptr && m->shootOnMove);
    if (isAiming && now >= waitingToShot && !isTurningOnSpot && mayMove) {
        isSwitchToWaitState = true;
        // Must be set before the Attack call below, which is refused outside a period. The period
        // opens even when the target is out of range; it then passes without shots until the
        // target comes within attackDistance.
        timeShotting = now + engine::Random::Range(minTimeShooting, maxTimeShooting);
        periodWait_ = engine::Random::Range(minShotWaiting, maxShotWaiting);
        waitingToShot = now + periodWait_;
        if (hasTarget() && targetDistance() <= attackDistance) Attack();
    }
}

void vControlAIShooter::UpdateAI() {
    vControlAICombat::UpdateAI();
    // Checked again after the base update, which may have changed the character's state.
    if (_isDead || ragdolled()) return;
    if (isAiming && !hasTarget()) StopAiming();
    ShotCheck();
}

void vControlAIShooter::ResetAI() {
    vControlAICombat::ResetAI();
    StopAiming();
    isSwitchToWaitState = false;
    // Ends a running period at once, and with the flag cleared its end hook does not run after the
    // reset.
    timeShotting = 0.0;
}
