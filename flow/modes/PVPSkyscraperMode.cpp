#include "flow/modes/PVPSkyscraperMode.h"

#include "battle/data/BattleData.h"
#include "flow/ui/FPSUIControl.h"

void PVPSkyscraperMode::InitLevel(std::shared_ptr<LevelSingleData> data) {
    MissionMode::InitLevel(std::move(data));
    // Floors open no obstacles by rounds.
    triggerActionMap.clear();
}

void PVPSkyscraperMode::EnabledLevel() {
    isPlayerIsDead = false;
    isActive = true;
    SendUpdateUI();
    if (BattleData::Settlement.IsAdRetryGame) {
        // Back from the advertisement revive: the fight goes on where it stood.
        StartLevel();
        return;
    }
    FPSUIControl::Instance()->ShowBattleBuffUI(lifetime_.Guard([this] { StartLevel(); }));
}

void PVPSkyscraperMode::StartLevel() {
    StartSpawnT();
    StartSpawnCT();
    StartTime();
}

void PVPSkyscraperMode::CheckCountdownOver() {
    if (levelData && BattleData::Settlement.KillCount < levelData->killCount)
        SendLevelEnd(GameOverState::TERWin);
}
