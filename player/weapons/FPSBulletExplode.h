#pragma once
// The player's thrown grenade (a pooled copy with a rigid body). InitBullet arms it for one flight: with the
// timer method the fuse starts at once and, timeToExplode seconds of game time later, the blast damages
// every character with a damage tag inside maxExplosionRadius once (BlastDamage: faction filter, linear
// fall-off, body scale); 0.1 s later rigid bodies in the radius are pushed by the physics engine's explosion
// force with the same fall-off and the grenade goes back to its pool. With the remote methods the fuse or
// the blast waits for ActiveExplosion (a template binding).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/records/vDamage.h"
#include "core/debug/vTagMask.h"
#include "core/tween/ActionList.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/PhysicsComponents.h"

enum class ExplosiveMethod : std::int32_t { remote = 0, timer = 1, remoteTimer = 2 };
ENGINE_ENUM(ExplosiveMethod, remote, timer, remoteTimer);

class FPSBulletExplode : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSBulletExplode"; }

    // --- Template values
    // The record every victim gets a copy of; the thrower writes its value and kill weapon.
    vDamage damage;
    std::shared_ptr<engine::Template> bomFx;
    float explosionForce = 10.0f;
    float minExplosionRadius = 1.0f;
    float maxExplosionRadius = 5.0f;
    float upwardsModifier = 1.0f;
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    ExplosiveMethod method = ExplosiveMethod::timer;
    std::int32_t applyDamageLayer = 0;
    std::int32_t applyForceLayer = 0;
    vTagMask applyDamageTags;
    std::vector<std::string> ignoreTags;
    float timeToExplode = 10.0f;
    engine::Weak<engine::TrailRenderer> trail;
    ActionList<> onInitTimer;
    ActionList<> onExplode;

    // --- Run-time state
    bool inTimer = false;
    // Characters already damaged by this explosion.
    std::vector<engine::Weak<engine::SceneObject>> collidersReached;
    float bomWait = 0.1f;
    engine::RoutineHandle startCor;
    engine::RoutineHandle explodCor;
    engine::RoutineHandle destroyCor;
    std::string damageType;
    engine::Weak<engine::Rigidbody> cacheRigidbody;
    engine::Weak<engine::Transform> cacheTrans;

    // The record's ragdoll flag, as templates set it.
    bool activeRagdoll() const { return damage.activeRagdoll; }
    void set_activeRagdoll(bool on) { damage.activeRagdoll = on; }

    void Awake() override;
    virtual engine::Routine StartTimer();
    virtual void Explode();
    virtual void ExplodeEffect();
    virtual engine::Routine ApplyExplosionForce();
    virtual engine::Routine DestroyBomb();
    virtual void SetRemoveMethod();
    virtual void SetRemoveTimerMethod(int seconds);
    virtual void SetTimerMethod(int seconds);
    virtual void ActiveExplosion();

    // Arms the grenade for a flight by `attackerName`.
    void InitBullet(const std::string& attackerName);
    float GetPercentageForce(float distance, float value) const;

private:
    void StartFuse();
    void StopRoutines();
};
ENGINE_REFLECT(FPSBulletExplode, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(bomFx, explosionForce, minExplosionRadius, maxExplosionRadius, upwardsModifier,
                             forceMode, method, applyDamageLayer, applyForceLayer, applyDamageTags,
                             ignoreTags, timeToExplode, trail, onInitTimer, onExplode),
               ENGINE_PROPERTY(activeRagdoll),
               ENGINE_METHODS(SetRemoveMethod, SetRemoveTimerMethod, SetTimerMethod, ActiveExplosion));
