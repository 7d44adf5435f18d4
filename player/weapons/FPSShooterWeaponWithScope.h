#pragma once
// A rifle with an optional scope on the special button. Opening zooms the world camera from its field of
// view to that divided by scopeMultiple (scopeSpeed per second), shows the scope overlay, turns the arms
// camera off, narrows the spread to scopeOpenDispersion and hides the crosshair; the scope view counts as
// open (isScopeUIOpen) 0.2 s after the zoom ends. Closing zooms back. No shot while a zoom runs. A reload,
// a weapon switch, the manager's ResetState and disabling the component close the scope at once (only when
// there is an overlay; a scope without one is never force-closed).
//
// The sniper rifle (FPSShooterWeaponSniper) builds on this and fires only through its open scope.
#include <memory>

#include "engine/core/Routine.h"
#include "player/weapons/FPSShooterWeapon.h"

class FPSShooterWeaponWithScope : public FPSShooterWeapon {
public:
    const char* TypeName() const override { return "FPSShooterWeaponWithScope"; }

    float scopeMultiple = 2.0f;
    float scopeSpeed = 20.0f;
    std::int32_t scopeOpenDispersion = 0;
    std::int32_t scopeCloseDispersion = 3;
    engine::Weak<engine::SceneObject> scopeUI;
    std::shared_ptr<engine::AudioClip> scopeClip;

    // --- State
    engine::Weak<engine::Camera> weaponCamera;
    bool isScopeOpen = false;
    // The scope view has finished opening.
    bool isScopeUIOpen = false;
    float closeFov = 0.0f;
    float openFov = 0.0f;
    engine::RoutineHandle scopeCor;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetWeapnRoot(engine::Transform* left, engine::Transform* right, engine::Transform* indep) override;
    bool CanAttack() override;
    bool IsAction() const override;
    void ReloadAmmo() override;
    void DoAction() override;
    void SwitchWeapon() override;
    void ResetState() override;
    void ShootBullet(const engine::Vector3& aimPosition) override;

    // Closes an open or opening scope at once (nothing without an overlay or with the scope closed).
    virtual void CancelScope();

protected:
    // Opens or closes the scope: the zoom, the overlay, the arms camera, the spread and the scope sound.
    void ToggleScope();
    engine::Routine TweenCameraFov();
    // The world camera's field of view unzoomed, taken once the gun hangs in the player's hands.
    void TakeFieldOfView();
    // The reload of a scoped gun: the scope closes and the attack ends first.
    bool StartScopedReload();

private:
    bool fovKnown_ = false;
};
ENGINE_REFLECT(FPSShooterWeaponWithScope, ENGINE_BASE(FPSShooterWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(scopeMultiple, scopeSpeed, scopeOpenDispersion, scopeCloseDispersion, scopeUI,
                             scopeClip));
