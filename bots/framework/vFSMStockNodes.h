#pragma once
// The stock nodes of the character framework's graphs. Each is found by its type name in graph files (see
// vFSMBehaviour.h) and acts on the controller's character; none keeps state between calls.
//
// Decisions:
//   vAIHasTarget          the character has a current target
//   vAICanSeeTarget       ... and saw it at the last sight check
//   vAITargetInDistance   the target is within `distance` (0: the character's attack distance)
//   vAIIsDead             the character is dead
//   vAICheckDamage        the character was hit within the last 2 s
//   vAITimer              `time` seconds have passed in the current state
// Actions:
//   vAIIdle               stands still
//   vAIGoToStartPoint     walks back to the start point at `speed`
//   vPatrolAction         walks the waypoint area at `patrolPvpSpeed`; leaving a waypoint ends crouching or
//   opens
//                         the jump or roll flag as the waypoint says (`patrolSpeed` is carried, not used)
//   vAICompanionFollow    follows its companion component's target
//   vAICallMethod         calls a registered method of a component of the character at `executionType`
//   vAIThrowGrenade       the same, for AIThrowGrenadeManager.Throw(`throwableName`)
// States:
//   vAIChaseState         moves to the target's last known position (`zombieSpeed` for a melee character that
//                         may sprint, else `chaseSpeed`), strafing when `chaseInStrafe`
//   vAIMeleeCombatState   closes to attack distance and attacks whenever it may
//   vAIShooterCombatState aims at the target, keeps to the combat distance and leaves the shots to the shot
//                         check; kinds override EngageTarget and HandleShot
#include <string>

#include "bots/framework/vFSMBehaviour.h"
#include "engine/content/Reflect.h"

class vControlAI;
class vControlAIShooter;

class vAIHasTarget : public vStateDecision {
public:
    const char* categoryName() const override { return "Detection/"; }
    const char* defaultName() const override { return "Has Target"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class vAICanSeeTarget : public vStateDecision {
public:
    const char* categoryName() const override { return "Detection/"; }
    const char* defaultName() const override { return "Can See Target"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class vAITargetInDistance : public vStateDecision {
public:
    float distance = 0.0f;
    const char* categoryName() const override { return "Detection/"; }
    const char* defaultName() const override { return "Target In Distance"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class vAIIsDead : public vStateDecision {
public:
    const char* categoryName() const override { return "Health/"; }
    const char* defaultName() const override { return "Is Dead"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class vAICheckDamage : public vStateDecision {
public:
    const char* categoryName() const override { return "Health/"; }
    const char* defaultName() const override { return "Check Damage"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class vAITimer : public vStateDecision {
public:
    float time = 1.0f;
    const char* defaultName() const override { return "Timer"; }
    bool Decide(vFSMBehaviourController& fsm) override;
};

class vAIIdle : public vStateAction {
public:
    const char* categoryName() const override { return "Movement/"; }
    const char* defaultName() const override { return "Idle"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
};

class vAIGoToStartPoint : public vStateAction {
public:
    vAIMovementSpeed speed = vAIMovementSpeed::Walking;
    const char* categoryName() const override { return "Movement/"; }
    const char* defaultName() const override { return "Go To Start Point"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
};

class vPatrolAction : public vStateAction {
public:
    bool debugMode = false;
    vAIMovementSpeed patrolSpeed = vAIMovementSpeed::Walking;
    vAIMovementSpeed patrolPvpSpeed = vAIMovementSpeed::Walking;
    const char* categoryName() const override { return "Movement/"; }
    const char* defaultName() const override { return "Patrol"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
};

class vAICompanionFollow : public vStateAction {
public:
    vAIMovementSpeed speed = vAIMovementSpeed::Running;
    const char* categoryName() const override { return "Movement/"; }
    const char* defaultName() const override { return "Follow Companion"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
};

class vAICallMethod : public vStateAction {
public:
    // The registered type of the component to call (empty: the first that has the method).
    std::string component;
    std::string method;
    // Read as the method's parameter kind (int, float, true/false or text); empty for none.
    std::string argument;
    vFSMComponentExecutionType executionType = vFSMComponentExecutionType::OnStateEnter;
    const char* categoryName() const override { return "Events/"; }
    const char* defaultName() const override { return "Call Method"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
    // Calls `methodName` with `arg` on the character's components; false (logged) when none has it or the
    // argument does not fit.
    static bool Call(engine::SceneObject* target, const std::string& componentType,
                     const std::string& methodName, const std::string& arg);
};

class vAIThrowGrenade : public vStateAction {
public:
    std::string throwableName = "Grenade";
    vFSMComponentExecutionType executionType = vFSMComponentExecutionType::OnStateEnter;
    const char* categoryName() const override { return "Combat/"; }
    const char* defaultName() const override { return "Throw Grenade"; }
    void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) override;
};

class vAIChaseState : public vFSMState {
public:
    bool chaseInStrafe = false;
    vAIMovementSpeed chaseSpeed = vAIMovementSpeed::Running;
    vAIMovementSpeed zombieSpeed = vAIMovementSpeed::Sprinting;
    const char* defaultName() const override { return "Chase"; }
    void UpdateState(vFSMBehaviourController& fsm) override;
};

class vAIMeleeCombatState : public vFSMState {
public:
    bool strongAttack = false;
    const char* defaultName() const override { return "Melee Combat"; }
    void OnStateEnter(vFSMBehaviourController& fsm) override;
    void UpdateState(vFSMBehaviourController& fsm) override;
    void OnStateExit(vFSMBehaviourController& fsm) override;
};

class vAIShooterCombatState : public vFSMState {
public:
    const char* defaultName() const override { return "Shooter Combat"; }
    void OnStateEnter(vFSMBehaviourController& fsm) override;
    void UpdateState(vFSMBehaviourController& fsm) override;
    void OnStateExit(vFSMBehaviourController& fsm) override;

protected:
    // How the character moves against its target (by default: UpdateCombatMovement at the combat speed).
    virtual void EngageTarget(vControlAIShooter& ai);
    // Aiming (the shots themselves come from the shot check).
    virtual void HandleShot(vControlAIShooter& ai);
};

ENGINE_REFLECT(vFSMState, ENGINE_BASE(vFSMNode));
ENGINE_REFLECT(vAIHasTarget, ENGINE_BASE(vStateDecision, vFSMNode));
ENGINE_REFLECT(vAICanSeeTarget, ENGINE_BASE(vStateDecision, vFSMNode));
ENGINE_REFLECT(vAITargetInDistance, ENGINE_BASE(vStateDecision, vFSMNode), ENGINE_FIELDS(distance));
ENGINE_REFLECT(vAIIsDead, ENGINE_BASE(vStateDecision, vFSMNode));
ENGINE_REFLECT(vAICheckDamage, ENGINE_BASE(vStateDecision, vFSMNode));
ENGINE_REFLECT(vAITimer, ENGINE_BASE(vStateDecision, vFSMNode), ENGINE_FIELDS(time));
ENGINE_REFLECT(vAIIdle, ENGINE_BASE(vStateAction, vFSMNode));
ENGINE_REFLECT(vAIGoToStartPoint, ENGINE_BASE(vStateAction, vFSMNode), ENGINE_FIELDS(speed));
ENGINE_REFLECT(vPatrolAction, ENGINE_BASE(vStateAction, vFSMNode),
               ENGINE_FIELDS(debugMode, patrolSpeed, patrolPvpSpeed));
ENGINE_REFLECT(vAICompanionFollow, ENGINE_BASE(vStateAction, vFSMNode), ENGINE_FIELDS(speed));
ENGINE_REFLECT(vAICallMethod, ENGINE_BASE(vStateAction, vFSMNode),
               ENGINE_FIELDS(component, method, argument, executionType));
ENGINE_REFLECT(vAIThrowGrenade, ENGINE_BASE(vStateAction, vFSMNode),
               ENGINE_FIELDS(throwableName, executionType));
ENGINE_REFLECT(vAIChaseState, ENGINE_BASE(vFSMState, vFSMNode),
               ENGINE_FIELDS(chaseInStrafe, chaseSpeed, zombieSpeed));
ENGINE_REFLECT(vAIMeleeCombatState, ENGINE_BASE(vFSMState, vFSMNode), ENGINE_FIELDS(strongAttack));
ENGINE_REFLECT(vAIShooterCombatState, ENGINE_BASE(vFSMState, vFSMNode));
