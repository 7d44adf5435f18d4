#include "services/bridge/EventAgent.h"

#include "engine/core/StaticReset.h"

namespace {
const engine::StaticReset kReset([] { EventAgent::ClearAll(); });
}  // namespace

void EventAgent::TriggerNetworkInitialized() {
    Queue(onNetworkInitialized);
}

void EventAgent::TriggerAdImpression(const std::string& network, const std::string& placement,
                                     const std::string& adformat) {
    Queue(onAdImpression, network, placement, adformat);
}

void EventAgent::TriggerAdRevenue(const std::string& network, const std::string& placement,
                                  const std::string& adformat, const std::string& precisionType,
                                  const std::string& currencyCode, double revenue) {
    Queue(onAdRevenue, network, placement, adformat, precisionType, currencyCode, revenue);
}

void EventAgent::TriggerBannerLoaded(const std::string& network, const std::string& placement,
                                     std::int32_t pixelWidth, std::int32_t pixelHeight) {
    Queue(onBannerLoaded, network, placement, pixelWidth, pixelHeight);
}

void EventAgent::TriggerBannerFailedToLoad(const std::string& network, const std::string& placement,
                                           const std::string& error) {
    Queue(onBannerFailedToLoad, network, placement, error);
}

void EventAgent::TriggerBannerOpened(const std::string& network, const std::string& placement) {
    Queue(onBannerOpened, network, placement);
}

void EventAgent::TriggerBannerClicked(const std::string& network, const std::string& placement) {
    Queue(onBannerClicked, network, placement);
}

void EventAgent::TriggerBannerClosed(const std::string& network, const std::string& placement) {
    Queue(onBannerClosed, network, placement);
}

void EventAgent::TriggerInterstitialAdLoaded(const std::string& network, const std::string& placement) {
    Queue(onInterstitialAdLoaded, network, placement);
}

void EventAgent::TriggerInterstitialAdFailedToLoad(const std::string& network, const std::string& placement,
                                                   const std::string& error) {
    Queue(onInterstitialAdFailedToLoad, network, placement, error);
}

void EventAgent::TriggerInterstitialAdShowed(const std::string& network, const std::string& placement) {
    Queue(onInterstitialAdShowed, network, placement);
}

void EventAgent::TriggerInterstitialAdFailedToShow(const std::string& network, const std::string& placement,
                                                   const std::string& error) {
    Queue(onInterstitialAdFailedToShow, network, placement, error);
}

void EventAgent::TriggerInterstitialAdClicked(const std::string& network, const std::string& placement) {
    Queue(onInterstitialAdClicked, network, placement);
}

void EventAgent::TriggerInterstitialAdDismissed(const std::string& network, const std::string& placement) {
    Queue(onInterstitialAdDismissed, network, placement);
}

void EventAgent::TriggerRewardedAdLoaded(const std::string& network, const std::string& placement) {
    Queue(onRewardedAdLoaded, network, placement);
}

void EventAgent::TriggerRewardedAdFailedToLoad(const std::string& network, const std::string& placement,
                                               const std::string& error) {
    Queue(onRewardedAdFailedToLoad, network, placement, error);
}

void EventAgent::TriggerRewardedAdShowed(const std::string& network, const std::string& placement) {
    Queue(onRewardedAdShowed, network, placement);
}

void EventAgent::TriggerRewardedAdFailedToShow(const std::string& network, const std::string& placement,
                                               const std::string& error) {
    Queue(onRewardedAdFailedToShow, network, placement, error);
}

void EventAgent::TriggerRewardedAdClicked(const std::string& network, const std::string& placement) {
    Queue(onRewardedAdClicked, network, placement);
}

void EventAgent::TriggerRewardedAdDismissed(const std::string& network, const std::string& placement) {
    Queue(onRewardedAdDismissed, network, placement);
}

void EventAgent::TriggerRewardedAdEarnedReward(const std::string& network, const std::string& placement,
                                               const std::string& rewardType, std::int32_t amount) {
    Queue(onRewardedAdEarnedReward, network, placement, rewardType, amount);
}

void EventAgent::TriggerRewardedInterstitialAdLoaded(const std::string& network,
                                                     const std::string& placement) {
    Queue(onRewardedInterstitialAdLoaded, network, placement);
}

void EventAgent::TriggerRewardedInterstitialAdFailedToLoad(const std::string& network,
                                                           const std::string& placement,
                                                           const std::string& error) {
    Queue(onRewardedInterstitialAdFailedToLoad, network, placement, error);
}

void EventAgent::TriggerRewardedInterstitialAdShowed(const std::string& network,
                                                     const std::string& placement) {
    Queue(onRewardedInterstitialAdShowed, network, placement);
}

void EventAgent::TriggerRewardedInterstitialAdFailedToShow(const std::string& network,
                                                           const std::string& placement,
                                                           const std::string& error) {
    Queue(onRewardedInterstitialAdFailedToShow, network, placement, error);
}

void EventAgent::TriggerRewardedInterstitialAdClicked(const std::string& network,
                                                      const std::string& placement) {
    Queue(onRewardedInterstitialAdClicked, network, placement);
}

void EventAgent::TriggerRewardedInterstitialAdDismissed(const std::string& network,
                                                        const std::string& placement) {
    Queue(onRewardedInterstitialAdDismissed, network, placement);
}

void EventAgent::TriggerRewardedInterstitialAdEarnedReward(const std::string& network,
                                                           const std::string& placement,
                                                           const std::string& rewardType,
                                                           std::int32_t amount) {
    Queue(onRewardedInterstitialAdEarnedReward, network, placement, rewardType, amount);
}

void EventAgent::TriggerOpenAdLoaded(const std::string& network, const std::string& placement) {
    Queue(onOpenAdLoaded, network, placement);
}

void EventAgent::TriggerOpenAdFailedToLoad(const std::string& network, const std::string& placement,
                                           const std::string& error) {
    Queue(onOpenAdFailedToLoad, network, placement, error);
}

void EventAgent::TriggerOpenAdShowed(const std::string& network, const std::string& placement) {
    Queue(onOpenAdShowed, network, placement);
}

void EventAgent::TriggerOpenAdFailedToShow(const std::string& network, const std::string& placement,
                                           const std::string& error) {
    Queue(onOpenAdFailedToShow, network, placement, error);
}

void EventAgent::TriggerOpenAdClicked(const std::string& network, const std::string& placement) {
    Queue(onOpenAdClicked, network, placement);
}

void EventAgent::TriggerOpenAdDismissed(const std::string& network, const std::string& placement) {
    Queue(onOpenAdDismissed, network, placement);
}

void EventAgent::TriggerRemoteConfigFetched(const std::string& cfg) {
    Queue(onRemoteConfigFetched, cfg);
}

void EventAgent::TriggerUserIdAvailable(const std::string& userId) {
    Queue(onUserIdAvailable, userId);
}

void EventAgent::TriggerMediaSourceTracked(const std::string& mediaSource, const std::string& campaignId,
                                           const std::string& campaignName, const std::string& adGroupId,
                                           const std::string& adGroupName, const std::string& creativeId,
                                           const std::string& creativeName) {
    onMediaSourceTracked.Raise(mediaSource, campaignId, campaignName, adGroupId, adGroupName, creativeId,
                               creativeName);
}

void EventAgent::ClearAll() {
    onNetworkInitialized.Clear();
    onAdImpression.Clear();
    onAdRevenue.Clear();
    onBannerLoaded.Clear();
    onBannerFailedToLoad.Clear();
    onBannerOpened.Clear();
    onBannerClicked.Clear();
    onBannerClosed.Clear();
    onInterstitialAdLoaded.Clear();
    onInterstitialAdFailedToLoad.Clear();
    onInterstitialAdShowed.Clear();
    onInterstitialAdFailedToShow.Clear();
    onInterstitialAdClicked.Clear();
    onInterstitialAdDismissed.Clear();
    onRewardedAdLoaded.Clear();
    onRewardedAdFailedToLoad.Clear();
    onRewardedAdShowed.Clear();
    onRewardedAdFailedToShow.Clear();
    onRewardedAdClicked.Clear();
    onRewardedAdDismissed.Clear();
    onRewardedAdEarnedReward.Clear();
    onRewardedInterstitialAdLoaded.Clear();
    onRewardedInterstitialAdFailedToLoad.Clear();
    onRewardedInterstitialAdShowed.Clear();
    onRewardedInterstitialAdFailedToShow.Clear();
    onRewardedInterstitialAdClicked.Clear();
    onRewardedInterstitialAdDismissed.Clear();
    onRewardedInterstitialAdEarnedReward.Clear();
    onOpenAdLoaded.Clear();
    onOpenAdFailedToLoad.Clear();
    onOpenAdShowed.Clear();
    onOpenAdFailedToShow.Clear();
    onOpenAdClicked.Clear();
    onOpenAdDismissed.Clear();
    onRemoteConfigFetched.Clear();
    onUserIdAvailable.Clear();
    onMediaSourceTracked.Clear();
}
