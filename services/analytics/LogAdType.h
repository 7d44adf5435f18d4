#pragma once
// Why an advertisement was shown (the placement), reported to analytics by name. The enumeration is stored
// by the data that carries placements (the per-mode settings), so it is only declared here with its fixed
// underlying type: the services read it by value and never need its enumerators. Values: None 0; 1 to 23
// interstitial placements (LevelStartAd 1 ... OnApplicationPause 23); 24 to 42 rewarded placements
// (PropRewardAd 24 ... BattleBuff 42).
#include <cstdint>
#include <string>

enum class LogAdType : std::int32_t;

// The placement's name as analytics send it; a value outside 0..42 gives its number.
std::string LogAdTypeName(LogAdType type);
bool IsInterstitialLogAdType(LogAdType type);
bool IsRewardedLogAdType(LogAdType type);
