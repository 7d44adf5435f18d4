/*
 * Fires a bot's gun and flies its bullets. UpdateData arms the gun from a weapon row; ShootBullet
 * then takes one pooled bullet per projectile, rolls miss and head shot, copies the gun's settings
 * into it and starts it with UpdateState. From there the bullet moves by its own Update, which
 * casts along the path covered and passes the first collider that counts to OnHit. Bullets are
 * reused, so ShootBullet must refill their settings before each flight, and isActive marks whether
 * a bullet is in flight.
 */
#include "bots/weapons/AIShooterWeapon.h"

#include <algorithm>
#include <cmath>

#include "battle/data/BattleData.h"
#include "bots/framework/vDamageHelper.h"
#include "bots/framework/vIDamageReceiver.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/decals/DecalManager.h"

namespace {

// Unit length, or zero for a length of 0.00001 or less.
engine::Vector3 Normalised(const engine::Vector3& v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : engine::Vector3::zero;
}

// A roll of 0..100, both ends included.
int32_t Roll() {
    return engine::Random::Range(0, 101);
}

}  // namespace

// ---- AIShooterWeapon

void AIShooterWeapon::UpdateData(const std::string& attackerName, const BotWeaponsDefine& row,
                                 int32_t hitLayerMask) {
    const bool arena = BattleData::Mode.IsPVPMode;
    damageType = attackerName;
    hitLayer = hitLayerMask;
    // Both bounds get the same value, so the row gives a flat damage with no spread.
    minDamage = maxDamage = static_cast<float>(arena ? row.PVPDamage : row.Damage);
    shotFailRate = arena ? row.PVPProficiency : row.Proficiency;
    headshotRate = row.HeadshotRate;
    clipSize = row.ClipSize;
    ammoCount = clipSize;
    decalCreateCount = 0;
    createDecalFrequency = row.DecalFrequency;
}

engine::Vector3 AIShooterWeapon::Dispersion(const engine::Vector3& direction, float distance,
                                            float variance) {
    // The cross product of the unit direction and a point in the unit sphere is at right angles to
    // the direction and at most 1 long, so the sideways shift stays within variance. At distance
    // 100 and variance 2 the shot strays by about 1.1 degrees at most. A zero direction gives a
    // zero result.
    const engine::Vector3 a = Normalised(direction);
    engine::Vector3 p = engine::Random::insideUnitSphere();
    // A point on the line itself gives no direction across it.
    while ((p - a).sqrMagnitude() < 1e-10f || (p + a).sqrMagnitude() < 1e-10f)
        p = engine::Random::insideUnitSphere();
    return a * distance + engine::Vector3::Cross(a, p) * engine::Random::Range(0.0f, variance);
}

engine::Vector3 AIShooterWeapon::CheckShotDir(const engine::Vector3& direction) {
    // A rate of 10 misses on rolls 0 to 9, which is 10 of 101 values; 0 never misses. A hit
    // returns the direction with its length kept, a miss one about DropOffEnd long, so callers
    // must normalise it before using it as a heading.
    if (Roll() >= shotFailRate) return direction;
    return Dispersion(Normalised(direction), DropOffEnd, dispersion);
}

bool AIShooterWeapon::CheckHeadshot() {
    // Equality counts here: a rate of 10 passes on rolls 0 to 10, which is 11 of 101 values.
    return headshotRate >= Roll();
}

void AIShooterWeapon::ShootBullet(const engine::Vector3& aimPosition) {
    // Also guards the division by projectilesPerShot further down.
    if (projectilesPerShot <= 0) return;
    const std::shared_ptr<engine::Template> prefab =
        AssetsData::Prefabs ? AssetsData::Prefabs->commonAssets.AIBulletShooter.prefab.Get() : nullptr;
    if (prefab == nullptr) {
        engine::Debug::LogError("A bot gun fires without a bullet template (commonAssets.AIBulletShooter)");
        return;
    }
    for (int32_t i = 0; i < projectilesPerShot; ++i) {
        ++decalCreateCount;
        // With a frequency of 1 the first projectile counts 1 and leaves no decal, the second
        // counts 2, leaves one and resets the count. The count runs on from shot to shot.
        canCreateDecal = createDecalFrequency < decalCreateCount;
        if (canCreateDecal) decalCreateCount = 0;

        const engine::Vector3 from = muzzlePosition();
        const engine::Vector3 dir = CheckShotDir(aimPosition - from);
        const engine::Vector3 facing = Normalised(dir);
        // Aiming exactly at the muzzle leaves no direction to look along, so the gun's own
        // rotation is used.
        const engine::Quaternion rotation =
            facing == engine::Vector3::zero ? transform()->rotation()
                                            : engine::Quaternion::LookRotation(facing, engine::Vector3::up);
        engine::SceneObject* object = PoolManager::SpawnObject(prefab, from, rotation);
        auto* bullet = object != nullptr ? object->GetComponent<AIShooterBullet>() : nullptr;
        if (bullet == nullptr) {
            // An object without the bullet component goes back to the pool, since nothing else
            // would release it.
            if (object != nullptr) PoolManager::ReleaseObject(object);
            engine::Debug::LogError("The bot bullet template has no AIShooterBullet");
            return;
        }
        bulletObject = object;
        bullet->shooterTransform = sender;
        bullet->ignoreTags = ignoreTags;
        bullet->hitLayer = hitLayer;
        vDamage& record = bullet->damage;
        record.sender = sender;
        record.reaction_id = CheckHeadshot() ? 3 : 1;
        record.damageType = damageType;
        record.killWeapon = killType;
        record.armorCoefficient = armorCoefficient;
        record.dealtByPlayer = false;
        const float scale = BattleData::GetDamageScale(record.reaction_id, false);
        const float shots = static_cast<float>(projectilesPerShot);
        // The damage is split over the projectiles, scaled and cut to a whole number: 25 over 2
        // projectiles at a scale of 1.5 is 18.75, so each carries 18.
        bullet->maxDamage = std::trunc(maxDamage / shots * scale);
        bullet->minDamage = std::trunc(minDamage / shots * scale);
        bullet->damageByDistance = damageByDistance;
        bullet->DropOffStart = DropOffStart;
        bullet->DropOffEnd = DropOffEnd;
        bullet->bulletReleaseTime = bulletReleaseTime;
        bullet->applyFouceToTarget = applyFouceToTarget;
        bullet->CanDecalFrequency = canCreateDecal;
        bullet->startPosition = object->transform()->position();
        // Comes after the settings and the placement, because it starts the flight and takes its
        // first cast point from where the bullet stands.
        bullet->UpdateState();
        onShot.Invoke(from + dir);
        // A listener of onShot may destroy or switch off the gun; the remaining projectiles are
        // then dropped.
        if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;
    }
}

// ---- AIShooterBullet

void AIShooterBullet::Awake() {
    cacheTrans = transform();
}

void AIShooterBullet::UpdateState() {
    isActive = true;
    releaseDt = 0.0f;
    engine::Transform* t = transform();
    startPosition = t->position();
    // Starting the first cast slightly behind the muzzle lets it cross a surface that lies right
    // at the muzzle.
    previousPosition = t->position() - t->forward() * 0.1f;
}

void AIShooterBullet::AutoRelease() {
    releaseDt += engine::Time::deltaTime();
    if (releaseDt > bulletReleaseTime) ReleaseBullet();
}

void AIShooterBullet::ReleaseBullet() {
    // Timeout, hit and outside callers can all end a bullet; the flag lets just the first of them
    // release it.
    if (!isActive) return;
    isActive = false;
    releaseDt = 0.0f;
    if (engine::TrailRenderer* trail = trailRender.Get()) trail->Clear();
    transform()->set_position(hitInfo.point);
    PoolManager::ReleaseObject(gameObject());
}

// Ignored tags pass whoever fired. The shooter test covers its whole hierarchy, so a bot's own
// limbs and gun don't stop its bullets; once the shooter is gone, tags alone decide.
bool AIShooterBullet::IsPassed(const engine::Collider& collider) const {
    const std::string& tag = collider.gameObject()->tag();
    if (std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end()) return true;
    const engine::Transform* shooter = shooterTransform.Get();
    const engine::Transform* t = collider.transform();
    return shooter != nullptr && (t == shooter || t->IsChildOf(shooter));
}

void AIShooterBullet::OnHit(const engine::RaycastHit& hit) {
    engine::Transform* t = transform();
    const engine::Vector3 forward = t->forward();
    if (CanDecalFrequency) DecalManager::Instance()->CreateDecal(hit);
    damage.damageValue = static_cast<int32_t>(maxDamage);
    damage.damageForward = forward;
    damage.hitPosition = hit.point;
    damage.receiver = hit.collider->transform();
    engine::SceneObject* target = hit.collider->gameObject();
    // Kept apart because ApplyDamage receives the record by pointer; the push below uses the
    // damage as fired.
    const int32_t value = damage.damageValue;
    if (value > 0) {
        vIMeeleFighter* attacker = nullptr;
        // The first component that is a vIMeeleFighter is named as attacker; it stays null when
        // the shooter no longer exists.
        if (engine::Transform* shooter = shooterTransform.Get())
            for (const auto& c : shooter->gameObject()->Components())
                if ((attacker = dynamic_cast<vIMeeleFighter*>(c.get())) != nullptr) break;
        vIMeeleFighterHelper::ApplyDamage(target, &damage, attacker);
    }
    // Taking the damage may have destroyed the target, so it is checked before its body is
    // touched.
    if (applyFouceToTarget && !target->IsDestroyed()) {
        engine::Rigidbody* body = target->GetComponent<engine::Rigidbody>();
        if (body != nullptr && !body->isKinematic())
            body->AddForce(forward * static_cast<float>(value) * forceMultiplier, engine::ForceMode::Impulse);
    }
    // Steps just past the surface, so that a bullet that survives the hit doesn't strike it again
    // on its next cast.
    t->set_position(hit.point + forward * 0.02f);
    startPosition = t->position();
    if (destroyOnCast) ReleaseBullet();
}

void AIShooterBullet::Update() {
    if (!isActive) return;
    AutoRelease();
    // AutoRelease may just have returned the bullet to the pool, and it must not move or hit after
    // that.
    if (!isActive) return;
    engine::Transform* t = transform();
    const engine::Vector3 forward = t->forward();
    t->set_position(t->position() + forward * (bulletMoveSpeed * engine::Time::deltaTime()));
    // Colliders that are passed let the bullet fly on from just beyond them in the same frame.
    for (int pass = 0; pass < 8 && isActive; ++pass) {
        // Eight passes bound the work of one frame; if all are used up, the flight goes on from
        // the last point in the next frame.
        engine::RaycastHit hit;
        if (!engine::Physics::Linecast(previousPosition, t->position() + forward * 0.5f, hit, hitLayer,
                                       engine::QueryTriggerInteraction::Collide))
            break;
        if (hit.collider == nullptr) return;
        hitInfo = hit;
        if (IsPassed(*hit.collider)) {
            // Bullet and cast start both move to just beyond the passed collider, so the next pass
            // looks only 0.5 ahead of that point.
            t->set_position(hit.point + forward * 0.02f);
            previousPosition = t->position();
            continue;
        }
        OnHit(hit);
        break;
    }
    // The next cast begins where this frame ended, which leaves no gap that a fast bullet could
    // skip through.
    if (isActive) previousPosition = t->position();
}
