#pragma once
// What a gun hands the physical bullet it fires: the bullet template's component takes these values into
// its own fields and damage record, then starts its flight (Launch). The bullets and rockets implement
// IFPSBullet; a projectile template without one flies nowhere.
#include <cstdint>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

struct FPSBulletShot {
    engine::Weak<engine::Transform> shooterTransform;
    std::vector<std::string> ignoreTags;
    std::int32_t hitLayer = 0;
    float forceMultiplier = 0.0f;
    std::int32_t applyFouceLayer = 0;
    // For the bullet's damage record.
    float armorCoefficient = 1.0f;
    engine::Weak<engine::Transform> sender;
    std::string damageType;
    KillWeaponType killWeapon = KillWeaponType::None;
    bool dealtByPlayer = true;
    float velocity = 0.0f;
    std::int32_t maxDamage = 0;
    std::int32_t minDamage = 0;
    bool destroyOnCast = true;
};

class IFPSBullet {
public:
    virtual ~IFPSBullet() = default;
    virtual void Launch(const FPSBulletShot& shot) = 0;
};
