/*
 * Turns an allowed attack into animator parameters plus the manager's hit window, and answers
 * incoming melee hits with a recoil on one side or the other.
 */
#include "bots/framework/vControlAIMelee.h"

#include "bots/framework/AIAnimatorHash.h"
#include "bots/framework/vMeleeManager.h"
#include "engine/core/SceneObject.h"

void vControlAIMelee::Awake() {
    vControlAICombat::Awake();
    meleeManager = GetComponentInChildren<vMeleeManager>(true);
}

void vControlAIMelee::Attack(bool strongAttack, int32_t attackID, bool forceCanAttack) {
    if (!forceCanAttack && !canAttack()) return;
    vMeleeManager* manager = meleeManager.Get();
    // Without a manager a negative number becomes 0, and the attack is still animated and counted.
    if (attackID < 0) attackID = manager != nullptr ? manager->GetAttackID() : 0;
    SetAnimatorInteger(AIAnimatorHash::AttackID, attackID);
    SetAnimatorInteger(AIAnimatorHash::MeleeID, 1);
    SetAnimatorTrigger(strongAttack ? AIAnimatorHash::StrongAttack : AIAnimatorHash::WeakAttack);
    if (manager != nullptr) manager->StartAttack();
    CountAttack();
}

void vControlAIMelee::OnReceiveAttack(vDamage* damage, vIMeeleFighter* attacker) {
    if (!HitCounts(damage)) return;
    TakeDamage(damage);
    // Read after TakeDamage, because the block roll happens inside it. A block still running from
    // an earlier hit also counts. With no attacker to push back, a blocked hit falls through to
    // the character's own recoil, which a killing hit skips.
    if (isBlocking && attacker != nullptr && attacker != this) {
        attacker->OnRecoil(damage->recoil_id);
    } else if (!damage->hitReaction && !_isDead) {
        SetAnimatorInteger(AIAnimatorHash::RecoilID, damage->recoil_id);
        SetAnimatorTrigger(AIAnimatorHash::TriggerRecoil);
    }
}

void vControlAIMelee::OnRecoil(int32_t recoilID) {
    SetAnimatorInteger(AIAnimatorHash::RecoilID, recoilID);
    SetAnimatorTrigger(AIAnimatorHash::TriggerRecoil);
    if (vMeleeManager* manager = meleeManager.Get()) manager->StopAttack();
}

void vControlAIMelee::ResetAI() {
    vControlAICombat::ResetAI();
    if (vMeleeManager* manager = meleeManager.Get()) manager->StopAttack();
}
