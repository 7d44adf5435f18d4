/*
 * Turns an obstacle into a bomb that goes off when its health runs out. Init arms it by listening
 * to the health controller's onDead, and the death leads through TriggerExplod to Explode. Explode
 * deals damage and spawns the effect at once, then starts PushAndRemove, which pushes bodies after
 * a short wait and destroys the obstacle. Damage and push share the same distance falloff and
 * outer radius but use separate layer masks.
 */
#include "bots/level/ObstacleBomb.h"

#include <algorithm>

#include "bots/framework/vDamageHelper.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

// Looked up on first use and kept, and looked up again if the kept handle is empty.
vHealthController* ObstacleBomb::HealthController() {
    if (healthCtrl_.Get() == nullptr) healthCtrl_ = GetComponent<vHealthController>();
    return healthCtrl_.Get();
}

// These assignments replace whatever values bomWait and damageType had before.
void ObstacleBomb::Awake() {
    bomWait = 0.1f;
    collidersReached.clear();
    damageType = "Player";
    if (vHealthController* h = HealthController()) h->fillHealthOnStart = false;
}

void ObstacleBomb::Init(const LevelObstacleData& obsData) {
    bombDamage = obsData.explodDamage;
    health = obsData.health;
    isTriggerExplod = false;
    vHealthController* h = HealthController();
    if (h == nullptr) return;
    if (health > 0) {
        h->maxHealth = health;
        h->ResetHealth();
        const auto listener =
            engine::Delegate<void(engine::SceneObject*)>::Bind(this, &ObstacleBomb::TriggerExplod);
        // Removing before adding keeps a single subscription when Init runs again.
        h->onDead().Remove(listener);
        h->onDead().Add(listener);
    } else {
        // Without health the obstacle cannot be shot down and has no listener, so it explodes just
        // when TriggerExplod or Explode is called directly.
        h->isImmortal = true;
    }
}

void ObstacleBomb::TriggerExplod(engine::SceneObject*) {
    if (vHealthController* h = HealthController())
        h->onDead().Remove(
            engine::Delegate<void(engine::SceneObject*)>::Bind(this, &ObstacleBomb::TriggerExplod));
    Explode();
}

// Full value up to the inner radius, then a straight fall to zero at the outer one. With radii 2
// and 6 and a value of 100, distance 3 is 1 past the inner radius out of a span of 4, which gives
// 75; from distance 6 on it gives 0.
float ObstacleBomb::GetPercentageForce(float distance, float value) const {
    if (distance <= minExplosionRadius) return value;
    const float span = maxExplosionRadius - minExplosionRadius;
    if (span <= 0) return 0.0f;
    const float past = std::clamp(std::min(distance, maxExplosionRadius) - minExplosionRadius, 0.0f, span);
    const float percent = (span - past) / span * 100.0f;
    return value * (percent * 0.01f);
}

void ObstacleBomb::Explode() {
    if (isTriggerExplod) return;
    // Set before any damage is dealt, so if the blast sets off another bomb that reaches back
    // here, the nested Explode returns at once.
    isTriggerExplod = true;
    const engine::Vector3 centre = transform()->position();
    if (bombDamage >= 1) {
        for (engine::Collider* c :
             engine::Physics::OverlapSphere(centre, maxExplosionRadius, applyDamageLayer)) {
            engine::SceneObject* obj = c->gameObject();
            if (obj == nullptr || !applyDamageTags.Contains(obj->tag())) continue;
            // An object with several colliders appears several times in the overlap; it is hurt
            // once, by the distance to whichever collider comes first.
            const bool reached = std::any_of(collidersReached.begin(), collidersReached.end(),
                                             [obj](const auto& w) { return w.Get() == obj; });
            if (reached) continue;
            collidersReached.emplace_back(obj);
            const engine::Vector3 point = c->ClosestPoint(centre);
            vDamage damage;
            damage.sender = transform();
            damage.damageType = damageType;
            // The blast counts as the player's, as its attacker name says.
            damage.dealtByPlayer = true;
            damage.killWeapon = KillWeaponType::Oil;
            damage.receiver = c->transform();
            damage.hitPosition = point;
            // The cast drops the fraction: a bombDamage of 15 at 75 percent is 11.25 and deals 11.
            damage.damageValue = static_cast<int32_t>(
                GetPercentageForce((point - centre).magnitude(), static_cast<float>(bombDamage)));
            vIMeeleFighterHelper::ApplyDamage(obj, &damage, nullptr);
        }
    }
    if (bombFx) {
        engine::SceneObject* fx = PoolManager::SpawnObject(bombFx, centre, transform()->rotation());
        // The effect goes back to its pool by its own timed release.
        if (auto* release = fx != nullptr ? fx->GetComponent<DelayReleaseObj>() : nullptr)
            release->DelayRelease(true);
    }
    destroyCor = StartRoutine(PushAndRemove());
}

engine::Routine ObstacleBomb::PushAndRemove() {
    co_await engine::Seconds{bomWait};
    if (explosionForce > 0) {
        const engine::Vector3 centre = transform()->position();
        // The overlap is taken afresh after the wait, so bodies that arrived in the meantime are
        // pushed and those that left are not. Unlike the damage pass, nothing is filtered by
        // object: a body with two colliders in range is pushed twice.
        for (engine::Collider* c :
             engine::Physics::OverlapSphere(centre, maxExplosionRadius, applyForceLayer)) {
            engine::Rigidbody* body = c->attachedRigidbody();
            if (body == nullptr) continue;
            const float d = (c->ClosestPoint(centre) - centre).magnitude();
            body->AddExplosionForce(GetPercentageForce(d, explosionForce), centre, maxExplosionRadius,
                                    upwardsModifier, forceMode);
        }
    }
    // The obstacle must outlive the wait, because the push reads its transform.
    engine::Destroy(gameObject());
}
