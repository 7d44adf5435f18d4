/*
 * Turns a request to fire into rounds spent, rays cast and damage delivered. The manager equips a
 * gun and forwards Shoot and ReloadWeapon to the one in hand; the gun checks its clip and timer,
 * then ShootBullet spreads each projectile and CastProjectile finds what it strikes. ammoCount,
 * reloading_ and nextShotTime_ decide whether a shot may happen. Hits and onShot listeners may
 * switch the gun off or destroy it, so the firing code checks for that before it goes on.
 */
#include "bots/framework/vShooterWeapon.h"

#include <algorithm>
#include <cmath>

#include "bots/framework/vDamageHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void vShooterWeapon::Awake() {
    ammoCount = clipSize;
}

// Without this a gun whose reload routine ended along with its object would stay in reloading_ and
// refuse every later shot.
void vShooterWeapon::OnDisable() {
    if (!reloading_) return;
    reloading_ = false;
    ammoCount = clipSize;
}

engine::Vector3 vShooterWeapon::muzzlePosition() const {
    if (const engine::Transform* m = muzzle.Get()) return m->position();
    return transform()->position();
}

// Asks without side effects: unlike Shoot it starts no reload on an empty clip, and it does not
// test whether the object is active.
bool vShooterWeapon::CanShoot() const {
    return !reloading_ && ammoCount > 0 && engine::Time::timeAsDouble() >= nextShotTime_;
}

bool vShooterWeapon::Shoot(const engine::Vector3& aimPosition) {
    if (reloading_ || !gameObject()->activeInHierarchy()) return false;
    if (ammoCount <= 0) {
        Reload();
        return false;
    }
    const double now = engine::Time::timeAsDouble();
    if (now < nextShotTime_) return false;
    // Timer and clip are updated before the bullet leaves, so an onShot listener that calls Shoot
    // again meets the new state. With a frequency of 0.15, a shot at 2.00 blocks others until
    // 2.15.
    nextShotTime_ = now + shootFrequency;
    --ammoCount;
    ShootBullet(aimPosition);
    // Still true, because the shot was made even if its effects took the gun away; only the
    // automatic reload is skipped.
    if (IsDestroyed() || !gameObject()->activeInHierarchy()) return true;
    if (ammoCount <= 0) Reload();
    return true;
}

void vShooterWeapon::Reload() {
    if (reloading_ || ammoCount >= clipSize) return;
    // An inactive gun, or one with no reload time, has nothing to wait for and is filled on the
    // spot.
    if (!gameObject()->activeInHierarchy() || reloadTime <= 0.0f) {
        ammoCount = clipSize;
        return;
    }
    reloading_ = true;
    reloadRoutine_ = StartRoutine(ReloadRoutine());
}

engine::Routine vShooterWeapon::ReloadRoutine() {
    co_await engine::Seconds{reloadTime};
    ammoCount = clipSize;
    reloading_ = false;
}

engine::Vector3 vShooterWeapon::Dispersion(const engine::Vector3& direction, float /*distance*/,
                                           float variance) {
    // The variance is measured from the aim line, so 4 allows up to 4 degrees to any side. The
    // tilt is drawn evenly by angle, which makes shots denser near the centre than at the rim.
    if (variance <= 0.0f) return direction;
    // A random direction inside the cone: a random tilt up to `variance` about a random axis across it.
    engine::Vector3 across = engine::Vector3::Cross(direction, engine::Random::onUnitSphere());
    // A random vector almost parallel to the direction gives no usable axis. Up replaces it, and
    // right serves when the direction is itself vertical.
    if (across.magnitude() < 1e-4f) across = engine::Vector3::Cross(direction, engine::Vector3::up);
    if (across.magnitude() < 1e-4f) across = engine::Vector3::right;
    const float tilt = engine::Random::Range(0.0f, variance);
    return (engine::Quaternion::AngleAxis(tilt, across.normalized()) * direction).normalized();
}

float vShooterWeapon::DamageAt(float distance) const {
    // An empty or reversed drop-off range counts as no drop-off, which also keeps the division
    // below from dividing by zero.
    if (!damageByDistance || DropOffEnd <= DropOffStart) return maxDamage;
    if (distance <= DropOffStart) return maxDamage;
    if (distance >= DropOffEnd) return minDamage;
    // With damage 20 to 10 over distances 8 to 50, a hit at 29 gives t = 21 / 42 = 0.5 and a value
    // of 15.
    const float t = (distance - DropOffStart) / (DropOffEnd - DropOffStart);
    return maxDamage + (minDamage - maxDamage) * t;
}

void vShooterWeapon::ShootBullet(const engine::Vector3& aimPosition) {
    const engine::Vector3 from = muzzlePosition();
    const engine::Vector3 to = aimPosition - from;
    const float distance = to.magnitude();
    for (int32_t i = 0; i < std::max(projectilesPerShot, 1); ++i) {
        // When the aim point lies on the muzzle there is no direction to spread. CastProjectile
        // then returns without a ray, yet onShot is still raised.
        const engine::Vector3 dir = distance > 1e-5f ? Dispersion(to / distance, distance, dispersion) : to;
        const engine::Vector3 aim = from + dir * std::max(distance, 1e-3f);
        CastProjectile(aim);
        onShot.Invoke(aim);
        if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;
    }
}

void vShooterWeapon::CastProjectile(const engine::Vector3& aimPosition) {
    const engine::Vector3 from = muzzlePosition();
    engine::Vector3 dir = aimPosition - from;
    if (dir.magnitude() < 1e-5f) return;
    dir = dir.normalized();
    const engine::Transform* owner = sender.Get();
    // The first hit, in the order RaycastAll lists them, that passes both filters takes the damage
    // and ends the projectile. Skipped colliders do not stop it.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(from, dir, range, hitLayer, engine::QueryTriggerInteraction::Collide)) {
        engine::Transform* t = hit.collider->transform();
        if (owner != nullptr && (t == owner || t->IsChildOf(owner))) continue;
        if (std::find(ignoreTags.begin(), ignoreTags.end(), hit.collider->gameObject()->tag()) !=
            ignoreTags.end())
            continue;
        // A fresh copy per hit keeps the values set below out of the gun's own record.
        vDamage d(damage);
        // The fraction is cut off, not rounded: 19.52 becomes 19.
        d.damageValue = static_cast<int32_t>(DamageAt(hit.distance));
        d.sender = sender;
        d.receiver = t;
        d.hitPosition = hit.point;
        d.damageForward = dir;
        vIMeeleFighterHelper::ApplyDamage(hit.collider->gameObject(), &d, nullptr);
        return;
    }
}

// ---- vShooterManager

void vShooterManager::Equip(vShooterWeapon* weapon) {
    if (weapon == nullptr) return;
    // The manager sits on the character's root; the scene root above may be a pool's, shared by every copy.
    weapon->sender = transform();
    // The tags are copied, so later changes to the manager's list reach the gun only when it is
    // taken in hand again.
    weapon->ignoreTags = ignoreTags;
    weapon->hitLayer = damageLayer;
}

// A null gun, or one without a weapon component, empties the hand.
void vShooterManager::SetRightWeapon(engine::SceneObject* gun) {
    vShooterWeapon* weapon = gun != nullptr ? gun->GetComponentInChildren<vShooterWeapon>(true) : nullptr;
    rWeapon = weapon;
    Equip(weapon);
}

void vShooterManager::SetLeftWeapon(engine::SceneObject* gun) {
    vShooterWeapon* weapon = gun != nullptr ? gun->GetComponentInChildren<vShooterWeapon>(true) : nullptr;
    lWeapon = weapon;
    Equip(weapon);
}

// The right hand wins when both hold a gun, so firing and reloading through the manager then leave
// the left one untouched.
vShooterWeapon* vShooterManager::CurrentWeapon() const {
    if (vShooterWeapon* r = rWeapon.Get()) return r;
    return lWeapon.Get();
}

bool vShooterManager::isReloading() const {
    const vShooterWeapon* w = CurrentWeapon();
    return w != nullptr && w->isReloading();
}

bool vShooterManager::Shoot(const engine::Vector3& aimPosition) {
    vShooterWeapon* w = CurrentWeapon();
    return w != nullptr && w->Shoot(aimPosition);
}

void vShooterManager::ReloadWeapon() {
    if (vShooterWeapon* w = CurrentWeapon()) w->Reload();
}
