#pragma once
// The soldier bot of every mode but the zombie infection: enemy soldiers (T) that hunt the player and
// companions (CT) that fight beside the player. Its weapon comes from the BotWeapons row of its template
// weapon (a gun, or a melee weapon in the hand); its graph and movement follow the template's action; it
// calls out on the radio, reports hits and its death, counts down before a sniper's shot, and walks to and
// picks up dropped guns in elimination rounds.
//
// Life cycle: pooled -> InitAI -> alive (immortal for 3 s when the mode wants it) -> dead (ragdoll, death
// reported once) -> DelayReleaseAI -> release wait (4 s; the next frame in the zombie arena mode) ->
// onDelayRelease -> ResetAI by the bot controller -> pooled.
#include <cstdint>
#include <memory>
#include <vector>

#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vFSMBehaviour.h"
#include "bots/healthbar/HealthBar.h"
#include "data/level/LevelEnums.h"
#include "engine/content/Reflect.h"

class AIThrowGrenadeManager;
class AutoLockTarget;
class Ragdoll;
struct AIDropWeaponData;

enum class AIFSMType : int32_t { Shooter = 0, Companion = 1, Defend = 2 };
ENGINE_ENUM(AIFSMType, Shooter, Companion, Defend);

// The hand mount's local placement for one melee weapon.
struct AIMeleeIKConfig {
    AIWeaponType weaponType = AIWeaponType::None;
    engine::Vector3 position;
    engine::Vector3 rotate;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
};
ENGINE_RECORD(AIMeleeIKConfig, weaponType, position, rotate, scale);

class AIShooter : public vControlAIShooter {
public:
    // Fields, in order. The state-machine controller is the framework's (fsmController()); the game's
    // ragdoll is `gameRagdoll`, beside the framework's own `ragdoll` of the motor.
    engine::Weak<HealthBar> healBarUI;
    engine::Weak<engine::SceneObject> shadowRender;
    AIWeaponType weaponType = AIWeaponType::None;
    engine::Weak<engine::Transform> weaponHandle;
    engine::Weak<engine::Transform> meleeWeaponHandle;
    engine::Weak<engine::SceneObject> weaponObj;
    int32_t weaponClipSize = 0;
    std::vector<AIMeleeIKConfig> ikConfig;
    std::shared_ptr<vFSMBehaviour> shooterFsm;
    std::shared_ptr<vFSMBehaviour> companionFsm;
    std::shared_ptr<vFSMBehaviour> defendFsm;
    bool isTerrorist = false;
    engine::RoutineHandle delayRelease;
    engine::RoutineHandle delayImmortal;
    float releaseWait = 4.0f;
    float immortalWait = 3.0f;
    engine::Weak<Ragdoll> gameRagdoll;
    bool isSendDeadDamage = false;
    engine::Weak<AutoLockTarget> autoLockHandle;
    engine::Weak<AIThrowGrenadeManager> aiThrowManager;
    AIStrafeType strafeType = AIStrafeType::None;
    bool isStrafeGetDamage = false;

    // --- Hooks of the bot classes.
    void InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                DeadDamageCallback deadCallback) override;
    void DelayReleaseAI(DelayReleaseCallback releaseCallback) override;
    void ResetAI() override;
    void OnFindTarget() override;
    void InitAttackTime() override;
    void ResetAttackTime() override;
    void SwitchToWaitState() override;
    bool strafeCombatMovement() const override;
    void FindWeapon() override;
    // Gun bots neither block nor play hit reactions.
    void TryBlockAttack(vDamage* /*damage*/) override {}
    void TriggerDamageRection(vDamage* /*damage*/) override {}

    // --- Added virtual operations, in slot order.
    // Strafing on, unless something else set the strafe reference.
    virtual void SetStrafe();
    // Faces (d.x, 0, d.z) for 2 s.
    virtual void FouceRotateTo(const engine::Vector3& direction);
    virtual void SetIgnoreTags(const std::vector<std::string>& tags);

    // --- Dropped guns (elimination rounds).
    void SetDropWeaponData(const AIDropWeaponData* data);
    bool IsDropWeaponID(int32_t id) const { return dropWeaponID == id; }
    void ChangeWeapon(AIWeaponType type);
    // Within `minDistance` (straight line) of the assigned drop.
    bool IsArriveDropPosition(float minDistance) const;

    // --- Setters for templates and mode scripts.
    void SetFSM(AIFSMType type);
    void SetAttackTime(float min, float max);
    void SetFirstAttackWaitTime(float min, float max);
    void SetAttackWaitTime(float min, float max);
    void ActiveImmortal();

    // The head-track's tags lose "LockMovement" (true) or gain it (false).
    void ResetHeadtrack(bool unlock);
    // The gun kinds that count down before each shot.
    static bool IsSniperWeapon(AIWeaponType type) {
        return type == AIWeaponType::SSG08 || type == AIWeaponType::AWP;
    }

    void Awake() override;
    void OnDestroy() override;

protected:
    void AddWeapon(AIWeaponType type);
    void DisposeWeapon();
    void SetAction(const AISingleTData& data, bool isT);
    void OnReceiveDamageHandler(vDamage& damage);
    void OnDeadHandler(engine::SceneObject* self);
    float RemainingShotWait() const;
};

ENGINE_REFLECT(AIShooter,
               ENGINE_BASE(vControlAIShooter, vControlAICombat, vControlAI, vAIMotor, vHealthController,
                           engine::Behaviour, engine::Component),
               ENGINE_FIELDS(healBarUI, shadowRender, weaponHandle, meleeWeaponHandle, ikConfig, shooterFsm,
                             companionFsm, defendFsm, releaseWait, immortalWait),
               ENGINE_METHODS(SetStrafe, ActiveImmortal));
