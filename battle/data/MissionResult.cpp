/*
 * Turns an ended mission into stars, a crown and gold, then pays them out. Reckon compares the
 * settlement counters with the level's score limits and with the saved star record; Pay grants the
 * gold and hands the stars to BattleData::SettlementData, which saves them. Reckon has to run
 * before Pay, or stars just earned would count as already held.
 */
#include "battle/data/MissionResult.h"

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "data/profile/FPSStarState.h"
#include "data/wallet/IAPHandle.h"

MissionResult MissionResult::Reckon(GameOverState state) {
    MissionResult r;
    const SettlementData& s = BattleData::Settlement;
    const GameConstDefine& c = BattleContent::Get().constData();
    r.isWin = state == GameOverState::CTWin;
    r.killTarget = BattleData::Mode.LevelData ? BattleData::Mode.LevelData->tCount : 0;
    r.killCount = s.KillCount;
    r.killHeadshot = s.KillHeadshotCount;

    const FPSStarState saved = FPSStarState::GetStarState(BattleData::Mode.playLevel);
    r.prevGetStar1 = saved.starCount > 0;
    r.prevGetStar2 = saved.starCount > 1;
    r.prevGetStar3 = saved.starCount > 2;
    r.prevGetCrown = saved.isCrown;

    r.currGetStar1 = r.isWin && s.KillTargetScore >= s.LevelStar1Score;
    r.currGetStar2 = r.isWin && s.KillTargetScore >= s.LevelStar2Score;
    r.currGetStar3 = r.isWin && s.KillTargetScore >= s.LevelStar3Score;
    // The crown also needs time left on the crown clock.
    r.currGetCrown = r.isWin && s.KillTargetScore >= s.LevelCrownScore && s.PvpCountdown >= 1;

    r.killReward = r.killCount * c.KillReward;
    r.headshotReward = r.killHeadshot * c.HeadshotReward;
    // The star and crown amounts are filled in whether earned or not; only the firstGet flags
    // below add them to resultGold.
    r.star1Reward = c.Star1Rewrad;
    r.star2Reward = c.Star2Rewrad;
    r.star3Reward = c.Star3Rewrad;
    r.crownReward = c.CrownReward;
    r.resultGold = r.killReward + r.headshotReward;

    if (r.isWin) {
        r.stars = (r.currGetStar1 ? 1 : 0) + (r.currGetStar2 ? 1 : 0) + (r.currGetStar3 ? 1 : 0);
        // Only stars above the saved count pay: with 1 star saved and 3 earned now, stars 2 and 3
        // are paid and star 1 is not. The crown is judged by its own saved flag.
        const bool better = saved.starCount < r.stars || !saved.isCrown;
        r.firstGetStar1 = better && r.currGetStar1 && saved.starCount < 1;
        r.firstGetStar2 = better && r.currGetStar2 && saved.starCount < 2;
        r.firstGetStar3 = better && r.currGetStar3 && saved.starCount < 3;
        r.firstGetCrown = r.currGetCrown && !saved.isCrown;
        if (r.firstGetStar1) r.resultGold += r.star1Reward;
        if (r.firstGetStar2) r.resultGold += r.star2Reward;
        if (r.firstGetStar3) r.resultGold += r.star3Reward;
        if (r.firstGetCrown) r.resultGold += r.crownReward;
    }
    return r;
}

void MissionResult::Pay() const {
    // A loss still pays its kill and head-shot gold; a total of 0 skips the wallet call but not
    // the settlement.
    if (resultGold >= 1) IAPHandle::GetGold(resultGold, false, true);
    BattleData::SettlementData(isWin ? LogLevelResult::win : LogLevelResult::failure, stars, currGetCrown);
}
