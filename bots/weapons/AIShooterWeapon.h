#pragma once
// A bot's gun and its flying bullet.
//
// AIShooterWeapon fires pooled AIShooterBullets. Each projectile of a shot first rolls a miss (an integer
// 0..100 below shotFailRate sends it through Dispersion) and a head shot (headshotRate at least the roll
// gives reaction 3), and carries maxDamage / projectilesPerShot times the battle's damage scale of that
// reaction, truncated. Every decal frequency + 1 projectiles one leaves a decal.
//
// AIShooterBullet flies straight at bulletMoveSpeed: each frame it casts a line from its previous position
// to just ahead (its position + forward x 0.5) against its hit layer, triggers included. Colliders of its
// shooter's hierarchy or of an ignored tag are passed; the first other hit takes the bullet's maxDamage
// (whatever the distance) through vIMeeleFighterHelper::ApplyDamage, may push the hit body, and ends the
// bullet when destroyOnCast. A bullet lives bulletReleaseTime seconds at most.
#include <cstdint>
#include <string>

#include "bots/framework/vShooterWeapon.h"
#include "data/config/Config.h"
#include "engine/content/Reflect.h"
#include "engine/render/LineRenderer.h"

class AIShooterBullet;

class AIShooterWeapon : public vShooterWeapon {
public:
    // Fields, in order.
    AIWeaponType weaponType = AIWeaponType::None;
    KillWeaponType killType = KillWeaponType::None;
    bool applyFouceToTarget = false;
    float bulletReleaseTime = 3.0f;
    float armorCoefficient = 1.0f;
    int32_t createDecalFrequency = 1;
    int32_t headshotRate = 10;
    int32_t shotFailRate = 10;
    std::string damageType;
    int32_t decalCreateCount = 0;
    engine::Weak<engine::SceneObject> bulletObject;
    bool canCreateDecal = false;

    // Arms the gun for a bot: its name, the row's values (the arena columns in the arena modes) and the hit
    // layer.
    void UpdateData(const std::string& attackerName, const BotWeaponsDefine& row, int32_t hitLayerMask);

    // `direction` x `distance` moved off the line by up to `variance` across it.
    engine::Vector3 Dispersion(const engine::Vector3& direction, float distance, float variance) override;
    void ShootBullet(const engine::Vector3& aimPosition) override;
    // The miss roll: the direction unchanged, or through Dispersion.
    engine::Vector3 CheckShotDir(const engine::Vector3& direction);
    bool CheckHeadshot();
};

class AIShooterBullet : public vProjectileControl {
public:
    // Fields, in order.
    float bulletReleaseTime = 3.0f;
    bool applyFouceToTarget = false;
    engine::Weak<engine::TrailRenderer> trailRender;
    float bulletMoveSpeed = 1.0f;
    bool CanDecalFrequency = false;
    engine::Weak<engine::Transform> cacheTrans;
    float releaseDt = 0.0f;
    bool isActive = false;

    void Awake() override;
    // Arms a spawned bullet where it stands.
    void UpdateState();
    void AutoRelease();
    void ReleaseBullet();
    void Update() override;

private:
    bool IsPassed(const engine::Collider& collider) const;
    void OnHit(const engine::RaycastHit& hit);
};

ENGINE_REFLECT(AIShooterWeapon, ENGINE_BASE(vShooterWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(weaponType, killType, applyFouceToTarget, bulletReleaseTime, armorCoefficient,
                             createDecalFrequency, headshotRate, shotFailRate));
ENGINE_REFLECT(AIShooterBullet, ENGINE_BASE(vProjectileControl, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(bulletReleaseTime, applyFouceToTarget, trailRender, bulletMoveSpeed),
               ENGINE_METHODS(ReleaseBullet));
