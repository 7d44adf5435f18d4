#pragma once
// Advertisements from the services library: switches each kind on once per process, shows and hides the
// banner, and keeps the close and reward callbacks of the interstitial or rewarded advertisement on screen
// until the library reports its end (through EventAgent, on the main thread). On a blacklisted device it
// makes no library call and listens to nothing. It stops listening when it is destroyed.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "services/ads/AdProvider.h"

class OrbiskAdsProvider final : public AdProvider {
public:
    static constexpr const char* ad_format_bannerad = "banner";
    static constexpr const char* ad_format_interstitialad = "interstitialad";
    static constexpr const char* ad_format_rewardad = "rewardedad";

    // Set when the library reports readiness; kept for the process.
    static inline bool isInited = false;
    // Whether each kind was switched on in the library in this process.
    static inline bool bannerEnable = false;
    static inline bool interstitialAdEnable = false;
    static inline bool rewardedAdEnable = false;

    OrbiskAdsProvider();
    ~OrbiskAdsProvider() override;
    OrbiskAdsProvider(const OrbiskAdsProvider&) = delete;
    OrbiskAdsProvider& operator=(const OrbiskAdsProvider&) = delete;

    bool IsSdkInitialized() const override { return isInited; }
    bool IsInBlackList() const override { return m_IsInBlackList; }
    void SetIsInBlackList(bool value) override { m_IsInBlackList = value; }
    float LastPlayAdTimeStemp() const override { return m_lastPlayTime; }
    void SetLastPlayAdTimeStemp(float value) override { m_lastPlayTime = value; }

    void InitSdk();
    AdState GetBannerState() override { return AdState::Nil; }
    void CreateBanner() override;
    void DestoryBanner() override {}
    void SetBannerVisible(bool visible) override;
    AdState GetInterstitialAdState() override;
    void LoadInterstitialAd() override;
    void ShowInterstitialAd(CloseCallback onClose) override;
    void CancelShowInterstitialAd() override;
    bool HasLoadedRewardedAd() override;
    void LoadRewardedAd() override;
    void LoadAndShowRewardedAd(CloseCallback rewardCloseCallback, RewardCallback rewardCallback,
                               float timeout) override;
    void CancelRewardedAdLoadAndPlay() override;

    // Kept while an advertisement is on screen or pending.
    CloseCallback OnInterstitialAdClose;
    RewardCallback OnRewardedAdReward;
    CloseCallback OnRewardedAdClose;

private:
    static engine::Routine RewardedWait(std::weak_ptr<int> alive, OrbiskAdsProvider* self, double deadline);
    void Subscribe(bool on);
    void FinishRewardedWait();
    void CloseInterstitial();
    void CloseRewarded();

    void OnNetworkInitialized();
    void OnBannerAdLoaded(const std::string& network, const std::string& placement, std::int32_t pixelWidth,
                          std::int32_t pixelHeight);
    void OnBannerAdFailedToLoad(const std::string& network, const std::string& placement,
                                const std::string& error);
    void OnBannerOpened(const std::string& network, const std::string& placement);
    void OnBannerClicked(const std::string& network, const std::string& placement);
    void OnBannerClosed(const std::string& network, const std::string& placement);
    void OnInterstitialAdLoaded(const std::string& network, const std::string& placement);
    void OnInterstitialAdFailedToLoad(const std::string& network, const std::string& placement,
                                      const std::string& error);
    void OnInterAdShowed(const std::string& network, const std::string& placement);
    void OnInterstitialAdFailedToShow(const std::string& network, const std::string& placement,
                                      const std::string& error);
    void OnInterstitialAdDismissed(const std::string& network, const std::string& placement);
    void OnRewardedAdLoaded(const std::string& network, const std::string& placement);
    void OnRewardedAdFailedToLoad(const std::string& network, const std::string& placement,
                                  const std::string& error);
    void OnRewardedAdShowed(const std::string& network, const std::string& placement);
    void OnRewardedAdFailedToShow(const std::string& network, const std::string& placement,
                                  const std::string& error);
    void OnRewardedAdDismissed(const std::string& network, const std::string& placement);
    void OnRewardedAdEarnedReward(const std::string& network, const std::string& placement,
                                  const std::string& rewardType, std::int32_t amount);

    bool m_IsInBlackList = false;
    float m_lastPlayTime = 0.0f;
    engine::RoutineHandle rewardedAdCor;
    bool subscribed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
