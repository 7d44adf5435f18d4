#pragma once
// The base of the level modes: one plain object per battle build, made by GetLevelMode from the battle's
// LevelType and kept until the next rebuild. A mode spawns bots through the bot controller on its timers,
// counts the battle clock down once a second (BattleData::Settlement.PvpCountdown), reacts to the
// player's hits and ends the battle by sending "MODE_CheckGameOver".
//
// Its routines run on the persistent host Game, bound to the mode's lifetime: a dropped mode's routines
// stop and its listener on the player's hits does nothing. Every wait counts scaled game time.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "battle/data/BattleEnums.h"
#include "battle/match/MatchData.h"
#include "battle/records/vDamage.h"
#include "core/random/WeightNum.h"
#include "data/level/LevelSingleData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

class LevelModeBase {
public:
    virtual ~LevelModeBase();

    std::shared_ptr<LevelSingleData> levelData;
    std::unique_ptr<WeightNum<AISingleTData>> tDatas;
    std::unique_ptr<WeightNum<AISingleTData>> ctDatas;
    engine::RoutineHandle spawnTCor;
    engine::RoutineHandle spawnCTCor;
    bool isSpawningT = false;
    bool isSpawningCT = false;
    // The prepared waits, in seconds of game time.
    float tSpawnDuration = 0;
    float ctSpawnDuration = 0;
    bool isPlayerIsDead = false;
    bool isActive = false;
    float waitTime = 1.0f;
    engine::RoutineHandle waitCor;

    // A new mode object for the level type (MissionMode for every type without a mode of its own).
    static std::shared_ptr<LevelModeBase> GetLevelMode(LevelType mode);

    virtual void InitLevel(std::shared_ptr<LevelSingleData> data);
    virtual void EnabledLevel();
    virtual void DisabledLevel();
    virtual void OnPlayerGetDamage(vDamage& damage);
    virtual void StartSpawnT() {}
    virtual void StopSpawnT();
    virtual void StartSpawnCT() {}
    virtual void StopSpawnCT();
    virtual void CheckCountdown() {}
    virtual void CheckCountdownOver() {}

    void StartTime();
    void StopTime();
    bool IsPvpModeOver() const;
    void SendUpdateUI() const;
    static void SendLevelEnd(GameOverState state);
    static void SendAddKillInfo(bool isTDead, const std::string& killed, vDamage* damage);
    // The player's saved name (the kill feed's name for the player).
    static std::string PlayerName();

protected:
    // The arena spawners: the bots queued by name enter one `wait` apart, in queue order, while the queue
    // holds names (and `more`, when given, holds). Each name is taken from the front and looked up in the
    // roster (a name without an entry is dropped); `counted` raises the side's counters before the bot
    // enters on `faction` with `onDeath`. `spawning` is set while the routine runs; `onEnd` runs last.
    struct QueueSpawn {
        std::deque<std::string>* queue = nullptr;
        RosterMap<AIInfoData>* roster = nullptr;
        FactionType faction = FactionType::T;
        float wait = 0;
        bool* spawning = nullptr;
        std::function<bool()> more{};
        std::function<void()> counted{};
        std::function<void(vDamage&, engine::SceneObject*)> onDeath{};
        std::function<void()> onEnd{};
    };
    engine::Routine SpawnQueued(QueueSpawn spawn);
    // Side T's queue and roster of the match at the T interval, counted in TCount and TCountTotal; and
    // the same for CT.
    QueueSpawn SideT(std::function<void(vDamage&, engine::SceneObject*)> onDeath);
    QueueSpawn SideCT(std::function<void(vDamage&, engine::SceneObject*)> onDeath);

    // Starts a routine of this mode on Game; it stops when the mode goes.
    engine::RoutineHandle StartOnGame(engine::Routine routine);
    static void StopOnGame(engine::RoutineHandle& handle);
    engine::Lifetime lifetime_;

private:
    engine::Routine StartTimeEvent();
};
