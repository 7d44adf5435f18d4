#pragma once
// A physical bullet: a pooled copy of a gun's bullet template. It flies straight at constant speed, sweeps
// its path each frame with a line cast (the whole step plus half a unit ahead, so a fast bullet still meets
// a thin wall), damages and pushes what it meets, leaves up to maxDecalCount decals and returns to the pool
// at its first damaging hit (destroyOnCast) or after autoReleaseTime seconds of flight.
//
// The gun that fires it fills the first group of fields and its damage record (sender, attacker name,
// credited weapon and, for some kinds, the armour share) and calls UpdateState; fields the gun does not
// write keep what the template or an earlier flight left. A penetrating bullet (destroyOnCast off) damages
// each collider once per flight and flies on; the push is given only at the first pushable hit. Objects
// with an ignored tag and the shooter's own hierarchy are passed through without harm.
//
// A bullet released at its lifetime ends its frame there: it neither moves nor hits after the release.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/records/vDamage.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

class FPSBullet : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSBullet"; }

    // --- Set in the template or by the gun before each flight
    vDamage damage;
    bool destroyOnCast = true;
    float autoReleaseTime = 3.0f;
    float forceMultiplier = 50.0f;
    std::int32_t maxDecalCount = 2;
    std::int32_t applyFouceLayer = -1;
    std::int32_t minDamage = 0;
    std::int32_t maxDamage = 0;
    float velocity = 580.0f;
    engine::Vector3 startPosition;
    std::int32_t hitLayer = -1;
    std::vector<std::string> ignoreTags;
    engine::Weak<engine::Transform> shooterTransform;

    // --- State
    float releaseDt = 0.0f;
    engine::Vector3 previousPosition;
    engine::Weak<engine::Transform> cacheTrans;
    bool isActive = false;
    bool isApplyForce = false;
    engine::RaycastHit hitInfo;
    std::vector<engine::Weak<engine::Collider>> hitList;
    std::int32_t m_decalCount = 0;
    engine::Weak<engine::SceneObject> m_hitTargetObj;
    engine::Weak<engine::Transform> m_hitTargetTrans;

    void Awake() override;
    // The launch: a fresh flight from where the copy stands, along its forward axis.
    virtual void UpdateState();
    void Update() override;
    // Counts the flight time; past autoReleaseTime the bullet is released.
    virtual void AutoRelease();
    // Back to the pool; a copy no longer active is left alone, so a double release releases once.
    virtual void ReleaseBullet();
    void ForceReleaseBullet() { ReleaseBullet(); }

protected:
    // A hit the bullet flies through unharmed: an ignored tag, or part of the shooter.
    bool PassesThrough(const engine::SceneObject& hit) const;
    // A whole number from minDamage up to maxDamage - 1 (minDamage when the two are equal).
    std::int32_t DrawDamage() const;
    // The position just past a hit point along the flight.
    void MovePast(const engine::Vector3& point);
    // The sweep of this frame's step; false when it met nothing.
    bool Sweep(engine::RaycastHit& hit) const;
    // The frame's step forward.
    void Move();
    // A damaging hit on the collider of the last sweep: `value` delivered (when above 0) with the sender's
    // melee fighter, and the flight's one push when the object is pushable.
    void Strike(engine::Collider& collider, std::int32_t value);
};
ENGINE_REFLECT(FPSBullet, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(destroyOnCast, autoReleaseTime, forceMultiplier, maxDecalCount, applyFouceLayer,
                             minDamage, maxDamage, velocity, hitLayer, ignoreTags),
               ENGINE_METHODS(ForceReleaseBullet));
