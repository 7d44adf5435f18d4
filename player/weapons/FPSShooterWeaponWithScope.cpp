/*
 * Runs the scope on two flags: isScopeOpen flips at once in ToggleScope, while isScopeUIOpen
 * follows when the TweenCameraFov routine ends. isDoAction stays true for the whole routine and
 * blocks both CanAttack and another toggle. CancelScope skips the routine and puts camera, spread,
 * overlay and flags back in one go; reload, switch, reset, disable and destroy go through it.
 */
#include "player/weapons/FPSShooterWeaponWithScope.h"

#include <algorithm>

#include "battle/data/BattleData.h"
#include "core/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/weapons/FPSWeaponManager.h"

namespace {

constexpr float kScopeSettle = 0.2f;

}  // namespace

void FPSShooterWeaponWithScope::Awake() {
    FPSShooterWeapon::Awake();
    if (engine::SceneObject* overlay = scopeUI.Get()) overlay->SetActive(false);
    isScopeOpen = isScopeUIOpen = false;
    TakeFieldOfView();
    dispersion = scopeCloseDispersion;
}

// May run before the gun has a manager or a world camera, so Awake, SetWeapnRoot and ToggleScope
// each try. The field of view is read only once, since a later read could catch a zoomed camera.
// With 60 degrees and scopeMultiple 2, openFov is 30; a multiple of 0 means no zoom.
void FPSShooterWeaponWithScope::TakeFieldOfView() {
    if (FPSWeaponManager* manager = Manager()) weaponCamera = manager->armCamera.Get();
    if (fovKnown_ || !worldCamera) return;
    fovKnown_ = true;
    closeFov = worldCamera->fieldOfView;
    openFov = scopeMultiple != 0.0f ? closeFov / scopeMultiple : closeFov;
}

void FPSShooterWeaponWithScope::SetWeapnRoot(engine::Transform* left, engine::Transform* right,
                                             engine::Transform* indep) {
    FPSShooterWeapon::SetWeapnRoot(left, right, indep);
    TakeFieldOfView();
}

void FPSShooterWeaponWithScope::OnDisable() {
    CancelScope();
}

void FPSShooterWeaponWithScope::OnDestroy() {
    CancelScope();
}

void FPSShooterWeaponWithScope::ToggleScope() {
    TakeFieldOfView();
    isDoAction = true;
    isScopeOpen = !isScopeOpen;
    dispersion = isScopeOpen ? scopeOpenDispersion : scopeCloseDispersion;
    if (engine::SceneObject* overlay = scopeUI.Get()) overlay->SetActive(isScopeOpen);
    if (engine::Camera* arms = weaponCamera.Get()) arms->set_enabled(!isScopeOpen);
    StopRoutine(scopeCor);
    // isScopeOpen is flipped before this because the routine reads it to pick its direction.
    scopeCor = StartRoutine(TweenCameraFov());
    BattleData::Player.IsOpenScope = isScopeOpen;
    if (scopeClip) AudioManager::Instance()->PlayClip(scopeClip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
}

engine::Routine FPSShooterWeaponWithScope::TweenCameraFov() {
    const float from = isScopeOpen ? closeFov : openFov;
    const float to = isScopeOpen ? openFov : closeFov;
    isScopeUIOpen = !isScopeOpen;
    float p = 0.0f;
    while (p <= 1.0f) {
        // At scopeSpeed 20 and frames of 0.02 s, p runs 0.4, 0.8, 1.2, so a zoom from 60 to 30
        // degrees goes 48, 36, 30; the clamp keeps the last step from overshooting.
        p += engine::Time::deltaTime() * scopeSpeed;
        if (engine::Camera* cam = worldCamera.Get())
            cam->fieldOfView = from + (to - from) * std::clamp(p, 0.0f, 1.0f);
        co_await engine::NextFrame{};
    }
    if (isScopeOpen) co_await engine::Seconds{kScopeSettle};
    isScopeUIOpen = isScopeOpen;
    isDoAction = false;
}

void FPSShooterWeaponWithScope::CancelScope() {
    if (!scopeUI || !isScopeOpen) return;
    // A zoom still running would overwrite the field of view restored below.
    StopRoutine(scopeCor);
    scopeCor = {};
    BattleData::Player.IsOpenScope = false;
    if (engine::Camera* arms = weaponCamera.Get()) arms->set_enabled(true);
    dispersion = scopeCloseDispersion;
    if (engine::Camera* cam = worldCamera.Get()) cam->fieldOfView = closeFov;
    isScopeOpen = isScopeUIOpen = isDoAction = false;
    if (engine::SceneObject* overlay = scopeUI.Get()) overlay->SetActive(false);
    if (scopeClip) AudioManager::Instance()->PlayClip(scopeClip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
    if (onActionEnd) onActionEnd(fPSWeaponSpecialType);
}

bool FPSShooterWeaponWithScope::CanAttack() {
    return !isReload && IsAiming() && !isDoAction && IsValidShotTime();
}

bool FPSShooterWeaponWithScope::IsAction() const {
    return isDoAction || isReload;
}

// Refuses silently on a full clip or a running reload; with no reserve left it plays the
// empty-clip effect and leaves the scope as it is.
bool FPSShooterWeaponWithScope::StartScopedReload() {
    if (ammo >= clipSize || isReload) return false;
    if (totalAmmo <= 0) {
        EmptyClipEffect();
        return false;
    }
    CancelScope();
    AttackEnd();
    return true;
}

void FPSShooterWeaponWithScope::ReloadAmmo() {
    if (!StartScopedReload()) return;
    FPSShooterWeapon::ReloadAmmo();
}

void FPSShooterWeaponWithScope::DoAction() {
    if (isDoAction) return;
    ToggleScope();
    // ToggleScope has already flipped isScopeOpen, so the crosshair and the special type follow
    // the new state.
    if (FPSWeaponManager* manager = Manager()) manager->ShowSight(!isScopeOpen);
    fPSWeaponSpecialType =
        isScopeOpen ? FPSWeaponSpecialType::Cancel_2XScope : FPSWeaponSpecialType::_2XScope;
    if (onActionEnd) onActionEnd(fPSWeaponSpecialType);
}

void FPSShooterWeaponWithScope::SwitchWeapon() {
    FPSShooterWeapon::SwitchWeapon();
    CancelScope();
}

void FPSShooterWeaponWithScope::ResetState() {
    CancelScope();
}

void FPSShooterWeaponWithScope::ShootBullet(const engine::Vector3& aimPosition) {
    LaunchBullet(aimPosition, maxDamage, minDamage, BulletWrites{false, false});
}
