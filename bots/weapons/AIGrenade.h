#pragma once
// Grenades of the bots: the thrower on grenade-throwing gun bots and the pooled grenade it throws.
//
// Throw(name) (bound on the state machines and animation events): refused while the bot is ragdolled,
// dead, in a custom action or already throwing, or when no throwable has that name. The bot turns toward
// its target and stands facing it; after throwObjectDelayTime a pooled grenade leaves the start point with
// the launch velocity StartVelocity. A bot that dies during the wait drops a live grenade without velocity,
// or nothing when it died before minTimeToThrowAfterDead. A throw angle outside (0, 90) degrees has no
// launch velocity, so the grenade is dropped where it starts.
//
// The grenade: InitBullet arms it (and resets it after timeToDestroy whatever happens); its first contact
// with anything lights the fuse; after timeToExplode it explodes: every collider within maxExplosionRadius on
// its damage layer (each body part its own object) takes the grenade's full damage once, the blast effect
// shows, and bomWait later every body within the radius on applyForceLayer is pushed, with full force up to
// minExplosionRadius falling linearly to nothing at maxExplosionRadius; then the grenade returns to its pool.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/records/vDamage.h"
#include "core/tween/ActionList.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/PhysicsComponents.h"

class vControlAI;

struct AIThrowableObject {
    std::string name;
    std::shared_ptr<engine::Template> objectToThrow;
    bool customStartingPoint = false;
    engine::Weak<engine::Transform> startingPoint;
    float throwObjectDelayTime = 0.5f;
    float activeCollisionDelayTime = 0.1f;
    float minTimeToThrowAfterDead = 0.25f;
    float throwAngle = 20.0f;
    ActionList<> onStartThrow;
    ActionList<> onFinishThrow;
};

class AIThrowGrenadeManager : public engine::Behaviour {
public:
    // Fields, in order.
    engine::Weak<engine::Transform> defaultThrowStartPoint;
    std::string damageType = "Grenade";
    float throwForceScale = 0.9f;
    std::shared_ptr<engine::AudioClip> fireClip;
    std::vector<AIThrowableObject> throwableObjects;
    bool inThrow = false;
    float timeToThrow = 0.0f;
    engine::Weak<vControlAI> controlAI;

    void Awake() override;
    void Throw(std::string throwableName);
    void InitDamageType(std::string name) { damageType = std::move(name); }
    // The velocity that carries a body from `start` to `target` leaving at `angle` degrees (turning `start`
    // toward the target); zero for an angle outside (0, 90).
    engine::Vector3 StartVelocity(engine::Transform& start, const engine::Vector3& target, float angle) const;
    void LaunchObject(engine::Rigidbody& body, engine::Transform& start, const engine::Vector3& target,
                      float angle) const;

    engine::Vector3 aimPoint() const;
    engine::Vector3 aimDirection() const;
    engine::Vector3 targetDirection() const;
    engine::Vector3 targetPosition() const;

    static bool ValidThrowAngle(float angle) { return angle > 0.0f && angle < 90.0f; }

private:
    engine::Routine ThrowRoutine(AIThrowableObject* throwable);
    bool BotIsDead() const;
    engine::RoutineHandle throwRoutine_;
};

class AIGrenadeBullet : public engine::Behaviour {
public:
    // Fields, in order.
    vDamage damage;
    float explosionForce = 10.0f;
    float minExplosionRadius = 1.0f;
    float maxExplosionRadius = 5.0f;
    float upwardsModifier = 1.0f;
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    int32_t applyDamageLayer = -1;
    int32_t applyDamageLayerInZombie = -1;
    int32_t applyForceLayer = -1;
    float timeToExplode = 5.0f;
    float timeToDestroy = 10.0f;
    bool normalizeTime = false;
    bool showGizmos = false;
    ActionList<> onInitTimer;
    ActionList<float> onUpdateTimer;
    ActionList<> onExplode;
    bool inTimer = false;
    std::vector<engine::Weak<engine::SceneObject>> collidersReached;
    engine::Weak<engine::Transform> cacheTrans;
    engine::Weak<engine::Rigidbody> cacheRigidbody;
    std::string damageType;
    int32_t damageValue = 0;
    float bomWait = 0.1f;
    float destroyWait = 10.0f;
    int32_t damageLayer = -1;

    void Awake() override;
    void InitBullet(int32_t value, std::string attackerName);
    void Explode();
    void ResetBomb();
    // `value` times the share of a push `distance` from the blast: 1 up to minExplosionRadius, falling
    // linearly to 0 at maxExplosionRadius.
    float GetPercentageForce(float distance, float value) const;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine StartTimer();
    engine::Routine ExplosionRoutine();
    engine::Routine CheckToDestroy();
    void ApplyForce();

    engine::RoutineHandle startRoutine_;
    engine::RoutineHandle explosionRoutine_;
    engine::RoutineHandle checkToDestroyRoutine_;
};

ENGINE_REFLECT(AIThrowableObject,
               ENGINE_FIELDS(name, objectToThrow, customStartingPoint, startingPoint, throwObjectDelayTime,
                             activeCollisionDelayTime, minTimeToThrowAfterDead, throwAngle, onStartThrow,
                             onFinishThrow));
ENGINE_REFLECT(AIThrowGrenadeManager, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(defaultThrowStartPoint, damageType, throwForceScale, fireClip, throwableObjects),
               ENGINE_METHODS(Throw, InitDamageType));
ENGINE_REFLECT(AIGrenadeBullet, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(explosionForce, minExplosionRadius, maxExplosionRadius, upwardsModifier,
                             forceMode, applyDamageLayer, applyDamageLayerInZombie, applyForceLayer,
                             timeToExplode, timeToDestroy, normalizeTime, showGizmos, onInitTimer,
                             onUpdateTimer, onExplode),
               ENGINE_METHODS(Explode, ResetBomb));
