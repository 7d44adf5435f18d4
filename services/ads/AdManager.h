#pragma once
// The one place game code asks for advertisements. A persistent component ("_AD_MANAGER_") that checks its
// enable flags and the player's level and forwards to its provider. The provider is made on the component's
// first frame, on the device build only; without a provider every query answers Nil, false or 0, and every
// interstitial or rewarded request ends at once with its close callback, so callers' flows go on.
// On a blacklisted device `adEnable` is false, with the same effect. Main thread only.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "services/ads/AdProvider.h"
#include "services/ads/AdState.h"
#include "services/analytics/LogAdType.h"

class AdManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "_AD_MANAGER_";

    // Creates the manager's persistent object unless the manager exists.
    static void Init();
    static AdManager* Instance();
    // A manager with a provider whose library reported readiness.
    static bool IsInitialized();
    // Shows or hides the banner once the library is ready; before that, nothing.
    static void SetBannerAdVisibled(bool able);
    // Game-clock time of the last interstitial or rewarded advertisement shown; 0 until the library is ready.
    static float GetLastPlayAdTime();

    // Showing waits for the level `ServicesProfile::ShowBannerAdLevel`; hiding is never held back.
    void SetBannerVisible(bool visible);

    AdState bannerState();
    void CreateBanner();
    void DestoryBanner();

    AdState interstitialAdState();
    void LoadInterstitialAd();
    void CancelShowInterstitialAd();
    void ShowInterstitialAd(LogAdType type, AdProvider::CloseCallback onClose);

    bool HasLoadedRewardedAd();
    void LoadRewardedAd();
    void CancelRewardedAdLoadAndPlay();
    void LoadAndShowRewardedAd(AdProvider::CloseCallback rewardCloseCallback,
                               AdProvider::RewardCallback rewardCallback, float timeout, LogAdType type);

    AdProvider* provider() const { return adProvider.get(); }

    bool adEnable = true;
    bool bannerAdEnable = true;
    bool interAdEnable = true;
    bool rewardAdEnable = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool BannerOn() const { return adEnable && bannerAdEnable && adProvider; }
    bool InterOn() const { return adEnable && interAdEnable && adProvider; }
    bool RewardOn() const { return adEnable && rewardAdEnable && adProvider; }

    std::unique_ptr<AdProvider> adProvider;
};
