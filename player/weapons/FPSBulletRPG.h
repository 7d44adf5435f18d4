#pragma once
// The rocket: flies and sweeps as a bullet, but explodes at its first hit that is neither ignored nor part
// of the shooter. The blast damages every character within maxExplosionRadius on the hit layers once, with
// the same value whatever the distance and however many of its colliders are inside, scaled as a body hit;
// it takes only objects whose tag is one of hitTags and not one of the ignored tags, so the player's rockets
// spare the player's side. Rigid bodies on applyPhyForceLayer are thrown by an explosion force fading to
// nothing at the radius. A rocket that meets nothing within its flight time is released without exploding.
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/PhysicsComponents.h"
#include "player/weapons/FPSBullet.h"

class FPSBulletRPG : public FPSBullet {
public:
    const char* TypeName() const override { return "FPSBulletRPG"; }

    std::shared_ptr<engine::Template> bomFx;
    float explosionForce = 0.0f;
    float minExplosionRadius = 0.0f;
    float maxExplosionRadius = 0.0f;
    float upwardsModifier = 1.0f;
    engine::ForceMode forceMode = engine::ForceMode::Force;
    std::int32_t applyPhyForceLayer = 0;
    // Tags the blast damages; set by the gun before each flight.
    std::vector<std::string> hitTags;

    // --- State
    // The characters this blast has damaged.
    std::vector<engine::Weak<engine::SceneObject>> collidersReached;
    std::vector<engine::Collider*> colliders;
    engine::Weak<engine::SceneObject> colliderGameObj;
    engine::Weak<engine::Rigidbody> _rigdbody;

    void Awake() override;
    void UpdateState() override;
    void Update() override;
    void ReleaseBullet() override;
    virtual void Explode();
    virtual void ExplodeEffect();
    virtual void ApplyExplosionForce();

private:
    bool Damages(const engine::SceneObject& obj) const;
};
ENGINE_REFLECT(FPSBulletRPG, ENGINE_BASE(FPSBullet, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(bomFx, explosionForce, minExplosionRadius, maxExplosionRadius, upwardsModifier,
                             forceMode, applyPhyForceLayer),
               ENGINE_METHODS(Explode));
