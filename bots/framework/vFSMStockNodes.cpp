/*
 * Supplies ready-made decisions, actions and states that steer a character through its AI
 * controller. Decisions answer questions about it, actions pick the execution moments they respond
 * to, and states add movement and combat to their update. Those states run the base update first
 * and stop if an action has changed the state, so a state that was left gives no further orders.
 * Settings are read from the nodes, while values that change per character are written to the
 * controller, since one graph serves many characters.
 */
#include "bots/framework/vFSMStockNodes.h"

#include <cstdlib>
#include <typeindex>

#include "bots/framework/vAICompanion.h"
#include "bots/framework/vControlAIMelee.h"
#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

namespace {
// Callers such as the decisions below use the result unchecked, relying on UpdateFSM to start no
// step without a character.
vControlAI* AI(vFSMBehaviourController& fsm) {
    return fsm.aiController();
}
}  // namespace

bool vAIHasTarget::Decide(vFSMBehaviourController& fsm) {
    return AI(fsm)->hasTarget();
}

bool vAICanSeeTarget::Decide(vFSMBehaviourController& fsm) {
    return AI(fsm)->canSeeTarget();
}

bool vAITargetInDistance::Decide(vFSMBehaviourController& fsm) {
    vControlAI* ai = AI(fsm);
    if (!ai->hasTarget()) return false;
    float reach = distance;
    // A distance of zero or less means the character's own reach: attackDistance for a combat
    // character, maxDetectDistance for others. With distance 0 and attackDistance 2, a target at
    // exactly 2 is in reach.
    if (reach <= 0.0f) {
        auto* combat = dynamic_cast<vControlAICombat*>(ai);
        reach = combat != nullptr ? combat->attackDistance : ai->maxDetectDistance;
    }
    return ai->targetDistance() <= reach;
}

bool vAIIsDead::Decide(vFSMBehaviourController& fsm) {
    return AI(fsm)->isDead();
}

bool vAICheckDamage::Decide(vFSMBehaviourController& fsm) {
    return AI(fsm)->receivedDamage.isValid();
}

bool vAITimer::Decide(vFSMBehaviourController& fsm) {
    // Counts from the last state change, so a time of 0 holds on the first update.
    return fsm.timeInState() >= time;
}

void vAIIdle::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) {
    if (executionType == vFSMComponentExecutionType::OnStateExit) return;
    vControlAI* ai = AI(fsm);
    // Entry stops the character unconditionally; updates repeat the order just when something has
    // set it moving again.
    if (executionType == vFSMComponentExecutionType::OnStateEnter || ai->isMoving()) {
        ai->SetSpeed(vAIMovementSpeed::Idle);
        ai->Stop();
    }
}

void vAIGoToStartPoint::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) {
    if (executionType != vFSMComponentExecutionType::OnStateUpdate) return;
    AI(fsm)->GoToStartPoint(speed);
}

void vPatrolAction::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) {
    if (executionType != vFSMComponentExecutionType::OnStateUpdate) return;
    vControlAI* ai = AI(fsm);
    vWaypointRunTime* left = ai->Patrol(patrolPvpSpeed);
    if (left == nullptr) return;
    // These triggers take effect on leaving the waypoint: crouching ends, while jump and roll are
    // requested through flags on the character.
    if (left->triggerCrouch) ai->isCrouching = false;
    if (left->triggerJump) ai->isOpenJumpTrigger = true;
    if (left->triggerRoll) ai->isOpenRollTrigger = true;
    if (debugMode) engine::Debug::Log(ai->gameObject()->name() + " left a waypoint");
}

void vAICompanionFollow::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) {
    if (executionType != vFSMComponentExecutionType::OnStateUpdate) return;
    vControlAI* ai = AI(fsm);
    if (auto* companion = ai->GetComponent<vAICompanion>()) companion->Follow(*ai, speed);
}

bool vAICallMethod::Call(engine::SceneObject* target, const std::string& componentType,
                         const std::string& methodName, const std::string& arg) {
    if (target == nullptr) return false;
    for (const auto& owned : target->Components()) {
        engine::Component* c = owned.get();
        if (c->IsDestroyed()) continue;
        const engine::reflect::TypeInfo* type = engine::reflect::Registry::Find(std::type_index(typeid(*c)));
        // Matches the registered name of the component's actual class, so the name of a base class
        // finds nothing. An empty componentType accepts the first component that has the method.
        if (type == nullptr || (!componentType.empty() && type->name() != componentType)) continue;
        const engine::reflect::MethodInfo* m = type->FindMethod(methodName);
        if (m == nullptr) continue;
        engine::reflect::MethodArgument value;
        char* end = nullptr;
        switch (m->arg) {
            case engine::reflect::ArgKind::None:
                break;
            case engine::reflect::ArgKind::Int:
                value = static_cast<int>(std::strtol(arg.c_str(), &end, 10));
                break;
            case engine::reflect::ArgKind::Float:
                value = std::strtof(arg.c_str(), &end);
                break;
            case engine::reflect::ArgKind::Bool:
                // Other text counts as false without a warning.
                value = arg == "true" || arg == "1";
                break;
            case engine::reflect::ArgKind::Text:
                value = arg;
                break;
        }
        // end is set just by the number parsers. Text that holds no number leaves it at the start
        // and trailing characters leave it short of the end, so "" and "12x" are refused while
        // "12" passes.
        if (end != nullptr && (end == arg.c_str() || *end != '\0')) {
            engine::Debug::LogWarning("Method '" + methodName + "' of '" + target->name() +
                                      "' takes a number, not '" + arg + "'");
            return false;
        }
        // Casting to void* gives the address of the most derived object, the type looked up in the
        // registry above; the Component part may sit at another offset under multiple inheritance.
        void* self = dynamic_cast<void*>(c);
        engine::World::Guarded(*c, methodName.c_str(), [&] { m->Invoke(self, value); });
        return true;
    }
    engine::Debug::LogWarning("Method '" + methodName + "' finds no receiver on '" + target->name() + "'");
    return false;
}

void vAICallMethod::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType moment) {
    if (moment != executionType) return;
    Call(AI(fsm)->gameObject(), component, method, argument);
}

void vAIThrowGrenade::DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType moment) {
    if (moment != executionType) return;
    vAICallMethod::Call(AI(fsm)->gameObject(), "AIThrowGrenadeManager", "Throw", throwableName);
}

void vAIChaseState::UpdateState(vFSMBehaviourController& fsm) {
    vFSMState::UpdateState(fsm);
    if (fsm.currentState() != this) return;
    vControlAI* ai = AI(fsm);
    if (!ai->hasTarget()) return;
    auto* melee = dynamic_cast<vControlAIMelee*>(ai);
    // zombieSpeed needs a melee character that can improve its speed at this moment; others move
    // at chaseSpeed.
    const vAIMovementSpeed speed =
        melee != nullptr && melee->canImproveZombieSpeed() ? zombieSpeed : chaseSpeed;
    const engine::Vector3 point = ai->currentTarget.lastTargetPosition;
    ai->SetSpeed(speed);
    if (chaseInStrafe)
        ai->StrafeMoveTo(point, point - ai->transform()->position());
    else
        ai->MoveTo(point);
}

void vAIMeleeCombatState::OnStateEnter(vFSMBehaviourController& fsm) {
    if (auto* combat = dynamic_cast<vControlAICombat*>(AI(fsm))) {
        // Set before the base call, so entry actions already find the character in combat.
        combat->isInCombat = true;
        combat->InitAttackTime();
    }
    vFSMState::OnStateEnter(fsm);
}

void vAIMeleeCombatState::UpdateState(vFSMBehaviourController& fsm) {
    vFSMState::UpdateState(fsm);
    if (fsm.currentState() != this) return;
    auto* combat = dynamic_cast<vControlAICombat*>(AI(fsm));
    if (combat == nullptr || !combat->hasTarget()) return;
    const engine::Vector3 point = combat->currentTarget.lastTargetPosition;
    // Out of reach the character just closes in, with no attack in that update. At exactly
    // attackDistance it stops, turns and may strike.
    if (combat->targetDistance() > combat->attackDistance) {
        combat->MoveTo(point, combat->combatSpeed);
        return;
    }
    combat->Stop();
    combat->RotateTo(point - combat->transform()->position());
    if (combat->canAttack()) combat->Attack(strongAttack);
}

void vAIMeleeCombatState::OnStateExit(vFSMBehaviourController& fsm) {
    // Exit actions run first and still see the combat flag as it was.
    vFSMState::OnStateExit(fsm);
    AI(fsm)->isInCombat = false;
}

void vAIShooterCombatState::OnStateEnter(vFSMBehaviourController& fsm) {
    if (auto* shooter = dynamic_cast<vControlAIShooter*>(AI(fsm))) {
        shooter->isInCombat = true;
        shooter->InitAttackTime();
    }
    vFSMState::OnStateEnter(fsm);
}

void vAIShooterCombatState::UpdateState(vFSMBehaviourController& fsm) {
    vFSMState::UpdateState(fsm);
    if (fsm.currentState() != this) return;
    auto* shooter = dynamic_cast<vControlAIShooter*>(AI(fsm));
    // Without a shooter or a target the state has still run its actions above, but gives no orders
    // of its own.
    if (shooter == nullptr || !shooter->hasTarget()) return;
    EngageTarget(*shooter);
    HandleShot(*shooter);
}

void vAIShooterCombatState::EngageTarget(vControlAIShooter& ai) {
    ai.UpdateCombatMovement(ai.combatSpeed);
}

void vAIShooterCombatState::HandleShot(vControlAIShooter& ai) {
    ai.AimTo(ai.currentTarget.lastTargetPosition);
}

void vAIShooterCombatState::OnStateExit(vFSMBehaviourController& fsm) {
    // Exit actions run before aiming stops and the combat flag is dropped.
    vFSMState::OnStateExit(fsm);
    if (auto* shooter = dynamic_cast<vControlAIShooter*>(AI(fsm))) {
        shooter->StopAiming();
        shooter->isInCombat = false;
    }
}
