#pragma once
// A rifle with a screw-on silencer, on after creation and toggled by the special button (only from the
// "Aim" and "FireEnd" states, never mid-reload). With the silencer on, shots leave from silencerMuzzle,
// play silencerFireClip, kick the camera shakeScale times as hard, and its physical bullets carry
// damageScale times the damage range (truncated; hit-scan keeps the full maxDamage). The state survives
// weapon switches and respawns of the same copy.
#include <memory>

#include "player/weapons/FPSShooterWeapon.h"

class FPSShooterWeaponSilencer : public FPSShooterWeapon {
public:
    const char* TypeName() const override { return "FPSShooterWeaponSilencer"; }

    float installSliencerTime = 0.0f;
    float uninstallSliencerTime = 0.0f;
    float installSliencerAnimatorTime = 0.0f;
    float uninstallSliencerAnimatorTime = 0.0f;
    engine::Weak<engine::SceneObject> sliencerRender;
    float damageScale = 0.9f;
    float shakeScale = 0.8f;
    engine::Weak<engine::Transform> silencerMuzzle;
    engine::Weak<engine::Transform> shotEffFxTrans;
    std::shared_ptr<engine::AudioClip> silencerFireClip;
    bool isEquipSliencer = true;

    void Awake() override;
    void UpdateParam() override;
    bool CanAttack() override;
    bool IsAction() const override;
    bool IsAiming() override;
    bool OnSpecial() const override;
    void DoAction() override;
    void SwitchWeapon() override;
    void SetRecoil() override;
    void ShootBullet(const engine::Vector3& aimPosition) override;
    void ShotEffect(const engine::Vector3& aimPosition) override;

    void OnInstallSilencer();
    void OnUninstallSilencer();

private:
    // The muzzle of the silencer's state, with the muzzle flash moved onto it.
    void UpdateSilencerMuzzle();
    // Muzzle, model and the two triggers brought in line with the silencer's state.
    void ApplySilencerState();
    void ShowSilencer(bool shown);
};
ENGINE_REFLECT(FPSShooterWeaponSilencer, ENGINE_BASE(FPSShooterWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(installSliencerTime, uninstallSliencerTime, installSliencerAnimatorTime,
                             uninstallSliencerAnimatorTime, sliencerRender, damageScale, shakeScale,
                             silencerMuzzle, shotEffFxTrans, silencerFireClip),
               ENGINE_METHODS(OnInstallSilencer, OnUninstallSilencer));
