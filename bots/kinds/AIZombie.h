#pragma once
// The zombie of the zombie infection: a melee fighter whose every hit kills (the zombie damage), with a
// health per zombie model and one timed skill started by its graph: the fast zombie (Zombie3) sprints, the
// armoured zombie (Zombie2) raises a shield worth its maximum health that takes (1 - armorCoefficient) of
// each hit; Zombie1 has no visible skill. A skill lasts 5 s (SkillFunc, bound on the template's AI update
// event, counts it). No radio call-outs, no weapon model, no action of its own.
#include <cstdint>
#include <memory>

#include "bots/framework/vControlAIMelee.h"
#include "bots/healthbar/HealthBar.h"
#include "data/level/LevelEnums.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"

class AutoLockTarget;
class DelayReleaseObj;
class Ragdoll;

class AIZombie : public vControlAIMelee {
public:
    static constexpr float kSkillDuration = 5.0f;

    // Fields, in order. The state-machine controller and the melee manager are the framework's; the game's
    // ragdoll is `gameRagdoll`.
    engine::Weak<HealthBar> healBarUI;
    // Carried for the templates; the zombie's hits are credited through its arms.
    KillWeaponType zombieWeaponType = KillWeaponType::Zombie1;
    engine::Weak<engine::SceneObject> shadowRender;
    std::shared_ptr<engine::AudioClip> reviveClip;
    std::shared_ptr<engine::AudioClip> deadClip;
    std::shared_ptr<engine::Template> reviveObj;
    std::shared_ptr<engine::Template> huDunObj;
    std::shared_ptr<engine::Template> jiPaoObj;
    engine::RoutineHandle delayRelease;
    engine::RoutineHandle delayImmortal;
    float releaseWait = 4.0f;
    float immortalWait = 3.0f;
    engine::Weak<Ragdoll> gameRagdoll;
    bool isSendDeadDamage = false;
    engine::Weak<AutoLockTarget> autoLockHandle;
    AIModelType type = AIModelType::Zombie1;
    AIStrafeType strafeType = AIStrafeType::None;
    bool isSkilling = false;
    float skillTime = 0.0f;
    engine::Weak<DelayReleaseObj> delayReleaseEffect;

    void InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                DeadDamageCallback deadCallback) override;
    void DelayReleaseAI(DelayReleaseCallback releaseCallback) override;
    void ResetAI() override;
    bool strafeCombatMovement() const override { return strafeType != AIStrafeType::None; }
    void TryBlockAttack(vDamage* /*damage*/) override {}
    void TriggerDamageRection(vDamage* damage) override;
    void SetSkillEnable(bool enable) override;
    virtual void FouceRotateTo(const engine::Vector3& direction);

    // One frame of the skill's timer.
    void SkillFunc();
    void ActiveImmortal();

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnReceiveDamageHandler(vDamage& damage);
    void OnDeadHandler(engine::SceneObject* self);
    // A pooled copy of an effect at the zombie's origin, released by its own delay.
    DelayReleaseObj* PlayEffect(const std::shared_ptr<engine::Template>& effect);
    void StopSkillEffect();
};

ENGINE_REFLECT(AIZombie,
               ENGINE_BASE(vControlAIMelee, vControlAICombat, vControlAI, vAIMotor, vHealthController,
                           engine::Behaviour, engine::Component),
               ENGINE_FIELDS(healBarUI, zombieWeaponType, shadowRender, reviveClip, deadClip, reviveObj,
                             huDunObj, jiPaoObj, releaseWait, immortalWait),
               ENGINE_METHODS(SkillFunc, ActiveImmortal));
