#pragma once
// A gun fighter: aims at its target and fires in shooting periods separated by waits.
//
// Shot check (every AI update, after the state machine): while a shooting period runs (timeShotting in the
// future) the character may fire (at its aim point, when the target is within attackDistance) and its shot
// wait is held at now + a wait drawn once per period from minShotWaiting..maxShotWaiting. When the period has
// passed and isSwitchToWaitState is set, the flag is cleared and SwitchToWaitState runs once. A new period
// starts when the character aims, its shot wait (waitingToShot) has run out, it is not turning on the spot,
// and it strafes or its movement input is below 0.1 (or its shooter manager shoots on the move): the flag is
// set and timeShotting = now + minTimeShooting..maxTimeShooting. InitAttackTime sets the first wait from
// minShotWaitingFirst..maxShotWaitingFirst; ResetAttackTime zeroes the attack count and sets the next attack
// time and the shot wait from minShotWaiting..maxShotWaiting. Times are on the scaled game clock.
#include <cstdint>

#include "bots/framework/vControlAICombat.h"

class vShooterManager;

class vControlAIShooter : public vControlAICombat {
public:
    float minTimeShooting = 1.0f;
    float maxTimeShooting = 2.0f;
    float minShotWaiting = 1.0f;
    float maxShotWaiting = 2.0f;
    float minShotWaitingFirst = 0.5f;
    float maxShotWaitingFirst = 1.0f;
    double waitingToShot = 0.0;
    double timeShotting = 0.0;
    bool isSwitchToWaitState = false;
    // The dropped gun the character walks to.
    engine::Vector3 dropWeaponPosition;
    int32_t dropWeaponID = 0;

    bool isAiming = false;
    engine::Vector3 aimPosition;
    engine::Weak<vShooterManager> shooterManager;

    // --- Hooks, in slot order.
    // A shooting period just ended.
    virtual void SwitchToWaitState() {}
    // The shooter manager holds a right-hand or a left-hand gun.
    virtual bool HasWeapon() const;
    // Walk toward the assigned dropped gun (the game's gun bot does).
    virtual void FindWeapon() {}

    void InitAttackTime() override;
    void ResetAttackTime() override;
    void Attack(bool strongAttack = false, int32_t attackID = -1, bool forceCanAttack = false) override;

    // Aims at `point` (facing it) until StopAiming.
    void AimTo(const engine::Vector3& point);
    void StopAiming();
    // In a shooting period now.
    bool inShootingPeriod() const;
    // One shot check now (the update runs it).
    void ShotCheck();
    void SetShooterHitLayer(int32_t layerMask);

    void Awake() override;
    void UpdateAI() override;
    void ResetAI() override;

protected:
    float periodWait_ = 0.0f;
};

ENGINE_REFLECT(vControlAIShooter,
               ENGINE_BASE(vControlAICombat, vControlAI, vAIMotor, vHealthController, engine::Behaviour,
                           engine::Component),
               ENGINE_FIELDS(minTimeShooting, maxTimeShooting, minShotWaiting, maxShotWaiting,
                             minShotWaitingFirst, maxShotWaitingFirst));
