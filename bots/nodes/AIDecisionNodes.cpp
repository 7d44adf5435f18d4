/*
 * The actions and decisions act on a bot by fetching fsm.aiController() on each call, cast where a
 * certain kind of bot is needed. With no bot, or one of another kind, an action does nothing and a
 * decision answers false. AICheckMode is the exception and reads the battle's mode instead.
 * vShooterDefendCombat overrides two hooks of the shooter combat state and is handed its bot.
 */
#include "bots/nodes/AIDecisionNodes.h"

#include "battle/data/BattleData.h"
#include "bots/framework/vAICover.h"
#include "bots/framework/vControlAIMelee.h"
#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void vZombieSkill::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType /*executionType*/) {
    auto* melee = dynamic_cast<vControlAIMelee*>(fsm.aiController());
    if (melee == nullptr) return;
    // Raises the flag that AICanUseZombieSkill tests, so that decision can turn true once this
    // action has run.
    melee->set_zombieSkillAble(true);
    melee->SetSkillEnable(true);
}

void vFindWeapon::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) {
    auto* shooter = dynamic_cast<vControlAIShooter*>(fsm.aiController());
    if (shooter == nullptr) return;
    if (executionType == vFSMComponentExecutionType::OnStateEnter) shooter->ForceUpdatePath(2.0f);
    shooter->SetSpeed(speed);
    shooter->FindWeapon();
}

void vAIGetCoverAction::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) {
    vControlAI* ai = fsm.aiController();
    if (ai == nullptr) return;
    vAICover* cover = ai->GetComponent<vAICover>();
    // The component is made on the first call, whatever its moment; an entering call does no more
    // than this.
    if (cover == nullptr) cover = ai->gameObject()->AddComponent<vAICover>();
    if (executionType == vFSMComponentExecutionType::OnStateExit) {
        cover->Exit(*ai);
        return;
    }
    if (executionType == vFSMComponentExecutionType::OnStateUpdate) cover->UpdateCover(*ai, speed);
}

void vShooterDefendCombat::EngageTarget(vControlAIShooter& ai) {
    ai.SetSpeed(ai.combatSpeed);
    ai.Stop();
}

void vShooterDefendCombat::HandleShot(vControlAIShooter& ai) {
    // Aiming turns the bot toward its target; the shot check fires within attack distance.
    ai.AimTo(ai.currentTarget.lastTargetPosition);
}

bool AICanUseZombieSkill::Decide(vFSMBehaviourController& fsm) {
    auto* melee = dynamic_cast<vControlAIMelee*>(fsm.aiController());
    return melee != nullptr && melee->zombieSkillAble();
}

bool CanThrowGrenade::Decide(vFSMBehaviourController& fsm) {
    vControlAI* ai = fsm.aiController();
    // The flag sits on vControlAI itself, so no cast to a shooter or melee bot is needed.
    return ai != nullptr && ai->canThrowGrenadeWeapon;
}

bool vHasShotWeapon::Decide(vFSMBehaviourController& fsm) {
    auto* shooter = dynamic_cast<vControlAIShooter*>(fsm.aiController());
    return shooter != nullptr && shooter->HasWeapon();
}

bool AICheckMode::Decide(vFSMBehaviourController& /*fsm*/) {
    // One battle-wide value, so bots asking at the same moment get the same answer.
    return BattleData::Mode.IsPVPZombieMode;
}
