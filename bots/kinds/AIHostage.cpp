/*
 * Runs an unarmed bot from spawn to release by joining the framework's life cycle to the shared
 * steps in AIBotCommon. InitAI prepares the body, senses and health, and the damage and death
 * handlers bound in Awake then report hits, report the death once and lay the ragdoll.
 * DelayReleaseAI starts the timed release, and ResetAI cancels it and clears the state for the
 * next spawn.
 */
#include "bots/kinds/AIHostage.h"

#include "battle/data/BattleData.h"
#include "bots/framework/AIAnimatorHash.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIBotCommon.h"
#include "bots/ragdoll/Ragdoll.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

void AIHostage::Awake() {
    vControlAI::Awake();
    // Health is filled by InitAI, once the maximum for this spawn is known.
    fillHealthOnStart = false;
    AIBotCommon::FindParts(*this, healBarUI, gameRagdoll, nullptr);
    onDead().Add(engine::Bind(this, &AIHostage::OnDeadHandler));
    onReceiveDamage().Add(engine::Bind(this, &AIHostage::OnReceiveDamageHandler));
}

void AIHostage::OnDestroy() {
    onDead().Remove(engine::Bind(this, &AIHostage::OnDeadHandler));
    onReceiveDamage().Remove(engine::Bind(this, &AIHostage::OnReceiveDamageHandler));
}

void AIHostage::RandomMovesetID() {
    // An empty list would leave nothing to index, so the animator keeps its current set. The upper
    // bound of Range is exclusive: three entries give 0, 1 or 2.
    if (movesetID.empty()) return;
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(movesetID.size()));
    SetAnimatorFloat(AIAnimatorHash::MoveSet_ID,
                     static_cast<float>(movesetID[static_cast<std::size_t>(pick)]));
}

void AIHostage::InitAI(const AISingleTData& data, const BotsDefine* row, FactionType botFaction,
                       DeadDamageCallback deadCallback) {
    vControlAI::InitAI(data, row, botFaction, std::move(deadCallback));
    // A copy, so clamping does not alter the caller's spawn data.
    AISingleBaseData mould = data.mouldData;
    mould.ClampData();
    AIBotCommon::TakeRowName(*this, row);
    if (engine::SceneObject* shadow = shadowRender.Get()) shadow->SetActive(true);
    RandomMovesetID();
    AIBotCommon::ResetPlacement(*this);
    isSendDeadDamage = false;
    canThrowGrenadeWeapon = mould.canThrowGrenade;
    AIBotCommon::ApplyDetection(*this, mould);
    // With the default scale of 0.5, a base health of 125 gives 62.5, which is rounded to a whole
    // number. The maximum must be set before ResetHealth, and the bar is reset after both because
    // it shows the health fraction.
    maxHealth = engine::Mathf::RoundToInt(
        healthScale * static_cast<float>(BattleData::AI.GetBaseHealth(botFaction == FactionType::T)));
    ResetHealth();
    if (HealthBar* bar = healBarUI.Get()) bar->ResetData(botName, CountryType());
}

void AIHostage::OnReceiveDamageHandler(vDamage& damage) {
    // The killing hit still gets its effect and the report; hits on the body after that stop here.
    if (isSendDeadDamage) return;
    AIBotCommon::SendHitEffect(damage, currentArmor);
    if (!isDead()) return;
    isSendDeadDamage = true;
    AIBotCommon::RecordPlayerKill(damage);
    if (onDeadDamage) onDeadDamage(damage, gameObject());
}

void AIHostage::OnDeadHandler(engine::SceneObject* /*self*/) {
    AIBotCommon::LayRagdoll(*this, gameRagdoll.Get(), FactionType::DeadT);
}

void AIHostage::DelayReleaseAI(DelayReleaseCallback releaseCallback) {
    vControlAI::DelayReleaseAI(std::move(releaseCallback));
    if (engine::SceneObject* shadow = shadowRender.Get()) shadow->SetActive(false);
    // A repeated call restarts the wait instead of queuing a second release.
    StopRoutine(delayRelease);
    delayRelease = StartRoutine(AIBotCommon::ReleaseAfter(*this, false, releaseWait));
}

void AIHostage::ResetAI() {
    // A release still pending from the last life must not fire on a bot that has been reset.
    StopRoutine(delayRelease);
    vControlAI::ResetAI();
    if (Ragdoll* r = gameRagdoll.Get()) r->ResetRagdoll();
    isSendDeadDamage = false;
    isImmortal = false;
}
