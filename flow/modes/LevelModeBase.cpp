/*
 * Gives the game modes their shared clock, respawn loop and event sending. GetLevelMode picks the
 * mode, InitLevel takes the level record and the player's damage event, and EnabledLevel marks the
 * mode active. Its routines run on the Game object under lifetime_, so they can be cut off when
 * the mode goes. Deaths queued in MatchData are turned back into bots by SpawnQueued, with the
 * counts kept in BattleData::Settlement.
 */
#include "flow/modes/LevelModeBase.h"

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "bots/framework/vHealthController.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/singleton/Game.h"
#include "data/profile/LocalData.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/modes/MissionMode.h"
#include "flow/modes/PVPDeathmatchMode.h"
#include "flow/modes/PVPEliminationMode.h"
#include "flow/modes/PVPSkyscraperMode.h"
#include "flow/modes/PVPZombieMode.h"
#include "flow/player/FPSPlayerControl.h"

LevelModeBase::~LevelModeBase() {
    // The lifetime ends first, while the members are still there. The derived mode is already
    // destroyed at this point, so no guarded callback may reach it.
    lifetime_.End();
    StopOnGame(spawnTCor);
    StopOnGame(spawnCTCor);
    StopOnGame(waitCor);
}

std::shared_ptr<LevelModeBase> LevelModeBase::GetLevelMode(LevelType mode) {
    switch (mode) {
        case LevelType::PVPMelee:
            return std::make_shared<PVPMeleeMode>();
        case LevelType::PVPSniper:
            return std::make_shared<PVPSniperMode>();
        case LevelType::PVPTeam:
            return std::make_shared<PVPTeamMode>();
        case LevelType::PVPElimination:
            return std::make_shared<PVPEliminationMode>();
        case LevelType::PVPZombie:
            return std::make_shared<PVPZombieMode>();
        case LevelType::Skyscraper:
            return std::make_shared<PVPSkyscraperMode>();
        // Any other value, None included, is played as a mission.
        default:
            return std::make_shared<MissionMode>();
    }
}

engine::RoutineHandle LevelModeBase::StartOnGame(engine::Routine routine) {
    return Game::Instance()->StartRoutine(std::move(routine), lifetime_);
}

void LevelModeBase::StopOnGame(engine::RoutineHandle& handle) {
    if (handle) Game::CancelCall(handle);
    handle = {};
}

void LevelModeBase::InitLevel(std::shared_ptr<LevelSingleData> data) {
    levelData = std::move(data);
    waitTime = 1.0f;
    tSpawnDuration = levelData ? levelData->tSpawnDuration : 0.0f;
    ctSpawnDuration = levelData ? levelData->ctSpawnDuration : 0.0f;
    if (vHealthController* health = FPSPlayerControl::Instance()->playerHealthMgr.Get()) {
        // The only listener: the mode of the last build hears every hit the player takes.
        health->onReceiveDamage().Clear();
        // The guard ties the listener to lifetime_, because the health controller can outlive this
        // mode.
        health->onReceiveDamage().Add(
            lifetime_.Guard([this](vDamage& damage) { OnPlayerGetDamage(damage); }));
    }
}

void LevelModeBase::EnabledLevel() {
    isPlayerIsDead = false;
    isActive = true;
    SendUpdateUI();
}

// Lowers the flag only; the clock and the spawn routines go on until they are stopped themselves.
void LevelModeBase::DisabledLevel() {
    isActive = false;
}

void LevelModeBase::OnPlayerGetDamage(vDamage& damage) {
    FPSBattleAudioControl::Instance()->PlayPlayerGetDamage();
    if (engine::Transform* sender = damage.sender.Get()) {
        bz_GlobalEvent<engine::Vector3>::Send(EventData::BATTLE_UpdateDamageDir, sender->position());
    }
    bz_GlobalEvent<>::Send(EventData::BATTLE_UpdatePlayerHealth);
    bz_GlobalEvent<>::Send(EventData::BATTLE_GetDamage2DEffect);
}

void LevelModeBase::StopSpawnT() {
    StopOnGame(spawnTCor);
}
void LevelModeBase::StopSpawnCT() {
    StopOnGame(spawnCTCor);
}

// The old clock is stopped first, or two would lower the same countdown. The countdown goes on
// from its present value.
void LevelModeBase::StartTime() {
    StopOnGame(waitCor);
    SendUpdateUI();
    waitCor = StartOnGame(StartTimeEvent());
}

void LevelModeBase::StopTime() {
    StopOnGame(waitCor);
}

engine::Routine LevelModeBase::StartTimeEvent() {
    auto& c = BattleData::Settlement.PvpCountdown;
    // Runs down to -1, not 0: from 2 the ticks give 1, 0 and -1, with CheckCountdown after each
    // and CheckCountdownOver once at the end. A countdown already below 0 calls neither.
    while (c >= 0) {
        co_await engine::Seconds{waitTime};
        c = c - 1;
        SendUpdateUI();
        CheckCountdown();
        if (c < 0) CheckCountdownOver();
    }
}

engine::Routine LevelModeBase::SpawnQueued(QueueSpawn spawn) {
    *spawn.spawning = true;
    // One wait per name: with a wait of 3 seconds, two queued bots return after 3 and 6. Names
    // queued meanwhile are taken by the same run, and an unset `more` sets no limit.
    while (!spawn.queue->empty() && (!spawn.more || spawn.more())) {
        co_await engine::Seconds{spawn.wait};
        if (spawn.queue->empty()) break;
        const std::string name = spawn.queue->front();
        spawn.queue->pop_front();
        AIInfoData* info = spawn.roster->Find(name);
        // A name without a roster entry is dropped from the queue uncounted, after its wait.
        if (info == nullptr) continue;
        if (spawn.counted) spawn.counted();
        FPSAIControl::Instance()->SpwanPersonAI(info->aISingleTData, &info->botsDefine, spawn.faction,
                                                spawn.onDeath, nullptr);
    }
    *spawn.spawning = false;
    if (spawn.onEnd) spawn.onEnd();
}

// Points at this mode's isSpawningT, so the routine using it must not outlive the mode. `more` and
// `onEnd` are left for the caller to set.
LevelModeBase::QueueSpawn LevelModeBase::SideT(std::function<void(vDamage&, engine::SceneObject*)> onDeath) {
    QueueSpawn spawn;
    spawn.queue = &MatchData::deathT;
    spawn.roster = &MatchData::matchTDatas;
    spawn.faction = FactionType::T;
    spawn.wait = tSpawnDuration;
    spawn.spawning = &isSpawningT;
    spawn.counted = [] {
        ++BattleData::Settlement.TCount;
        ++BattleData::Settlement.TCountTotal;
    };
    spawn.onDeath = std::move(onDeath);
    return spawn;
}

LevelModeBase::QueueSpawn LevelModeBase::SideCT(std::function<void(vDamage&, engine::SceneObject*)> onDeath) {
    QueueSpawn spawn;
    spawn.queue = &MatchData::deathCT;
    spawn.roster = &MatchData::matchCTDatas;
    spawn.faction = FactionType::CT;
    spawn.wait = ctSpawnDuration;
    spawn.spawning = &isSpawningCT;
    spawn.counted = [] {
        ++BattleData::Settlement.CTCount;
        ++BattleData::Settlement.CTCountTotal;
    };
    spawn.onDeath = std::move(onDeath);
    return spawn;
}

bool LevelModeBase::IsPvpModeOver() const {
    const auto& s = BattleData::Settlement;
    const std::int32_t kills = levelData ? levelData->killCount : 0;
    // With a killCount of 50, 49 against 30 and time left is not over; a 50th kill or a countdown
    // of 0 ends it. Without a level record the limit is 0, which any score meets.
    return s.PvpCountdown <= 0 || s.PvpTKillCount >= kills || s.PvpCTKillCount >= kills;
}

void LevelModeBase::SendUpdateUI() const {
    const LevelType mode = levelData ? levelData->mode : BattleData::Mode.playMode;
    bz_GlobalEvent<LevelType>::Send(EventData::BATTLE_UpdateLevelModeUI, mode);
}

void LevelModeBase::SendLevelEnd(GameOverState state) {
    bz_GlobalEvent<GameOverState>::Send(EventData::MODE_CheckGameOver, state);
}

void LevelModeBase::SendAddKillInfo(bool isTDead, const std::string& killed, vDamage* damage) {
    // The name and the damage are passed as pointers to the caller's data, so a listener that
    // keeps them needs its own copy.
    bz_GlobalEvent<bool, const char*, vDamage*>::Send(EventData::BATTLE_AddKillInfo, isTDead, killed.c_str(),
                                                      damage);
}

std::string LevelModeBase::PlayerName() {
    const LocalData* profile = BattleContent::Get().Profile();
    return profile ? profile->playerName : std::string();
}
