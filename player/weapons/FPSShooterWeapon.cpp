/*
 * Keeps the running state of one gun: its configured numbers, clip and reserve, fire timer, attack
 * flags and reload routines. WeaponShoot asks the recoil component for each pellet, and that
 * component calls back into Shoot with an aim point; Shoot sets the timer, spends a round and goes
 * on to the bullet, effects and callbacks. UpdateData loads the configuration and has to run
 * before SetWeapnRoot, UpdateAnimator and the speed updates, which rely on the values or the
 * weapon type it stores. Reloads run as routines, and the rounds move only after the wait.
 */
#include "player/weapons/FPSShooterWeapon.h"

#include <algorithm>

#include "battle/data/BattleData.h"
#include "core/audio/AudioManager.h"
#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "player/body/FPSController.h"
#include "player/decals/FPSWeaponSkin.h"
#include "player/weapons/ConstData.h"
#include "player/weapons/FPSBullet.h"
#include "player/weapons/FPSShooterRecoil.h"
#include "player/weapons/FPSWeaponManager.h"

using engine::Vector3;

namespace {

// The item's controller links name controller files; they are read as controllers (the links' own type
// is the generic asset).
std::shared_ptr<const engine::AnimatorController> Controller(const AnimatorLink& link) {
    // An empty link gives a null controller, which UpdateAnimator then assigns as it is.
    if (link.empty()) return nullptr;
    return engine::Resources::Load<engine::AnimatorController>(link.path);
}

}  // namespace

void FPSShooterWeapon::Awake() {
    // Must come before FindPlayerParts, which passes the search on to the recoil component.
    fPSShooterRecoil = GetComponent<FPSShooterRecoil>();
    FindPlayerParts();
    UpdateMuzzle(muzzleCustomTrans.Get());
}

// Repeats the search from Awake to pick up a parent the gun gained in between.
void FPSShooterWeapon::Start() {
    FindPlayerParts();
}

// Searches upwards from where the gun hangs now. A part that is not found leaves its earlier link
// in place, so this can be called again after each move.
void FPSShooterWeapon::FindPlayerParts() {
    if (FPSWeaponManager* manager = GetComponentInParent<FPSWeaponManager>(true))
        if (manager->worldCamera) worldCamera = manager->worldCamera.Get();
    if (FPSController* body = GetComponentInParent<FPSController>(true)) {
        controller = body;
        ctrlTrans = body->transform();
        shootPoint = body->shootPoint.Get();
        if (body->worldCamera) cameraTrans = body->worldCamera->transform();
    }
    // Without a muzzle of its own the gun fires from the world camera.
    if (!muzzleCustomTrans && worldCamera) shotMuzzleTrans = worldCamera->transform();
    // The recoil component keeps its own links to the body and shoot point; refreshing them here
    // keeps both components on the same player.
    if (fPSShooterRecoil != nullptr) fPSShooterRecoil->FindController();
}

// A null muzzle falls back to the world camera and then to none, in which case LaunchBullet uses
// the gun's own position.
void FPSShooterWeapon::UpdateMuzzle(engine::Transform* muzzle) {
    if (muzzle != nullptr)
        shotMuzzleTrans = muzzle;
    else
        shotMuzzleTrans = worldCamera ? worldCamera->transform() : nullptr;
}

void FPSShooterWeapon::SetImmoterEff(bool /*able*/) {}

engine::Transform* FPSShooterWeapon::Sender() const {
    return sender.Get();
}

const std::string& FPSShooterWeapon::DamageType() const {
    return damageType;
}

// Needs both the current mode and a configuration that allows it.
bool FPSShooterWeapon::IsThreeAmmoShot() const {
    return isThreeAmmoShot && canThreeAmmoMode;
}

void FPSShooterWeapon::SetIsThreeAmmoShot(bool /*value*/) {}

// Switches the gun to another weapon type and puts it at rest with a full clip. With no
// configuration for the type the old numbers stay, but the state is still reset. The type is
// stored first because UpdateAmmo looks the configuration up by it.
void FPSShooterWeapon::UpdateData(FPSShooterWeaponType weapon, const std::string& killerName) {
    weaponType = weapon;
    const ShooterWeaponItem* item = Global::GetWeaponCfg(weapon);
    if (item != nullptr) {
        weaponAnimatorCtrl = Controller(item->weaponAnimator);
        armAnimatorCtrl = Controller(item->armAnimator);
        canAutoFire = item->autoFire;
        hideAimPoint = item->isHideAimPoint;
        aimPointDistanceMin = item->aimPointDistanceMin;
        aimPointDistanceMax = item->aimPointDistanceMax;
        aimPointShakeSpeed = item->aimPointShakeSpeed;
        aimPointRestoreSpeed = item->aimPointRestoreSpeed;
        specialAction = item->specialAction;
        fPSWeaponSpecialType = item->fPSWeaponSpecialType;
        weaponClassType = item->state;
        isIndepWeapon = item->isIndepWeapon;
        fireMode = item->fireMode;
        fireTime = item->fireTime;
        fireIdleTime = item->fireIdleTime;
        reloadTime = item->reloadTime;
        readyTime = item->readyTime;
        pullBlotTime = item->pullBlotTime;
        dispersion = item->dispersion;
        DropOffStart = item->dropOffStart;
        DropOffEnd = item->dropOffEnd;
        hitForce = item->hitForce;
        velocity = item->velocity;
        isEntity = item->isEntity;
        applyFouceLayer = item->applyFouceLayer;
        weaponMoveSpeed = item->weaponMoveSpeed;
        applyRecoil = item->applyRecoil;
        recoilLeft = item->recoilLeft;
        recoilRight = item->recoilRight;
        recoilUp = item->recoilTop;
        recoilDown = item->recoilBottom;
        recoverSpeed = item->recoilRecoverSpeed;
        killType = item->weaponKillType;
        isRecoilSetting = item->isRecoilSetting;
        isRotateCamera = item->isRotateCamera;
        isRandomWave = item->isRandomWave;
        randomWaveStartIndex = item->randomWaveStartIndex;
        randomWaveFactor = item->randomWaveFactor;
        recoilPattern = item->recoilPattern;
        recoilPatternFactor = item->recoilPatternFactor;
        repeatIndex = item->repeatIndex;
        recoilRecoverTimeSpeed = item->recoilRecoverTimeSpeed;
        recoilTimeSeconds = item->recoilTimeSeconds;
        isPenetrate = item->isPenetrate;
        isBeatBack = item->isBeatBack;
        minDamage = item->damageMin;
        maxDamage = item->damageMax;
        canThreeAmmoMode = item->canThreeAmmoMode;
        threeAmmoModeSingleShotFireTime = item->threeAmmoModeSingleShotFireTime;
        threeAmmoFireTime = item->threeAmmoModeSingleAmmoFireTime;
        UpdateAmmo(item->clipSize);
    }
    // This string travels with each hit as the damage type, for rays and bullets alike.
    damageType = killerName;
    // The resting state is begin false and end true; AttackBegin and AttackEnd rely on the two
    // being opposite.
    _isCancelAttack = false;
    _isAttackBegin = false;
    _isAttackEnd = true;
    isReload = false;
    isDoAction = false;
    isThreeAmmoShot = false;
    totalAmmo = totalAmmoDefault;
    // A reload still waiting from the previous weapon would otherwise finish later and move rounds
    // in the new one.
    StopRoutine(reloadCor);
    StopRoutine(delayReloadCor);
    reloadCor = {};
    delayReloadCor = {};
}

// Sets the loaded rounds as given, without clamping, and refills the reserve, which is counted
// apart from the clip: a clip of 30 with ammoCount 3 gives 90 in reserve.
void FPSShooterWeapon::UpdateAmmo(std::int32_t currentAmmo) {
    const ShooterWeaponItem* item = Global::GetWeaponCfg(weaponType);
    if (item == nullptr) return;
    ammo = currentAmmo;
    clipSize = item->clipSize;
    totalAmmoDefault = item->clipSize * item->ammoCount;
    totalAmmo = totalAmmoDefault;
}

void FPSShooterWeapon::SetWeapnRoot(engine::Transform* /*left*/, engine::Transform* right,
                                    engine::Transform* indep) {
    // isIndepWeapon comes from UpdateData, so the holder is right only after that call. Passing
    // false keeps the gun's local pose under the new parent.
    engine::Transform* holder = isIndepWeapon ? indep : right;
    if (holder != nullptr) transform()->SetParent(holder, false);
    // The player parts are found through the parents, so the search has to follow the move.
    FindPlayerParts();
}

void FPSShooterWeapon::SetLayerAndTags(std::int32_t layer, const std::vector<std::string>& hit,
                                       const std::vector<std::string>& ignore) {
    // Both ways of hitting use these: the recoil ray takes hitLayer as its mask and skips
    // ignoreTags, and launched bullets receive copies of both.
    hitLayer = layer;
    hitTags = hit;
    ignoreTags = ignore;
}

// The speed parameters are written last, onto the controllers that have just been assigned.
void FPSShooterWeapon::UpdateAnimator(engine::Animator* arm) {
    armAnimator = arm;
    if (arm != nullptr) arm->set_runtimeAnimatorController(armAnimatorCtrl);
    if (engine::Animator* gun = weaponAnimator.Get()) gun->set_runtimeAnimatorController(weaponAnimatorCtrl);
    UpdateSkin();
    UpdateParam();
}

void FPSShooterWeapon::UpdateSkin() {
    if (auto* skin = GetComponent<FPSWeaponSkin>()) {
        if (const ShooterWeaponItem* item = Global::GetWeaponCfg(weaponType)) skin->InitMaterial(*item);
    }
}

// Stretches each animation to its configured time. It has to run again after one of those times
// changes, or the animation drifts from the timers.
void FPSShooterWeapon::UpdateParam() {
    SetAnimatorParam(ConstData::PullBoltSpeed, GetAnimationSpeedScale(pullBoltAnimationTime, pullBlotTime));
    SetAnimatorParam(ConstData::FireSpeed, GetAnimationSpeedScale(fireAnimationTime, fireTime));
    SetAnimatorParam(ConstData::ReloadSpeed, GetAnimationSpeedScale(reloadAnimationTime, reloadTime));
    SetAnimatorParam(ConstData::ReadySpeed, GetAnimationSpeedScale(readyAnimationTime, readyTime));
}

// Both arguments are durations, despite their names: a 1.5 s animation that must fit into 0.5 s
// gets speed 3. A zero on either side gives 0, which also avoids the division.
float FPSShooterWeapon::GetAnimationSpeedScale(float animationSpeed, float weaponSpeed) {
    if (animationSpeed == 0.0f || weaponSpeed == 0.0f) return 0.0f;
    return animationSpeed / weaponSpeed;
}

void FPSShooterWeapon::UpdateShotSpeed(bool updateParam) {
    const ShooterWeaponItem* item = Global::GetWeaponCfg(weaponType);
    if (item == nullptr) return;
    // Starts from the configured time, not the current one, so repeated calls do not compound the
    // player's bonus. With updateParam false the animators keep the old speed until the next
    // UpdateParam.
    fireTime = BattleData::Player.GetShotSpeedScale(item->fireTime);
    if (updateParam) UpdateParam();
}

void FPSShooterWeapon::UpdateReloadSpeed(bool updateParam) {
    const ShooterWeaponItem* item = Global::GetWeaponCfg(weaponType);
    if (item == nullptr) return;
    reloadTime = BattleData::Player.GetReloadSpeedScale(item->reloadTime);
    if (updateParam) UpdateParam();
}

// Ammo is not checked, so an empty gun can still be fired; Shoot then turns the pull into a
// reload.
bool FPSShooterWeapon::CanAttack() {
    return !isReload && IsAiming() && IsValidShotTime();
}

bool FPSShooterWeapon::ThreeAmmoModeSingleAmmoCanAttack() {
    return !isReload && IsAiming() && IsValidShotTime();
}

// Waits on threeAmmoModefireTimeDt, the timer for a burst, instead of fireTimeDt, which spaces
// single rounds.
bool FPSShooterWeapon::ThreeAmmoModeCanAttack() {
    return !isReload && IsAiming() && threeAmmoModefireTimeDt < engine::Time::time();
}

bool FPSShooterWeapon::IsAttackBegin() const {
    return _isAttackBegin;
}

bool FPSShooterWeapon::IsAttackEnd() const {
    return _isAttackEnd;
}

bool FPSShooterWeapon::IsCancelAttack() const {
    return _isCancelAttack;
}

// The reserve is not checked: with none left this can still return true, and ReloadAmmo then plays
// the empty-clip effect.
bool FPSShooterWeapon::CanReload() {
    if (const engine::Animator* gun = weaponAnimator.Get()) {
        if (gun->GetCurrentAnimatorStateInfo(0).IsName("Ready")) return false;
    }
    if (isReload) return false;
    return ammo < clipSize;
}

bool FPSShooterWeapon::IsReloading() const {
    return isReload;
}

bool FPSShooterWeapon::IsAction() const {
    return isDoAction;
}

bool FPSShooterWeapon::IsShoting() const {
    return ammo > 0 && !isReload && !isDoAction;
}

// A gun without an animator counts as ready, otherwise it could never fire. The names must match
// the controller's states letter for letter, including PullBlot.
bool FPSShooterWeapon::IsAiming() {
    const engine::Animator* gun = weaponAnimator.Get();
    if (gun == nullptr) return true;
    gunAnimatorState = gun->GetCurrentAnimatorStateInfo(0);
    return !gunAnimatorState.IsName("Ready") && !gunAnimatorState.IsName("Reload") &&
           !gunAnimatorState.IsName("PullBlot");
}

// fireTimeDt is the moment the last cycle ends, not a duration. The comparison is strict, so a
// second shot at that exact time is refused.
bool FPSShooterWeapon::IsValidShotTime() const {
    return fireTimeDt < engine::Time::time();
}

bool FPSShooterWeapon::HasAmmo() const {
    return ammo > 0;
}

bool FPSShooterWeapon::OnSpecial() const {
    return false;
}

// Asked by the recoil component before it applies ray damage. A false answer would drop only that
// damage; the round, animation and sound would still follow.
bool FPSShooterWeapon::ShotIsLetThrough() const {
    return true;
}

FPSWeaponManager* FPSShooterWeapon::Manager() const {
    return GetComponentInParent<FPSWeaponManager>(true);
}

// Fires one pull. A gun with 8 pellets steps its recoil pattern once and then calls ShotOne 8
// times, each with its own random spread; a single-pellet gun steps the pattern inside ShotOne.
void FPSShooterWeapon::WeaponShoot() {
    if (fPSShooterRecoil != nullptr) {
        if (projectilesPerShot > 1 && ammo > 0 && isRecoilSetting) fPSShooterRecoil->HandleGunRecoil();
        for (int i = 0; i < projectilesPerShot; ++i) fPSShooterRecoil->ShotOne();
    }
    // A shot has just moved fireTimeDt ahead, so CanAttack is false and a recovery step follows in
    // the same call. Later calls that fall between shots also take one.
    if (!CanAttack()) StopShoot();
}

void FPSShooterWeapon::StopShoot() {
    if (fPSShooterRecoil != nullptr) fPSShooterRecoil->StopShoot();
}

void FPSShooterWeapon::Shoot(const Vector3& aimPosition, engine::Transform* _sender) {
    if (ammo <= 0) {
        ReloadAmmo();
        return;
    }
    // With time 10 and a cycle of 0.1 s, the next shot is allowed only after 10.1.
    fireTimeDt = engine::Time::time() + FireCycle();
    UseAmmo(1);
    // Set before HandleShot, because a launched bullet copies the sender into its damage.
    sender = _sender != nullptr ? _sender : shotMuzzleTrans.Get();
    HandleShot(aimPosition);
}

void FPSShooterWeapon::HandleShot(const Vector3& aimPosition) {
    TriggerAnimator(ConstData::Fire);
    if (isEntity) ShootBullet(aimPosition);
    ShotEffect(aimPosition);
}

void FPSShooterWeapon::ShotEffect(const Vector3& /*aimPosition*/) {
    StartEmitters();
    SetRecoil();
    if (fireClip) AudioManager::Instance()->PlayClipForce(fireClip, 1, false, 1.0f);
    if (onShot) onShot();
}

// A second kick, separate from the recoil pattern: it leaves random camera offsets in the shared
// player data. Horizontal lies between recoilLeft and recoilRight, vertical between recoilDown and
// recoilUp.
void FPSShooterWeapon::SetRecoil() {
    if (!applyRecoil) return;
    PlayerData& player = BattleData::Player;
    player.CameraFireOffsetAble = true;
    player.CameraFireOffsetHor = engine::Random::Range(recoilLeft, recoilRight);
    player.CameraFireOffsetVer = engine::Random::Range(recoilDown, recoilUp);
    player.CameraFireRecoverSpeed = recoverSpeed;
}

void FPSShooterWeapon::ShootBullet(const Vector3& aimPosition) {
    LaunchBullet(aimPosition, maxDamage, minDamage, BulletWrites{});
}

// Spawns a bullet from the pool and fills it from the gun. Returns null if there is no projectile,
// the pool gives nothing or the copy has no FPSBullet, so callers must check before using the
// result.
FPSBullet* FPSShooterWeapon::LaunchBullet(const Vector3& aimPosition, std::int32_t max, std::int32_t min,
                                          BulletWrites writes) {
    if (!projectile) return nullptr;
    const engine::Transform* muzzle = shotMuzzleTrans.Get();
    const Vector3 origin = muzzle ? muzzle->position() : transform()->position();
    const Vector3 toAim = aimPosition - origin;
    // An aim point on the muzzle has no direction; zero is used instead of dividing by a length
    // near zero.
    const Vector3 direction = toAim.magnitude() > 0.00001f ? toAim.normalized() : Vector3::zero;
    const Vector3 offset =
        Dispersion(direction, static_cast<float>(DropOffEnd), static_cast<float>(dispersion));
    engine::SceneObject* copy =
        PoolManager::SpawnObject(projectile, origin, engine::Quaternion::LookRotation(offset, Vector3::up));
    if (copy == nullptr) return nullptr;
    FPSBullet* bullet = copy->GetComponent<FPSBullet>();
    if (bullet == nullptr) return nullptr;
    // A pooled copy may still hold values from an earlier flight, so the fields are written on
    // each launch. The two flags in writes choose whether force and armor come from the gun or
    // stay as the bullet has them.
    bullet->shooterTransform = sender.Get();
    bullet->ignoreTags = ignoreTags;
    bullet->hitLayer = hitLayer;
    if (writes.forceMultiplier) bullet->forceMultiplier = hitForce;
    bullet->applyFouceLayer = applyFouceLayer;
    if (writes.armorCoefficient) bullet->damage.armorCoefficient = armorCoefficient;
    bullet->damage.sender = sender.Get();
    bullet->damage.damageType = damageType;
    bullet->damage.killWeapon = killType;
    bullet->damage.dealtByPlayer = true;
    bullet->velocity = velocity;
    bullet->maxDamage = max;
    bullet->minDamage = min;
    bullet->destroyOnCast = !isPenetrate;
    // Called last, once the bullet has its new values.
    bullet->UpdateState();
    return bullet;
}

// Returns a vector along the aim of the given distance, pushed sideways by at most variance. The
// cross product is perpendicular to the aim and no longer than 1, so distance 100 and variance 5
// tilt the shot by at most about 2.9 degrees.
Vector3 FPSShooterWeapon::Dispersion(const Vector3& aim, float distance, float variance) {
    const Vector3 a = aim.magnitude() > 0.00001f ? aim.normalized() : Vector3::zero;
    Vector3 p;
    do {
        // A point equal or opposite to the aim would make the cross product vanish, so it is drawn
        // again.
        p = engine::Random::insideUnitSphere();
    } while ((p - a).sqrMagnitude() < 1e-10f || (p + a).sqrMagnitude() < 1e-10f);
    const float r = engine::Random::Range(0.0f, variance);
    return a * distance + Vector3::Cross(a, p) * r;
}

// The guard makes onAttackBegin fire once per attack, however often this is called while the
// trigger is held; AttackEnd has to run before it can fire again.
void FPSShooterWeapon::AttackBegin() {
    if (_isAttackBegin) return;
    _isAttackBegin = true;
    _isAttackEnd = false;
    if (onAttackBegin) onAttackBegin();
}

void FPSShooterWeapon::AttackEnd() {
    if (_isAttackEnd) return;
    _isAttackBegin = false;
    _isAttackEnd = true;
    // A cancel request lasts only until the attack ends.
    _isCancelAttack = false;
    if (onAttackEnd) onAttackEnd();
}

// Only raises a flag for others to read through IsCancelAttack, and only during an attack; the
// attack itself goes on until AttackEnd.
void FPSShooterWeapon::CancelAttack() {
    if (_isAttackBegin && !_isCancelAttack) _isCancelAttack = true;
}

void FPSShooterWeapon::UseAmmo(std::int32_t count) {
    if (ammo <= 0) return;
    ammo = std::max(0, ammo - count);
    if (ammo == 0) {
        // Replaces a check that is still waiting, so only one automatic reload is pending.
        StopRoutine(delayReloadCor);
        delayReloadCor = StartRoutine(DelayCheckReload());
    }
}

engine::Routine FPSShooterWeapon::DelayCheckReload() {
    // Waits one fire cycle before reloading, then looks again, since the clip may have been
    // refilled in the meantime.
    co_await engine::Seconds{FireCycle()};
    if (ammo <= 0) ReloadAmmo();
}

// Starts a reload unless the clip is full or one is already running. With the reserve empty it
// only gives the empty-clip effect, and any pending automatic check is dropped in every case.
void FPSShooterWeapon::ReloadAmmo() {
    StopRoutine(delayReloadCor);
    delayReloadCor = {};
    if (ammo >= clipSize || isReload) return;
    if (totalAmmo <= 0) {
        EmptyClipEffect();
        return;
    }
    // Raised before AttackEnd, so a handler of onAttackEnd already sees the gun as reloading.
    isReload = true;
    AttackEnd();
    reloadCor = StartRoutine(DelayReloadAmmo());
}

engine::Routine FPSShooterWeapon::DelayReloadAmmo() {
    TriggerAnimator(ConstData::Reload);
    ReloadClipEffect();
    co_await engine::Seconds{reloadTime};
    // Worked out after the wait, from the counts at that time. With a clip of 30, 12 loaded and 10
    // in reserve it takes 10, leaving 22 and 0.
    const std::int32_t take = std::min(clipSize - ammo, totalAmmo);
    // Infinite ammo leaves the reserve untouched only while it holds at least a full clip; a
    // smaller one is drawn down as usual.
    const bool keepReserve = isInfinityAmmo && totalAmmo >= clipSize;
    ammo += take;
    if (!keepReserve) totalAmmo -= take;
    isReload = false;
    // A Fire trigger still waiting in the animators would otherwise play a shot right after the
    // reload.
    ResetTrigger(ConstData::Fire);
    ReloadClipEndEffect();
}

void FPSShooterWeapon::DoAction() {
    if (onActionEnd) onActionEnd(fPSWeaponSpecialType);
}

// Drops a reload in progress. Rounds are moved only after the wait, so an interrupted reload adds
// none and costs none.
void FPSShooterWeapon::SwitchWeapon() {
    isReload = false;
    ResetTrigger(ConstData::Reload);
    StopRoutine(reloadCor);
    StopRoutine(delayReloadCor);
    reloadCor = {};
    delayReloadCor = {};
}

void FPSShooterWeapon::ResetState() {}

// Gun and arms get the same trigger so that their animations stay in step; either may be absent.
void FPSShooterWeapon::TriggerAnimator(int hash) {
    if (engine::Animator* gun = weaponAnimator.Get()) gun->SetTrigger(hash);
    if (engine::Animator* arm = armAnimator.Get()) arm->SetTrigger(hash);
}

void FPSShooterWeapon::ResetTrigger(int hash) {
    if (engine::Animator* gun = weaponAnimator.Get()) gun->ResetTrigger(hash);
    if (engine::Animator* arm = armAnimator.Get()) arm->ResetTrigger(hash);
}

void FPSShooterWeapon::SetAnimatorParam(int hash, float value) {
    if (engine::Animator* gun = weaponAnimator.Get()) gun->SetFloat(hash, value);
    if (engine::Animator* arm = armAnimator.Get()) arm->SetFloat(hash, value);
}

void FPSShooterWeapon::ResetBool(int hash, bool value) {
    if (engine::Animator* gun = weaponAnimator.Get()) gun->SetBool(hash, value);
    if (engine::Animator* arm = armAnimator.Get()) arm->SetBool(hash, value);
}

void FPSShooterWeapon::StartEmitters() {
    for (const auto& p : emittShurykenParticle)
        if (engine::ParticleSystem* ps = p.Get()) ps->Emit(1);
}

void FPSShooterWeapon::StopEmitters() {
    for (const auto& p : emittShurykenParticle)
        if (engine::ParticleSystem* ps = p.Get()) ps->Stop();
}

void FPSShooterWeapon::ReloadClipEffect() {
    if (onReloadStart) onReloadStart();
}

void FPSShooterWeapon::ReloadClipEndEffect() {
    if (onReloadEnd) onReloadEnd();
}

void FPSShooterWeapon::EmptyClipEffect() {
    const float now = engine::Time::time();
    // Limits how often the empty click repeats: with fireTime 0.1 and fireIdleTime 0.2, calls
    // within 0.3 s of the last click are ignored.
    if (now - effectTimeDt <= fireTime + fireIdleTime) return;
    effectTimeDt = now;
    if (emptyClip) AudioManager::Instance()->PlayClip(emptyClip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
    if (onEmpty) onEmpty();
}

// Returns the recoil pattern to its first entry and clears the stored drift; the shoot point's
// present rotation is not touched.
void FPSShooterWeapon::ResetRecoil() {
    if (fPSShooterRecoil != nullptr) fPSShooterRecoil->ResetData();
}
