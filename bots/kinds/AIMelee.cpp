/*
 * Drives close-combat bots, including the bomber that blows itself up, and the blast object it
 * spawns. InitAI sets side, weapon, senses, health and task in that order, since later steps use
 * the name, side and placement set earlier. For a bomber, Attack starts a delayed routine that
 * spawns an AIBomBullet and then kills the bot; other weapons leave the attack to the base class.
 * The blast damages what it overlaps at once, shows its effect and pushes bodies over the next
 * frames, then returns itself to the pool. Bots are pooled too, so ResetAI stops the routines and
 * clears their flags.
 */
#include "bots/kinds/AIMelee.h"

#include <algorithm>

#include "battle/data/BattleData.h"
#include "bots/autolock/AutoLockTarget.h"
#include "bots/framework/AIAnimatorHash.h"
#include "bots/framework/vDamageHelper.h"
#include "bots/framework/vMeleeManager.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIBotCommon.h"
#include "bots/links/AIBattleLinks.h"
#include "bots/ragdoll/Ragdoll.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "core/utils/Utils.h"
#include "data/global/AssetsData.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "flow/player/FPSPlayerControl.h"

const int AIMelee::kHitDirection = engine::Animator::StringToHash("HitDirection");
const int AIMelee::kReactionID = engine::Animator::StringToHash("ReactionID");

void AIMelee::Awake() {
    vControlAIMelee::Awake();
    // The base Awake has run by now; InitAI fills the health once the spawn's side has settled the
    // maximum.
    fillHealthOnStart = false;
    AIBotCommon::FindParts(*this, healBarUI, gameRagdoll, &autoLockHandle);
    onDead().Add(engine::Bind(this, &AIMelee::OnDeadHandler));
    onReceiveDamage().Add(engine::Bind(this, &AIMelee::OnReceiveDamageHandler));
}

void AIMelee::OnDestroy() {
    onDead().Remove(engine::Bind(this, &AIMelee::OnDeadHandler));
    onReceiveDamage().Remove(engine::Bind(this, &AIMelee::OnReceiveDamageHandler));
}

// ---- Life cycle

void AIMelee::InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                     DeadDamageCallback deadCallback) {
    vControlAIMelee::InitAI(data, row, botFaction, std::move(deadCallback));
    // Clamping works on a copy, so the caller's spawn data stays as it was.
    AISingleBaseData mould = data.mouldData;
    mould.ClampData();
    isTerrorist = botFaction == FactionType::T;
    AIBotCommon::BeginInit(*this, row, botFaction, gameRagdoll.Get(), autoLockHandle.Get(),
                           shadowRender.Get());
    isSendDeadDamage = false;
    isBomAttacking = false;
    isOpenJumpTrigger = true;
    isBlocking = false;
    type = mould.modelType;
    AIBotCommon::ApplyCombat(*this, mould);
    strafeType = mould.strafeMoveType;

    // Needs botName from BeginInit, because the melee manager is given it as the attacker's name.
    ResetWeapon(mould);
    AIBotCommon::ApplyDetection(*this, mould);

    // The maximum depends on the side, and ResetHealth and the bar build on it, so these lines
    // keep their order.
    maxHealth = BattleData::AI.GetBaseHealth(isTerrorist);
    ResetHealth();
    if (HealthBar* bar = healBarUI.Get()) bar->ResetData(botName, CountryType());
    if (AIBotCommon::ModeFunction(ModeFunctionType::AIStartImmortal)) ActiveImmortal();
    triggerRound = data.triggerRound;

    // Has to follow BeginInit: ResetPlacement inside it computes the start position, which a
    // GoArea or Chase task replaces here.
    ResetAction(data);
}

void AIMelee::ResetWeapon(const AISingleBaseData& mould) {
    weaponType = mould.weapon;
    vMeleeManager* manager = meleeManager.Get();
    // Whether the weapon has an entry in ikConfig decides the path. Without one the method returns
    // early, so no model is mounted and the attack times are not touched.
    auto ik = std::find_if(ikConfig.begin(), ikConfig.end(),
                           [this](const AIMeleeIKConfig& c) { return c.weaponType == weaponType; });
    if (ik == ikConfig.end()) {
        // The bomber: no model, a tenth of the player's health per hit at arm's length.
        if (manager != nullptr) manager->Init(botName, BattleData::AI.GetMeleeDamage(0.1f), 2.5f);
        return;
    }
    if (engine::Transform* mount = weaponContainer.Get()) {
        // MountModel puts the model at the mount's origin, unturned, so the weapon's offset, turn
        // and scale come from the mount. The manager refreshes after that, when the model is
        // already in place.
        mount->set_localPosition(ik->position);
        mount->set_localScale(ik->scale);
        mount->set_localEulerAngles(ik->rotate);
        weaponObj = AIBotCommon::MountModel(weaponType, mount);
        if (manager != nullptr) manager->RefreshWeapons();
    }
    const std::optional<BotWeaponsDefine> row = BattleData::AI.GetWeaponData(weaponType);
    // A weapon without a data row keeps its model, but the attack times and the manager's damage
    // stay as they were.
    if (!row) return;
    minFirstAttackTime = row->ShotWaitFirstMin;
    maxFirstAttackTime = row->ShotWaitFirstMax;
    minTimeBetweenAttacks = row->ShotWaitMin;
    maxTimeBetweenAttacks = row->ShotWaitMax;
    if (manager != nullptr)
        manager->Init(botName, BattleData::Mode.IsPVPMode ? row->PVPDamage : row->Damage,
                      mould.attackDistance);
}

void AIMelee::ResetAction(const AISingleTData& data) {
    switch (data.mouldData.action) {
        case AIActionType::Patrol:
        case AIActionType::Defend:
            AIBotCommon::TakeWaypointArea(*this, data.waypoint);
            break;
        case AIActionType::GoArea:
            // GetAreaTrans may give null; SetCustomPoint then uses the bot's own position.
            AIBotCommon::SetCustomPoint(*this,
                                        AIBattleLinks::GetAreaTrans(static_cast<int32_t>(data.specialArea)));
            break;
        case AIActionType::Chase:
            // A T bot takes the player's transform as its custom point, with the start position
            // copied from where the player stands now. A bot of another side gets the companion
            // component and keeps following.
            if (isTerrorist)
                AIBotCommon::SetCustomPoint(*this, FPSPlayerControl::Instance()->playerTrans.Get());
            else
                AIBotCommon::FollowPlayer(*this);
            break;
        case AIActionType::Idle:
        case AIActionType::Cover:
            break;
    }
}

void AIMelee::DisposeWeapon() {
    // Neither type has a pooled model to return. Because the type becomes None at the end, a
    // second call stops here, which lets both DelayReleaseAI and ResetAI call this for the same
    // life. A bomber keeps its type.
    if (weaponType == AIWeaponType::None || weaponType == AIWeaponType::Bom) return;
    // The manager drops its weapons before the model goes back to the pool, so it does not hold on
    // to an object that another bot may receive.
    if (vMeleeManager* manager = meleeManager.Get()) manager->ClearWeapons();
    if (engine::SceneObject* model = weaponObj.Get()) PoolManager::ReleaseObject(model, true);
    weaponObj.Reset();
    weaponType = AIWeaponType::None;
}

void AIMelee::DelayReleaseAI(DelayReleaseCallback releaseCallback) {
    vControlAIMelee::DelayReleaseAI(std::move(releaseCallback));
    if (engine::SceneObject* shadow = shadowRender.Get()) shadow->SetActive(false);
    AIBotCommon::ResetAutoLock(autoLockHandle.Get(), false);
    // A bomber whose blast has begun is released on the next frame, while other bots lie for
    // releaseWait seconds. The flag stays set after BomRoutine ends, so it still holds when the
    // release is asked for.
    const bool ownBlast = weaponType == AIWeaponType::Bom && isBomAttacking;
    DisposeWeapon();
    StopRoutine(delayRelease);
    delayRelease = StartRoutine(AIBotCommon::ReleaseAfter(*this, ownBlast, releaseWait));
}

void AIMelee::ResetAI() {
    // The routines stop before the flags are cleared. Otherwise one of them could resume on the
    // pooled bot and change isImmortal or set off a blast in its next life.
    StopRoutine(delayRelease);
    StopRoutine(delayImmortal);
    StopBom();
    isImmortal = false;
    AIBotCommon::ResetAutoLock(autoLockHandle.Get(), false);
    DisposeWeapon();
    vControlAIMelee::ResetAI();
    if (Ragdoll* r = gameRagdoll.Get()) r->ResetRagdoll();
    ResetBlockTime();
    isSendDeadDamage = false;
    isBomAttacking = false;
}

void AIMelee::ActiveImmortal() {
    // A second call starts the full wait again, so an older timer cannot end the new immortality
    // early.
    StopRoutine(delayImmortal);
    delayImmortal = StartRoutine(AIBotCommon::ImmortalFor(*this, immortalWait));
}

// ---- Attack and blast

void AIMelee::Attack(bool strongAttack, int32_t attackID, bool forceCanAttack) {
    vControlAIMelee::Attack(strongAttack, attackID, forceCanAttack);
    // Attacks repeated during the countdown do not restart it or add a second blast, and a bot
    // without health does not start one.
    if (weaponType != AIWeaponType::Bom || delayBom.IsRunning() || currentHealth() <= 0.0f) return;
    delayBom = StartRoutine(BomRoutine());
}

void AIMelee::StopBom() {
    StopRoutine(delayBom);
}

engine::Routine AIMelee::BomRoutine() {
    // Both flags go up before the wait. StopBom ends the routine without lowering them, so ResetAI
    // clears them itself.
    isImmortal = true;
    isBomAttacking = true;
    co_await engine::Seconds{bomWait};
    const auto prefab =
        AssetsData::Prefabs ? AssetsData::Prefabs->commonAssets.AIBulletBom.prefab.Get() : nullptr;
    // The blast starts one unit above the bot's origin. If no object comes back, the bot still
    // kills itself below; an object without an AIBomBullet goes straight back to the pool.
    if (engine::SceneObject* o = PoolManager::SpawnObject(
            prefab, transform()->position() + engine::Vector3::up, engine::Quaternion::identity)) {
        // One explosion per blast: InitBullet explodes, nothing calls Explode again.
        if (auto* blast = o->GetComponent<AIBomBullet>())
            blast->InitBullet(BattleData::AI.GetMeleeDamage(0.2f), botName);
        else
            PoolManager::ReleaseObject(o);
    }
    KillSelf(botName);
}

// ---- Hits and death

bool AIMelee::strafeCombatMovement() const {
    return strafeType != AIStrafeType::None;
}

void AIMelee::FouceRotateTo(const engine::Vector3& direction) {
    // The height is dropped so the bot turns on the level: (1, 5, 2) becomes (1, 0, 2). The length
    // is not normalised.
    temporaryDirection = {direction.x, 0.0f, direction.z};
    temporaryDirectionTime = 2.0f;
}

void AIMelee::OnFindTarget() {
    if (!isTerrorist) AIBattleLinks::TryPlayRadio(RadioType::FindEnemy, botName);
}

void AIMelee::TriggerDamageRection(vDamage* damage) {
    if (damage != nullptr) PlayHitReaction(*this, *damage);
}

void AIMelee::PlayHitReaction(vAIMotor& bot, const vDamage& damage) {
    engine::Animator* a = bot.animator.Get();
    // Takes a vAIMotor rather than an AIMelee, so other kinds can share it. A rolling or dead bot,
    // or one without a running animator, shows no reaction.
    if (bot.isRolling || a == nullptr || !a->isActiveAndEnabled() || bot.currentHealth() <= 0.0f) return;
    // The direction is set even when the hit asks for no reaction. A hit without a sender keeps
    // the last direction.
    if (const engine::Transform* sender = damage.sender.Get()) {
        bot.SetAnimatorFloat(kHitDirection, static_cast<float>(vDamageHelper::HitAngle(
                                                *bot.transform(), sender->position(), true)));
    }
    if (!damage.hitReaction) return;
    // A big hit returns before the normal reaction, so a single hit does not trigger both.
    if (damage.bigHitReaction) {
        bot.SetAnimatorTrigger(AIAnimatorHash::ResetBigHit);
        if (const engine::Transform* sender = damage.sender.Get())
            bot.SetAnimatorFloat(AIAnimatorHash::BigHit, Utils::GetHitAnale(*sender, *bot.transform()));
        return;
    }
    // The id is in place before the trigger fires, so the animator has it when it picks the
    // reaction.
    bot.SetAnimatorInteger(kReactionID, damage.reaction_id);
    bot.SetAnimatorTrigger(AIAnimatorHash::TriggerReaction);
    bot.SetAnimatorTrigger(AIAnimatorHash::ResetState);
}

void AIMelee::OnReceiveDamageHandler(vDamage& damage) {
    // Skipped on the killing hit, where a bot that is not T plays its death line below instead.
    if (!isTerrorist && !isDead()) AIBattleLinks::TryPlayRadio(RadioType::GetDamage, botName);
    if (isSendDeadDamage) return;
    AIBotCommon::SendHitEffect(damage, currentArmor);
    if (!isDead()) return;
    // Set before the events and the callback, so a further hit arriving from one of them cannot
    // report the death twice.
    isSendDeadDamage = true;
    if (isTerrorist) {
        // damageType serves as the attacker's name here: AIBomBullet fills it that way too. The
        // death line below takes the victim's own name.
        AIBattleLinks::TryPlayRadio(RadioType::KillEnemy, damage.damageType);
        // Whoever dealt it: the death of a T melee bot marks the player's head shot.
        AIBotCommon::SendHeadShot(damage);
        if (BattleData::IsHeadshotTarget(damage.reaction_id)) AIBattleLinks::PlayHeadShotAudio();
    } else {
        AIBattleLinks::TryPlayRadio(RadioType::Death, botName);
    }
    AIBotCommon::RecordPlayerKill(damage);
    if (onDeadDamage) onDeadDamage(damage, gameObject());
}

void AIMelee::OnDeadHandler(engine::SceneObject* /*self*/) {
    // The dead tag is the same for both sides.
    AIBotCommon::LayRagdoll(*this, gameRagdoll.Get(), FactionType::DeadT);
}

// ---- AIBomBullet

void AIBomBullet::Awake() {
    cacheTrans = transform();
}

void AIBomBullet::InitBullet(int32_t value, std::string attackerName) {
    // Damage and name are stored first, because Explode deals its hits before it returns.
    damageValue = value;
    damageType = std::move(attackerName);
    Explode();
}

void AIBomBullet::Explode() {
    // The handle runs from the blast until ResetBomb, so a second call in that time does nothing.
    if (explodCor.IsRunning()) return;
    onExplode.Invoke();
    const engine::Vector3 centre = transform()->position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, maxExplosionRadius, applyDamageLayer,
                                                              engine::QueryTriggerInteraction::Collide)) {
        engine::SceneObject* o = c->gameObject();
        // An object with several colliders in range is hit once. The check is by object and not by
        // bot, so body parts that are separate objects count separately.
        if (std::any_of(collidersReached.begin(), collidersReached.end(),
                        [o](const engine::Weak<engine::SceneObject>& w) { return w.Get() == o; }))
            continue;
        collidersReached.emplace_back(o);
        vDamage d;
        // The sender is the blast itself, so hit directions are measured from the explosion and
        // not from the bomber.
        d.sender = transform();
        d.damageType = damageType;
        d.damageValue = damageValue;
        d.killWeapon = KillWeaponType::Bom;
        d.hitPosition = c->ClosestPointOnBounds(centre);
        d.receiver = c->transform();
        vIMeeleFighterHelper::ApplyDamage(o, &d, nullptr);
    }
    explodCor = StartRoutine(AfterBlast());
}

engine::Routine AIBomBullet::AfterBlast() {
    // The centre is kept from before the waits, so the effect and the push share one point even if
    // the object moves.
    const engine::Vector3 centre = transform()->position();
    co_await engine::NextFrame{};
    if (AssetsData::Prefabs)
        if (auto fx = AssetsData::Prefabs->shooterAssets.FxGrenadeBoom.prefab.Get())
            if (engine::SceneObject* e = PoolManager::SpawnObject(fx, centre, engine::Quaternion::identity))
                if (auto* release = e->GetComponent<DelayReleaseObj>()) release->DelayRelease(true);
    co_await engine::NextFrame{};
    // A fresh overlap two frames after the damage, on its own layer mask, so it finds the bodies
    // where they are by then.
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, maxExplosionRadius, applyForceLayer,
                                                              engine::QueryTriggerInteraction::Collide))
        if (engine::Rigidbody* body = c->attachedRigidbody())
            body->AddExplosionForce(explosionForce, centre, maxExplosionRadius, upwardsModifier, forceMode);
    co_await engine::NextFrame{};
    ResetBomb();
}

void AIBomBullet::ResetBomb() {
    // Also ends the routine that calls it, which lets Explode run again on reuse. Without clearing
    // the list, the next blast would skip objects hit by this one.
    StopRoutine(explodCor);
    collidersReached.clear();
    // An object that is already inactive is not released again.
    if (gameObject()->activeSelf()) PoolManager::ReleaseObject(gameObject());
}
