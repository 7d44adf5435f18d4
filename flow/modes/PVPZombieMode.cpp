/*
 * Runs an infection battle that turns on ZombieModePersonCount: each queued human spawn raises it,
 * each human death lowers it, and together with PvpCountdown it decides the end. A bot's death
 * reaches PersonAIDeath, which raises its zombie at once; a zombie's death reaches ZombieAIDeath,
 * which queues the name for the timed zombie spawner. The player's own death comes in through
 * OnPlayerGetDamage. EnabledLevel and DisabledLevel can run several times in one battle, so
 * starting a spawner replaces the running one.
 */
#include "flow/modes/PVPZombieMode.h"

#include "battle/data/BattleData.h"
#include "battle/match/MatchData.h"
#include "data/global/AssetsData.h"
#include "engine/core/SceneObject.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/modes/ArenaBots.h"
#include "flow/modes/ArenaKills.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"

PVPZombieMode::~PVPZombieMode() {
    // DisabledLevel leaves this spawner running on AutoTryAgain, so it can still be going when the
    // mode is destroyed.
    StopOnGame(spawnZombieCor);
}

void PVPZombieMode::EnabledLevel() {
    isPlayerIsDead = false;
    isActive = true;
    SendUpdateUI();
    // The weapon picker and the infection count belong to the human start. A player who is already
    // a zombie gets neither, or the infection would begin a second time.
    if (!BattleData::Settlement.PlayerIsZombie) {
        FPSUIControl::Instance()->ShowPVPSelectWeaponUI();
        FPSAIControl::Instance()->ZombieComming();
    }
    StartSpawnT();
    StartSpawnCT();
    // The player's infection enables the mode again while it runs: the running tick is replaced.
    StartTime();
}

void PVPZombieMode::DisabledLevel() {
    isActive = false;
    FPSUIControl::Instance()->HidePVPSelectWeaponUI();
    FPSAIControl::Instance()->StopZombieComming();
    StopSpawnT();
    StopSpawnCT();
    StopTime();
    // Queued zombies keep rising only through the zombie player's respawn count; any other end of the
    // battle (a result, the Home choice) is final, and zombies raised then would enter a finished battle.
    if (BattleData::Mode.state != GameOverState::AutoTryAgain) StopSpawnZombie();
}

void PVPZombieMode::StartSpawnT() {
    // The condition is asked before anything is stopped, so a refused start leaves the current
    // routine running. Past it, the old routine is stopped first so that two never work through
    // the same queue.
    if (!MatchData::SpwanTCondition()) return;
    StopSpawnT();
    spawnTCor = StartOnGame(SpawnT());
}

void PVPZombieMode::StartSpawnCT() {
    if (!MatchData::SpwanCTCondition()) return;
    StopSpawnCT();
    spawnCTCor = StartOnGame(SpawnCT());
}

void PVPZombieMode::StartSpawnZombie() {
    if (!MatchData::SpwanZombieCondition()) return;
    StopOnGame(spawnZombieCor);
    spawnZombieCor = StartOnGame(SpawnZombie());
}

void PVPZombieMode::StopSpawnZombie() {
    StopOnGame(spawnZombieCor);
    // Stopping cuts the routine off wherever it is, so the flag is lowered by hand. Left true, it
    // would make ZombieAIDeath skip StartSpawnZombie and the dead would stay queued.
    isSpawningZombie = false;
}

// Both human spawners wait the CT interval; each human who enters is one more alive.
engine::Routine PVPZombieMode::SpawnT() {
    return SpawnQueued(Human(SideT(PersonDeath())));
}

engine::Routine PVPZombieMode::SpawnCT() {
    return SpawnQueued(Human(SideCT(PersonDeath())));
}

LevelModeBase::QueueSpawn PVPZombieMode::Human(QueueSpawn spawn) const {
    spawn.wait = ctSpawnDuration;
    // The side's own callback is kept inside the new one and runs first, so an entering bot counts
    // for its side and for the humans. It is called unchecked, so the side's spawn must bring one.
    spawn.counted = [side = std::move(spawn.counted)] {
        side();
        ++BattleData::Settlement.ZombieModePersonCount;
    };
    return spawn;
}

// Zombies wait the T interval and change no counter.
engine::Routine PVPZombieMode::SpawnZombie() {
    return SpawnQueued({.queue = &MatchData::deathZombie,
                        .roster = &MatchData::matchZombieDatas,
                        .faction = FactionType::Zombie,
                        .wait = tSpawnDuration,
                        .spawning = &isSpawningZombie,
                        .onDeath = ZombieDeath()});
}

std::function<void(vDamage&, engine::SceneObject*)> PVPZombieMode::PersonDeath() {
    return lifetime_.Guard([this](vDamage& d, engine::SceneObject* o) { PersonAIDeath(d, o); });
}

std::function<void(vDamage&, engine::SceneObject*)> PVPZombieMode::ZombieDeath() {
    return lifetime_.Guard([this](vDamage& d, engine::SceneObject* o) { ZombieAIDeath(d, o); });
}

void PVPZombieMode::PersonAIDeath(vDamage& damage, engine::SceneObject* obj) {
    // An object that is gone or is no AIShooter changes no counter and raises no zombie.
    AIShooter* bot = obj ? obj->GetComponent<AIShooter>() : nullptr;
    if (bot == nullptr) return;
    auto& s = BattleData::Settlement;
    if (bot->isTerrorist)
        --s.TCount;
    else
        --s.CTCount;
    --s.ZombieModePersonCount;
    SendUpdateUI();
    const std::string victim = bot->botName;
    // Its zombie keeps the human's name and country and rises where the human fell, turned the same way.
    BotsDefine row;
    row.RobotName = victim;
    row.RobotCountry = bot->CountryType();
    MatchData::matchZombieDatas.Set(victim, AIInfoData(row, MatchData::GetRandomZombie()));
    // The spawn gets a pointer to the definition stored in the table, because row is a local and
    // ends with this handler.
    const AIInfoData* zombie = MatchData::matchZombieDatas.Find(victim);
    FPSAIControl::Instance()->SpwanPersonAI(zombie->aISingleTData, &zombie->botsDefine, FactionType::Zombie,
                                            ZombieDeath(), obj->transform());
    // The two turned at the start name themselves: no kill and no feed line.
    if (damage.dealtByPlayer || damage.damageType != victim) {
        arena_kills::LogKD(damage, victim);
        SendAddKillInfo(bot->isTerrorist, victim, &damage);
    }
    // The counter was lowered above, so the last human's death is seen here: 1 becomes 0 and the
    // result is TERWin.
    if (IsGameOver()) CheckWinOrLose();
}

void PVPZombieMode::ZombieAIDeath(vDamage& damage, engine::SceneObject* obj) {
    AIZombie* zombie = obj ? obj->GetComponent<AIZombie>() : nullptr;
    if (zombie == nullptr) return;
    const std::string name = zombie->botName;
    arena_kills::LogKD(damage, name);
    MatchData::deathZombie.push_back(name);
    SendAddKillInfo(!BattleData::Settlement.PlayerIsZombie, name, &damage);
    if (IsGameOver()) {
        CheckWinOrLose();
        return;
    }
    // A running spawner is left alone and the name just joins its queue; StartSpawnZombie would
    // stop and replace it.
    if (!isSpawningZombie) StartSpawnZombie();
}

void PVPZombieMode::OnPlayerGetDamage(vDamage& damage) {
    LevelModeBase::OnPlayerGetDamage(damage);
    FPSPlayerControl* player = FPSPlayerControl::Instance();
    vHealthController* health = player->playerHealthMgr.Get();
    // Only the first lethal hit passes. Later damage to the dead player would count the death
    // again; EnabledLevel clears the flag.
    if (health == nullptr || !health->isDead() || isPlayerIsDead) return;
    isPlayerIsDead = true;
    if (!damage.dealtByPlayer) {
        // The damage names the killer without its side, so both tables are searched. A name found
        // in neither logs no kill.
        for (RosterMap<MatchKDData>* table : {&MatchData::ctKDDatas, &MatchData::tKDDatas})
            if (MatchKDData* killer = table->Find(damage.damageType)) killer->LogKill(1);
    }
    SendAddKillInfo(false, PlayerName(), &damage);
    auto& s = BattleData::Settlement;
    if (s.PlayerIsZombie) {
        const PreCreatedZombie* arms = AssetsData::GetZombieData(BattleData::Player.MeleeWeapon);
        if (arms != nullptr) player->SpawnRagdoll(arms->meleeRagdollPrefab.Get(), true);
        CheckGameOver();
        return;
    }
    // Set before BecomeZombie, because EnabledLevel reads it when the mode is enabled again.
    s.PlayerIsZombie = true;
    --s.ZombieModePersonCount;
    ++s.PlayerDeathCount;
    // The player turns where they stand and the battle goes on at once (the mode is enabled again).
    player->BecomeZombie();
    SendUpdateUI();
    // CheckGameOver is called only when no human is left. With others alive it would take the
    // player, now a zombie, for one who died again, adding a death and sending AutoTryAgain.
    if (s.ZombieModePersonCount <= 0) CheckGameOver();
}

bool PVPZombieMode::IsGameOver() const {
    const auto& s = BattleData::Settlement;
    return s.PvpCountdown <= 0 || s.ZombieModePersonCount <= 0;
}

void PVPZombieMode::CheckGameOver() {
    if (IsGameOver()) {
        SendLevelEnd(GameOverState::TERWin);
        return;
    }
    if (!BattleData::Settlement.PlayerIsZombie) return;
    ++BattleData::Settlement.PlayerDeathCount;
    SendUpdateUI();
    SendLevelEnd(GameOverState::AutoTryAgain);
}

void PVPZombieMode::CheckWinOrLose() {
    // The human count is looked at before the clock, so if both reach 0 together the result is
    // TERWin.
    SendLevelEnd(BattleData::Settlement.ZombieModePersonCount <= 0 ? GameOverState::TERWin
                                                                   : GameOverState::CTWin);
}

void PVPZombieMode::CheckCountdown() {
    if (IsGameOver()) CheckWinOrLose();
}
