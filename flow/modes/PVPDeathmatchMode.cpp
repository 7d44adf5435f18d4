/*
 * Two queue-fed spawners run beside two death callbacks, and the match counters tie them together.
 * A death is first booked through arena_kills, then shown, and then either ends the match or lets
 * the side's spawner start again. CheckWinOrLose is the common end for a reached kill target and
 * for the clock. The three concrete modes at the bottom supply the bot lookup and the clock hook
 * that calls it.
 */
#include "flow/modes/PVPDeathmatchMode.h"

#include "battle/data/BattleData.h"
#include "battle/match/MatchData.h"
#include "data/global/AssetsData.h"
#include "engine/core/SceneObject.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/modes/ArenaBots.h"
#include "flow/modes/ArenaKills.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"

void PVPDeathmatchMode::EnabledLevel() {
    isPlayerIsDead = false;
    isActive = true;
    SendUpdateUI();
    FPSUIControl::Instance()->ShowPVPSelectWeaponUI();
    StartSpawnT();
    StartSpawnCT();
    StartTime();
}

void PVPDeathmatchMode::DisabledLevel() {
    isActive = false;
    FPSUIControl::Instance()->HidePVPSelectWeaponUI();
    StopSpawnT();
    StopSpawnCT();
    StopTime();
}

// A refused start leaves a spawner that is already running untouched; an accepted one replaces it,
// so a side has one routine at a time.
void PVPDeathmatchMode::StartSpawnT() {
    if (!MatchData::SpwanTCondition()) return;
    StopSpawnT();
    spawnTCor = StartOnGame(SpawnT());
}

void PVPDeathmatchMode::StartSpawnCT() {
    if (!MatchData::SpwanCTCondition()) return;
    StopSpawnCT();
    spawnCTCor = StartOnGame(SpawnCT());
}

// Not a coroutine itself: it fills in the side's settings and returns the routine of SpawnQueued.
// The guard ties the death callback to the mode's lifetime, since bots may outlast the object that
// this points to.
engine::Routine PVPDeathmatchMode::SpawnT() {
    return SpawnQueued(SideT(lifetime_.Guard([this](vDamage& d, engine::SceneObject* o) { TAIDead(d, o); })));
}

engine::Routine PVPDeathmatchMode::SpawnCT() {
    return SpawnQueued(
        SideCT(lifetime_.Guard([this](vDamage& d, engine::SceneObject* o) { CTAIDead(d, o); })));
}

void PVPDeathmatchMode::TAIDead(vDamage& damage, engine::SceneObject* obj) {
    vControlAI* bot = obj ? DeadBot(obj) : nullptr;
    if (bot == nullptr) return;
    const std::string victim = bot->botName;
    // Booked before the display and the IsPvpModeOver test, so both work with counters that
    // include this kill.
    arena_kills::TDied(damage, victim);
    SendAddKillInfo(true, victim, &damage);
    SendUpdateUI();
    if (IsPvpModeOver()) {
        CheckWinOrLose();
        return;
    }
    // Reached only while the match goes on: the deciding death leaves no gun and starts no
    // spawner.
    if (DropsGuns()) DropGun(obj);
    // A spawner still at work is left to go through its queue; restarting it would begin its wait
    // anew.
    if (!isSpawningT) StartSpawnT();
}

void PVPDeathmatchMode::CTAIDead(vDamage& damage, engine::SceneObject* obj) {
    vControlAI* bot = obj ? DeadBot(obj) : nullptr;
    if (bot == nullptr) return;
    const std::string victim = bot->botName;
    arena_kills::CTDied(damage, victim);
    SendAddKillInfo(false, victim, &damage);
    SendUpdateUI();
    if (IsPvpModeOver()) {
        CheckWinOrLose();
        return;
    }
    if (DropsGuns()) DropGun(obj);
    if (!isSpawningCT) StartSpawnCT();
}

// The last two amounts follow from the clip: a clip size of 30 passes 30 and 60. A bot without an
// AIShooter drops nothing.
void PVPDeathmatchMode::DropGun(engine::SceneObject* obj) {
    const AIShooter* shooter = obj->GetComponent<AIShooter>();
    if (shooter == nullptr) return;
    FPSAIControl::Instance()->SpawnAIDropWeapon(obj->transform()->position(), shooter->weaponType,
                                                shooter->weaponClipSize, shooter->weaponClipSize * 2,
                                                PVPTeamMode::kMaxDrops);
}

void PVPDeathmatchMode::OnPlayerGetDamage(vDamage& damage) {
    LevelModeBase::OnPlayerGetDamage(damage);
    FPSPlayerControl* player = FPSPlayerControl::Instance();
    vHealthController* health = player->playerHealthMgr.Get();
    if (health == nullptr || !health->isDead() || isPlayerIsDead) return;
    isPlayerIsDead = true;
    // The killer is credited before IsPvpModeOver below, so the player's death can itself be the
    // kill that reaches the target.
    arena_kills::CreditKillOfPlayer(damage);
    SendAddKillInfo(false, PlayerName(), &damage);
    if (AssetsData::Prefabs)
        player->SpawnRagdoll(AssetsData::Prefabs->shooterAssets.RagdollCT.prefab.Get(), true);
    if (IsPvpModeOver()) {
        // The kill counts decide, also for a death in the team mode's last second, when the clock already
        // reads 0 but the match is not yet decided.
        CheckWinOrLose();
        return;
    }
    // Counted after the match-over return, so a death that decides the match does not raise
    // PlayerDeathCount.
    ++BattleData::Settlement.PlayerDeathCount;
    SendUpdateUI();
    SendLevelEnd(GameOverState::AutoTryAgain);
}

// The comparison is strict: 20 to 20 gives CTWin, and T needs at least 21 against 20.
void PVPDeathmatchMode::CheckWinOrLose() {
    const auto& s = BattleData::Settlement;
    SendLevelEnd(s.PvpCTKillCount < s.PvpTKillCount ? GameOverState::TERWin : GameOverState::CTWin);
}

// Asks IsPvpModeOver first because this hook also runs on ticks where the match goes on.
void PVPMeleeMode::CheckCountdown() {
    if (IsPvpModeOver()) CheckWinOrLose();
}

// GetComponent yields null for an object without an AIMelee, and the death callbacks then ignore
// it.
vControlAI* PVPMeleeMode::DeadBot(engine::SceneObject* obj) const {
    return obj->GetComponent<AIMelee>();
}

void PVPSniperMode::CheckCountdown() {
    if (IsPvpModeOver()) CheckWinOrLose();
}

vControlAI* PVPSniperMode::DeadBot(engine::SceneObject* obj) const {
    return obj->GetComponent<AIShooter>();
}

// Needs no IsPvpModeOver test: being called already means the time is over, so the kill counts are
// compared as they stand.
void PVPTeamMode::CheckCountdownOver() {
    CheckWinOrLose();
}

vControlAI* PVPTeamMode::DeadBot(engine::SceneObject* obj) const {
    return obj->GetComponent<AIShooter>();
}
