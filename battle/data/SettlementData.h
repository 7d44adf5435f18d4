#pragma once
// The scores, counters and thresholds of the running battle, held as BattleData::Settlement. The modes
// write the counters; ResetData (a fresh start or replay) clears them and sets the clock and the star and
// crown thresholds of the level; the settlement writes the star results the menu reads after the return.
#include <cstdint>

struct SettlementData {
    // Mission kill score: GetKillAIScore per enemy killed.
    std::int32_t KillTargetScore = 0;
    std::int32_t LevelStar1Score = 0;
    std::int32_t LevelStar2Score = 0;
    std::int32_t LevelStar3Score = 0;
    std::int32_t LevelCrownScore = 0;
    // Bots of each side spawned so far, and alive.
    std::int32_t TCountTotal = 0;
    std::int32_t CTCountTotal = 0;
    std::int32_t TCount = 0;
    std::int32_t CTCount = 0;
    // Seconds left on the battle clock.
    std::int32_t PvpCountdown = 0;
    std::int32_t KillHeadshotCount = 0;
    std::int32_t KillCount = 0;
    // Kills scored by the enemy side and by the player's side.
    std::int32_t PvpTKillCount = 0;
    std::int32_t PvpCTKillCount = 0;
    std::int32_t PvpPlayerKillCount = 0;
    // Humans alive in the zombie mode.
    std::int32_t ZombieModePersonCount = 1;
    bool PlayerIsZombie = false;
    std::int32_t TWinRound = 0;
    std::int32_t CTWinRound = 0;
    std::int32_t PlayerDeathCount = 0;
    // The one revive by advertisement of this battle was offered.
    bool IsAdRetryGame = false;
    // The settled win earned at least one star.
    bool IsGetStarReward = false;
    // The settlement unlocked a star-season reward, to be announced in the menu.
    bool IsPopUpStarReward = false;
    std::int32_t StarCount = 0;

    // Counters to 0, the clock from the level, the thresholds from the level's Levels row (kept when the
    // level is past the table).
    void ResetData();
    // 20 for a head shot, else 10: t kills reach 10 x t and each head shot among them adds 10.
    static std::int32_t GetKillAIScore(bool headshot) { return headshot ? 20 : 10; }
};
