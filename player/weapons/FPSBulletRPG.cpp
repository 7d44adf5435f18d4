/*
 * Flies a rocket frame by frame and turns the first hit it does not pass through into an
 * explosion. UpdateState readies a copy for a new flight; Update then moves it, sweeps its path
 * and calls Explode, which damages characters, spawns the effect and pushes rigid bodies, in that
 * order. The release comes at the end of the last step, so the whole blast runs while the
 * transform still marks its centre. isActive guards the flight and keeps a copy from going back to
 * the pool twice.
 */
#include "player/weapons/FPSBulletRPG.h"

#include <algorithm>

#include "bots/framework/vDamageHelper.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"

namespace {

bool Holds(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

void FPSBulletRPG::Awake() {
    FPSBullet::Awake();
    collidersReached.clear();
}

void FPSBulletRPG::UpdateState() {
    releaseDt = 0.0f;
    isActive = true;
    isApplyForce = false;
    damage.hitReaction = true;
    collidersReached.clear();
    startPosition = transform()->position();
    previousPosition = startPosition - transform()->forward() * 0.1f;
}

void FPSBulletRPG::Update() {
    if (!isActive) return;
    AutoRelease();
    // AutoRelease can end the flight, and a released rocket must not move or explode in the same
    // frame.
    if (!isActive) return;
    Move();
    if (Sweep(hitInfo) && hitInfo.collider != nullptr) {
        if (PassesThrough(*hitInfo.collider->gameObject())) {
            MovePast(hitInfo.point);
        } else {
            damage.damageValue = DrawDamage();
            damage.hitPosition = hitInfo.point;
            // Explode centres the blast on the transform, so the rocket has to be brought to the
            // hit first.
            MovePast(hitInfo.point);
            startPosition = transform()->position();
            Explode();
        }
    }
    previousPosition = transform()->position();
}

bool FPSBulletRPG::Damages(const engine::SceneObject& obj) const {
    return Holds(hitTags, obj.tag()) && !Holds(ignoreTags, obj.tag());
}

void FPSBulletRPG::Explode() {
    colliders = engine::Physics::OverlapSphere(transform()->position(), maxExplosionRadius, hitLayer);
    for (engine::Collider* c : colliders) {
        engine::SceneObject* obj = c->gameObject();
        if (obj->IsDestroyed() || !Damages(*obj)) continue;
        engine::SceneObject* character = vDamageHelper::CharacterOf(c);
        // One character can own several colliders in the sphere: with three inside, the first
        // deals the damage and the other two find the character listed.
        const bool reached = std::any_of(
            collidersReached.begin(), collidersReached.end(),
            [character](const engine::Weak<engine::SceneObject>& w) { return w.Get() == character; });
        if (reached) continue;
        collidersReached.emplace_back(character);
        colliderGameObj = obj;
        damage.receiver = c->transform();
        // The receiver gets a pointer to a copy, so a change made to it does not carry over to the
        // next character.
        vDamage hit(damage);
        vDamageHelper::ApplyBlastDamage(obj, &hit);
    }
    colliders.clear();
    ExplodeEffect();
    ApplyExplosionForce();
}

void FPSBulletRPG::ExplodeEffect() {
    if (!bomFx) return;
    engine::SceneObject* fx =
        PoolManager::SpawnObject(bomFx, transform()->position(), engine::Quaternion::identity);
    if (fx == nullptr) return;
    if (auto* release = fx->GetComponent<DelayReleaseObj>()) release->DelayRelease(false);
}

void FPSBulletRPG::ApplyExplosionForce() {
    const engine::Vector3 centre = transform()->position();
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(centre, maxExplosionRadius, applyPhyForceLayer)) {
        engine::Rigidbody* body = c->attachedRigidbody();
        if (body == nullptr) continue;
        _rigdbody = body;
        body->AddExplosionForce(explosionForce, centre, maxExplosionRadius, upwardsModifier, forceMode);
    }
    // With destroyOnCast false the rocket stays active, and the characters already listed are
    // spared by later blasts until UpdateState clears the list.
    if (destroyOnCast) ReleaseBullet();
}

void FPSBulletRPG::ReleaseBullet() {
    if (!isActive) return;
    isActive = false;
    releaseDt = 0.0f;
    PoolManager::ReleaseObject(gameObject());
}
