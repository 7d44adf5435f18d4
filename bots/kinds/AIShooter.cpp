/*
 * Builds a bot from its template, arms it, gives it a behaviour graph, and carries it through hits
 * and death back to a reusable state. InitAI sets targeting before the weapon, because the gun
 * takes its hit layer from the shooter manager, and chooses the graph last through SetAction.
 * weaponType is the key to the weapon code: AddWeapon sets it first, the sniper countdown tests
 * it, and DisposeWeapon uses it to tell whether there is anything to give back. Hits arrive in
 * OnReceiveDamageHandler, which reports a death once per life under isSendDeadDamage, while
 * OnDeadHandler lays the body down separately.
 */
#include "bots/kinds/AIShooter.h"

#include <algorithm>

#include "battle/data/BattleData.h"
#include "battle/layers/FPSLayerController.h"
#include "battle/records/AIDropWeaponData.h"
#include "bots/autolock/AutoLockTarget.h"
#include "bots/framework/AIAnimatorHash.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vHeadTrack.h"
#include "bots/framework/vShooterWeapon.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIBotCommon.h"
#include "bots/links/AIBattleLinks.h"
#include "bots/ragdoll/Ragdoll.h"
#include "bots/weapons/AIGrenade.h"
#include "bots/weapons/AIShooterWeapon.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/player/FPSPlayerControl.h"

namespace {
constexpr const char* kLockMovementTag = "LockMovement";
}

// The handlers are added here and not in InitAI, so a bot that is taken from the pool many times
// still hears each hit once. Filling health on start is switched off because InitAI sets the
// maximum and resets health itself.
void AIShooter::Awake() {
    vControlAIShooter::Awake();
    fillHealthOnStart = false;
    AIBotCommon::FindParts(*this, healBarUI, gameRagdoll, &autoLockHandle);
    aiThrowManager = GetComponentInChildren<AIThrowGrenadeManager>(true);
    onDead().Add(engine::Bind(this, &AIShooter::OnDeadHandler));
    onReceiveDamage().Add(engine::Bind(this, &AIShooter::OnReceiveDamageHandler));
}

// Removal builds the same object and method pairs again, so each line here has to match one in
// Awake.
void AIShooter::OnDestroy() {
    onDead().Remove(engine::Bind(this, &AIShooter::OnDeadHandler));
    onReceiveDamage().Remove(engine::Bind(this, &AIShooter::OnReceiveDamageHandler));
}

// ---- Life cycle

void AIShooter::InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                       DeadDamageCallback deadCallback) {
    vControlAIShooter::InitAI(data, row, botFaction, std::move(deadCallback));
    // Clamping changes this local copy only; the caller's template data stays as it was, and
    // SetAction below receives that original.
    AISingleBaseData mould = data.mouldData;
    mould.ClampData();
    isTerrorist = botFaction == FactionType::T;
    AIBotCommon::BeginInit(*this, row, botFaction, gameRagdoll.Get(), autoLockHandle.Get(),
                           shadowRender.Get());
    if (AIThrowGrenadeManager* thrower = aiThrowManager.Get()) thrower->InitDamageType(botName);
    // Until SetDropWeaponData assigns a gun, the drop point is the bot's own position, so
    // FindWeapon gives no move order while the bot is still within half a metre of it.
    dropWeaponPosition = transform()->position();
    isStrafeGetDamage = false;
    isSendDeadDamage = false;
    canThrowGrenadeWeapon = mould.canThrowGrenade;
    AIBotCommon::ApplyCombat(*this, mould);
    strafeType = mould.strafeMoveType;
    set_canCover(mould.action == AIActionType::Cover);
    AIBotCommon::ApplyDetection(*this, mould);
    // This has to come before AddWeapon, which passes the manager's damageLayer on to the new gun.
    SetShooterHitLayer(FPSLayerController::GetAIDamgeLayer(mould.damageTargets, true));
    SetIgnoreTags(FPSLayerController::GetDamageIgnoreTags(mould.damageTargets));

    AddWeapon(mould.weapon);

    // Base health depends on the side and not on the template. The maximum is set before
    // ResetHealth so that the reset works with this life's value and not the previous one's.
    maxHealth = BattleData::AI.GetBaseHealth(isTerrorist);
    ResetHealth();

    if (HealthBar* bar = healBarUI.Get()) bar->ResetData(botName, CountryType());
    if (AIBotCommon::ModeFunction(ModeFunctionType::AIStartImmortal)) ActiveImmortal();
    triggerRound = data.triggerRound;

    SetAction(data, isTerrorist);
}

void AIShooter::SetAction(const AISingleTData& data, bool isT) {
    vFSMBehaviourController* fsm = fsmController();
    // A graph that is not assigned is skipped, so the bot keeps the one it is running while the
    // rest of the case still applies.
    auto run = [fsm](const std::shared_ptr<vFSMBehaviour>& graph) {
        if (fsm != nullptr && graph != nullptr) fsm->ChangeBehaviour(graph);
    };
    switch (data.mouldData.action) {
        case AIActionType::Chase:
            // The same template action means opposite things for the two sides: a T bot gets the
            // player as its destination and runs there, while a CT bot switches to the companion
            // graph and follows the player.
            if (isT) {
                run(shooterFsm);
                AIBotCommon::SetCustomPoint(*this, FPSPlayerControl::Instance()->playerTrans.Get());
                SetSpeed(vAIMovementSpeed::Running);
            } else {
                run(companionFsm);
                AIBotCommon::FollowPlayer(*this);
            }
            break;
        case AIActionType::GoArea:
            run(shooterFsm);
            AIBotCommon::SetCustomPoint(*this,
                                        AIBattleLinks::GetAreaTrans(static_cast<int32_t>(data.specialArea)));
            SetSpeed(vAIMovementSpeed::Running);
            break;
        case AIActionType::Defend:
            run(defendFsm);
            AIBotCommon::TakeWaypointArea(*this, data.waypoint);
            break;
        // These three share one graph and differ elsewhere; for Cover, InitAI has already switched
        // canCover on.
        case AIActionType::Idle:
        case AIActionType::Patrol:
        case AIActionType::Cover:
            run(shooterFsm);
            AIBotCommon::TakeWaypointArea(*this, data.waypoint);
            break;
    }
    ResetHeadtrack(true);
}

// The weapon goes back to its pool at once, while the body stays until the release routine
// finishes. Stopping an earlier routine first keeps a repeated call from leaving two countdowns
// running.
void AIShooter::DelayReleaseAI(DelayReleaseCallback releaseCallback) {
    vControlAIShooter::DelayReleaseAI(std::move(releaseCallback));
    if (engine::SceneObject* shadow = shadowRender.Get()) shadow->SetActive(false);
    AIBotCommon::ResetAutoLock(autoLockHandle.Get(), false);
    DisposeWeapon();
    StopRoutine(delayRelease);
    delayRelease =
        StartRoutine(AIBotCommon::ReleaseAfter(*this, BattleData::Mode.IsPVPZombieMode, releaseWait));
}

// Stopping delayImmortal midway means the routine can no longer end the immortality, so the flag
// is cleared by hand. DisposeWeapon does nothing if DelayReleaseAI has already run, but it is
// needed when a living bot is reset directly.
void AIShooter::ResetAI() {
    StopRoutine(delayRelease);
    StopRoutine(delayImmortal);
    isImmortal = false;
    AIBotCommon::ResetAutoLock(autoLockHandle.Get(), false);
    DisposeWeapon();
    vControlAIShooter::ResetAI();
    if (Ragdoll* r = gameRagdoll.Get()) r->ResetRagdoll();
    isSendDeadDamage = false;
    isSwitchToWaitState = false;
    attackCount = 0;
    if (HealthBar* bar = healBarUI.Get()) bar->SetFireProgressActive(false);
}

// A second call starts the wait afresh. With the default of 3 s, calls at 0 s and 2 s keep the bot
// immortal until 5 s, because the first routine is stopped before it can end the effect early.
void AIShooter::ActiveImmortal() {
    StopRoutine(delayImmortal);
    delayImmortal = StartRoutine(AIBotCommon::ImmortalFor(*this, immortalWait));
}

// ---- Weapons

void AIShooter::AddWeapon(AIWeaponType type) {
    weaponType = type;
    const std::optional<BotWeaponsDefine> row = BattleData::AI.GetWeaponData(type);
    if (!row || row->Type == AIWeaponType::Bom) return;
    if (row->PlayerMeleeMap != FPSMeleeWeaponType::None) {
        minFirstAttackTime = row->ShotWaitFirstMin;
        maxFirstAttackTime = row->ShotWaitFirstMax;
        minTimeBetweenAttacks = row->ShotWaitMin;
        maxTimeBetweenAttacks = row->ShotWaitMax;
        auto ik = std::find_if(ikConfig.begin(), ikConfig.end(),
                               [type](const AIMeleeIKConfig& c) { return c.weaponType == type; });
        engine::Transform* mount = meleeWeaponHandle.Get();
        // Without a placement entry for this weapon, or without a mount, the new attack times stay
        // in force but no model is shown.
        if (ik == ikConfig.end() || mount == nullptr) return;
        mount->set_localPosition(ik->position);
        mount->set_localScale(ik->scale);
        mount->set_localEulerAngles(ik->rotate);
        weaponObj = AIBotCommon::MountModel(type, mount);
        return;
    }
    engine::Transform* mount = weaponHandle.Get();
    // A bot without a gun mount gets the model on its own root transform.
    engine::SceneObject* model = AIBotCommon::MountModel(type, mount != nullptr ? mount : transform());
    weaponObj = model;
    if (model != nullptr)
        if (vShooterManager* manager = shooterManager.Get()) manager->SetRightWeapon(model);
    SetAttackTime(row->ShotTimeMin, row->ShotTimeMax);
    SetAttackWaitTime(row->ShotWaitMin, row->ShotWaitMax);
    SetFirstAttackWaitTime(row->ShotWaitFirstMin, row->ShotWaitFirstMax);
    weaponClipSize = row->ClipSize;
    if (model != nullptr)
        if (auto* gun = model->GetComponent<AIShooterWeapon>()) {
            const vShooterManager* manager = shooterManager.Get();
            // Without a manager the gun is handed its own hitLayer back, which leaves that setting
            // unchanged.
            gun->UpdateData(botName, *row, manager != nullptr ? manager->damageLayer : gun->hitLayer);
        }
}

// Calling this twice is harmless, because the first call sets the type to None and the second
// returns at once. The manager lets go of both hands before the model is released, so it does not
// keep pointing at a gun that the pool may give to another bot. A Bom has no model here and keeps
// its type.
void AIShooter::DisposeWeapon() {
    if (weaponType == AIWeaponType::None || weaponType == AIWeaponType::Bom) return;
    weaponType = AIWeaponType::None;
    if (vShooterManager* manager = shooterManager.Get()) {
        manager->SetRightWeapon(nullptr);
        manager->SetLeftWeapon(nullptr);
    }
    if (engine::SceneObject* model = weaponObj.Get()) PoolManager::ReleaseObject(model, true);
    weaponObj.Reset();
}

// The tags go to the manager and also to guns already in either hand, so a change in mid-life
// reaches them too.
void AIShooter::SetIgnoreTags(const std::vector<std::string>& tags) {
    vShooterManager* manager = shooterManager.Get();
    if (manager == nullptr) return;
    manager->ignoreTags = tags;
    for (vShooterWeapon* gun : {manager->rWeapon.Get(), manager->lWeapon.Get()})
        if (gun != nullptr) gun->ignoreTags = tags;
}

void AIShooter::SetDropWeaponData(const AIDropWeaponData* data) {
    // No data keeps the previous id and position, which belong together.
    if (data == nullptr) return;
    dropWeaponID = data->dropID;
    dropWeaponPosition = data->pos;
}

bool AIShooter::IsArriveDropPosition(float minDistance) const {
    return engine::Vector3::Distance(transform()->position(), dropWeaponPosition) <= minDistance;
}

void AIShooter::FindWeapon() {
    if (IsArriveDropPosition(0.5f)) return;
    MoveTo(dropWeaponPosition);
}

// The old weapon has to go first, because AddWeapon overwrites weaponObj and the old model could
// then no longer be returned to its pool. The event carries the id of the drop, not the weapon
// type, so SetDropWeaponData must have been called for this gun.
void AIShooter::ChangeWeapon(AIWeaponType type) {
    DisposeWeapon();
    AddWeapon(type);
    bz_GlobalEvent<int32_t>::Send(EventData::MODE_PickupWeapon, dropWeaponID);
}

// ---- Timing

void AIShooter::SetAttackTime(float min, float max) {
    minTimeShooting = min;
    maxTimeShooting = max;
}

void AIShooter::SetFirstAttackWaitTime(float min, float max) {
    minShotWaitingFirst = min;
    maxShotWaitingFirst = max;
}

// Unlike the two setters above, this one also resets the attack timing at once, so the fields must
// be written first.
void AIShooter::SetAttackWaitTime(float min, float max) {
    minShotWaiting = min;
    maxShotWaiting = max;
    ResetAttackTime();
}

// waitingToShot is a point in game time, not a duration: 62.5 at time 60 leaves 2.5 s, and the
// result turns negative once the moment has passed. The subtraction is done in double and narrowed
// afterwards, which keeps small differences exact late in a long session.
float AIShooter::RemainingShotWait() const {
    return static_cast<float>(waitingToShot - engine::Time::timeAsDouble());
}

// The base runs first so that the countdown bar is started from the wait as it stands after that
// call.
void AIShooter::InitAttackTime() {
    vControlAIShooter::InitAttackTime();
    if (!IsSniperWeapon(weaponType)) return;
    isSwitchToWaitState = false;
    if (HealthBar* bar = healBarUI.Get()) bar->EnabledFireProgress(RemainingShotWait());
}

void AIShooter::ResetAttackTime() {
    vControlAIShooter::ResetAttackTime();
    if (!IsSniperWeapon(weaponType)) return;
    isSwitchToWaitState = false;
    if (HealthBar* bar = healBarUI.Get()) bar->SetFireProgressActive(false);
}

void AIShooter::SwitchToWaitState() {
    if (!IsSniperWeapon(weaponType)) return;
    const vShooterManager* manager = shooterManager.Get();
    // A bot without a shooter manager counts as not reloading, so only the combat test can stop
    // its bar.
    if (!isInCombat || (manager != nullptr && manager->isReloading())) return;
    if (HealthBar* bar = healBarUI.Get()) bar->EnabledFireProgress(RemainingShotWait());
}

// ---- Movement

bool AIShooter::strafeCombatMovement() const {
    switch (strafeType) {
        case AIStrafeType::EnterCombat:
            return true;
        case AIStrafeType::GetDamage:
            return isStrafeGetDamage;
        case AIStrafeType::FireEnd: {
            const vShooterManager* manager = shooterManager.Get();
            return manager != nullptr && manager->isReloading();
        }
        case AIStrafeType::None:
            break;
    }
    return false;
}

void AIShooter::SetStrafe() {
    if (strafeReference) return;
    isStrafing = true;
    SetAnimatorBool(AIAnimatorHash::IsStrafing, true);
}

void AIShooter::FouceRotateTo(const engine::Vector3& direction) {
    temporaryDirection = {direction.x, 0.0f, direction.z};
    temporaryDirectionTime = 2.0f;
}

// Changes only the graph and the head tracking; unlike SetAction it leaves destination and speed
// alone. A type other than Companion or Defend falls back to the shooter graph.
void AIShooter::SetFSM(AIFSMType type) {
    vFSMBehaviourController* fsm = fsmController();
    const std::shared_ptr<vFSMBehaviour>& graph = type == AIFSMType::Companion ? companionFsm
                                                  : type == AIFSMType::Defend  ? defendFsm
                                                                               : shooterFsm;
    if (fsm != nullptr && graph != nullptr) fsm->ChangeBehaviour(graph);
    ResetHeadtrack(true);
}

// Repeated calls are harmless: the tag is added only when absent, so erasing a single entry is
// enough to remove what this method added.
void AIShooter::ResetHeadtrack(bool unlock) {
    vHeadTrack* track = GetComponentInChildren<vHeadTrack>(true);
    if (track == nullptr) return;
    std::vector<std::string>& tags = track->animatorTags;
    auto it = std::find(tags.begin(), tags.end(), kLockMovementTag);
    if (unlock) {
        if (it != tags.end()) tags.erase(it);
    } else if (it == tags.end()) {
        tags.emplace_back(kLockMovementTag);
    }
}

// ---- Hits and death

void AIShooter::OnFindTarget() {
    if (!isTerrorist) AIBattleLinks::TryPlayRadio(RadioType::FindEnemy, botName);
}

// The strafe flag is set ahead of every early return, so any hit counts for it. Hit effects come
// before the death test, so the killing shot shows them too, while hits on a body already reported
// dead stop at isSendDeadDamage.
void AIShooter::OnReceiveDamageHandler(vDamage& damage) {
    isStrafeGetDamage = true;
    if (!isTerrorist && !isDead()) AIBattleLinks::TryPlayRadio(RadioType::GetDamage, botName);
    if (isSendDeadDamage) return;
    if (damage.dealtByPlayer) {
        AIBotCommon::SendHitEffect(damage, currentArmor);
        AIBotCommon::SendHeadShot(damage);
        if (BattleData::IsHeadshotTarget(damage.reaction_id)) AIBattleLinks::PlayHeadShotAudio();
    }
    if (!isDead()) return;
    // damageType carries the attacker's name, as bots' weapons are set up with botName, so the
    // kill is called out by the one who made it. A dying companion calls out under its own name.
    if (isTerrorist)
        AIBattleLinks::TryPlayRadio(RadioType::KillEnemy, damage.damageType);
    else
        AIBattleLinks::TryPlayRadio(RadioType::Death, botName);
    AIBotCommon::RecordPlayerKill(damage);
    // Set before the callback, so that further damage raised from inside it cannot report the same
    // death again.
    isSendDeadDamage = true;
    if (onDeadDamage) onDeadDamage(damage, gameObject());
}

// Both sides' bodies are laid down as DeadT, whatever faction the bot fought for.
void AIShooter::OnDeadHandler(engine::SceneObject* /*self*/) {
    AIBotCommon::LayRagdoll(*this, gameRagdoll.Get(), FactionType::DeadT);
}
