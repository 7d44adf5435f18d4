#pragma once
// Health and armour of the player, every bot, barrels and training targets, and the base of the bots'
// character classes (so its virtual operations are theirs).
//
// Rules:
//   - A hit counts only while the battle runs (BattleData::Mode.BattleIsActive()); a missing record or a hit
//     outside the battle changes nothing and raises nothing.
//   - With armour above 0 a hit takes min(armorCoefficient, 1) of its value from health and the rest from
//     armour, in full even past the armour left (armour may end below 0, which counts as none).
//   - Health is written only through set_currentHealth, which holds the death check: the first time health
//     is 0 or less the dead flag is set and onDead is raised (inside the change, so before the hit's
//     onReceiveDamage); health above 0 again clears the flag silently.
//   - onReceiveDamage is raised for every hit that passes the battle gate, also while immortal or dead.
#include <cstdint>
#include <string>

#include "bots/framework/vIDamageReceiver.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class vHealthController : public engine::Behaviour, public vIDamageReceiver, public vIHealthController {
public:
    // Fields, in order.
    bool _isDead = false;

protected:
    float _currentHealth = 0.0f;

public:
    bool isImmortal = false;
    bool fillHealthOnStart = true;
    int32_t maxHealth = 100;
    int32_t maxArmor = 0;
    float currentArmor = 0.0f;
    // Sender and position of KillSelf; the own transform, taken when the component is created.
    engine::Weak<engine::Transform> cacheTrans;
    float healthRecovery = 0.0f;
    float healthRecoveryDelay = 0.0f;
    float currentHealthRecoveryDelay = 0.0f;

protected:
    vOnReceiveDamage _onReceiveDamage;
    vOnDead _onDead;

public:
    bool inHealthRecovery = false;

    // Virtual operations, in slot order.
    vOnDead& onDead() override { return _onDead; }
    float currentHealth() const override { return _currentHealth; }
    int32_t MaxHealth() const override { return maxHealth; }
    bool isDead() override;
    void set_isDead(bool value) override;
    vOnReceiveDamage& onReceiveDamage() override { return _onReceiveDamage; }
    engine::Transform* transform() const override { return Behaviour::transform(); }
    engine::SceneObject* gameObject() const override { return Behaviour::gameObject(); }
    void Awake() override;
    void Start() override;
    virtual bool canRecoverHealth() const;
    // Runs the recovery step every frame while started (nothing starts it on its own).
    virtual engine::Routine RecoverHealth();
    // One recovery step of the frame's length.
    virtual void HealthRecovery();
    virtual void AddHealth(int32_t value);
    void ChangeHealth(int32_t value) override;
    virtual void ResetHealth();
    void ChangeMaxHealth(int32_t value) override;
    void TakeDamage(vDamage* damage) override;
    // Kills at once, crediting `name`: the hit is always enough to bring health to 0 whatever the armour.
    virtual void KillSelf(std::string name);

    // Whether hits count at all right now (a record given and the battle running).
    static bool HitCounts(const vDamage* damage);

protected:
    void set_currentHealth(float value);
    // The health and armour rule of one hit (after the gate), then onReceiveDamage.
    void ApplyHealthRule(vDamage& damage);
};

ENGINE_REFLECT(vHealthController, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(isImmortal, fillHealthOnStart, maxHealth, maxArmor, currentArmor, healthRecovery,
                             healthRecoveryDelay),
               ENGINE_METHODS(ResetHealth, AddHealth, ChangeHealth, ChangeMaxHealth, KillSelf));
