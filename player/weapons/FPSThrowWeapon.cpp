/*
 * Drives one grenade throw from press to cooldown. UpdateData must come first, since it loads the
 * tuning and controllers that UpdateAnimator then puts on the model and the arms. AttackBegin,
 * CancelAttack and AttackEnd move three flags and work the animator triggers, but launch nothing;
 * the grenade leaves in SpawnBullet, reached from the clip event OnThrowWeapon. SpawnBullet also
 * stamps attackTimeDt, which CanAttack checks through IsValidShotTime before the next throw.
 */
#include "player/weapons/FPSThrowWeapon.h"

#include "core/audio/AudioManager.h"
#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "player/decals/FPSWeaponSkin.h"
#include "player/weapons/ConstData.h"
#include "player/weapons/FPSBulletExplode.h"
#include "player/weapons/FPSWeaponManager.h"

namespace {

std::shared_ptr<const engine::AnimatorController> Controller(const AnimatorLink& link) {
    if (link.empty()) return nullptr;
    return engine::Resources::Load<engine::AnimatorController>(link.path);
}

constexpr std::int32_t kWeaponSoundChannels = 254;

}  // namespace

void FPSThrowWeapon::Start() {
    FindCamera();
}

// The cached camera is a weak link, so the parents are searched again once it is gone; SpawnBullet
// calls this too, in case Start found no manager.
void FPSThrowWeapon::FindCamera() {
    if (playerCamera) return;
    if (const FPSWeaponManager* manager = GetComponentInParent<FPSWeaponManager>(true))
        if (const engine::Camera* cam = manager->worldCamera.Get()) playerCamera = cam->transform();
}

void FPSThrowWeapon::UpdateData(FPSThrowWeaponType type, const std::string& attackerName) {
    weaponType = type;
    if (const ThrowWeaponItem* item = Global::GetWeaponCfg(type)) {
        triggerTime = item->triggerTime;
        throwForce = item->throwForce;
        weaponDamage = item->damageMin;
        weaponAnimatorCtrl = Controller(item->weaponAnimator);
        armAnimatorCtrl = Controller(item->armAnimator);
        fireMode = item->fireMode;
        killType = item->weaponKillType;
        isIndepWeapon = item->isIndepWeapon;
        canAutoFire = item->autoFire;
        specialAction = item->specialAction;
        attackDistance = item->attackDistance;
        weaponMoveSpeed = item->weaponMoveSpeed;
        throwTime = item->throwTime;
        readyTime = item->readyTime;
        fPSWeaponSpecialType = item->fPSWeaponSpecialType;
    }
    // A copy put away in mid-press would otherwise still count as begun, and AttackBegin would
    // ignore the next press. attackTimeDt is left alone, so a running cooldown carries on.
    _isCancelAttack = false;
    _isAttackBegin = false;
    _isAttackEnd = true;
    ShowInHand(true);
    damageType = attackerName;
    isDoAction = false;
}

void FPSThrowWeapon::SetLayerAndTags(std::int32_t layer, const vTagMask& tags,
                                     const std::vector<std::string>& ignore) {
    hitLayer = layer;
    hitTags = tags;
    ignoreTags = ignore;
}

void FPSThrowWeapon::SetImmoterEff(bool /*able*/) {}

void FPSThrowWeapon::ShowInHand(bool shown) {
    if (engine::SceneObject* bomb = throwBombObj.Get()) bomb->SetActive(shown);
    if (engine::SceneObject* pin = throwBlotObj.Get()) pin->SetActive(shown);
}

void FPSThrowWeapon::OnThrowWeapon() {
    SpawnBullet();
    if (onThrow) onThrow();
}

void FPSThrowWeapon::OnThrowWeaponEnd() {
    if (onThrowEnd) onThrowEnd();
}

void FPSThrowWeapon::AttackBegin() {
    if (_isAttackBegin) return;
    _isAttackBegin = true;
    _isAttackEnd = false;
    if (pullpinClip) AudioManager::Instance()->PlayClip(pullpinClip, kWeaponSoundChannels, false, 1.0f);
    TriggerAnimator(ConstData::ThrowReady);
    if (onAttackBegin) onAttackBegin();
}

void FPSThrowWeapon::Attack() {
    if (fireMode == FPSFireInputMode::Touch) TriggerAnimator(ConstData::ThrowReady);
    TriggerAnimator(ConstData::ThrowAttack);
}

void FPSThrowWeapon::AttackEnd() {
    if (_isAttackEnd) return;
    // The cancel flag has to be read before it is cleared below; a cancelled attack ends without
    // the throw sound.
    if (!_isCancelAttack && throwClip)
        AudioManager::Instance()->PlayClip(throwClip, kWeaponSoundChannels, false, 1.0f);
    _isAttackBegin = false;
    _isAttackEnd = true;
    _isCancelAttack = false;
    // Drops a ready trigger that no transition has used up, so it can't take effect after the
    // attack is over.
    ResetAnimator(ConstData::ThrowReady);
    if (onAttackEnd) onAttackEnd();
}

// Only marks the attack: _isAttackBegin stays true until AttackEnd runs, which also clears the
// mark. A cancel without a press, or a second one, does nothing.
void FPSThrowWeapon::CancelAttack() {
    if (!_isAttackBegin || _isCancelAttack) return;
    _isCancelAttack = true;
    if (fireMode == FPSFireInputMode::TouchUp) TriggerAnimator(ConstData::ThrowCancel);
}

void FPSThrowWeapon::SwitchWeapon() {
    ShowInHand(true);
    isDoAction = false;
}

void FPSThrowWeapon::DoAction() {
    if (onActionEnd) onActionEnd(fPSWeaponSpecialType);
}

void FPSThrowWeapon::SpawnBullet() {
    // Set even when no grenade gets spawned. With throwTime 2, a release at 10 s makes the next
    // throw valid just after 12 s.
    attackTimeDt = engine::Time::time() + throwTime;
    FindCamera();
    const engine::Transform* cam = playerCamera.Get();
    const engine::Transform* hand = throwObjRender.Get();
    // The grenade starts at the camera, not at the hand; only its rotation comes from the hand
    // model. Either one falls back to this object's own transform.
    const engine::Vector3 origin = cam ? cam->position() : transform()->position();
    const engine::Quaternion rotation = hand ? hand->rotation() : transform()->rotation();
    engine::SceneObject* copy =
        throwBullet ? PoolManager::SpawnObject(throwBullet, origin, rotation) : nullptr;
    if (auto* grenade = copy != nullptr ? copy->GetComponent<FPSBulletExplode>() : nullptr) {
        // A reused copy may still hold an earlier throw's values, so these are written before
        // InitBullet is called.
        grenade->applyDamageLayer = hitLayer;
        grenade->applyDamageTags = hitTags;
        grenade->ignoreTags = ignoreTags;
        grenade->timeToExplode = triggerTime;
        grenade->damage.damageValue = weaponDamage;
        grenade->damage.killWeapon = killType;
        grenade->damage.dealtByPlayer = true;
        grenade->InitBullet(damageType);
        if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
            const engine::Vector3 forward = cam ? cam->forward() : engine::Vector3::zero;
            // Without a camera the direction is zero and the grenade gets no push.
            const engine::Vector3 dir =
                forward.magnitude() > 0.00001f ? forward.normalized() : engine::Vector3::zero;
            // VelocityChange ignores mass, so throwForce is in effect the added speed: 15 gives 15
            // units per second.
            body->AddForce(dir * throwForce, engine::ForceMode::VelocityChange);
        }
    }
    ShowInHand(false);
}

bool FPSThrowWeapon::CanAttack() {
    return IsValidShotTime() && IsAiming() && !IsAction();
}

bool FPSThrowWeapon::IsAttackBegin() const {
    return _isAttackBegin;
}

bool FPSThrowWeapon::IsAttackEnd() const {
    return _isAttackEnd;
}

bool FPSThrowWeapon::IsCancelAttack() const {
    return _isCancelAttack;
}

bool FPSThrowWeapon::IsAction() const {
    return isDoAction;
}

bool FPSThrowWeapon::IsValidShotTime() const {
    return attackTimeDt < engine::Time::time();
}

bool FPSThrowWeapon::IsAiming() {
    const engine::Animator* animator = weaponAnimator.Get();
    // A grenade shown without an animator has no clip to wait for.
    if (animator == nullptr) return true;
    weaponAnimatorState = animator->GetCurrentAnimatorStateInfo(0);
    if (weaponAnimatorState.IsName("Aim")) return true;
    // In these modes the press has already raised ThrowReady, so the ready states must count too,
    // or CanAttack would stay false while the grenade is held.
    const bool pressAndRelease = fireMode == FPSFireInputMode::TouchUp ||
                                 fireMode == FPSFireInputMode::TouchAndAim ||
                                 fireMode == FPSFireInputMode::TouchAndAimCloseScope;
    return pressAndRelease &&
           (weaponAnimatorState.IsName("AttackAim") || weaponAnimatorState.IsName("AttackReady"));
}

// The controllers go on before UpdateParam, because the speed parameters belong to the controller
// in place. Passing null clears armAnimator and leaves only the model animated.
void FPSThrowWeapon::UpdateAnimator(engine::Animator* arms) {
    armAnimator = arms;
    if (arms != nullptr) arms->set_runtimeAnimatorController(armAnimatorCtrl);
    if (engine::Animator* model = weaponAnimator.Get())
        model->set_runtimeAnimatorController(weaponAnimatorCtrl);
    UpdateSkin();
    UpdateParam();
}

void FPSThrowWeapon::UpdateSkin() {
    if (auto* skin = GetComponent<FPSWeaponSkin>())
        if (const ThrowWeaponItem* item = Global::GetWeaponCfg(weaponType)) skin->InitMaterial(*item);
}

void FPSThrowWeapon::UpdateParam() {
    SetAnimatorParam(ConstData::ThrowAttackSpeed, GetAnimationSpeedScale(throwAnimationTime, throwTime));
    SetAnimatorParam(ConstData::ReadySpeed, GetAnimationSpeedScale(readyAnimationime, readyTime));
}

// Both arguments are seconds, whatever their names say: a 1 s throw clip with throwTime 2 plays at
// speed 0.5, a 1 s ready clip with readyTime 0.4 at 2.5.
float FPSThrowWeapon::GetAnimationSpeedScale(float animationSpeed, float weaponSpeed) {
    return animationSpeed / weaponSpeed;
}

// Model and arms get the same trigger so that their clips stay in step; either may be missing.
void FPSThrowWeapon::TriggerAnimator(int hash) {
    if (engine::Animator* model = weaponAnimator.Get()) model->SetTrigger(hash);
    if (engine::Animator* arms = armAnimator.Get()) arms->SetTrigger(hash);
}

void FPSThrowWeapon::ResetAnimator(int hash) {
    if (engine::Animator* model = weaponAnimator.Get()) model->ResetTrigger(hash);
    if (engine::Animator* arms = armAnimator.Get()) arms->ResetTrigger(hash);
}

void FPSThrowWeapon::SetAnimatorParam(int hash, float value) {
    if (engine::Animator* model = weaponAnimator.Get()) model->SetFloat(hash, value);
    if (engine::Animator* arms = armAnimator.Get()) arms->SetFloat(hash, value);
}
