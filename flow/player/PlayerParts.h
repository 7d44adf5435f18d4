#pragma once
// What the player controller needs of the player's body, weapon set and spectator camera. The player's
// components implement these on the player template (and the spectator camera template); the controller
// finds them with GetComponent<Interface>(). The shared touch-input record's reset is reached through
// PlayerInputRecord, which the player's input plugs in.
#include <cstdint>
#include <functional>
#include <string>

#include "data/config/ConfigEnums.h"

namespace engine {
class Transform;
}

class IFPSController {
public:
    virtual ~IFPSController() = default;
    virtual void ResetData(bool resetData) = 0;
    virtual void SetActive(bool able) = 0;
    virtual void UpdateSpeed(float weaponMoveSpeed) = 0;
    virtual void UpdateLayerAndTag(const std::string& tag, std::int32_t layer) = 0;
    virtual void PlayDeathAnim() = 0;
};

class IFPSWeaponManager {
public:
    virtual ~IFPSWeaponManager() = default;
    virtual void ResetData() = 0;
    virtual void SetActive(bool able) = 0;
    virtual void SetImmortal(bool able) = 0;
    virtual engine::Transform* worldCamera() const = 0;
    virtual float CurrentMoveSpeed() const = 0;
    virtual void UpdateShotSpeed() = 0;
    virtual void UpdateReloadSpeed() = 0;
    virtual void UpdateWeaponBuff() = 0;
    // The current weapon is a gun; its type, clip and reserve.
    virtual bool IsShotWeapon() const = 0;
    virtual FPSShooterWeaponType CurrentShooterType() const = 0;
    virtual std::int32_t CurrentAmmo() const = 0;
    virtual std::int32_t CurrentTotalAmmo() const = 0;
    // The melee slot's weapon (None without one) and its move speed.
    virtual FPSMeleeWeaponType CurrentMeleeType() const = 0;
    virtual float CurrentMeleeMoveSpeed() const = 0;
    virtual void AddWeaponAmmo(bool isAdReward) = 0;
    virtual void CheckAmmoAndSwitchWeapon() = 0;
};

class ICameraFollowWithCollision {
public:
    virtual ~ICameraFollowWithCollision() = default;
    virtual void SetTarget(engine::Transform* target) = 0;
};

// FPSInputData.ResetData: clears the shared input record; a no-op until the player's input plugs it in.
struct PlayerInputRecord {
    static inline std::function<void()> ResetData;
    static void Reset() {
        if (ResetData) ResetData();
    }
};
