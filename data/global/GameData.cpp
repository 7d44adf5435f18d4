/*
 * Holds the start-up defaults of the game and a few rules computed from them, the player's profile
 * and the constants table. InitData must run before the level rules give useful answers, since
 * until then the limits are 0 and the rating list is empty. The reward functions calculate in
 * float and share RoundToInt32 for a defined integer result.
 */
#include "data/global/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "engine/base/StaticReset.h"

namespace {
engine::StaticReset gReset([] { GameData::Reset(); });

// A float turned into an int32 rounding half to even, saturating (and 0 for NaN), never undefined.
std::int32_t RoundToInt32(float value) {
    if (std::isnan(value)) return 0;
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Double is used because it
    // holds both int32 limits exactly, which float cannot do for the maximum.
    const double r = std::nearbyint(static_cast<double>(value));
    // The limits are tested before the cast, as casting an out-of-range value is undefined;
    // infinities are caught here too.
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}
}  // namespace

// Only what start-up writes goes back; the fixed values are never changed at run time.
void GameData::Reset() {
    // A field newly written by InitData needs a line here as well, or its value would survive a
    // reset.
    DefaultPlayerCountry = CountryType::UN;
    IsControlGrounp = false;
    AutoGuidePlayLevelMax = 0;
    ShowBannerAdLevel = 0;
    ShowInterstitialAdLevel = 0;
    ShowRateAppLevel.clear();
    DefaultLevel = 0;
    DefaultFloor = 0;
    DefaultPlayerGold = 0;
    DefaultKillCount = 0;
    ShowMilitaryRankProgressLevel = 0;
    PlayModeChangeOrderLevel = 0;
    DefaultPlayerName.clear();
    DefaultMusicVolume = 0.0f;
    DefaultRotateSpeed = 0.0f;
    DefaultSniperSpeed = 0.0f;
    DefaultFireRotateSpeed = 0.0f;
    DefaultAutoLock = false;
    DefaultAutoFire = false;
}

void GameData::InitData(bool isControlGroup) {
    IsControlGrounp = isControlGroup;
    AutoGuidePlayLevelMax = 3;
    ShowBannerAdLevel = 2;
    ShowInterstitialAdLevel = 2;
    ShowRateAppLevel = {20, 100, 200, 300, 400, 500};
    DefaultLevel = 1;
    DefaultFloor = 1;
    DefaultPlayerGold = 0;
    DefaultKillCount = 0;
    ShowMilitaryRankProgressLevel = 5;
    PlayModeChangeOrderLevel = 3;
    DefaultPlayerName = "Player";
    DefaultMusicVolume = 1.0f;
    DefaultRotateSpeed = 16.0f;
    DefaultSniperSpeed = 10.0f;
    DefaultFireRotateSpeed = 70.0f;
    DefaultAutoLock = true;
    DefaultAutoFire = false;
    // The only default here asked from another object, so MultiLanguage must be able to name the
    // country by this point.
    DefaultPlayerCountry = MultiLanguage::Instance().GetCountryType();
}

bool GameData::IsGuideLevel(LevelType type) {
    if (type != LevelType::Mission) return false;
    const LocalData* profile = LocalData::Current();
    // Without a profile the level counts as 0, which passes as a guide level. With the limit of 3,
    // levels up to 3 are guided and 4 is not.
    const std::int32_t level = profile != nullptr ? profile->currLevel : 0;
    return level <= AutoGuidePlayLevelMax;
}

bool GameData::IsShowRateApp() {
    const LocalData* profile = LocalData::Current();
    if (profile == nullptr) return false;
    // Matches exact levels, not thresholds: 100 qualifies, 101 does not.
    return std::find(ShowRateAppLevel.begin(), ShowRateAppLevel.end(), profile->currLevel) !=
           ShowRateAppLevel.end();
}

std::string GameData::GetAIFactionTag(FactionType type) {
    // Dead T and CT bots share one tag, so the tag no longer tells their side; dead zombies keep
    // their own.
    switch (type) {
        case FactionType::T:
            return "Enemy";
        case FactionType::CT:
            return "CompanionAI";
        case FactionType::Zombie:
            return "Zombie";
        case FactionType::DeadT:
        case FactionType::DeadCT:
            return "DeadAI";
        case FactionType::DeadZombie:
            return "DeadZombie";
    }
    return "";
}

// Pays addValueCount per minuteCount minutes, in proportion to the seconds. With 30 per 5 minutes,
// 600 seconds give 30 / 5 / 60 * 600 = 60. A minuteCount of 0 divides in float, ending at the
// int32 maximum for positive inputs.
std::int32_t GameData::GetOfflineReward(std::int32_t offlineSecond, float addValueCount,
                                        std::int32_t minuteCount) {
    const float value =
        addValueCount / static_cast<float>(minuteCount) / 60.0f * static_cast<float>(offlineSecond);
    return RoundToInt32(value);
}

std::int32_t GameData::GetLevelBaseReward(float rewardScale) {
    const GameConstDefine* c = Global::constData();
    if (c == nullptr) return 0;
    // Each part is converted before adding, so the sum cannot overflow an int32. Parts of 100,
    // 200, 300 and 400 at a scale of 1.5 give 1500.
    const float sum = static_cast<float>(c->Star1Rewrad) + static_cast<float>(c->Star2Rewrad) +
                      static_cast<float>(c->Star3Rewrad) + static_cast<float>(c->CrownReward);
    return RoundToInt32(sum * rewardScale);
}
