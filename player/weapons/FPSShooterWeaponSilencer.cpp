/*
 * Fires with or without a silencer; isEquipSliencer decides the muzzle, the sound, the damage and
 * the camera kick. DoAction flips that flag at once, while the model follows when
 * OnInstallSilencer or OnUninstallSilencer is called. ApplySilencerState brings model and muzzle
 * back in line with the flag when the parameters are updated or the gun is put away.
 */
#include "player/weapons/FPSShooterWeaponSilencer.h"

#include "battle/data/BattleData.h"
#include "core/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "player/weapons/ConstData.h"

void FPSShooterWeaponSilencer::Awake() {
    FPSShooterWeapon::Awake();
    ShowSilencer(true);
    isEquipSliencer = true;
    UpdateSilencerMuzzle();
}

void FPSShooterWeaponSilencer::ShowSilencer(bool shown) {
    if (engine::SceneObject* model = sliencerRender.Get()) model->SetActive(shown);
}

void FPSShooterWeaponSilencer::UpdateSilencerMuzzle() {
    UpdateMuzzle(isEquipSliencer ? silencerMuzzle.Get() : muzzleCustomTrans.Get());
    engine::Transform* fx = shotEffFxTrans.Get();
    // Only the position is copied; the effect keeps its own rotation.
    if (fx != nullptr && shotMuzzleTrans) fx->set_position(shotMuzzleTrans->position());
}

void FPSShooterWeaponSilencer::ApplySilencerState() {
    UpdateSilencerMuzzle();
    ShowSilencer(isEquipSliencer);
    // A trigger left pending could start a swap clip later, although flag and model already agree.
    ResetTrigger(ConstData::UninstallSilencer);
    ResetTrigger(ConstData::InstallSilencer);
}

void FPSShooterWeaponSilencer::UpdateParam() {
    FPSShooterWeapon::UpdateParam();
    // The scale is clip length over wanted time: a 1 second clip that should take 2 seconds plays
    // at 0.5.
    SetAnimatorParam(ConstData::InstallSilencerSpeed,
                     GetAnimationSpeedScale(installSliencerAnimatorTime, installSliencerTime));
    SetAnimatorParam(ConstData::UninstallSilencerSpeed,
                     GetAnimationSpeedScale(uninstallSliencerAnimatorTime, uninstallSliencerTime));
    ApplySilencerState();
}

void FPSShooterWeaponSilencer::SwitchWeapon() {
    FPSShooterWeapon::SwitchWeapon();
    ApplySilencerState();
}

bool FPSShooterWeaponSilencer::IsAiming() {
    const engine::Animator* gun = weaponAnimator.Get();
    if (gun == nullptr) return true;
    gunAnimatorState = gun->GetCurrentAnimatorStateInfo(0);
    // The two silencer states are in the list so that no attack starts in the middle of a swap.
    for (const char* busy : {"Ready", "Reload", "InstallSilencer", "UninstallSilencer", "PullBlot"})
        if (gunAnimatorState.IsName(busy)) return false;
    return true;
}

bool FPSShooterWeaponSilencer::CanAttack() {
    return !isReload && IsAiming() && IsValidShotTime();
}

bool FPSShooterWeaponSilencer::IsAction() const {
    if (isDoAction || isReload) return true;
    const engine::Animator* gun = weaponAnimator.Get();
    if (gun == nullptr) return false;
    const engine::AnimatorStateInfo state = gun->GetCurrentAnimatorStateInfo(0);
    // Stricter than IsAiming: there only the listed states are busy, here every state except these
    // two is.
    return !state.IsName("Aim") && !state.IsName("FireEnd");
}

bool FPSShooterWeaponSilencer::OnSpecial() const {
    return isEquipSliencer;
}

void FPSShooterWeaponSilencer::DoAction() {
    if (isDoAction) return;
    // Must come before the flip, because the trigger is chosen by the state being left.
    TriggerAnimator(isEquipSliencer ? ConstData::UninstallSilencer : ConstData::InstallSilencer);
    isEquipSliencer = !isEquipSliencer;
    UpdateSilencerMuzzle();
    // Names the opposite of the new state: a silencer that is now on gives CancelSilencer.
    fPSWeaponSpecialType =
        isEquipSliencer ? FPSWeaponSpecialType::CancelSilencer : FPSWeaponSpecialType::Silencer;
    if (onActionEnd) onActionEnd(fPSWeaponSpecialType);
}

void FPSShooterWeaponSilencer::OnInstallSilencer() {
    ShowSilencer(true);
}

void FPSShooterWeaponSilencer::OnUninstallSilencer() {
    ShowSilencer(false);
}

void FPSShooterWeaponSilencer::SetRecoil() {
    // The offsets below are scaled in place, so without this return a shot with recoil off would
    // shrink whatever offset is already there.
    if (!applyRecoil) return;
    FPSShooterWeapon::SetRecoil();
    if (!isEquipSliencer) return;
    PlayerData& player = BattleData::Player;
    player.CameraFireOffsetHor *= shakeScale;
    player.CameraFireOffsetVer *= shakeScale;
}

void FPSShooterWeaponSilencer::ShotEffect(const engine::Vector3& /*aimPosition*/) {
    SetRecoil();
    StartEmitters();
    const auto& clip = isEquipSliencer ? silencerFireClip : fireClip;
    if (clip) AudioManager::Instance()->PlayClip(clip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
    // Called even when there is no clip to play, so the listener still learns of the shot.
    if (onShot) onShot();
}

void FPSShooterWeaponSilencer::ShootBullet(const engine::Vector3& aimPosition) {
    const float scale = isEquipSliencer ? damageScale : 1.0f;
    // The casts drop the fraction: 35 damage at a scale of 0.5 becomes 17. The bullet's armor
    // coefficient is left unwritten, while its force multiplier is set.
    LaunchBullet(aimPosition, static_cast<std::int32_t>(static_cast<float>(maxDamage) * scale),
                 static_cast<std::int32_t>(static_cast<float>(minDamage) * scale), BulletWrites{false, true});
}
