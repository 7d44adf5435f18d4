/*
 * Maps an advertisement placement to its analytics name and sorts placements into interstitial and
 * rewarded. RUQ::LogAdEvent relies on both: the sorting picks the counter and the event, the name
 * fills the parameters. The name table and the two ranges are separate, so a new placement means
 * changing both.
 */
#include "services/analytics/LogAdType.h"

#include <array>
#include <string_view>

namespace {

// Placements without a name of their own carry their kind and number.
constexpr std::array<std::string_view, 43> kNames{
    "None",
    "LevelStartAd",
    "InterstitialAd2",
    "InterstitialAd3",
    "InterstitialAd4",
    "InterstitialAd5",
    "InterstitialAd6",
    "InterstitialAd7",
    "InterstitialAd8",
    "InterstitialAd9",
    "InterstitialAd10",
    "InterstitialAd11",
    "InterstitialAd12",
    "InterstitialAd13",
    "InterstitialAd14",
    "InterstitialAd15",
    "InterstitialAd16",
    "InterstitialAd17",
    "InterstitialAd18",
    "InterstitialAd19",
    "InterstitialAd20",
    "InterstitialAd21",
    "InterstitialAd22",
    "OnApplicationPause",
    "PropRewardAd",
    "ClipRewardAd",
    "KillReviveRewardAd",
    "OfflineRewardAd",
    "RewardAd28",
    "RewardAd29",
    "RewardAd30",
    "RewardAd31",
    "RewardAd32",
    "TryWeaponAd",
    "TryPVPWeaponAd",
    "TryZombieAd",
    "GetGold",
    "RewardAd37",
    "BattleReadyGetProp",
    "WeaponAdReward",
    "BattleEndMultipleReward",
    "StarRrward",
    "BattleBuff",
};

}  // namespace

std::string LogAdTypeName(LogAdType type) {
    const auto v = static_cast<std::int32_t>(type);
    // The lower check must come before the cast to size_t, which would turn -1 into a huge index.
    if (v >= 0 && v < static_cast<std::int32_t>(kNames.size()))
        return std::string(kNames[static_cast<std::size_t>(v)]);
    return std::to_string(v);
}

// Together with the rewarded range this covers 1 to 42 without overlap; 0 ("None") is in neither.
bool IsInterstitialLogAdType(LogAdType type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 1 && v <= 23;
}

bool IsRewardedLogAdType(LogAdType type) {
    const auto v = static_cast<std::int32_t>(type);
    // 42 is the last index of kNames.
    return v >= 24 && v <= 42;
}
