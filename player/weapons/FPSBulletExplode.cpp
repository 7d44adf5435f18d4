/*
 * Carries a grenade from arming to its return to the pool. InitBullet resets the copy and may
 * light the fuse; the fuse ends in Explode, which deals the damage at once and starts two routines
 * that each wait `bomWait`, one for the push and one for the release. The three routine handles,
 * `inTimer` and `collidersReached` are shared by these steps and must be reset for each flight.
 */
#include "player/weapons/FPSBulletExplode.h"

#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/weapons/BlastDamage.h"

void FPSBulletExplode::Awake() {
    collidersReached.clear();
    bomWait = 0.1f;
    cacheRigidbody = GetComponent<engine::Rigidbody>();
    cacheTrans = transform();
}

void FPSBulletExplode::StopRoutines() {
    StopRoutine(startCor);
    StopRoutine(explodCor);
    StopRoutine(destroyCor);
    startCor = {};
    explodCor = {};
    destroyCor = {};
}

void FPSBulletExplode::InitBullet(const std::string& attackerName) {
    StopRoutines();
    // Cleared before StartFuse, which does nothing while `inTimer` is set.
    inTimer = false;
    collidersReached.clear();
    damageType = attackerName;
    if (method == ExplosiveMethod::timer) StartFuse();
}

void FPSBulletExplode::StartFuse() {
    if (inTimer) return;
    startCor = StartRoutine(StartTimer());
}

engine::Routine FPSBulletExplode::StartTimer() {
    onInitTimer.Invoke();
    inTimer = true;
    const float start = engine::Time::time();
    while (engine::Time::time() - start < timeToExplode) co_await engine::NextFrame{};
    startCor = {};
    Explode();
}

void FPSBulletExplode::Explode() {
    onExplode.Invoke();
    BlastDamage blast;
    blast.centre = transform()->position();
    blast.minRadius = minExplosionRadius;
    blast.maxRadius = maxExplosionRadius;
    blast.layerMask = applyDamageLayer;
    blast.hitTags = applyDamageTags;
    blast.ignoreTags = ignoreTags;
    blast.sender = transform();
    // The damage type goes into a local copy, leaving the grenade's own record unchanged.
    vDamage record(damage);
    record.damageType = damageType;
    // The list is emptied only by Awake and InitBullet, so a second Explode in the same flight
    // skips the characters already hit.
    blast.Apply(record, collidersReached);
    ExplodeEffect();
    StopRoutine(explodCor);
    StopRoutine(destroyCor);
    explodCor = StartRoutine(ApplyExplosionForce());
    destroyCor = StartRoutine(DestroyBomb());
}

void FPSBulletExplode::ExplodeEffect() {
    if (!bomFx) return;
    engine::SceneObject* fx =
        PoolManager::SpawnObject(bomFx, transform()->position(), engine::Quaternion::identity);
    // The effect goes back to its pool by its own timed release.
    if (auto* release = fx != nullptr ? fx->GetComponent<DelayReleaseObj>() : nullptr)
        release->DelayRelease(true);
}

engine::Routine FPSBulletExplode::ApplyExplosionForce() {
    co_await engine::Seconds{bomWait};
    explodCor = {};
    // Read after the wait: a grenade still moving pushes from where it is now, not from where it
    // blew up.
    const engine::Vector3 centre = transform()->position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, maxExplosionRadius, applyForceLayer)) {
        engine::Rigidbody* body = c->attachedRigidbody();
        if (body == nullptr || body == cacheRigidbody.Get()) continue;
        const float d = (c->ClosestPointOnBounds(centre) - centre).magnitude();
        // With force 10 and radii 1 and 5, a collider 2 units away gets 10 * (4 - 1) / 4 = 7.5.
        body->AddExplosionForce(GetPercentageForce(d, explosionForce), centre, maxExplosionRadius,
                                upwardsModifier, forceMode);
    }
}

engine::Routine FPSBulletExplode::DestroyBomb() {
    co_await engine::Seconds{bomWait};
    destroyCor = {};
    if (engine::Rigidbody* body = cacheRigidbody.Get()) {
        // Motion and trail are cleared before the release so that the next flight of this copy
        // does not inherit them.
        body->set_velocity(engine::Vector3::zero);
        body->set_angularVelocity(engine::Vector3::zero);
        body->Sleep();
    }
    if (engine::TrailRenderer* t = trail.Get()) t->Clear();
    inTimer = false;
    if (gameObject()->activeSelf()) PoolManager::ReleaseObject(gameObject());
}

float FPSBulletExplode::GetPercentageForce(float distance, float value) const {
    return BlastDamage::FallOff(distance, value, minExplosionRadius, maxExplosionRadius);
}

// The three setters only store values. InitBullet and ActiveExplosion read `method`, so it must be
// chosen before they run.
void FPSBulletExplode::SetRemoveMethod() {
    method = ExplosiveMethod::remote;
}

void FPSBulletExplode::SetRemoveTimerMethod(int seconds) {
    method = ExplosiveMethod::remoteTimer;
    timeToExplode = static_cast<float>(seconds);
}

void FPSBulletExplode::SetTimerMethod(int seconds) {
    method = ExplosiveMethod::timer;
    timeToExplode = static_cast<float>(seconds);
}

void FPSBulletExplode::ActiveExplosion() {
    switch (method) {
        case ExplosiveMethod::remoteTimer:
            StartFuse();
            break;
        case ExplosiveMethod::remote:
            Explode();
            break;
        case ExplosiveMethod::timer:
            break;
    }
}
