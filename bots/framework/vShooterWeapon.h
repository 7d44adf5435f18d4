#pragma once
// Guns of characters, the shooter manager that holds them, and the base of projectiles.
//
// A gun fires when asked (Shoot) only after shootFrequency seconds since its last shot, with rounds in its
// clip and not while reloading; each shot spends one round and calls ShootBullet once with the aim point
// (kinds override it). The base ShootBullet sends projectilesPerShot projectiles, each through Dispersion
// and CastProjectile (a line from the muzzle over `range` on hitLayer, triggers included, that skips its
// sender's hierarchy and objects of ignoreTags, and delivers a copy of `damage` with maxDamage, reduced
// linearly between DropOffStart and DropOffEnd to minDamage when damageByDistance, through
// vIMeeleFighterHelper::ApplyDamage), and raises onShot once per projectile with its aim point. An empty clip
// starts a reload of reloadTime seconds that fills it again.
//
// The shooter manager (on the character's root) hands the gun its sender (that root), ignore tags and hit
// layer when the gun is taken in hand.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/records/vDamage.h"
#include "engine/base/Delegate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

class vShooterWeapon : public engine::Behaviour {
public:
    float minDamage = 10.0f;
    float maxDamage = 20.0f;
    int32_t clipSize = 30;
    int32_t hitLayer = -1;
    engine::Weak<engine::Transform> muzzle;
    engine::Weak<engine::Transform> sender;
    std::vector<std::string> ignoreTags;
    int32_t projectilesPerShot = 1;
    bool damageByDistance = false;
    float DropOffStart = 8.0f;
    float DropOffEnd = 50.0f;
    // Spread angle in degrees.
    float dispersion = 0.0f;
    float shootFrequency = 0.15f;
    float reloadTime = 1.5f;
    float range = 100.0f;
    // The grouping of the menu's hand placements ("UIIK_" + the gun's name).
    std::string ikCategory;
    // The transform the off hand holds (IK).
    engine::Weak<engine::Transform> handIKTarget;
    // The record every hit starts from.
    vDamage damage;
    engine::MulticastDelegate<void(const engine::Vector3&)> onShot;

    int32_t ammoCount = 30;
    bool isReloading() const { return reloading_; }

    void Awake() override;
    // A reload cut short by the gun going back to its pool completes at once.
    void OnDisable() override;
    // Fires once at `aimPosition` when the gun may; returns whether it fired.
    bool Shoot(const engine::Vector3& aimPosition);
    bool CanShoot() const;
    void Reload();
    // A direction spread inside a cone of `variance` degrees around `direction` (the distance is for kinds
    // that spread by range).
    virtual engine::Vector3 Dispersion(const engine::Vector3& direction, float distance, float variance);
    // The projectiles of one shot at `aimPosition`.
    virtual void ShootBullet(const engine::Vector3& aimPosition);
    engine::Vector3 muzzlePosition() const;

    // The value of a hit `distance` away.
    float DamageAt(float distance) const;

protected:
    // One projectile of the base gun toward `aimPosition`.
    void CastProjectile(const engine::Vector3& aimPosition);
    engine::Routine ReloadRoutine();
    bool reloading_ = false;
    double nextShotTime_ = 0.0;
    engine::RoutineHandle reloadRoutine_;
};

// The fields every projectile carries; kinds do their own flight.
class vProjectileControl : public engine::Behaviour {
public:
    vDamage damage;
    float forceMultiplier = 1.0f;
    bool destroyOnCast = true;
    bool damageByDistance = false;
    float minDamage = 0.0f;
    float maxDamage = 0.0f;
    float DropOffStart = 8.0f;
    float DropOffEnd = 50.0f;
    engine::Vector3 startPosition;
    int32_t hitLayer = -1;
    std::vector<std::string> ignoreTags;
    engine::Weak<engine::Transform> shooterTransform;
    engine::Vector3 previousPosition;
    // The last hit of the flight (its collider only while that exists).
    engine::RaycastHit hitInfo;
};

class vShooterManager : public engine::Behaviour {
public:
    engine::Weak<vShooterWeapon> rWeapon;
    engine::Weak<vShooterWeapon> lWeapon;
    std::vector<std::string> ignoreTags;
    int32_t damageLayer = -1;
    // The character may fire while moving.
    bool shootOnMove = false;

    // Takes the gun on `gun` into the right hand (null: none); hands it the sender (the character's root),
    // the ignore tags and the hit layer.
    void SetRightWeapon(engine::SceneObject* gun);
    void SetLeftWeapon(engine::SceneObject* gun);
    vShooterWeapon* CurrentWeapon() const;
    bool isReloading() const;
    bool Shoot(const engine::Vector3& aimPosition);
    void ReloadWeapon();

private:
    void Equip(vShooterWeapon* weapon);
};

ENGINE_REFLECT(vShooterWeapon, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(minDamage, maxDamage, clipSize, hitLayer, muzzle, ignoreTags, projectilesPerShot,
                             damageByDistance, DropOffStart, DropOffEnd, dispersion, shootFrequency,
                             reloadTime, range, ikCategory, handIKTarget),
               ENGINE_METHODS(Reload));
ENGINE_REFLECT(vProjectileControl, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(forceMultiplier, destroyOnCast, damageByDistance, minDamage, maxDamage,
                             DropOffStart, DropOffEnd, hitLayer, ignoreTags));
ENGINE_REFLECT(vShooterManager, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(ignoreTags, damageLayer, shootOnMove), ENGINE_METHODS(ReloadWeapon));
