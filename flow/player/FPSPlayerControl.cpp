/*
 * Takes one player object through spawning, fighting, dying, spectating and turning into a zombie.
 * Awake fetches it once and keeps weak references to its parts, which the other methods look up
 * again at each use. SpawnPlayer clears what the previous life left behind and readies body,
 * health and weapons; SetActive then switches the parts together. After a death player3rdObj holds
 * the body left behind, and while spectating playerCameraTrans points at the follow camera until
 * DisposeWatcher returns it to the first-person one. active_ and watching_ keep event
 * registrations paired.
 */
#include "flow/player/FPSPlayerControl.h"

#include <cmath>

#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "data/profile/FPSWeaponState.h"
#include "engine/base/Debug.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/battle/FPSBattleControl.h"
#include "flow/level/FPSLevelControl.h"
#include "flow/ui/FPSUIControl.h"
#include "player/weapons/FPSShooterWeapon.h"

void FPSPlayerControl::Awake() {
    if (!AssetsData::Prefabs) return;
    engine::SceneObject* obj =
        PoolManager::SpawnObject(AssetsData::Prefabs->memoneyAssets.PlayerController.prefab.Get());
    if (obj == nullptr) {
        engine::Debug::LogError("the player template is not available");
        return;
    }
    // The object stays off until SpawnPlayer switches it on, which is why the searches below pass
    // true to take in inactive objects.
    obj->SetActive(false);
    playerObj = obj;
    playerHealthMgr = obj->GetComponentInChildren<vHealthController>(true);
    playerWeaponMgr = obj->GetComponentInChildren<FPSWeaponManager>(true);
    playerMgr = obj->GetComponentInChildren<FPSController>(true);
    playerTrans = obj->transform();
    // Read through playerWeaponMgr, so it has to come after that reference is set.
    playerCameraTrans = FirstPersonCamera();
}

engine::Transform* FPSPlayerControl::FirstPersonCamera() const {
    const FPSWeaponManager* weapons = playerWeaponMgr.Get();
    const engine::Camera* cam = weapons ? weapons->worldCamera.Get() : nullptr;
    return cam ? cam->transform() : nullptr;
}

void FPSPlayerControl::SpawnPlayer(bool resetData, bool resetPlayerPosition) {
    FPSBattleAudioControl* audio = FPSBattleAudioControl::Instance();
    // The battle audio's listener stays off while the player is in the battle; DisposePlayer
    // switches it on again.
    audio->SetAudioListenerEnable(false);
    audio->PlayStart();
    // The old body and the spectator view go before the check for the player object, so they are
    // cleared even when there is no player to spawn.
    DisposeRagdoll();
    DisposeWatcher();
    engine::SceneObject* obj = playerObj.Get();
    if (obj == nullptr) return;
    if (!obj->activeSelf()) obj->SetActive(true);
    if (resetPlayerPosition) {
        const LevelSingleData& level = *BattleData::Mode.LevelData;
        // When the level has no such area the player stays where it stands, with its old rotation.
        if (LevelAreaData* area = FPSLevelControl::Instance()->GetArea(level.playerArea, true)) {
            playerTrans->SetParent(transform(), true);
            playerTrans->set_position(area->GetRandomPos());
            // Only the turn about the vertical axis comes from the level: a rotatePlayer of 90
            // faces the player a quarter turn round and keeps it upright.
            playerTrans->set_rotation(engine::Quaternion::Euler({0, level.rotatePlayer, 0}));
        }
    }
    if (FPSController* body = playerMgr.Get()) body->ResetData(resetData);
    if (vHealthController* health = playerHealthMgr.Get()) {
        // The maximum is read anew and set before ResetHealth, so the reset works with this life's
        // value and not the last one's.
        health->maxHealth = BattleData::Player.GetHealth();
        health->maxArmor = 0;
        health->ResetHealth();
    }
    if (FPSWeaponManager* weapons = playerWeaponMgr.Get()) weapons->ResetData();
    // An ammo offer still marked open from the previous life would block every later one in
    // OnGetAmmo.
    isOpenAmmoUI = false;
    bz_GlobalEvent<>::Send(EventData::BATTLE_UpdatePlayerHealth);
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdatePropUI);
}

void FPSPlayerControl::SetActive(bool active) {
    if (FPSWeaponManager* weapons = playerWeaponMgr.Get()) weapons->SetActive(active);
    // A switched-off player takes no damage. Switching on clears the flag, so spawn protection has
    // to be started after SetActive(true) or it is lost on the health part.
    if (vHealthController* health = playerHealthMgr.Get()) health->isImmortal = !active;
    if (FPSController* body = playerMgr.Get()) body->SetActive(active);
    // Only a change of state registers or unregisters: the zombie player's restart switches on twice.
    if (active == active_) return;
    active_ = active;
    if (active) {
        bz_GlobalEvent<>::Register(EventData::MODE_UpdateBuff,
                                   engine::Bind(this, &FPSPlayerControl::UpdateBuffEfect));
    } else {
        bz_GlobalEvent<>::Unregister(EventData::MODE_UpdateBuff,
                                     engine::Bind(this, &FPSPlayerControl::UpdateBuffEfect));
        // The protection routine ends by clearing isImmortal. Left running, it would make a
        // switched-off player vulnerable after up to three seconds.
        StopImmortal();
        FPSUIControl::Instance()->HideBattleFollowUI();
    }
}

// Applies a buff change in the middle of a battle. Health is reset and announced even without a
// weapon set; speed, fire rate, reload and weapon buffs are refreshed only when there is one.
void FPSPlayerControl::UpdateBuffEfect() {
    if (vHealthController* health = playerHealthMgr.Get()) {
        health->maxHealth = BattleData::Player.GetHealth();
        health->maxArmor = 0;
        health->ResetHealth();
    }
    bz_GlobalEvent<>::Send(EventData::BATTLE_UpdatePlayerHealth);
    FPSWeaponManager* weapons = playerWeaponMgr.Get();
    if (weapons == nullptr) return;
    if (FPSController* body = playerMgr.Get()) body->UpdateSpeed(weapons->CurrentMoveSpeed());
    weapons->UpdateShotSpeed();
    weapons->UpdateReloadSpeed();
    weapons->UpdateWeaponBuff();
}

void FPSPlayerControl::SetImmortal(bool able) {
    // A running protection is replaced, not added to: a second call after two seconds gives three
    // seconds again, five in total.
    StopImmortal();
    if (able) immortalCor = StartRoutine(ImmortalRoutine());
}

void FPSPlayerControl::StopImmortal() {
    StopRoutine(immortalCor);
    immortalCor = {};
}

engine::Routine FPSPlayerControl::ImmortalRoutine() {
    if (vHealthController* health = playerHealthMgr.Get()) health->isImmortal = true;
    if (FPSWeaponManager* weapons = playerWeaponMgr.Get()) weapons->SetImmortal(true);
    float remaining = 3.0f;
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        // Sends the share of time left: after 0.75 seconds it is 2.25 / 3 = 0.75. The last step
        // can fall below zero, so an exact 0 is sent after the loop.
        bz_GlobalEvent<float>::Send(EventData::BATTLE_UpdateInvincibleCountDown, remaining / 3.0f);
        co_await engine::NextFrame{};
    }
    bz_GlobalEvent<float>::Send(EventData::BATTLE_UpdateInvincibleCountDown, 0.0f);
    if (vHealthController* health = playerHealthMgr.Get()) health->isImmortal = false;
}

void FPSPlayerControl::AddHealth(float addRate) {
    vHealthController* health = playerHealthMgr.Get();
    if (health == nullptr) return;
    if (AssetsData::Prefabs) {
        if (engine::SceneObject* fx =
                PoolManager::SpawnObject(AssetsData::Prefabs->commonAssets.FxAddHealth.prefab.Get(),
                                         {0, 1, 0.5f}, engine::Quaternion::Euler({-90, 0, 180}))) {
            if (auto* release = fx->GetComponent<DelayReleaseObj>()) release->DelayRelease(true);
            // Parented without keeping the world position, so the spawn position and rotation
            // above become offsets from the player: one unit up and half a unit forward.
            fx->transform()->SetParent(playerTrans.Get(), false);
        }
    }
    // The rate is a share of the maximum, and the fraction is cut off: a maximum of 150 with a
    // rate of 0.25 adds 37.
    health->AddHealth(static_cast<std::int32_t>(static_cast<float>(health->maxHealth) * addRate));
    bz_GlobalEvent<>::Send(EventData::BATTLE_UpdatePlayerHealth);
}

// Switches the held zombie weapon's skill on or off. Both directions start from the base value, so
// switching on twice does not add up.
void FPSPlayerControl::Skill(bool able) {
    const FPSWeaponManager* weapons = playerWeaponMgr.Get();
    IFPSMeleeWeapon* melee = weapons ? weapons->currentMeleeWeapon : nullptr;
    if (melee == nullptr) return;
    switch (melee->WeaponType()) {
        case FPSMeleeWeaponType::Zombie3: {
            const float speed = melee->WeaponMoveSpeed();
            // For a weapon speed of 5 the skill gives 8, and switching it off gives 5 again.
            if (FPSController* body = playerMgr.Get()) body->UpdateSpeed(able ? speed * 1.6f : speed);
            break;
        }
        case FPSMeleeWeaponType::Zombie2:
            if (vHealthController* health = playerHealthMgr.Get())
                health->currentArmor = able ? static_cast<float>(BattleData::Player.GetHealth()) : 0.0f;
            break;
        default:
            break;
    }
}

void FPSPlayerControl::CheckAmmoNone() {
    FPSWeaponManager* weapons = playerWeaponMgr.Get();
    if (weapons == nullptr || !weapons->IsShotWeapon()) return;
    const FPSShooterWeapon* gun = weapons->currentShotWeapon.Get();
    // An offer needs both clip and reserve to be empty; a gun that can still be reloaded is left
    // alone.
    if (gun == nullptr || gun->ammo > 0 || gun->totalAmmo > 0) return;
    // The RPG goes straight to an advertisement offer. Other guns first use a cartridge the player
    // owns and get the offer only when none is left.
    if (gun->weaponType == FPSShooterWeaponType::RPG) {
        OnGetAmmo(FPSPropType::RPGBullet, LogAdType::PropRewardAd, true);
    } else if (FPSPropState::GetPropState(FPSPropType::Cartridge).count > 0) {
        weapons->AddWeaponAmmo(false);
    } else {
        OnGetAmmo(FPSPropType::Cartridge, LogAdType::ClipRewardAd, true);
    }
}

void FPSPlayerControl::OnGetAmmo(FPSPropType propType, LogAdType adType, bool pause) {
    // CheckAmmoNone can come here again while the dialog is open; the flag keeps a second one from
    // opening. OnGetAmmoRes or the next spawn lowers it.
    if (isOpenAmmoUI) return;
    isOpenAmmoUI = true;
    const std::int32_t count = Global::GetPropAdRewardCount(propType);
    IRewardAdConfirmUI* dialog = FPSUIControl::Instance()->ShowConfirmUI();
    if (dialog == nullptr) {
        // A dialog that cannot open counts as a refusal, which also lowers the flag; otherwise no
        // further offer could be made in this life.
        OnGetAmmoRes(false);
        return;
    }
    // Set before GetProps, so the answer has somewhere to go from the moment the dialog starts.
    dialog->onClose = [this](bool succ) { OnGetAmmoRes(succ); };
    dialog->GetProps(propType, count, adType, pause);
}

void FPSPlayerControl::OnGetAmmoRes(bool succ) {
    isOpenAmmoUI = false;
    FPSWeaponManager* weapons = playerWeaponMgr.Get();
    if (weapons == nullptr) return;
    if (succ) {
        weapons->AddWeaponAmmo(true);
    } else {
        // Without new ammo the weapon set is asked to move on from the empty gun.
        weapons->CheckAmmoAndSwitchWeapon();
    }
}

void FPSPlayerControl::SpawnRagdoll(const std::shared_ptr<engine::Template>& prefab, bool deathAni) {
    FPSBattleAudioControl::Instance()->PlayPlayerDead();
    if (engine::Transform* t = playerTrans.Get()) {
        engine::Vector3 forward = t->forward();
        // A forward vector of almost no length counts as zero and puts the body exactly at the
        // player. Normally it lands one unit ahead: from (2, 0, 5) facing along z, at (2, 0, 6).
        if (forward.magnitude() < 0.00001f) forward = engine::Vector3::zero;
        DisposeRagdoll();
        player3rdObj = PoolManager::SpawnObject(prefab, t->position() + forward, t->rotation());
    }
    if (FPSController* body = playerMgr.Get(); deathAni && body != nullptr) body->PlayDeathAnim();
}

void FPSPlayerControl::DisposeRagdoll() {
    engine::SceneObject* obj = player3rdObj.Get();
    player3rdObj = nullptr;
    if (obj != nullptr) PoolManager::ReleaseObject(obj);
}

// Turns a dead player into a spectator: the first-person object goes off, a body is left in its
// place, and the follow camera looks at that body first and at a bot later.
void FPSPlayerControl::BecomeWatcher() {
    if (engine::SceneObject* obj = playerObj.Get()) obj->SetActive(false);
    FPSUIControl* ui = FPSUIControl::Instance();
    ui->HideBattleInputUI();
    // The death animation is refused because the first-person object that would play it is already
    // off.
    if (AssetsData::Prefabs) SpawnRagdoll(AssetsData::Prefabs->shooterAssets.RagdollCT.prefab.Get(), false);
    ui->ShowBattleFollowUI();
    if (AssetsData::Prefabs) {
        if (engine::SceneObject* cam = PoolManager::SpawnObject(
                AssetsData::Prefabs->commonAssets.TPSFollowController.prefab.Get())) {
            followCameraObj = cam;
            followCamera = cam->GetComponentInChildren<CameraFollowWithCollision>(true);
            if (CameraFollowWithCollision* orbit = followCamera.Get()) {
                engine::SceneObject* ragdoll = player3rdObj.Get();
                orbit->SetTarget(ragdoll ? ragdoll->transform() : nullptr);
            }
            // Readers of playerCameraTrans now get the spectator's viewpoint; DisposeWatcher
            // points it back.
            playerCameraTrans = cam->transform();
        }
    }
    // Becoming a watcher twice without DisposeWatcher between must not register the handler twice.
    if (!watching_) {
        bz_GlobalEvent<>::Register(EventData::INPUT_WatcherSwitchNext,
                                   engine::Bind(this, &FPSPlayerControl::OnSwitchTarget));
        watching_ = true;
    }
    StopSwitchToAI();
    switchToAICor = StartRoutine(SwitchToAIRoutine());
}

engine::Routine FPSPlayerControl::SwitchToAIRoutine() {
    co_await engine::Seconds{3.5f};
    // Cleared first because OnSwitchTarget calls StopSwitchToAI, which would otherwise stop this
    // very routine while it is running.
    switchToAICor = {};
    DisposeRagdoll();
    OnSwitchTarget();
}

void FPSPlayerControl::OnSwitchTarget() {
    // A switch by hand within the 3.5 seconds cancels the timed one, so the chosen target is not
    // replaced a moment later.
    StopSwitchToAI();
    if (CameraFollowWithCollision* orbit = followCamera.Get();
        orbit != nullptr && followCameraObj.Get() != nullptr)
        orbit->SetTarget(FPSAIControl::Instance()->GetActiveCTAI());
}

void FPSPlayerControl::StopSwitchToAI() {
    StopRoutine(switchToAICor);
    switchToAICor = {};
}

// Undoes BecomeWatcher. SpawnPlayer and DisposePlayer call it whether or not the player was
// watching, so each step accepts that there is nothing to undo.
void FPSPlayerControl::DisposeWatcher() {
    playerCameraTrans = FirstPersonCamera();
    StopSwitchToAI();
    if (watching_) {
        bz_GlobalEvent<>::Unregister(EventData::INPUT_WatcherSwitchNext,
                                     engine::Bind(this, &FPSPlayerControl::OnSwitchTarget));
        watching_ = false;
    }
    FPSUIControl::Instance()->HideBattleFollowUI();
    if (engine::SceneObject* cam = followCameraObj.Get()) {
        // The camera loses its target before it returns to the pool, so the next user does not get
        // one that still follows an old bot.
        if (CameraFollowWithCollision* orbit = followCamera.Get()) orbit->SetTarget(nullptr);
        PoolManager::ReleaseObject(cam);
    }
    followCameraObj = nullptr;
    followCamera = nullptr;
}

// Turns the living player object into a zombie on the spot. The mode has to set PlayerIsZombie
// beforehand, and StartBattle comes last because it runs the battle again on the state prepared
// here.
void FPSPlayerControl::BecomeZombie() {
    if (FPSController* body = playerMgr.Get()) body->UpdateLayerAndTag("Zombie", 19);
    FPSAIControl::Instance()->ClearZombieTarget();
    BattleData::ResetData(false);
    FPSBattleControl::Instance()->StartBattle(false, false);
}

void FPSPlayerControl::DisposePlayer() {
    FPSBattleAudioControl::Instance()->SetAudioListenerEnable(true);
    DisposeRagdoll();
    DisposeWatcher();
    if (engine::SceneObject* obj = playerObj.Get(); obj != nullptr && obj->activeSelf())
        obj->SetActive(false);
}
