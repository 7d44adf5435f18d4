#pragma once
// The explosive oil barrel. It sits beside a health controller; when that dies the barrel explodes once:
// every object on applyDamageLayer with a tag of applyDamageTags within maxExplosionRadius takes
// bombDamage × f(d) (truncated; once per object however many colliders it has), where d is the distance to
// the nearest point of the collider's bounds and f falls linearly from 1 at minExplosionRadius to 0 at
// maxExplosionRadius. Blast kills are credited to the attacker name "Player". 0.1 s later every rigid body
// on applyForceLayer within the radius gets an explosion force scaled by the same falloff, and the barrel
// is destroyed. With a level health of 0 or less the barrel cannot be shot up.
#include <memory>
#include <string>
#include <vector>

#include "bots/framework/vHealthController.h"
#include "core/debug/vTagMask.h"
#include "data/level/LevelSingleData.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

class ObstacleBomb : public engine::Behaviour {
public:
    int32_t bombDamage = 80;
    int32_t health = 10;
    std::shared_ptr<const engine::Template> bombFx;
    float minExplosionRadius = 1.0f;
    float maxExplosionRadius = 5.0f;
    float explosionForce = 0.0f;
    float upwardsModifier = 0.0f;
    engine::ForceMode forceMode = engine::ForceMode::Force;
    int applyForceLayer = -1;
    int applyDamageLayer = -1;
    vTagMask applyDamageTags;
    std::vector<engine::Weak<engine::SceneObject>> collidersReached;
    float bomWait = 0.1f;
    engine::RoutineHandle explodCor;
    engine::RoutineHandle destroyCor;
    std::string damageType;
    bool isTriggerExplod = false;

    // The health controller on the barrel, found on first use.
    vHealthController* HealthController();

    void Init(const LevelObstacleData& obsData);
    // The health controller's death listener.
    void TriggerExplod(engine::SceneObject* obj);
    void Explode();
    // `value` scaled by the falloff at `distance`.
    float GetPercentageForce(float distance, float value) const;

    void Awake() override;

private:
    engine::Routine PushAndRemove();
    engine::Weak<vHealthController> healthCtrl_;
};
ENGINE_REFLECT(ObstacleBomb, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(bombDamage, health, bombFx, minExplosionRadius, maxExplosionRadius,
                             explosionForce, upwardsModifier, applyForceLayer, applyDamageLayer,
                             applyDamageTags),
               ENGINE_METHODS(Explode));
