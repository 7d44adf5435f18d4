#pragma once
// The battle flow's view of the player's weapon set (IFPSWeaponManager): a component beside the weapon
// manager on the player template that answers for it, so the manager keeps its own members (its camera
// field is `worldCamera`, which the flow asks for as a transform). When the player object is made it also
// plugs the input record's reset into the flow (the battle controller clears the record on game over).
#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "flow/player/PlayerParts.h"

class FPSWeaponManager;

class FPSWeaponManagerPort : public engine::Behaviour, public IFPSWeaponManager {
public:
    const char* TypeName() const override { return "FPSWeaponManagerPort"; }

    void ResetData() override;
    void SetActive(bool able) override;
    void SetImmortal(bool able) override;
    engine::Transform* worldCamera() const override;
    float CurrentMoveSpeed() const override;
    void UpdateShotSpeed() override;
    void UpdateReloadSpeed() override;
    void UpdateWeaponBuff() override;
    bool IsShotWeapon() const override;
    FPSShooterWeaponType CurrentShooterType() const override;
    std::int32_t CurrentAmmo() const override;
    std::int32_t CurrentTotalAmmo() const override;
    FPSMeleeWeaponType CurrentMeleeType() const override;
    float CurrentMeleeMoveSpeed() const override;
    void AddWeaponAmmo(bool isAdReward) override;
    void CheckAmmoAndSwitchWeapon() override;

    void Awake() override;

private:
    FPSWeaponManager* Manager() const;
};
ENGINE_REFLECT(FPSWeaponManagerPort, ENGINE_BASE(engine::Behaviour, engine::Component));
