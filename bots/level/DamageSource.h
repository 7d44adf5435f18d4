#pragma once
// The effect handler that hurts: it delivers its damage record, credited to its trap's kill type, to every
// damage receiver of what touches its trigger volume (Volume), collides with it (Contact), is hit by the
// particles of its particle system (Particle, the system on its object or below it) or is the first thing
// on a ray along its forward axis (Ray).
//
//   Once                    Volume: each object once until it leaves; Contact: again only after 0.5 s.
//   Continuos               one hit per tickCooldown, shared by everything touching it.
//   ControlledByMechanism   one hit per PlayOnce command, the only command it takes.
//
// Particle sources hit on every particle contact when the tick allows, whatever the duration. One record
// serves every hit: it is rewritten (sender, receiver, kill type, and the hit's position or direction)
// before each delivery. Enabling the source forgets whom it has hit.
#include <string>
#include <utility>
#include <vector>

#include "battle/records/vDamage.h"
#include "bots/level/EffectHandler.h"
#include "data/level/LevelEnums.h"
#include "engine/render/ParticleSystem.h"

class DamageSource : public EffectHandler {
public:
    enum class Mode { Volume = 0, Contact = 1, Particle = 2, Ray = 3 };
    enum class Duration { Once = 0, Continuos = 1, ControlledByMechanism = 2 };

    Mode mode = Mode::Volume;
    Duration duration = Duration::Once;
    KillWeaponType killType = KillWeaponType::None;
    vDamage damage;
    float maxDistance = 10.0f;
    int layerMask = -1;
    float tickCooldown = 1.0f;
    float nextTick = 0.0f;
    // Objects already hit under Once, with the game time of the hit, in hit order.
    std::vector<std::pair<engine::Weak<engine::SceneObject>, float>> collisionLog;

    // Delivers the record to every damage receiver of `target`; nothing for a missing target.
    void TryApplyDamage(engine::SceneObject* target);
    void ResetCollisionLog() { collisionLog.clear(); }
    bool IsLogged(const engine::SceneObject* obj) const;
    // The record's value and attacker name, as templates set them.
    int32_t damageValue() const { return damage.damageValue; }
    void set_damageValue(int32_t v) { damage.damageValue = v; }
    const std::string& damageType() const { return damage.damageType; }
    void set_damageType(std::string v) { damage.damageType = std::move(v); }

    bool IsCommandValid(EffectHandlerCommand command, std::string& error) const override;
    void PlayOnce() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnParticleCollision(engine::SceneObject& other);

private:
    void Log(engine::SceneObject* obj);
    void Forget(const engine::SceneObject* obj);
    bool TicksOnStay() const { return duration != Duration::Once; }

    engine::Weak<engine::ParticleSystem> particles_;
};
ENGINE_ENUM(DamageSource::Mode, Volume, Contact, Particle, Ray);
ENGINE_ENUM(DamageSource::Duration, Once, Continuos, ControlledByMechanism);
ENGINE_REFLECT(DamageSource, ENGINE_BASE(EffectHandler, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(mode, duration, killType, maxDistance, layerMask, tickCooldown),
               ENGINE_PROPERTY(damageValue), ENGINE_PROPERTY(damageType), ENGINE_METHODS(ResetCollisionLog));
