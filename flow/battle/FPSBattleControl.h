#pragma once
// Runs one battle inside a loaded level scene: starts and restarts it (level built, player spawned),
// switches its live parts on and off, and is the only receiver of "MODE_CheckGameOver". Only a running
// battle accepts a request: the first one wins, and requests while a count, the revive offer or a result
// screen runs change nothing. Every ending passes through the dispatch: the advertisement revive (once
// per battle), the counted revive, the next round, the result screen, the replay and the quit. When the
// battle is over for good the end state goes to the top-level controller and the battle is disposed.
// Persistent singleton; its routines count scaled time, so they stand still while the game is paused.
#include <functional>

#include "battle/data/BattleEnums.h"
#include "core/singleton/PersistentSingleton.h"
#include "engine/core/Routine.h"

class FPSBattleControl : public PersistentSingleton<FPSBattleControl> {
public:
    static constexpr const char* kTypeName = "FPSBattleControl";
    using EndCallback = std::function<void(GameOverState)>;

    float wait10Sec = 0;
    EndCallback onBattleEnd;

    void Init(EndCallback endCallback);
    void StartBattle(bool resetData, bool resetPlayerPos);
    void SetBattleActive(bool able);
    void GameOver(GameOverState state);
    void AdTryAgainRes(bool succ);
    void ShowBattleResUI(GameOverState state);
    void OnBattleEnd(GameOverState state);
    void Dispose();
    // From Init to Dispose.
    bool IsRegistered() const { return registered_; }

private:
    static void ConnectBotLinks();
    void AdTryAgain();
    engine::Routine ResultRoutine(GameOverState state);
    engine::Routine ReviveRoutine(bool resetPlayerPos);
    engine::Routine NextRoundRoutine();
    engine::Routine ReplayRoutine();
    engine::Routine QuitRoutine();
    bool registered_ = false;
};
