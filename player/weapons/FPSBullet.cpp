/*
 * Runs the flight of a pooled bullet as a chain of line casts. UpdateState opens a flight, and
 * each Update then counts the lifetime, moves the bullet, sweeps the path and handles at most one
 * hit. `previousPosition` joins one frame's sweep to the next, `hitList` keeps a collider from
 * being damaged twice, and `isActive` stops all work once the copy is back in the pool.
 */
#include "player/weapons/FPSBullet.h"

#include <algorithm>

#include "bots/framework/vDamageHelper.h"
#include "bots/framework/vIDamageReceiver.h"
#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "player/decals/DecalManager.h"

using engine::Vector3;

namespace {

// Added to the frame's step: at velocity 580 and a frame of 0.02 s the bullet moves 11.6 units and
// the sweep covers 12.1.
constexpr float kSweepAhead = 0.5f;
constexpr float kPastHit = 0.02f;
constexpr float kBackAtLaunch = 0.1f;

}  // namespace

void FPSBullet::Awake() {
    cacheTrans = transform();
    releaseDt = 0.0f;
    isActive = false;
    hitList.clear();
}

void FPSBullet::UpdateState() {
    hitList.clear();
    releaseDt = 0.0f;
    isActive = true;
    isApplyForce = false;
    damage.hitReaction = true;
    m_decalCount = 0;
    startPosition = transform()->position();
    // Position and rotation must be set before this call, as both are read here. Starting the
    // first sweep slightly behind the muzzle lets it meet a surface the bullet already touches.
    previousPosition = startPosition - transform()->forward() * kBackAtLaunch;
}

void FPSBullet::AutoRelease() {
    releaseDt += engine::Time::deltaTime();
    if (releaseDt > autoReleaseTime) ReleaseBullet();
}

void FPSBullet::ReleaseBullet() {
    if (!isActive) return;
    hitList.clear();
    isActive = false;
    releaseDt = 0.0f;
    PoolManager::ReleaseObject(gameObject());
}

bool FPSBullet::PassesThrough(const engine::SceneObject& hit) const {
    if (std::find(ignoreTags.begin(), ignoreTags.end(), hit.tag()) != ignoreTags.end()) return true;
    const engine::Transform* shooter = shooterTransform.Get();
    return shooter != nullptr && hit.transform()->IsChildOf(shooter);
}

std::int32_t FPSBullet::DrawDamage() const {
    return engine::Random::Range(minDamage, maxDamage);
}

void FPSBullet::MovePast(const Vector3& point) {
    // Move has already taken the full step, so this usually sets the bullet back to the hit; the
    // next sweep then starts just beyond that surface and can meet what stands behind it.
    transform()->set_position(point + transform()->forward() * kPastHit);
}

bool FPSBullet::Sweep(engine::RaycastHit& hit) const {
    const engine::Transform* t = transform();
    return engine::Physics::Linecast(previousPosition, t->position() + t->forward() * kSweepAhead, hit,
                                     hitLayer);
}

void FPSBullet::Move() {
    engine::Transform* t = transform();
    t->set_position(t->position() + t->forward() * (velocity * engine::Time::deltaTime()));
}

void FPSBullet::Strike(engine::Collider& collider, std::int32_t value) {
    engine::SceneObject* obj = collider.gameObject();
    damage.damageValue = value;
    // Taken from the last sweep, so Strike must follow a successful Sweep into `hitInfo`.
    damage.hitPosition = hitInfo.point;
    damage.receiver = collider.transform();
    if (damage.damageValue > 0) {
        vIMeeleFighter* fighter = nullptr;
        if (engine::Transform* from = damage.sender.Get()) fighter = from->GetComponent<vIMeeleFighter>();
        vIMeeleFighterHelper::ApplyDamage(obj, &damage, fighter);
    }
    // Tested after the damage, which may have destroyed the object. The mask has one bit for each
    // layer: layer 8 needs bit 8, and -1 admits every layer. An object that cannot be pushed does
    // not use up the flight's one push.
    if (isApplyForce || obj->IsDestroyed() || ((applyFouceLayer >> (obj->layer() & 31)) & 1) == 0) return;
    engine::Rigidbody* body = obj->GetComponent<engine::Rigidbody>();
    if (body == nullptr || obj->isStatic()) return;
    isApplyForce = true;
    body->AddForce(transform()->forward() * forceMultiplier, engine::ForceMode::Impulse);
}

void FPSBullet::Update() {
    if (!isActive) return;
    AutoRelease();
    // AutoRelease may just have returned this copy to the pool.
    if (!isActive) return;
    Move();
    if (!Sweep(hitInfo)) {
        previousPosition = transform()->position();
        return;
    }
    engine::Collider* collider = hitInfo.collider;
    const bool known =
        collider != nullptr &&
        std::any_of(hitList.begin(), hitList.end(),
                    [collider](const engine::Weak<engine::Collider>& w) { return w.Get() == collider; });
    // An already damaged collider (or a hit without one) ends the frame with the sweep start kept.
    if (collider == nullptr || known) return;

    engine::SceneObject* obj = collider->gameObject();
    if (PassesThrough(*obj)) {
        MovePast(hitInfo.point);
        previousPosition = transform()->position();
        return;
    }
    hitList.emplace_back(collider);
    m_hitTargetObj = obj;
    m_hitTargetTrans = collider->transform();
    damage.damageForward = transform()->forward();
    Strike(*collider, DrawDamage());
    MovePast(hitInfo.point);
    startPosition = transform()->position();
    if (m_decalCount < maxDecalCount) {
        ++m_decalCount;
        DecalManager::Instance()->CreateDecal(hitInfo);
    }
    if (destroyOnCast) ReleaseBullet();
    previousPosition = transform()->position();
}
