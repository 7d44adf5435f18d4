#pragma once
// The game's own graph nodes, on top of the framework's stock nodes: zombie skills, grenade permission,
// dropped guns, holding a position, cover, and the zombie arena mode. Found by their type names in graph
// files; each reaches its bot through the controller and keeps no state between calls.
//
// Actions:
//   vZombieSkill          (any moment) a melee bot's zombie skill starts: zombieSkillAble and
//   SetSkillEnable(true) vFindWeapon           shooters only: entering forces path refreshes for 2 s; every
//   call takes `speed` and
//                         runs the bot's FindWeapon (the gun bot walks to its dropped gun)
//   vAIGetCoverAction     runs the bot's cover component (added when missing) at `speed`; leaving the state
//                         leaves the cover point
// Decisions:
//   AICanUseZombieSkill   the bot's zombieSkillAble
//   CanThrowGrenade       the bot's canThrowGrenadeWeapon
//   vHasShotWeapon        a shooter holding a gun in either hand
//   AICheckMode           the running battle is the zombie arena mode
// States:
//   vShooterDefendCombat  holds its position: stops at the combat speed, aims and turns at the target, and
//                         leaves the shots (within attack distance) to the shot check
#include <cstdint>

#include "bots/framework/vAIEnums.h"
#include "bots/framework/vFSMStockNodes.h"
#include "engine/content/Reflect.h"

class vZombieSkill : public vStateAction {
public:
    const char* categoryName() const override { return "Detection/"; }
    const char* defaultName() const override { return "vZombieSkill"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
};

class vFindWeapon : public vStateAction {
public:
    bool useStrafeMovement = false;
    vAIMovementSpeed speed = vAIMovementSpeed::Running;
    const char* categoryName() const override { return "Movement/"; }
    const char* defaultName() const override { return "Find Shooter Weapon"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
};

class vAIGetCoverAction : public vStateAction {
public:
    vAIMovementSpeed speed = vAIMovementSpeed::Running;
    const char* categoryName() const override { return "Movement/"; }
    const char* defaultName() const override { return "Get Cover"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
};

class vShooterDefendCombat : public vAIShooterCombatState {
public:
    const char* categoryName() const override { return "MyCustomActions/"; }
    const char* defaultName() const override { return "vShooterDefendCombat"; }

protected:
    void EngageTarget(vControlAIShooter& ai) override;
    void HandleShot(vControlAIShooter& ai) override;
};

class AICanUseZombieSkill : public vStateDecision {
public:
    const char* defaultName() const override { return "Zombie Skill Status"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class CanThrowGrenade : public vStateDecision {
public:
    const char* categoryName() const override { return "MyCustomDecisions/"; }
    const char* defaultName() const override { return "CanThrwoGrenade"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class vHasShotWeapon : public vStateDecision {
public:
    const char* defaultName() const override { return "Has Shooter Weapon?"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class AICheckMode : public vStateDecision {
public:
    // Carried for the graphs; not read.
    int32_t stateIndex = 0;
    const char* categoryName() const override { return "Check Zombie Mode"; }
    const char* defaultName() const override { return "Check Zombie Mode"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

ENGINE_REFLECT(vZombieSkill, ENGINE_BASE(vStateAction, vFSMNode));
ENGINE_REFLECT(vFindWeapon, ENGINE_BASE(vStateAction, vFSMNode), ENGINE_FIELDS(useStrafeMovement, speed));
ENGINE_REFLECT(vAIGetCoverAction, ENGINE_BASE(vStateAction, vFSMNode), ENGINE_FIELDS(speed));
ENGINE_REFLECT(vShooterDefendCombat, ENGINE_BASE(vAIShooterCombatState, vFSMState, vFSMNode));
ENGINE_REFLECT(AICanUseZombieSkill, ENGINE_BASE(vStateDecision, vFSMNode));
ENGINE_REFLECT(CanThrowGrenade, ENGINE_BASE(vStateDecision, vFSMNode));
ENGINE_REFLECT(vHasShotWeapon, ENGINE_BASE(vStateDecision, vFSMNode));
ENGINE_REFLECT(AICheckMode, ENGINE_BASE(vStateDecision, vFSMNode), ENGINE_FIELDS(stateIndex));
