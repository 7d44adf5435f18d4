/*
 * Drives a melee weapon from its loaded tuning to the push on a struck body. UpdateData comes
 * first, as it loads the controllers and decides whether the weapon is a zombie's; UpdateAnimator
 * then hands those controllers out and starts the idle clock. Attack fixes the damage and triggers
 * the clip, whose events open and close the hit box, and a hit comes back through OnHitObject.
 * isThumpAttack is shared by all these steps and selects the heavy variant of damage, decal and
 * push.
 */
#include "player/weapons/FPSMeleeWeapon.h"

#include "core/audio/AudioManager.h"
#include "data/global/Global.h"
#include "data/profile/FPSWeaponState.h"
#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/body/FPSController.h"
#include "player/decals/DecalManager.h"
#include "player/decals/FPSWeaponSkin.h"
#include "player/weapons/ConstData.h"
#include "player/weapons/FPSWeaponManager.h"

namespace {

std::shared_ptr<const engine::AnimatorController> Controller(const AnimatorLink& link) {
    // An item without a controller link yields null, and UpdateAnimator then assigns that null to
    // the animator.
    if (link.empty()) return nullptr;
    return engine::Resources::Load<engine::AnimatorController>(link.path);
}

void Show(const engine::Weak<engine::SceneObject>& obj) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(true);
}

}  // namespace

void FPSMeleeWeapon::Start() {
    // The lambda holds a plain this pointer, so the box must not report a hit once the weapon is
    // gone.
    if (FPSMeleeHitBox* box = hitBox.Get()) box->onHit = [this](engine::Collider& c) { OnHitObject(c); };
}

void FPSMeleeWeapon::UpdateData(FPSMeleeWeaponType type, const std::string& attackerName) {
    weaponType = type;
    // This decides which animators are driven later: the arms alone for a zombie weapon, the model
    // and the arms for the others.
    isZombieWeapon = FPSWeaponState::GetSlot(type) == FPSWeaponEquipState::Equip2ZombieSlot;
    if (const MeleeWeaponItem* item = Global::GetWeaponCfg(type)) {
        fireMode = item->fireMode;
        killType = item->weaponKillType;
        isIndepWeapon = item->isIndepWeapon;
        canAutoFire = item->autoFire;
        specialAction = item->specialAction;
        fPSWeaponSpecialType = item->fPSWeaponSpecialType;
        weaponMoveSpeed = item->weaponMoveSpeed;
        weaponAnimatorCtrl = Controller(item->weaponAnimator);
        armAnimatorCtrl = Controller(item->armAnimator);
        attackTime = item->attackTime;
        thumpAttackTime = item->thumpAttackTime;
        idleTime = item->idleTime;
        readyTime = item->readyTime;
        idleStateDuration = item->idleDuration;
        idleDurationFirst = item->idleDurationFirst;
        attackDamageMin = item->damageMin;
        attackDamageMax = item->damageMax;
        specilaDamageMut = item->thumpAttackMut;
        attackDistance = item->attackDistance;
        hitForce = item->hitForce;
        applyFouceLayer = item->applyFouceLayer;
    }
    // A copy put away in mid-swing could still have its box active, which would deal damage before
    // the first swing.
    SetHitBox(false);
    if (FPSMeleeHitBox* box = hitBox.Get()) {
        box->damage.damageType = attackerName;
        // Set after the item has been read, so that the record carries the new weapon's kill type
        // and not the previous one's.
        box->damage.killWeapon = killType;
        box->damage.dealtByPlayer = true;
    }
    idleAnimationAble = false;
    isDoAction = false;
    attackId = 0;
    isThumpAttack = false;
    _isCancelAttack = false;
    _isAttackBegin = false;
    // Starting as ended makes a stray AttackEnd do nothing until AttackBegin has run.
    _isAttackEnd = true;
    // The first fidget gets its own delay. The clock stands still until UpdateAnimator sets
    // idleAnimationAble.
    idleStateDt = idleDurationFirst;
}

void FPSMeleeWeapon::SetLayerAndTags(std::int32_t layer, const vTagMask& hitTags,
                                     const std::vector<std::string>& ignoreTags) {
    if (FPSMeleeHitBox* box = hitBox.Get()) box->SetLayerAndTags(layer, hitTags, ignoreTags);
}

void FPSMeleeWeapon::SetImmoterEff(bool /*able*/) {}

void FPSMeleeWeapon::SetHitBox(bool on) {
    // The box's whole object is switched, so its collider goes on and off together with the
    // component.
    if (FPSMeleeHitBox* box = hitBox.Get()) box->gameObject()->SetActive(on);
}

void FPSMeleeWeapon::EnabledDamage() {
    SetHitBox(true);
    const FPSWeaponManager* manager = GetComponentInParent<FPSWeaponManager>(true);
    const engine::Camera* world = manager ? manager->worldCamera.Get() : nullptr;
    const engine::Camera* arms = manager ? manager->armCamera.Get() : nullptr;
    // The decal needs both cameras: the position comes from the world camera and the direction
    // from the arm camera. If either is absent the decal is skipped, but the damage window is open
    // all the same.
    if (world != nullptr && arms != nullptr)
        DecalManager::Instance()->CreateMeleeDecal(world->transform()->position(),
                                                   arms->transform()->forward(), weaponType, isThumpAttack);
    idleAnimationAble = false;
}

void FPSMeleeWeapon::EnabledHitEffect() {
    Show(hitEffect);
}

void FPSMeleeWeapon::EnabledAttackEffect() {
    Show(attackEffect);
}

void FPSMeleeWeapon::EnabledThumpAttackEffect() {
    Show(thumpAttackEffect);
}

void FPSMeleeWeapon::DisabledDamage() {
    SetHitBox(false);
    idleAnimationAble = true;
    // The idle clock restarts in full here. Attack switched it off, so a swing clip without this
    // event leaves the fidgets off.
    idleStateDt = idleStateDuration;
}

void FPSMeleeWeapon::Attack() {
    // Attack does not test whether a swing is allowed; the caller asks CanAttack first. A swing at
    // time 10.0 with an attackTime of 0.4 sets 10.4 here.
    attackTimeDt = engine::Time::time() + attackTime;
    const std::int32_t value = engine::Random::Range(attackDamageMin, attackDamageMax);
    if (FPSMeleeHitBox* box = hitBox.Get())
        box->damage.damageValue = isThumpAttack ? value * specilaDamageMut : value;
    idleAnimationAble = false;
    // The id goes in before the trigger, so that the transition sees the right swing when it
    // fires.
    SetAnimatorParam(ConstData::MeleeAttackId, attackId);
    TriggerAnimator(ConstData::MeleeAttack);
    if (onAttack) onAttack();
}

void FPSMeleeWeapon::AttackBegin() {
    // The two flags let each callback fire once per swing, even if the clip raises its event
    // again.
    if (_isAttackBegin) return;
    _isAttackBegin = true;
    _isAttackEnd = false;
    if (onAttackBegin) onAttackBegin();
}

void FPSMeleeWeapon::AttackEnd() {
    if (_isAttackEnd) return;
    _isAttackBegin = false;
    _isAttackEnd = true;
    _isCancelAttack = false;
    if (onAttackEnd) onAttackEnd();
}

void FPSMeleeWeapon::CancelAttack() {
    // This only records the request, and only during a swing; the swing itself is not stopped
    // here. AttackEnd clears the flag, so a cancel never reaches the next swing.
    if (_isAttackBegin && !_isCancelAttack) _isCancelAttack = true;
}

void FPSMeleeWeapon::SwitchWeapon() {
    // No fidget may be triggered while the weapon is being changed; UpdateAnimator allows them
    // again.
    idleAnimationAble = false;
}

void FPSMeleeWeapon::DoAction() {
    isThumpAttack = !isThumpAttack;
    isDoAction = false;
    // attackId must change together with isThumpAttack: the first picks the clip and the second
    // the damage. Both reach the animator and the damage record at the next Attack.
    attackId = isThumpAttack ? 1 : 0;
    fPSWeaponSpecialType =
        isThumpAttack ? FPSWeaponSpecialType::MeleeWeaponSpecial : FPSWeaponSpecialType::MeleeWeaponNormal;
    if (onActionEnd) onActionEnd(fPSWeaponSpecialType);
}

bool FPSMeleeWeapon::CanAttack() {
    // The cool-down alone is not enough, since it can run out while the swing clip is still
    // playing. The animator state is read only once the time test has passed.
    return IsValidAttackTime() && IsAiming() && !IsAction();
}

bool FPSMeleeWeapon::IsAttackBegin() const {
    return _isAttackBegin;
}

bool FPSMeleeWeapon::IsAttackEnd() const {
    return _isAttackEnd;
}

bool FPSMeleeWeapon::IsCancelAttack() const {
    return _isCancelAttack;
}

bool FPSMeleeWeapon::IsAction() const {
    return isDoAction;
}

bool FPSMeleeWeapon::IsValidAttackTime() const {
    // The comparison is strict: with attackTimeDt at 10.4, a swing at exactly 10.4 is still
    // refused.
    return attackTimeDt < engine::Time::time();
}

engine::Animator* FPSMeleeWeapon::StateAnimator() const {
    return isZombieWeapon ? armAnimator.Get() : weaponAnimator.Get();
}

bool FPSMeleeWeapon::IsAiming() {
    const engine::Animator* animator = StateAnimator();
    // A weapon shown without an animator has no clip to wait for.
    if (animator == nullptr) return true;
    // Layer 0 is the one that counts; a swing, draw or fidget playing there under another state
    // name blocks the next attack.
    weaponAnimatorState = animator->GetCurrentAnimatorStateInfo(0);
    return weaponAnimatorState.IsName("Aim") || weaponAnimatorState.IsName("Idle");
}

void FPSMeleeWeapon::UpdateAnimator(engine::Animator* arms) {
    armAnimator = arms;
    // The controllers go in before UpdateParam, because speeds written earlier would be set on the
    // controller that is being replaced.
    if (arms != nullptr) arms->set_runtimeAnimatorController(armAnimatorCtrl);
    if (!isZombieWeapon)
        if (engine::Animator* model = weaponAnimator.Get())
            model->set_runtimeAnimatorController(weaponAnimatorCtrl);
    UpdateSkin();
    UpdateParam();
    idleAnimationAble = true;
}

void FPSMeleeWeapon::UpdateSkin() {
    // A model without a skin component, or a type without an item, keeps the material it has.
    if (auto* skin = GetComponent<FPSWeaponSkin>())
        if (const MeleeWeaponItem* item = Global::GetWeaponCfg(weaponType)) skin->InitMaterial(*item);
}

void FPSMeleeWeapon::UpdateParam() {
    SetAnimatorParam(ConstData::MeleeAttackSpeed, GetAnimationSpeedScale(attackAnimatorTime, attackTime));
    SetAnimatorParam(ConstData::MeleeThumpAttackSpeed,
                     GetAnimationSpeedScale(thumpAttackAnimatorTime, thumpAttackTime));
    SetAnimatorParam(ConstData::MeleeIdleSpeed, GetAnimationSpeedScale(idleAnimatorTime, idleTime));
    SetAnimatorParam(ConstData::MeleeReadySpeed, GetAnimationSpeedScale(readyAnimatorTime, readyTime));
}

float FPSMeleeWeapon::GetAnimationSpeedScale(float animationSpeed, float weaponSpeed) {
    // Gives the playback speed that fits a clip into the wanted time: a clip of 1.0 second and an
    // attackTime of 0.4 give 2.5. Both arguments are seconds, and the second must not be zero.
    return animationSpeed / weaponSpeed;
}

void FPSMeleeWeapon::TriggerAnimator(int hash) {
    // The model and the arms get the same trigger so that they move in step; a zombie weapon is
    // shown by the arms alone.
    if (!isZombieWeapon)
        if (engine::Animator* model = weaponAnimator.Get()) model->SetTrigger(hash);
    if (engine::Animator* arms = armAnimator.Get()) arms->SetTrigger(hash);
}

void FPSMeleeWeapon::SetAnimatorParam(int hash, float value) {
    if (!isZombieWeapon)
        if (engine::Animator* model = weaponAnimator.Get()) model->SetFloat(hash, value);
    if (engine::Animator* arms = armAnimator.Get()) arms->SetFloat(hash, value);
}

// The type of the argument chooses the overload: an int sets an integer parameter and a float a
// float one, so a whole number meant for a speed must be passed as a float.
void FPSMeleeWeapon::SetAnimatorParam(int hash, int value) {
    if (!isZombieWeapon)
        if (engine::Animator* model = weaponAnimator.Get()) model->SetInteger(hash, value);
    if (engine::Animator* arms = armAnimator.Get()) arms->SetInteger(hash, value);
}

void FPSMeleeWeapon::Update() {
    if (!idleAnimationAble) return;
    idleStateDt -= engine::Time::deltaTime();
    if (idleStateDt <= 0.0f) {
        // The clock starts again from the full duration, so time overshot by a long frame is not
        // carried over. With the defaults the fidgets come about 1 second after equipping and then
        // every 5 seconds.
        idleStateDt = idleStateDuration;
        TriggerAnimator(ConstData::MeleeIdle);
    }
}

void FPSMeleeWeapon::OnHitObject(engine::Collider& other) {
    // Sound and effect come before the tests below, so they mark every reported hit, including
    // those that push nothing.
    if (hitTagetClip) AudioManager::Instance()->PlayClip(hitTagetClip, 254, false, 1.0f);
    EnabledHitEffect();
    engine::SceneObject* obj = other.gameObject();
    // The damage has already been applied by now, so the object may be gone. The layer test works
    // as in the hit box, but against applyFouceLayer, so a body can be hurt without being pushed.
    if (obj == nullptr || obj->IsDestroyed() || ((applyFouceLayer >> (obj->layer() & 31)) & 1) == 0) return;
    engine::Rigidbody* body = obj->GetComponent<engine::Rigidbody>();
    const FPSController* player = GetComponentInParent<FPSController>(true);
    if (body == nullptr || obj->isStatic() || player == nullptr) return;
    // With the default hitForce of 15 a normal swing pushes with 15 and a heavy one with 30,
    // applied as a single impulse.
    const float force = isThumpAttack ? hitForce * 2.0f : hitForce;
    body->AddForce(player->transform()->forward() * force, engine::ForceMode::Impulse);
}
