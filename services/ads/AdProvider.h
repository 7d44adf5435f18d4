#pragma once
// What the advertisement manager asks of an advertisement source. Times are game-clock seconds (scaled,
// since start); the rewarded time-out is real seconds. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "services/ads/AdState.h"

class AdProvider {
public:
    using CloseCallback = std::function<void()>;
    using RewardCallback = std::function<void(const std::string& rewardType, std::int32_t amount)>;

    virtual ~AdProvider() = default;

    virtual bool IsSdkInitialized() const = 0;
    virtual bool IsInBlackList() const = 0;
    virtual void SetIsInBlackList(bool value) = 0;
    virtual float LastPlayAdTimeStemp() const = 0;
    virtual void SetLastPlayAdTimeStemp(float value) = 0;
    virtual AdState GetBannerState() = 0;
    virtual void CreateBanner() = 0;
    virtual void DestoryBanner() = 0;
    virtual void SetBannerVisible(bool visible) = 0;
    virtual AdState GetInterstitialAdState() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void ShowInterstitialAd(CloseCallback onClose) = 0;
    virtual void CancelShowInterstitialAd() = 0;
    virtual bool HasLoadedRewardedAd() = 0;
    virtual void LoadRewardedAd() = 0;
    // Waits at most `timeout` real seconds for a loaded advertisement and shows it; without one, drops the
    // reward callback and calls the close callback once.
    virtual void LoadAndShowRewardedAd(CloseCallback rewardCloseCallback, RewardCallback rewardCallback,
                                       float timeout) = 0;
    virtual void CancelRewardedAdLoadAndPlay() = 0;
};
