/*
 * Runs a melee zombie from spawn to pool, with a timed skill that depends on its model. InitAI
 * takes damage and health from the battle data and starts with the skill off; SetSkillEnable
 * switches it on, and SkillFunc counts the time and switches it off again. The running effect is
 * held in delayReleaseEffect so that death or a reset can end it early. Death is reported once per
 * life from the damage handler, and the ragdoll is handled apart from it in OnDeadHandler.
 */
#include "bots/kinds/AIZombie.h"

#include "battle/data/BattleData.h"
#include "bots/autolock/AutoLockTarget.h"
#include "bots/framework/vMeleeManager.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIBotCommon.h"
#include "bots/kinds/AIMelee.h"
#include "bots/ragdoll/Ragdoll.h"
#include "core/audio/AudioManager.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
// Audio channels 1-7.
constexpr int32_t kEffectChannels = 254;

// A clip that is not assigned is simply silent. The channel mask 254 is 2+4+8+16+32+64+128, which
// leaves bit 0 out.
void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) AudioManager::Instance()->PlayClip(clip, kEffectChannels, false, 1.0f);
}
}  // namespace

void AIZombie::Awake() {
    vControlAIMelee::Awake();
    fillHealthOnStart = false;
    AIBotCommon::FindParts(*this, healBarUI, gameRagdoll, &autoLockHandle);
    onDead().Add(engine::Bind(this, &AIZombie::OnDeadHandler));
    onReceiveDamage().Add(engine::Bind(this, &AIZombie::OnReceiveDamageHandler));
}

void AIZombie::OnDestroy() {
    onDead().Remove(engine::Bind(this, &AIZombie::OnDeadHandler));
    onReceiveDamage().Remove(engine::Bind(this, &AIZombie::OnReceiveDamageHandler));
}

// The effect becomes a child of the zombie and moves with it; zeroing the local position clears
// whatever offset its last use left. It starts its own delayed release here, so callers need not
// end it. The result is null when nothing was spawned, but also when the spawned object has no
// DelayReleaseObj.
DelayReleaseObj* AIZombie::PlayEffect(const std::shared_ptr<engine::Template>& effect) {
    if (!effect) return nullptr;
    engine::SceneObject* o = PoolManager::SpawnObject(effect);
    if (o == nullptr) return nullptr;
    o->transform()->SetParent(transform(), false);
    o->transform()->set_localPosition(engine::Vector3::zero);
    DelayReleaseObj* release = o->GetComponent<DelayReleaseObj>();
    if (release != nullptr) release->DelayRelease(true);
    return release;
}

void AIZombie::InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                      DeadDamageCallback deadCallback) {
    // Read before the base InitAI, because it is put back as the last step below.
    const int32_t keptRound = triggerRound;
    vControlAIMelee::InitAI(data, row, botFaction, std::move(deadCallback));
    AISingleBaseData mould = data.mouldData;
    mould.ClampData();
    AIBotCommon::BeginInit(*this, row, botFaction, gameRagdoll.Get(), autoLockHandle.Get(),
                           shadowRender.Get());
    PlaySound(reviveClip);
    PlayEffect(reviveObj);
    if (vMeleeManager* manager = meleeManager.Get())
        manager->Init(botName, BattleData::AI.GetZombieDamage(), mould.attackDistance);
    isSendDeadDamage = false;
    isOpenJumpTrigger = true;
    AIBotCommon::ApplyCombat(*this, mould);
    strafeType = mould.strafeMoveType;

    AIBotCommon::TakeWaypointArea(*this, data.waypoint);
    AIBotCommon::ApplyDetection(*this, mould);

    maxHealth = BattleData::AI.GetZombieHealth(mould.modelType);
    ResetHealth();
    if (HealthBar* bar = healBarUI.Get()) bar->ResetData(botName, CountryType());
    if (AIBotCommon::ModeFunction(ModeFunctionType::AIStartImmortal)) ActiveImmortal();

    isSkilling = false;
    type = mould.modelType;
    set_canImproveZombieSpeed(false);
    set_zombieSkillAble(false);
    skillTime = 0.0f;
    // The zombie keeps the round it had.
    triggerRound = keptRound;
}

// Zombie3 gets the speed boost, and Zombie2 gets armour equal to its full health: with a maxHealth
// of 500, armour goes to 500 and back to 0 at the end. For other models only the timer runs.
// Switching off leaves the effect to its own delayed release.
void AIZombie::SetSkillEnable(bool enable) {
    skillTime = 0.0f;
    isSkilling = enable;
    switch (type) {
        case AIModelType::Zombie3:
            set_canImproveZombieSpeed(enable);
            if (enable) delayReleaseEffect = PlayEffect(jiPaoObj);
            break;
        case AIModelType::Zombie2:
            if (enable) {
                currentArmor = static_cast<float>(maxHealth);
                delayReleaseEffect = PlayEffect(huDunObj);
            } else {
                currentArmor = 0.0f;
            }
            break;
        default:
            break;
    }
}

// Adds one frame's time per call, so it has to be called once a frame. The skill ends on the first
// frame that reaches the duration, which can be slightly late.
void AIZombie::SkillFunc() {
    if (!isSkilling) return;
    skillTime += engine::Time::deltaTime();
    if (skillTime >= kSkillDuration) SetSkillEnable(false);
}

void AIZombie::StopSkillEffect() {
    if (DelayReleaseObj* effect = delayReleaseEffect.Get()) {
        // An inactive effect is taken as already returned by its own delayed release, and must not
        // be released a second time.
        if (effect->gameObject()->activeSelf()) PoolManager::ReleaseObject(effect->gameObject(), true);
    }
    delayReleaseEffect.Reset();
}

void AIZombie::TriggerDamageRection(vDamage* damage) {
    // PlayHitReaction takes a reference, so missing damage has to be caught here.
    if (damage != nullptr) AIMelee::PlayHitReaction(*this, *damage);
}

void AIZombie::FouceRotateTo(const engine::Vector3& direction) {
    temporaryDirection = {direction.x, 0.0f, direction.z};
    temporaryDirectionTime = 2.0f;
}

void AIZombie::OnReceiveDamageHandler(vDamage& damage) {
    if (isSendDeadDamage) return;
    if (damage.dealtByPlayer) {
        AIBotCommon::SendHitEffect(damage, currentArmor);
        AIBotCommon::SendHeadShot(damage);
    }
    if (!isDead()) return;
    // Set before the callback, so that damage dealt from inside it cannot report this death twice.
    isSendDeadDamage = true;
    StopSkillEffect();
    AIBotCommon::RecordPlayerKill(damage);
    PlaySound(deadClip);
    if (onDeadDamage) onDeadDamage(damage, gameObject());
}

// DeadZombie keeps these bodies apart from those of soldiers, which are laid down as DeadT.
void AIZombie::OnDeadHandler(engine::SceneObject* /*self*/) {
    AIBotCommon::LayRagdoll(*this, gameRagdoll.Get(), FactionType::DeadZombie);
}

void AIZombie::DelayReleaseAI(DelayReleaseCallback releaseCallback) {
    vControlAIMelee::DelayReleaseAI(std::move(releaseCallback));
    if (engine::SceneObject* shadow = shadowRender.Get()) shadow->SetActive(false);
    AIBotCommon::ResetAutoLock(autoLockHandle.Get(), false);
    StopRoutine(delayRelease);
    // The false stands where AIShooter passes IsPVPZombieMode, so a zombie's body stays for
    // releaseWait in that mode as well.
    delayRelease = StartRoutine(AIBotCommon::ReleaseAfter(*this, false, releaseWait));
}

// A zombie can die in the middle of its skill, without SetSkillEnable(false) ever running, so the
// skill flag and armour are cleared here; InitAI switches the speed boost off. The effect is
// released while the zombie is being reset, so that it does not go into the pool still attached as
// a child.
void AIZombie::ResetAI() {
    StopRoutine(delayRelease);
    StopRoutine(delayImmortal);
    isImmortal = false;
    AIBotCommon::ResetAutoLock(autoLockHandle.Get(), false);
    StopSkillEffect();
    vControlAIMelee::ResetAI();
    if (Ragdoll* r = gameRagdoll.Get()) r->ResetRagdoll();
    isSendDeadDamage = false;
    isSkilling = false;
    currentArmor = 0.0f;
    receivedDamage.ResetDamage();
    isInCombat = false;
}

void AIZombie::ActiveImmortal() {
    StopRoutine(delayImmortal);
    delayImmortal = StartRoutine(AIBotCommon::ImmortalFor(*this, immortalWait));
}
