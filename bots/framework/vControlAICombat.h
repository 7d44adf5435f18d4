#pragma once
// A fighting character: attack timing (the first attack after a wait, then attacks at intervals), movement
// while fighting (closing to the combat distance, strafing from side to side), blocking and cover use.
//
// Attack times run on the scaled game clock. canAttack() holds once the next attack time has passed and
// nothing else occupies the body (an action, a jump or a roll). Strafing moves sideways around the target
// at strafeDistance, changing side every minTimeToChangeStrafeSide..maxTimeToChangeStrafeSide seconds.
// A block (TryBlockAttack) happens with blockChance percent on hits that do not ignore defence, and takes
// defenseRate percent off the hit's value.
#include <cstdint>

#include "bots/framework/vControlAI.h"

class vControlAICombat : public vControlAI {
public:
    float attackDistance = 1.5f;
    float combatDistance = 10.0f;
    vAIMovementSpeed combatSpeed = vAIMovementSpeed::Running;
    bool alwaysStrafe = false;
    float minTimeToChangeStrafeSide = 1.0f;
    float maxTimeToChangeStrafeSide = 2.0f;
    float strafeDistance = 2.0f;
    // Strafing keeps facing this when set (game code strafes only when nothing else set it).
    engine::Weak<engine::Transform> strafeReference;
    // Attack timing: the first wait, then the interval between attacks.
    float minFirstAttackTime = 0.5f;
    float maxFirstAttackTime = 1.0f;
    float minTimeBetweenAttacks = 1.0f;
    float maxTimeBetweenAttacks = 2.0f;
    int32_t attackCount = 0;
    double nextAttackTime = 0.0;
    // Blocking.
    int32_t blockChance = 0;
    float defenseRate = 50.0f;
    float blockTime = 0.5f;
    bool isBlocking = false;

    // --- Hooks, in slot order.
    virtual bool canCover() const { return _canCover; }
    virtual void set_canCover(bool value) { _canCover = value; }
    virtual bool strafeCombatMovement() const { return alwaysStrafe; }
    // One attack when the character may attack now, or always when forced.
    virtual void Attack(bool strongAttack = false, int32_t attackID = -1, bool forceCanAttack = false);
    virtual void InitAttackTime();
    virtual void ResetAttackTime();
    virtual void TryBlockAttack(vDamage* damage);

    // --- Operations.
    bool canAttack() const;
    void ResetAttackTriggers();
    void ResetBlockTime();
    // Target within attackDistance (of its last known position).
    bool targetInAttackDistance() const;
    // Moves around the current target: closes in beyond combatDistance, else strafes (when strafing) or
    // stands, always facing the target.
    void UpdateCombatMovement(vAIMovementSpeed speed);

    void ResetAI() override;
    void UpdateAI() override;

protected:
    void BeforeHealthRule(vDamage& damage) override;
    // Book-keeping of an attack that happened.
    void CountAttack();

    bool _canCover = false;
    float strafeSide_ = 1.0f;
    float strafeSideTimer_ = 0.0f;
    float blockTimer_ = 0.0f;
};

ENGINE_REFLECT(vControlAICombat,
               ENGINE_BASE(vControlAI, vAIMotor, vHealthController, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(attackDistance, combatDistance, combatSpeed, alwaysStrafe,
                             minTimeToChangeStrafeSide, maxTimeToChangeStrafeSide, strafeDistance,
                             minFirstAttackTime, maxFirstAttackTime, minTimeBetweenAttacks,
                             maxTimeBetweenAttacks, blockChance, defenseRate, blockTime),
               ENGINE_METHODS(InitAttackTime, ResetAttackTime, ResetAttackTriggers, ResetBlockTime));
