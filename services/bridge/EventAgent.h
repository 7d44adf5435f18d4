#pragma once
// The static hub of the services library's callbacks. For each callback "triggerX" of the library there is
// an event `onX` and an operation `TriggerX`. A trigger only queues the raising of its event on the
// main-thread dispatcher (Daemon), so subscribers always run on the main thread, one callback per frame; the
// one exception is the media-source callback, raised at once on the calling thread (nothing in the game
// listens to it). Subscribing and unsubscribing are safe from any thread. Subscribers are cleared between
// tests.
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "services/bridge/AgentEvent.h"
#include "services/bridge/Daemon.h"

class EventAgent {
public:
    static inline AgentEvent<> onNetworkInitialized;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&> onAdImpression;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, double>
        onAdRevenue;
    static inline AgentEvent<const std::string&, const std::string&, std::int32_t, std::int32_t>
        onBannerLoaded;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&> onBannerFailedToLoad;
    static inline AgentEvent<const std::string&, const std::string&> onBannerOpened;
    static inline AgentEvent<const std::string&, const std::string&> onBannerClicked;
    static inline AgentEvent<const std::string&, const std::string&> onBannerClosed;
    static inline AgentEvent<const std::string&, const std::string&> onInterstitialAdLoaded;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&>
        onInterstitialAdFailedToLoad;
    static inline AgentEvent<const std::string&, const std::string&> onInterstitialAdShowed;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&>
        onInterstitialAdFailedToShow;
    static inline AgentEvent<const std::string&, const std::string&> onInterstitialAdClicked;
    static inline AgentEvent<const std::string&, const std::string&> onInterstitialAdDismissed;
    static inline AgentEvent<const std::string&, const std::string&> onRewardedAdLoaded;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&>
        onRewardedAdFailedToLoad;
    static inline AgentEvent<const std::string&, const std::string&> onRewardedAdShowed;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&>
        onRewardedAdFailedToShow;
    static inline AgentEvent<const std::string&, const std::string&> onRewardedAdClicked;
    static inline AgentEvent<const std::string&, const std::string&> onRewardedAdDismissed;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&, std::int32_t>
        onRewardedAdEarnedReward;
    static inline AgentEvent<const std::string&, const std::string&> onRewardedInterstitialAdLoaded;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&>
        onRewardedInterstitialAdFailedToLoad;
    static inline AgentEvent<const std::string&, const std::string&> onRewardedInterstitialAdShowed;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&>
        onRewardedInterstitialAdFailedToShow;
    static inline AgentEvent<const std::string&, const std::string&> onRewardedInterstitialAdClicked;
    static inline AgentEvent<const std::string&, const std::string&> onRewardedInterstitialAdDismissed;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&, std::int32_t>
        onRewardedInterstitialAdEarnedReward;
    static inline AgentEvent<const std::string&, const std::string&> onOpenAdLoaded;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&> onOpenAdFailedToLoad;
    static inline AgentEvent<const std::string&, const std::string&> onOpenAdShowed;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&> onOpenAdFailedToShow;
    static inline AgentEvent<const std::string&, const std::string&> onOpenAdClicked;
    static inline AgentEvent<const std::string&, const std::string&> onOpenAdDismissed;
    static inline AgentEvent<const std::string&> onRemoteConfigFetched;
    static inline AgentEvent<const std::string&> onUserIdAvailable;
    static inline AgentEvent<const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&, const std::string&>
        onMediaSourceTracked;

    static void TriggerNetworkInitialized();
    static void TriggerAdImpression(const std::string& network, const std::string& placement,
                                    const std::string& adformat);
    static void TriggerAdRevenue(const std::string& network, const std::string& placement,
                                 const std::string& adformat, const std::string& precisionType,
                                 const std::string& currencyCode, double revenue);
    static void TriggerBannerLoaded(const std::string& network, const std::string& placement,
                                    std::int32_t pixelWidth, std::int32_t pixelHeight);
    static void TriggerBannerFailedToLoad(const std::string& network, const std::string& placement,
                                          const std::string& error);
    static void TriggerBannerOpened(const std::string& network, const std::string& placement);
    static void TriggerBannerClicked(const std::string& network, const std::string& placement);
    static void TriggerBannerClosed(const std::string& network, const std::string& placement);
    static void TriggerInterstitialAdLoaded(const std::string& network, const std::string& placement);
    static void TriggerInterstitialAdFailedToLoad(const std::string& network, const std::string& placement,
                                                  const std::string& error);
    static void TriggerInterstitialAdShowed(const std::string& network, const std::string& placement);
    static void TriggerInterstitialAdFailedToShow(const std::string& network, const std::string& placement,
                                                  const std::string& error);
    static void TriggerInterstitialAdClicked(const std::string& network, const std::string& placement);
    static void TriggerInterstitialAdDismissed(const std::string& network, const std::string& placement);
    static void TriggerRewardedAdLoaded(const std::string& network, const std::string& placement);
    static void TriggerRewardedAdFailedToLoad(const std::string& network, const std::string& placement,
                                              const std::string& error);
    static void TriggerRewardedAdShowed(const std::string& network, const std::string& placement);
    static void TriggerRewardedAdFailedToShow(const std::string& network, const std::string& placement,
                                              const std::string& error);
    static void TriggerRewardedAdClicked(const std::string& network, const std::string& placement);
    static void TriggerRewardedAdDismissed(const std::string& network, const std::string& placement);
    static void TriggerRewardedAdEarnedReward(const std::string& network, const std::string& placement,
                                              const std::string& rewardType, std::int32_t amount);
    static void TriggerRewardedInterstitialAdLoaded(const std::string& network, const std::string& placement);
    static void TriggerRewardedInterstitialAdFailedToLoad(const std::string& network,
                                                          const std::string& placement,
                                                          const std::string& error);
    static void TriggerRewardedInterstitialAdShowed(const std::string& network, const std::string& placement);
    static void TriggerRewardedInterstitialAdFailedToShow(const std::string& network,
                                                          const std::string& placement,
                                                          const std::string& error);
    static void TriggerRewardedInterstitialAdClicked(const std::string& network,
                                                     const std::string& placement);
    static void TriggerRewardedInterstitialAdDismissed(const std::string& network,
                                                       const std::string& placement);
    static void TriggerRewardedInterstitialAdEarnedReward(const std::string& network,
                                                          const std::string& placement,
                                                          const std::string& rewardType, std::int32_t amount);
    static void TriggerOpenAdLoaded(const std::string& network, const std::string& placement);
    static void TriggerOpenAdFailedToLoad(const std::string& network, const std::string& placement,
                                          const std::string& error);
    static void TriggerOpenAdShowed(const std::string& network, const std::string& placement);
    static void TriggerOpenAdFailedToShow(const std::string& network, const std::string& placement,
                                          const std::string& error);
    static void TriggerOpenAdClicked(const std::string& network, const std::string& placement);
    static void TriggerOpenAdDismissed(const std::string& network, const std::string& placement);
    static void TriggerRemoteConfigFetched(const std::string& cfg);
    static void TriggerUserIdAvailable(const std::string& userId);
    static void TriggerMediaSourceTracked(const std::string& mediaSource, const std::string& campaignId,
                                          const std::string& campaignName, const std::string& adGroupId,
                                          const std::string& adGroupName, const std::string& creativeId,
                                          const std::string& creativeName);

    // Drops every subscriber of every event.
    static void ClearAll();

private:
    template <class... A, class... V>
    static void Queue(AgentEvent<A...>& event, V&&... values) {
        Daemon::Invoke([&event, captured = std::make_tuple(std::decay_t<A>(std::forward<V>(values))...)] {
            std::apply([&event](const auto&... a) { event.Raise(a...); }, captured);
        });
    }
};
