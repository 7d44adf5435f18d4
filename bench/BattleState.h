#pragma once
// What the battle benchmarks read of a running battle.
#include <cstddef>

#include "battle/data/BattleData.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/game/FPSGameControl.h"
#include "flow/player/FPSPlayerControl.h"

// A battle scene is loaded, the battle is on and the player's body is in play.
inline bool MissionRunning() {
    FPSGameControl* game = FPSGameControl::Instance();
    if (game == nullptr || game->currentScene == SceneType::GameMain) return false;
    const FPSController* body = FPSPlayerControl::Instance()->playerMgr.Get();
    return BattleData::Mode.state == GameOverState::Gameing && body != nullptr && body->gameActive;
}

// The bots standing in the battle.
inline std::size_t LivingBots() {
    std::size_t n = 0;
    for (const auto& w : FPSAIControl::Instance()->totalActivePersonObjs)
        if (w.Get() != nullptr && w.Get()->activeInHierarchy()) ++n;
    return n;
}

// Endless waves held at 8 enemies and 2 companions, each fallen bot replaced at once: a battle of ten bots
// that lasts as long as it is measured.
inline void HoldTenBots() {
    LevelSingleData& level = *BattleData::Mode.LevelData;
    level.tCount = -1;
    level.tCountMax = 8;
    level.ctCount = -1;
    level.ctCountMax = 2;
    level.killCount = 1 << 30;
    level.tSpawnDuration = 0;
    level.ctSpawnDuration = 0;
}

// The player cannot fall while a benchmark measures.
inline void KeepPlayerStanding() {
    if (vHealthController* health = FPSPlayerControl::Instance()->playerHealthMgr.Get())
        health->isImmortal = true;
}
