/*
 * Runs a bot's grenade from wind-up to blast. Throw starts a routine that turns the bot frame by
 * frame, takes a grenade from the pool, arms it and gives it a ballistic launch velocity. The
 * grenade then runs on three routines of its own: its lifetime, its fuse and the delayed push
 * after the blast. ResetBomb stops all three and hands the object back to the pool, so InitBullet
 * has to arm it again at each spawn. The flags inThrow and inTimer keep a second throw or a second
 * fuse from starting.
 */
#include "bots/weapons/AIGrenade.h"

#include <algorithm>
#include <cmath>

#include "battle/data/BattleData.h"
#include "bots/framework/vControlAI.h"
#include "bots/framework/vDamageHelper.h"
#include "core/audio/AudioManager.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {
// Audio channels 1-7.
constexpr int32_t kEffectChannels = 254;
}  // namespace

// ---- AIThrowGrenadeManager

void AIThrowGrenadeManager::Awake() {
    controlAI = GetComponent<vControlAI>();
    if (!controlAI) controlAI = GetComponentInParent<vControlAI>();
}

// A missing controller counts as dead, so ThrowRoutine stops waiting when its bot goes away.
bool AIThrowGrenadeManager::BotIsDead() const {
    vControlAI* ai = controlAI.Get();
    return ai == nullptr || ai->isDead();
}

engine::Vector3 AIThrowGrenadeManager::targetPosition() const {
    const vControlAI* ai = controlAI.Get();
    return ai != nullptr ? ai->currentTarget.lastTargetPosition : engine::Vector3::zero;
}

// Without a target the bot's own forward is returned, so turning toward the result leaves its
// heading as it is.
engine::Vector3 AIThrowGrenadeManager::targetDirection() const {
    const vControlAI* ai = controlAI.Get();
    if (ai != nullptr && ai->hasTarget())
        return ai->currentTarget.lastTargetPosition - transform()->position();
    return transform()->forward();
}

// Asks the target for its position, where targetPosition takes the stored lastTargetPosition; the
// throw itself uses the stored one.
engine::Vector3 AIThrowGrenadeManager::aimPoint() const {
    const vControlAI* ai = controlAI.Get();
    return ai != nullptr && ai->hasTarget() ? ai->currentTarget.position() : engine::Vector3::zero;
}

engine::Vector3 AIThrowGrenadeManager::aimDirection() const {
    const engine::Transform* start = defaultThrowStartPoint.Get();
    return aimPoint() - (start != nullptr ? start->position() : transform()->position());
}

void AIThrowGrenadeManager::Throw(std::string throwableName) {
    vControlAI* ai = controlAI.Get();
    if (ai == nullptr || ai->ragdolled() || ai->isDead() || ai->customAction || inThrow) return;
    auto it = std::find_if(throwableObjects.begin(), throwableObjects.end(),
                           [&](const AIThrowableObject& t) { return t.name == throwableName; });
    if (it == throwableObjects.end()) return;
    // The routine holds this pointer into throwableObjects over many frames, so the list must not
    // be resized while a throw runs.
    throwRoutine_ = StartRoutine(ThrowRoutine(&*it));
}

engine::Vector3 AIThrowGrenadeManager::StartVelocity(engine::Transform& start, const engine::Vector3& target,
                                                     float angle) const {
    // Aiming start at the target makes its local z the line of sight; the launch angle is measured
    // upward from that line.
    start.LookAt(target);
    // At 0 degrees the formula divides by zero, from 90 on it takes the root of a negative number.
    if (!ValidThrowAngle(angle)) return engine::Vector3::zero;
    const float d = (target - start.position()).magnitude();
    const float g = engine::Physics::gravity().y;
    const float a = angle * engine::Mathf::Deg2Rad;
    // Projectile range solved for speed: v² = d·|g| / sin(2a). Gravity's y is negative, and the
    // negated angle makes the sine negative too, so the quotient comes out positive. For d = 10, g
    // = -9.81 and 45 degrees it is 98.1, giving v of about 9.9, or 8.9 after a throwForceScale of
    // 0.9.
    const float under = d * g / std::sin(-2.0f * a);
    // Written as a negated comparison so that NaN is turned away along with negative values, such
    // as those from upward gravity.
    if (!(under >= 0.0f)) return engine::Vector3::zero;
    const float v = std::sqrt(under);
    return start.TransformDirection({0.0f, std::sin(a) * v, std::cos(a) * v}) * throwForceScale;
}

void AIThrowGrenadeManager::LaunchObject(engine::Rigidbody& body, engine::Transform& start,
                                         const engine::Vector3& target, float angle) const {
    // VelocityChange ignores mass, so light and heavy grenades leave with the same velocity.
    body.AddForce(StartVelocity(start, target, angle), engine::ForceMode::VelocityChange);
}

engine::Routine AIThrowGrenadeManager::ThrowRoutine(AIThrowableObject* throwable) {
    throwable->onStartThrow.Invoke();
    inThrow = true;
    timeToThrow = 0.0f;
    engine::Transform* start =
        throwable->customStartingPoint ? throwable->startingPoint.Get() : defaultThrowStartPoint.Get();
    if (start == nullptr) start = transform();
    bool dead = false;
    while (timeToThrow < throwable->throwObjectDelayTime) {
        if (BotIsDead()) {
            dead = true;
            break;
        }
        // Repeated each frame, so the bot stays put and keeps following a target that moves during
        // the wind-up.
        if (vControlAI* ai = controlAI.Get()) {
            ai->Stop();
            ai->RotateTo(targetDirection());
        }
        co_await engine::NextFrame{};
        timeToThrow += engine::Time::deltaTime();
    }
    // The bot can die in the frame that completes the delay, after the loop's last check; this
    // catches that case so that the grenade is dropped and not launched.
    if (!dead && BotIsDead()) dead = true;
    // With a minimum of 0.25, a bot killed at 0.3 seconds still drops its grenade, and one killed
    // at 0.1 drops none.
    const bool create = !dead || timeToThrow >= throwable->minTimeToThrowAfterDead;
    if (create && throwable->objectToThrow != nullptr) {
        engine::SceneObject* o =
            PoolManager::SpawnObject(throwable->objectToThrow, start->position(), start->rotation());
        if (o != nullptr) {
            if (auto* grenade = o->GetComponent<AIGrenadeBullet>())
                grenade->InitBullet(BattleData::AI.GetAIGrenadeDamage(), damageType);
            if (auto* body = o->GetComponent<engine::Rigidbody>()) {
                // Needed for a dropped grenade as well: a kinematic body would neither fall nor
                // answer to the launch.
                body->set_isKinematic(false);
                if (!dead) {
                    if (BattleData::Mode.IsPVPMode && fireClip)
                        AudioManager::Instance()->PlayClip(fireClip, kEffectChannels, false, 1.0f);
                    LaunchObject(*body, *start, targetPosition(), throwable->throwAngle);
                }
            }
        }
    }
    throwable->onFinishThrow.Invoke();
    // inThrow stays set through this pause, so Throw keeps refusing: 1 second after a death,
    // otherwise twice activeCollisionDelayTime, which is 0.2 seconds by default.
    co_await engine::Seconds{dead ? 1.0f : 2.0f * throwable->activeCollisionDelayTime};
    inThrow = false;
}

// ---- AIGrenadeBullet

void AIGrenadeBullet::Awake() {
    cacheTrans = transform();
    cacheRigidbody = GetComponent<engine::Rigidbody>();
    destroyWait = timeToDestroy;
}

void AIGrenadeBullet::InitBullet(int32_t value, std::string attackerName) {
    damageType = std::move(attackerName);
    damageValue = value;
    inTimer = false;
    damageLayer = BattleData::Mode.IsPVPZombieMode ? applyDamageLayerInZombie : applyDamageLayer;
    // Stops a lifetime left from an earlier arming, which would otherwise end this flight too
    // soon.
    StopRoutine(checkToDestroyRoutine_);
    checkToDestroyRoutine_ = StartRoutine(CheckToDestroy());
}

// The lifetime counts from arming, not from first contact. With the defaults of 10 and 5 seconds,
// a grenade that first touches something at 6 seconds goes back to the pool at 10, before its fuse
// would end at 11.
engine::Routine AIGrenadeBullet::CheckToDestroy() {
    co_await engine::Seconds{timeToDestroy};
    ResetBomb();
}

void AIGrenadeBullet::OnCollisionEnter(const engine::Collision& /*collision*/) {
    // Later bounces must not restart the fuse; the flag is cleared again by InitBullet and
    // ResetBomb.
    if (inTimer) return;
    inTimer = true;
    startRoutine_ = StartRoutine(StartTimer());
}

engine::Routine AIGrenadeBullet::StartTimer() {
    onInitTimer.Invoke();
    float elapsed = 0.0f;
    while (elapsed < timeToExplode) {
        // Listeners get seconds, or the share of the fuse when normalizeTime is set: 2.5 seconds
        // into a 5 second fuse is sent as 0.5.
        onUpdateTimer.Invoke(normalizeTime && timeToExplode > 0.0f ? elapsed / timeToExplode : elapsed);
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends without reporting the last step, so the exact end value is sent here before
    // the blast.
    onUpdateTimer.Invoke(normalizeTime ? 1.0f : timeToExplode);
    Explode();
}

void AIGrenadeBullet::Explode() {
    onExplode.Invoke();
    const engine::Vector3 centre = transform()->position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, maxExplosionRadius, damageLayer,
                                                              engine::QueryTriggerInteraction::Collide)) {
        engine::SceneObject* o = c->gameObject();
        // An object with several colliders appears several times in the overlap; the list lets it
        // take damage once. It is kept until ResetBomb, so a repeated Explode before then skips
        // the same objects.
        const bool reached =
            std::any_of(collidersReached.begin(), collidersReached.end(),
                        [o](const engine::Weak<engine::SceneObject>& w) { return w.Get() == o; });
        if (reached) continue;
        collidersReached.emplace_back(o);
        // Each hit fills its own copy, which leaves the template record unchanged for the next
        // one.
        vDamage d(damage);
        d.sender = transform();
        d.damageType = damageType;
        d.damageValue = damageValue;
        d.killWeapon = KillWeaponType::M67;
        d.hitPosition = c->ClosestPointOnBounds(centre);
        d.receiver = c->transform();
        // Ragdolling needs the template's consent and a hit in the inner half of the blast: within
        // 2.5 for a radius of 5.
        d.activeRagdoll =
            damage.activeRagdoll && (d.hitPosition - centre).magnitude() <= maxExplosionRadius * 0.5f;
        d.dealtByPlayer = false;
        vIMeeleFighterHelper::ApplyDamage(o, &d, nullptr);
    }
    if (AssetsData::Prefabs) {
        if (auto fx = AssetsData::Prefabs->shooterAssets.FxGrenadeBoom.prefab.Get()) {
            if (engine::SceneObject* e = PoolManager::SpawnObject(fx, centre, engine::Quaternion::identity))
                if (auto* release = e->GetComponent<DelayReleaseObj>()) release->DelayRelease(true);
        }
    }
    StopRoutine(explosionRoutine_);
    explosionRoutine_ = StartRoutine(ExplosionRoutine());
}

engine::Routine AIGrenadeBullet::ExplosionRoutine() {
    co_await engine::Seconds{bomWait};
    // ApplyForce searches the sphere again, so it pushes what is there after the wait, not what
    // the damage pass found.
    ApplyForce();
    // Has to stay last: ResetBomb stops this very routine and releases the grenade.
    ResetBomb();
}

float AIGrenadeBullet::GetPercentageForce(float distance, float value) const {
    const float span = maxExplosionRadius - minExplosionRadius;
    // Equal radii leave no falloff band and would divide by zero below, so the force becomes a
    // plain step at minExplosionRadius.
    if (span <= 0.0f) return distance <= minExplosionRadius ? value : 0.0f;
    const float into = std::clamp(std::min(distance, maxExplosionRadius) - minExplosionRadius, 0.0f, span);
    // With radii 1 and 5, a distance of 3 lies 2 into a span of 4, so a force of 10 becomes 5.
    return value * (span - into) / span;
}

void AIGrenadeBullet::ApplyForce() {
    const engine::Vector3 centre = transform()->position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, maxExplosionRadius, applyForceLayer,
                                                              engine::QueryTriggerInteraction::Collide)) {
        engine::Rigidbody* body = c->attachedRigidbody();
        // Skips colliders without a body, and the grenade's own.
        if (body == nullptr || body == cacheRigidbody.Get()) continue;
        // Distance is measured to the nearest point of the collider's bounds, so a large object is
        // pushed by its near side and not by its centre.
        const float r = (c->ClosestPointOnBounds(centre) - centre).magnitude();
        const float force = r <= minExplosionRadius ? explosionForce : GetPercentageForce(r, explosionForce);
        body->AddExplosionForce(force, centre, maxExplosionRadius, upwardsModifier, forceMode);
    }
}

// Also reachable in mid-flight through the lifetime, so it must undo any stage: routines, hit
// list, fuse flag and motion. Otherwise the next throw from the pool would inherit them.
void AIGrenadeBullet::ResetBomb() {
    StopRoutine(startRoutine_);
    StopRoutine(explosionRoutine_);
    StopRoutine(checkToDestroyRoutine_);
    collidersReached.clear();
    inTimer = false;
    if (engine::Rigidbody* body = cacheRigidbody.Get()) {
        body->set_velocity(engine::Vector3::zero);
        body->set_angularVelocity(engine::Vector3::zero);
        body->Sleep();
    }
    // The active check keeps an already inactive grenade from being released to the pool a second
    // time.
    if (gameObject()->activeSelf()) PoolManager::ReleaseObject(gameObject());
}
