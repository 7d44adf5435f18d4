#pragma once
// The hand-to-hand bot: knife, butterfly knife, baton, axe and katana fighters of both sides, and the
// suicide bomber (weapon Bom) who blows himself up beside his target. Hits go through the framework's
// melee manager with the bot's name, the weapon row's damage and the template's attack distance.
//
// Bomber: an attack with a Bom weapon makes him immortal, and bomWait (1.2 s) later a pooled blast 1 m
// above him explodes once with 20 % of the player's maximum health as damage, and he kills himself under
// his own name (so no player kill is recorded); his copy is then released on the next frame.
//
// AIBomBullet, the blast: every collider within maxExplosionRadius on applyDamageLayer (each body part its
// own object, triggers included) takes the full damage once, without fall-off; the effect shows a frame
// later, the push another frame later, and a frame after that the blast returns to its pool.
#include <cstdint>
#include <string>
#include <vector>

#include "bots/framework/vControlAIMelee.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIShooter.h"
#include "core/tween/ActionList.h"
#include "engine/content/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/PhysicsComponents.h"

class AutoLockTarget;
class Ragdoll;

class AIMelee : public vControlAIMelee {
public:
    // Fields, in order. The state-machine controller and the melee manager are the framework's; the game's
    // ragdoll is `gameRagdoll`, beside the motor's own `ragdoll`.
    engine::Weak<HealthBar> healBarUI;
    AIWeaponType weaponType = AIWeaponType::None;
    engine::Weak<engine::SceneObject> shadowRender;
    engine::Weak<engine::Transform> weaponContainer;
    std::vector<AIMeleeIKConfig> ikConfig;
    engine::RoutineHandle delayRelease;
    engine::RoutineHandle delayImmortal;
    engine::RoutineHandle delayBom;
    float releaseWait = 4.0f;
    float immortalWait = 3.0f;
    float bomWait = 1.2f;
    engine::Weak<Ragdoll> gameRagdoll;
    bool isSendDeadDamage = false;
    bool isBomAttacking = false;
    engine::Weak<AutoLockTarget> autoLockHandle;
    AIModelType type = AIModelType::None;
    engine::Weak<engine::SceneObject> weaponObj;
    AIStrafeType strafeType = AIStrafeType::None;
    bool isTerrorist = false;

    // The reaction parameters of the framework's animator (beside the bots' own AIAnimatorHash ids).
    static const int kHitDirection;
    static const int kReactionID;

    void InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                DeadDamageCallback deadCallback) override;
    void DelayReleaseAI(DelayReleaseCallback releaseCallback) override;
    void ResetAI() override;
    void OnFindTarget() override;
    void Attack(bool strongAttack = false, int32_t attackID = -1, bool forceCanAttack = false) override;
    bool strafeCombatMovement() const override;
    void TriggerDamageRection(vDamage* damage) override;
    virtual void FouceRotateTo(const engine::Vector3& direction);

    void ActiveImmortal();
    // Cancels a pending blast.
    void StopBom();

    void Awake() override;
    void OnDestroy() override;

    // The melee and zombie bots' hit reaction (the zombie uses it too).
    static void PlayHitReaction(vAIMotor& bot, const vDamage& damage);

protected:
    void ResetWeapon(const AISingleBaseData& mould);
    void DisposeWeapon();
    void ResetAction(const AISingleTData& data);
    void OnReceiveDamageHandler(vDamage& damage);
    void OnDeadHandler(engine::SceneObject* self);
    engine::Routine BomRoutine();
};

class AIBomBullet : public engine::Behaviour {
public:
    // Fields, in order.
    float explosionForce = 10.0f;
    float minExplosionRadius = 1.0f;
    float maxExplosionRadius = 4.0f;
    float upwardsModifier = 1.0f;
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    int32_t applyDamageLayer = -1;
    int32_t applyForceLayer = -1;
    ActionList<> onExplode;
    engine::Weak<engine::Transform> cacheTrans;
    std::string damageType;
    int32_t damageValue = 0;
    engine::RoutineHandle explodCor;
    std::vector<engine::Weak<engine::SceneObject>> collidersReached;

    void Awake() override;
    // Stores the damage and the attacker's name and explodes (once).
    void InitBullet(int32_t value, std::string attackerName);
    void Explode();
    void ResetBomb();

private:
    engine::Routine AfterBlast();
};

ENGINE_REFLECT(AIMelee,
               ENGINE_BASE(vControlAIMelee, vControlAICombat, vControlAI, vAIMotor, vHealthController,
                           engine::Behaviour, engine::Component),
               ENGINE_FIELDS(healBarUI, shadowRender, weaponContainer, ikConfig, releaseWait, immortalWait,
                             bomWait),
               ENGINE_METHODS(ActiveImmortal, StopBom));
ENGINE_REFLECT(AIBomBullet, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(explosionForce, minExplosionRadius, maxExplosionRadius, upwardsModifier,
                             forceMode, applyDamageLayer, applyForceLayer, onExplode),
               ENGINE_METHODS(Explode, ResetBomb));
