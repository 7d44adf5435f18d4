#pragma once
// The reckoning of an ended story mission, made once when its result is shown: the stars and the crown
// earned, those earned for the first time, the gold of the kills, head shots and first stars and crown,
// and the settlement into the profile. The result screen shows it; without the screen the interface facade
// pays and settles it the same way.
//
// Reckon reads the running battle's settlement counters, the level's saved star record (before this
// battle) and the GameConst row; Pay grants the gold (written with the next return to the menu) and
// settles the battle once.
#include <cstdint>

#include "battle/data/BattleEnums.h"

struct MissionResult {
    bool isWin = false;
    std::int32_t killTarget = 0;
    std::int32_t killCount = 0;
    std::int32_t killHeadshot = 0;
    // Held before this battle.
    bool prevGetStar1 = false, prevGetStar2 = false, prevGetStar3 = false, prevGetCrown = false;
    // Earned in this battle.
    bool currGetStar1 = false, currGetStar2 = false, currGetStar3 = false, currGetCrown = false;
    // Earned for the first time.
    bool firstGetStar1 = false, firstGetStar2 = false, firstGetStar3 = false, firstGetCrown = false;
    std::int32_t killReward = 0;
    std::int32_t headshotReward = 0;
    std::int32_t star1Reward = 0, star2Reward = 0, star3Reward = 0, crownReward = 0;
    std::int32_t resultGold = 0;
    // Stars settled: those earned on a win, 0 on a loss.
    std::int32_t stars = 0;

    // A win is CTWin; anything else is a loss.
    static MissionResult Reckon(GameOverState state);
    // Grants resultGold (when at least 1) and settles the battle as a win or a failure.
    void Pay() const;
    // CTWin for a win, TERWin otherwise: what the result reports to the battle controller.
    GameOverState Report() const { return isWin ? GameOverState::CTWin : GameOverState::TERWin; }
};
