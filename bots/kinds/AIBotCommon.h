#pragma once
// The steps every bot kind shares in its life cycle (spawn set-up, hit reporting, death report, release),
// for kinds that sit on different framework classes.
//
// Faction: the Parts only re-tag the body parts by faction; so that senses and shots find a bot by its
// side, the bot's root also takes the faction's tag and layer here (T: "Enemy" on layer 9, CT:
// "CompanionAI" on layer 10, Zombie: "Zombie" on layer 19). Body parts stay on layer 15.
#include <cstdint>
#include <string>

#include "data/assets/DataAssetEnums.h"
#include "data/assets/LevelInfoPVPModeData.h"
#include "data/config/Config.h"
#include "data/level/LevelSingleData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class vControlAI;
class vControlAICombat;
class AutoLockTarget;
class HealthBar;
class Ragdoll;
struct vDamage;

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

struct AIBotCommon {
    static constexpr float kReleaseWait = 4.0f;
    static constexpr float kImmortalWait = 3.0f;

    // The parts a kind finds on its body at wake: its health bar (unless one is set), the game's ragdoll and,
    // for kinds that take aim assist (`lock` not null), the aim-assist target.
    static void FindParts(vControlAI& ai, engine::Weak<HealthBar>& bar, engine::Weak<Ragdoll>& ragdoll,
                          engine::Weak<AutoLockTarget>* lock);
    // The opening of a fighting kind's spawn set-up, after the framework's: the faction on the root and the
    // body parts, the roster name, the aim-assist target reset, the shadow shown and the placement reset.
    static void BeginInit(vControlAI& ai, const BotsDefine* row, FactionType faction, Ragdoll* ragdoll,
                          AutoLockTarget* lock, engine::SceneObject* shadow);
    // The mode function is on for the running battle's mode.
    static bool ModeFunction(ModeFunctionType function);
    // The root's tag and layer for the faction.
    static void SetFaction(vControlAI& ai, FactionType faction);
    static int32_t FactionLayer(FactionType faction);
    // botName from the roster row when it has a name.
    static void TakeRowName(vControlAI& ai, const BotsDefine* row);
    // The start position (the custom point when one is set and selfStartingPoint is off, else the bot's
    // own position); facing, destination and temporary direction reset to the bot's own; movement locks,
    // strafing, jumping and action flags cleared, "IsStrafing" off.
    static void ResetPlacement(vControlAI& ai);
    // Sight and targets from the spawn template: field of view and detection distance (the other sight
    // values kept), the detection layer (the targets' layers without obstacles) and tags, the lost-target
    // distance and time, and whether a hit switches the target.
    static void ApplyDetection(vControlAI& ai, const AISingleBaseData& mould);
    // Attack and combat distances and the strafe settings.
    static void ApplyCombat(vControlAICombat& ai, const AISingleBaseData& mould);
    // The aim-assist target reset, and enabled when the mode wants aim assist.
    static void ResetAutoLock(AutoLockTarget* target, bool enable);
    // "BATTLE_HitDamage2DEffect" for a hit the player dealt.
    static void SendHitEffect(vDamage& damage, float armour);
    // "BATTLE_PlayerHeadShot" with whether the hit was on the head.
    static void SendHeadShot(const vDamage& damage);
    // The kill goes to the task record when the player dealt it.
    static void RecordPlayerKill(const vDamage& damage);
    // The custom start point: selfStartingPoint off, the point stored, the start position set to it (the
    // bot's own position without one).
    static void SetCustomPoint(vControlAI& ai, engine::Transform* point);
    // Follows the player: a companion component (1.5 m to 4 m) added when missing, forced to follow.
    static void FollowPlayer(vControlAI& ai);
    // The level's waypoint area of a mask of groups, when the level has one.
    static void TakeWaypointArea(vControlAI& ai, AIWayPoint mask);
    // At death: the framework ragdoll, the body parts re-tagged `deadFaction`, the game's ragdoll activated.
    static void LayRagdoll(vControlAI& ai, Ragdoll* ragdoll, FactionType deadFaction);
    // Immortal for `seconds` (run on the bot: StartRoutine(AIBotCommon::ImmortalFor(*this, immortalWait))).
    static engine::Routine ImmortalFor(vControlAI& ai, float seconds);
    // The release wait (the next frame, or `seconds`), then the bot's onDelayRelease with its object.
    static engine::Routine ReleaseAfter(vControlAI& ai, bool nextFrame, float seconds);
    // A pooled weapon model on a mount at its local origin, unturned; none without a template.
    static engine::SceneObject* MountModel(AIWeaponType type, engine::Transform* mount);
};
