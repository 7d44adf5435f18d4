/*
 * Prepares the battle's counters and score goals for a fresh start. The current mode must already
 * hold its LevelData, because the clock is read from it without a check.
 */
#include "battle/data/SettlementData.h"

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "data/profile/ProfileMath.h"

namespace {

// Turns a headshot goal into a score: 12 enemies with 5 headshots give 10 x 17 = 170, what 7 plain
// kills and 5 headshots earn. The sum is widened to 64 bits before the multiplication, then
// clamped.
std::int32_t Threshold(std::int32_t tCount, std::int32_t headshots) {
    return profile_detail::ClampToInt32(10 * (static_cast<std::int64_t>(tCount) + headshots));
}

}  // namespace

void SettlementData::ResetData() {
    TCountTotal = 0;
    CTCountTotal = 0;
    TCount = 0;
    CTCount = 0;
    KillCount = 0;
    PvpTKillCount = 0;
    PvpCTKillCount = 0;
    PvpPlayerKillCount = 0;
    TWinRound = 0;
    CTWinRound = 0;
    PlayerDeathCount = 0;
    StarCount = 0;
    KillHeadshotCount = 0;
    KillTargetScore = 0;
    PlayerIsZombie = false;
    IsPopUpStarReward = false;
    IsAdRetryGame = false;
    IsGetStarReward = false;

    const ModeData& mode = BattleData::Mode;
    PvpCountdown = mode.LevelData->pvpGameTime;
    ZombieModePersonCount = 1;
    if (mode.playLevel <= BattleContent::Get().LevelsCount() && mode.LevelDef) {
        const std::int32_t t = mode.LevelData->tCount;
        LevelStar1Score = Threshold(t, mode.LevelDef->Star1Headshot);
        LevelStar2Score = Threshold(t, mode.LevelDef->Star2Headshot);
        LevelStar3Score = Threshold(t, mode.LevelDef->Star3Headshot);
        LevelCrownScore = Threshold(t, mode.LevelDef->CrownHeadshot);
    }
}
