/*
 * Holds the timing, blocking and fighting movement that the melee and gun fighters build on. A
 * single deadline, nextAttackTime, gates attacks here, and each counted attack pushes it forward.
 * A block is rolled before the health rule sees the hit, then UpdateAI counts it down ahead of the
 * base update. ResetAI puts count, deadline, triggers and block back to their starting state.
 */
#include "bots/framework/vControlAICombat.h"

#include <algorithm>
#include <cmath>

#include "bots/framework/AIAnimatorHash.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace {
engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

bool vControlAICombat::canAttack() const {
    return !_isDead && !customAction && !isJumping && !isRolling &&
           engine::Time::timeAsDouble() >= nextAttackTime;
}

// Count and deadline move together, also for the melee override. At time 20 with the default 1 to
// 2 s interval, the next attack opens between 21 and 22.
void vControlAICombat::CountAttack() {
    ++attackCount;
    nextAttackTime =
        engine::Time::timeAsDouble() + engine::Random::Range(minTimeBetweenAttacks, maxTimeBetweenAttacks);
}

void vControlAICombat::Attack(bool /*strongAttack*/, int32_t /*attackID*/, bool forceCanAttack) {
    if (!forceCanAttack && !canAttack()) return;
    CountAttack();
}

void vControlAICombat::InitAttackTime() {
    nextAttackTime =
        engine::Time::timeAsDouble() + engine::Random::Range(minFirstAttackTime, maxFirstAttackTime);
}

void vControlAICombat::ResetAttackTime() {
    attackCount = 0;
    nextAttackTime =
        engine::Time::timeAsDouble() + engine::Random::Range(minTimeBetweenAttacks, maxTimeBetweenAttacks);
}

void vControlAICombat::TryBlockAttack(vDamage* damage) {
    if (damage == nullptr || damage->ignoreDefense || blockChance <= 0 || _isDead) return;
    // With blockChance 30, a roll of 29 blocks and a roll of 30 does not.
    if (engine::Random::Range(0, 100) >= blockChance) return;
    isBlocking = true;
    // Another block while one is running restarts the countdown instead of adding to it.
    blockTimer_ = blockTime;
    SetAnimatorBool(AIAnimatorHash::IsBlocking, true);
    damage->ReduceDamage(defenseRate);
}

void vControlAICombat::BeforeHealthRule(vDamage& damage) {
    TryBlockAttack(&damage);
}

void vControlAICombat::ResetAttackTriggers() {
    ResetAnimatorTrigger(AIAnimatorHash::WeakAttack);
    ResetAnimatorTrigger(AIAnimatorHash::StrongAttack);
}

void vControlAICombat::ResetBlockTime() {
    blockTimer_ = 0.0f;
    isBlocking = false;
    SetAnimatorBool(AIAnimatorHash::IsBlocking, false);
}

bool vControlAICombat::targetInAttackDistance() const {
    return hasTarget() && targetDistance() <= attackDistance;
}

void vControlAICombat::UpdateCombatMovement(vAIMovementSpeed speed) {
    if (!hasTarget()) return;
    engine::Transform* self = Behaviour::transform();
    const engine::Vector3 targetPoint = currentTarget.lastTargetPosition;
    engine::Vector3 toTarget = Flat(targetPoint - self->position());
    const float distance = toTarget.magnitude();
    // Standing on the target would otherwise divide by zero.
    if (distance > 1e-4f) toTarget = toTarget / distance;
    const engine::Transform* reference = strafeReference.Get();
    const engine::Vector3 face =
        reference != nullptr ? Flat(reference->position() - self->position()) : toTarget;

    if (distance > combatDistance) {
        MoveTo(targetPoint, speed);
        RotateTo(face);
        return;
    }
    if (!strafeCombatMovement()) {
        if (hasPlan_) Stop();
        RotateTo(face);
        return;
    }
    strafeSideTimer_ -= engine::Time::deltaTime();
    if (strafeSideTimer_ <= 0.0f) {
        // The timer starts at zero, so the first strafing call already flips the side, from 1 to
        // -1.
        strafeSide_ = -strafeSide_;
        strafeSideTimer_ = engine::Random::Range(minTimeToChangeStrafeSide, maxTimeToChangeStrafeSide);
    }
    // For a target along +z the cross product is +x, and a side of -1 makes it -x. The goal is
    // measured from the current position on each call, so it keeps moving ahead of the character.
    const engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::up, toTarget) * strafeSide_;
    SetSpeed(speed);
    StrafeMoveTo(self->position() + side * strafeDistance, face);
}

void vControlAICombat::UpdateAI() {
    if (blockTimer_ > 0.0f) {
        blockTimer_ -= engine::Time::deltaTime();
        if (blockTimer_ <= 0.0f) ResetBlockTime();
    }
    vControlAI::UpdateAI();
}

void vControlAICombat::ResetAI() {
    vControlAI::ResetAI();
    // Virtual: a gun fighter redraws its shot wait here too.
    ResetAttackTime();
    ResetAttackTriggers();
    ResetBlockTime();
    strafeReference.Reset();
}
