#include "services/bridge/AppProxy.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/java/Java.h"
#include "services/bridge/EventAgent.h"

namespace {

using engine::JavaArgs;
using engine::JavaError;
using engine::JavaType;

const engine::JavaValue& Arg(const JavaArgs& args, std::size_t index, JavaType type) {
    const engine::JavaValue& v = args[index];
    if (v.type() != type) {
        throw JavaError(std::string("argument ") + std::to_string(index) + " is " + v.ToString() +
                        ", expected " + engine::JavaTypeName(type));
    }
    return v;
}

// A Java null text arrives as the empty text.
std::string TextArg(const JavaArgs& args, std::size_t index) {
    return Arg(args, index, JavaType::String).asString();
}
std::int32_t IntArg(const JavaArgs& args, std::size_t index) {
    return Arg(args, index, JavaType::Int).asInt();
}
double DoubleArg(const JavaArgs& args, std::size_t index) {
    return Arg(args, index, JavaType::Double).asDouble();
}

struct Route {
    std::size_t arity;
    void (*forward)(const JavaArgs& args);
};

const std::unordered_map<std::string, Route>& Routes() {
    static const std::unordered_map<std::string, Route> routes{
        {"triggerNetworkInitialized",
         {0,
          [](const engine::JavaArgs& args) {
              (void)args;
              EventAgent::TriggerNetworkInitialized();
          }}},
        {"triggerAdImpression",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerAdImpression(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2));
          }}},
        {"triggerAdRevenue",
         {6,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerAdRevenue(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2),
                                           TextArg(args, 3), TextArg(args, 4), DoubleArg(args, 5));
          }}},
        {"triggerBannerLoaded",
         {4,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerBannerLoaded(TextArg(args, 0), TextArg(args, 1), IntArg(args, 2),
                                              IntArg(args, 3));
          }}},
        {"triggerBannerFailedToLoad",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerBannerFailedToLoad(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2));
          }}},
        {"triggerBannerOpened",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerBannerOpened(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerBannerClicked",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerBannerClicked(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerBannerClosed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerBannerClosed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerInterstitialAdLoaded",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerInterstitialAdLoaded(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerInterstitialAdFailedToLoad",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerInterstitialAdFailedToLoad(TextArg(args, 0), TextArg(args, 1),
                                                            TextArg(args, 2));
          }}},
        {"triggerInterstitialAdShowed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerInterstitialAdShowed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerInterstitialAdFailedToShow",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerInterstitialAdFailedToShow(TextArg(args, 0), TextArg(args, 1),
                                                            TextArg(args, 2));
          }}},
        {"triggerInterstitialAdClicked",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerInterstitialAdClicked(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerInterstitialAdDismissed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerInterstitialAdDismissed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedAdLoaded",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedAdLoaded(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedAdFailedToLoad",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedAdFailedToLoad(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2));
          }}},
        {"triggerRewardedAdShowed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedAdShowed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedAdFailedToShow",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedAdFailedToShow(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2));
          }}},
        {"triggerRewardedAdClicked",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedAdClicked(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedAdDismissed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedAdDismissed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedAdEarnedReward",
         {4,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedAdEarnedReward(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2),
                                                        IntArg(args, 3));
          }}},
        {"triggerRewardedInterstitialAdLoaded",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedInterstitialAdLoaded(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedInterstitialAdFailedToLoad",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedInterstitialAdFailedToLoad(TextArg(args, 0), TextArg(args, 1),
                                                                    TextArg(args, 2));
          }}},
        {"triggerRewardedInterstitialAdShowed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedInterstitialAdShowed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedInterstitialAdFailedToShow",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedInterstitialAdFailedToShow(TextArg(args, 0), TextArg(args, 1),
                                                                    TextArg(args, 2));
          }}},
        {"triggerRewardedInterstitialAdClicked",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedInterstitialAdClicked(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedInterstitialAdDismissed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedInterstitialAdDismissed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRewardedInterstitialAdEarnedReward",
         {4,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerRewardedInterstitialAdEarnedReward(TextArg(args, 0), TextArg(args, 1),
                                                                    TextArg(args, 2), IntArg(args, 3));
          }}},
        {"triggerOpenAdLoaded",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerOpenAdLoaded(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerOpenAdFailedToLoad",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerOpenAdFailedToLoad(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2));
          }}},
        {"triggerOpenAdShowed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerOpenAdShowed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerOpenAdFailedToShow",
         {3,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerOpenAdFailedToShow(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2));
          }}},
        {"triggerOpenAdClicked",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerOpenAdClicked(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerOpenAdDismissed",
         {2,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerOpenAdDismissed(TextArg(args, 0), TextArg(args, 1));
          }}},
        {"triggerRemoteConfigFetched",
         {1, [](const engine::JavaArgs& args) { EventAgent::TriggerRemoteConfigFetched(TextArg(args, 0)); }}},
        {"triggerUserIdAvailable",
         {1, [](const engine::JavaArgs& args) { EventAgent::TriggerUserIdAvailable(TextArg(args, 0)); }}},
        {"triggerMediaSourceTracked",
         {7,
          [](const engine::JavaArgs& args) {
              EventAgent::TriggerMediaSourceTracked(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2),
                                                    TextArg(args, 3), TextArg(args, 4), TextArg(args, 5),
                                                    TextArg(args, 6));
          }}},
    };
    return routes;
}

}  // namespace

engine::JavaObject AppProxy::Create() {
    return engine::Java::CreateProxy(kInterfaceName, &AppProxy::Dispatch);
}

engine::JavaValue AppProxy::Dispatch(const std::string& method, const JavaArgs& args) {
    const auto it = Routes().find(method);
    if (it == Routes().end()) return {};
    if (args.size() != it->second.arity) {
        throw JavaError(method + " takes " + std::to_string(it->second.arity) + " arguments, got " +
                        std::to_string(args.size()));
    }
    it->second.forward(args);
    return {};
}
