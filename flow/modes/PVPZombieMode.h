#pragma once
// The arena infection: the match's roster (five T, four CT) plays with the player as humans against
// zombies. Some seconds after the start two random human bots turn (the bot controller's infection
// count); every human who dies rises at once as a zombie where it fell, keeping its name and country,
// and dead zombies rise again one T interval apart, in the order they fell. A human player who dies
// turns too and plays on as a zombie, respawning after each later death. No human left: TERWin; the
// clock run out while a human lives: CTWin, whichever side the player is on by then.
//
// The zombie spawner keeps raising zombies while the zombie player waits to respawn (the mode is
// disabled for that count); at any other end of the battle, and when the mode object goes, it stops.
#include <deque>

#include "data/config/Config.h"
#include "flow/modes/LevelModeBase.h"

namespace engine {
class SceneObject;
}

class PVPZombieMode : public LevelModeBase {
public:
    ~PVPZombieMode() override;

    engine::RoutineHandle spawnZombieCor;
    bool isSpawningZombie = false;

    void EnabledLevel() override;
    void DisabledLevel() override;
    void OnPlayerGetDamage(vDamage& damage) override;
    void StartSpawnT() override;
    void StartSpawnCT() override;
    void CheckCountdown() override;
    virtual void StartSpawnZombie();
    void StopSpawnZombie();

    void PersonAIDeath(vDamage& damage, engine::SceneObject* obj);
    void ZombieAIDeath(vDamage& damage, engine::SceneObject* obj);
    // The clock is at 0 or below, or no human is left.
    bool IsGameOver() const;
    // TERWin when the match is over; otherwise a dead zombie player respawns (AutoTryAgain).
    void CheckGameOver();
    // TERWin when no human is left, else CTWin.
    void CheckWinOrLose();

private:
    engine::Routine SpawnT();
    engine::Routine SpawnCT();
    engine::Routine SpawnZombie();
    QueueSpawn Human(QueueSpawn spawn) const;
    std::function<void(vDamage&, engine::SceneObject*)> PersonDeath();
    std::function<void(vDamage&, engine::SceneObject*)> ZombieDeath();
};
