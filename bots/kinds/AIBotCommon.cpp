/*
 * Static helpers that carry a bot through spawn, hits, death and release, holding no state of
 * their own: what they change lives on the bot passed in. At spawn BeginInit sets side, name, aim
 * assist and placement; the kind then applies detection and, if it fights, combat values. During
 * battle the hit and kill helpers pass damage on to events and the task record. After death
 * LayRagdoll drops the body, and ReleaseAfter waits before handing the object to the bot's release
 * callback. ImmortalFor and ReleaseAfter are routines, so the caller keeps their handles and stops
 * them when the bot is reset.
 */
#include "bots/kinds/AIBotCommon.h"

#include "battle/data/BattleData.h"
#include "battle/layers/FPSLayerController.h"
#include "bots/autolock/AutoLockTarget.h"
#include "bots/framework/AIAnimatorHash.h"
#include "bots/framework/vAICompanion.h"
#include "bots/framework/vControlAICombat.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/links/AIBattleLinks.h"
#include "bots/ragdoll/Ragdoll.h"
#include "bots/waypoints/AIWaypoints.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "data/global/GameData.h"
#include "data/global/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/player/FPSPlayerControl.h"

bool AIBotCommon::ModeFunction(ModeFunctionType function) {
    // The play mode is read at each call, so the answer follows the battle that is running now.
    return Global::IsFunEnabled(function, BattleData::Mode.playMode);
}

int32_t AIBotCommon::FactionLayer(FactionType faction) {
    switch (faction) {
        case FactionType::CT:
            // Despite the Mask in these names, SetFaction passes the result straight to set_layer,
            // so it must be a single layer number and not a bit mask.
            return FPSLayerController::CompanionAIMask;
        case FactionType::Zombie:
            return FPSLayerController::ZombierMask;
        default:
            return FPSLayerController::EnemyMask;
    }
}

void AIBotCommon::SetFaction(vControlAI& ai, FactionType faction) {
    engine::SceneObject* root = ai.gameObject();
    root->set_tag(GameData::GetAIFactionTag(faction));
    root->set_layer(FactionLayer(faction));
}

void AIBotCommon::TakeRowName(vControlAI& ai, const BotsDefine* row) {
    // Without a row, or with an empty name in it, the bot keeps the name it already has.
    if (row != nullptr && !row->RobotName.empty()) ai.botName = row->RobotName;
}

void AIBotCommon::ResetPlacement(vControlAI& ai) {
    engine::Transform* self = ai.transform();
    engine::Transform* custom = ai.customStartPoint.Get();
    // A custom point that has been destroyed reads as null here, so the bot falls back to its own
    // position. The point gives a position only; the facing below still comes from the bot, which
    // must therefore stand at its spawn place before this runs.
    ai.selfStartPosition = custom != nullptr && !ai.selfStartingPoint ? custom->position() : self->position();
    ai.targetDirection = self->forward();
    ai.destination = self->position();
    ai.temporaryDirection = self->forward();
    ai.temporaryDirectionTime = 0.0f;
    ai.lockMovement = false;
    ai.lockRotation = false;
    ai.isStrafing = false;
    ai.isJumping = false;
    ai.customAction = false;
    ai.SetAnimatorBool(AIAnimatorHash::IsStrafing, false);
}

void AIBotCommon::ApplyDetection(vControlAI& ai, const AISingleBaseData& mould) {
    ai.SetLineOfSight(mould.fieldOfView, -1.0f, mould.detectDistance, -1.0f);
    ai.SetDetectionLayer(FPSLayerController::GetAIDamgeLayer(mould.damageTargets, false));
    ai.SetDetectionTags(FPSLayerController::GetDamageTags(mould.damageTargets));
    ai.loseTargetDistance = mould.loseTargetDistance;
    ai.loseTargetTime = mould.loseTargetTime;
    ai.getDamgeAndSetTarget = mould.getDamgeAndSetTarget;
}

void AIBotCommon::ApplyCombat(vControlAICombat& ai, const AISingleBaseData& mould) {
    ai.attackDistance = mould.attackDistance;
    ai.combatDistance = mould.combatDistance;
    ai.alwaysStrafe = mould.alwaysStrafe;
    ai.minTimeToChangeStrafeSide = mould.minTimeToChangeStrafeSide;
    ai.maxTimeToChangeStrafeSide = mould.maxTimeToChangeStrafeSide;
}

void AIBotCommon::FindParts(vControlAI& ai, engine::Weak<HealthBar>& bar, engine::Weak<Ragdoll>& ragdoll,
                            engine::Weak<AutoLockTarget>* lock) {
    // A bar assigned beforehand wins over the search, while the ragdoll and the aim-assist target
    // are looked up afresh on each call.
    if (!bar) bar = ai.GetComponentInChildren<HealthBar>(true);
    ragdoll = ai.GetComponent<Ragdoll>();
    if (lock != nullptr) *lock = ai.GetComponentInChildren<AutoLockTarget>(true);
}

void AIBotCommon::BeginInit(vControlAI& ai, const BotsDefine* row, FactionType faction, Ragdoll* ragdoll,
                            AutoLockTarget* lock, engine::SceneObject* shadow) {
    // The ragdoll, aim-assist target and shadow may each be null and are then skipped. The name is
    // taken here, so anything that shows or passes on botName, such as the health bar's ResetData,
    // has to come after this call.
    SetFaction(ai, faction);
    if (ragdoll != nullptr) ragdoll->SetBodypartTag(faction);
    TakeRowName(ai, row);
    ResetAutoLock(lock, ModeFunction(ModeFunctionType::AIAutoLock));
    if (shadow != nullptr) shadow->SetActive(true);
    ResetPlacement(ai);
}

void AIBotCommon::ResetAutoLock(AutoLockTarget* target, bool enable) {
    if (target == nullptr) return;
    // The reset comes before the switch, so a target that is being disabled is cleared as well and
    // carries nothing into the bot's next use.
    target->ResetData();
    target->SetActive(enable);
}

void AIBotCommon::SendHitEffect(vDamage& damage, float armour) {
    if (!damage.dealtByPlayer) return;
    bz_GlobalEvent<vDamage*, bool>::Send(EventData::BATTLE_HitDamageValueEffect, &damage, armour > 0.0f);
}

void AIBotCommon::SendHeadShot(const vDamage& damage) {
    // Unlike the two helpers around it, this one does not check who dealt the hit, and it sends
    // the event with false for a body hit too. The caller decides when it applies.
    bz_GlobalEvent<bool>::Send(EventData::BATTLE_PlayerHeadShot,
                               BattleData::IsHeadshotTarget(damage.reaction_id));
}

void AIBotCommon::RecordPlayerKill(const vDamage& damage) {
    if (!damage.dealtByPlayer) return;
    BattleData::BattleEndTask.AddKillInfo(BattleData::IsHeadshotTarget(damage.reaction_id),
                                          damage.killWeapon);
}

void AIBotCommon::SetCustomPoint(vControlAI& ai, engine::Transform* point) {
    // The flag has to go off together with storing the point, because ResetPlacement ignores a
    // custom point while selfStartingPoint is on. The start position is a snapshot: it does not
    // follow a point that moves later.
    ai.selfStartingPoint = false;
    ai.customStartPoint = point;
    ai.selfStartPosition = point != nullptr ? point->position() : ai.transform()->position();
}

void AIBotCommon::FollowPlayer(vControlAI& ai) {
    // An existing companion is reused, so a pooled bot spawned again does not collect a second
    // one.
    vAICompanion* companion = ai.GetComponent<vAICompanion>();
    if (companion == nullptr) companion = ai.gameObject()->AddComponent<vAICompanion>();
    companion->minDistance = 1.5f;
    companion->maxDistance = 4.0f;
    companion->forceFollow = true;
    companion->followTarget = FPSPlayerControl::Instance()->playerTrans.Get();
}

void AIBotCommon::TakeWaypointArea(vControlAI& ai, AIWayPoint mask) {
    if (AIWaypointAreaRunTime* area = AIBattleLinks::GetWaypointArea(static_cast<int32_t>(mask)))
        ai.waypointArea = area->waypointArea;
}

void AIBotCommon::LayRagdoll(vControlAI& ai, Ragdoll* ragdoll, FactionType deadFaction) {
    // The framework's ragdoll is enabled even for a body without the game's own. Where there is
    // one, its parts take the dead tag before it is activated.
    ai.EnableRagdoll();
    if (ragdoll == nullptr) return;
    ragdoll->SetBodypartTag(deadFaction);
    ragdoll->ActivateRagdoll();
}

engine::SceneObject* AIBotCommon::MountModel(AIWeaponType type, engine::Transform* mount) {
    engine::SceneObject* model = PoolManager::SpawnObject(AssetsData::GetAIWeapon(type));
    if (model == nullptr) return nullptr;
    // Parent first, then the local pose: local values are relative to the parent, and a pooled
    // model may still carry the pose of its last use. The scale is left alone. The caller owns the
    // model and has to give it back to the pool.
    model->transform()->SetParent(mount, false);
    model->transform()->set_localPosition(engine::Vector3::zero);
    model->transform()->set_localRotation(engine::Quaternion::identity);
    return model;
}

engine::Routine AIBotCommon::ImmortalFor(vControlAI& ai, float seconds) {
    // The flag is cleared only if the wait runs to its end. Code that stops this routine early
    // must clear isImmortal itself, as the kinds do in ResetAI.
    ai.isImmortal = true;
    co_await engine::Seconds{seconds};
    ai.isImmortal = false;
}

engine::Routine AIBotCommon::ReleaseAfter(vControlAI& ai, bool nextFrame, float seconds) {
    // With nextFrame set, the seconds are ignored.
    if (nextFrame)
        co_await engine::NextFrame{};
    else
        co_await engine::Seconds{seconds};
    // The callback is looked up after the wait, so the one set at that moment is called, and an
    // empty one is skipped.
    if (ai.onDelayRelease) ai.onDelayRelease(ai.gameObject());
}
