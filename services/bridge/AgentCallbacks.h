/*
 * Lists the callbacks as a macro that takes another macro, X, and applies it to each entry, so one
 * list can produce declarations, calls or routes. A user defines a macro with four parameters,
 * passes its name to SKIRMISH_AGENT_CALLBACKS and normally undefines it afterwards. The entries
 * about advertisements start with network and placement; those reporting a failure add the error
 * text, and those for an earned reward add its type and amount. Renaming an entry changes every
 * name built from it, including the one the library calls.
 */
#pragma once
// The services library's callbacks, one line each: the name (the library calls "trigger<Name>", the hub
// has the event `on<Name>` and the operation `Trigger<Name>`), how it is delivered, its parameters as the
// library passes them (texts, 32-bit ints, doubles) and their names. Everything that spells a callback
// (the hub's events, its triggers, clearing them, the proxy's routes) is made from this list.
//
// Delivery: Queued raises the event on the main-thread dispatcher, one callback per frame; AtOnce raises
// it on the calling thread (the media-source callback, which nothing in the game listens to).
#include <cstdint>
#include <string>

// Entries write the bare word Queued or AtOnce, so a macro that needs the value has to add the
// scope itself, as in AgentDelivery::Delivery, where Delivery is its second parameter.
// MediaSourceTracked is the only AtOnce entry. Queued work runs after the library's call has
// returned, and the text parameters are references, so code that queues a callback must keep its
// own copies of the texts; holding the references would leave them dangling.
enum class AgentDelivery { Queued, AtOnce };

// The type of every text parameter in the list, so changing it changes all the generated
// signatures. Parameters and argument names sit in parentheses to pass through X as single
// arguments despite their commas: with X producing `void Trigger##Name Params;`, UserIdAvailable
// becomes `void TriggerUserIdAvailable(const std::string& userId);`. Both lists of an entry must
// keep the same order, because two swapped texts still compile and would deliver each other's
// value. Lines before the last must end in a backslash, and a `//` comment among them would
// swallow the rest of the list.
#define SKIRMISH_AGENT_TEXT const std::string&

// X(Name, Delivery, (parameters), (argument names))
#define SKIRMISH_AGENT_CALLBACKS(X)                                                                          \
    X(NetworkInitialized, Queued, (), ())                                                                    \
    X(AdImpression, Queued,                                                                                  \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT adformat),            \
      (network, placement, adformat))                                                                        \
    X(AdRevenue, Queued,                                                                                     \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT adformat,             \
       SKIRMISH_AGENT_TEXT precisionType, SKIRMISH_AGENT_TEXT currencyCode, double revenue),                 \
      (network, placement, adformat, precisionType, currencyCode, revenue))                                  \
    X(BannerLoaded, Queued,                                                                                  \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, std::int32_t pixelWidth,                  \
       std::int32_t pixelHeight),                                                                            \
      (network, placement, pixelWidth, pixelHeight))                                                         \
    X(BannerFailedToLoad, Queued,                                                                            \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(BannerOpened, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                    \
      (network, placement))                                                                                  \
    X(BannerClicked, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                   \
      (network, placement))                                                                                  \
    X(BannerClosed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                    \
      (network, placement))                                                                                  \
    X(InterstitialAdLoaded, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),            \
      (network, placement))                                                                                  \
    X(InterstitialAdFailedToLoad, Queued,                                                                    \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(InterstitialAdShowed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),            \
      (network, placement))                                                                                  \
    X(InterstitialAdFailedToShow, Queued,                                                                    \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(InterstitialAdClicked, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),           \
      (network, placement))                                                                                  \
    X(InterstitialAdDismissed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),         \
      (network, placement))                                                                                  \
    X(RewardedAdLoaded, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                \
      (network, placement))                                                                                  \
    X(RewardedAdFailedToLoad, Queued,                                                                        \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(RewardedAdShowed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                \
      (network, placement))                                                                                  \
    X(RewardedAdFailedToShow, Queued,                                                                        \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(RewardedAdClicked, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),               \
      (network, placement))                                                                                  \
    X(RewardedAdDismissed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),             \
      (network, placement))                                                                                  \
    X(RewardedAdEarnedReward, Queued,                                                                        \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT rewardType,           \
       std::int32_t amount),                                                                                 \
      (network, placement, rewardType, amount))                                                              \
    X(RewardedInterstitialAdLoaded, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),    \
      (network, placement))                                                                                  \
    X(RewardedInterstitialAdFailedToLoad, Queued,                                                            \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(RewardedInterstitialAdShowed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),    \
      (network, placement))                                                                                  \
    X(RewardedInterstitialAdFailedToShow, Queued,                                                            \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(RewardedInterstitialAdClicked, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),   \
      (network, placement))                                                                                  \
    X(RewardedInterstitialAdDismissed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement), \
      (network, placement))                                                                                  \
    X(RewardedInterstitialAdEarnedReward, Queued,                                                            \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT rewardType,           \
       std::int32_t amount),                                                                                 \
      (network, placement, rewardType, amount))                                                              \
    X(OpenAdLoaded, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                    \
      (network, placement))                                                                                  \
    X(OpenAdFailedToLoad, Queued,                                                                            \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(OpenAdShowed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                    \
      (network, placement))                                                                                  \
    X(OpenAdFailedToShow, Queued,                                                                            \
      (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement, SKIRMISH_AGENT_TEXT error),               \
      (network, placement, error))                                                                           \
    X(OpenAdClicked, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                   \
      (network, placement))                                                                                  \
    X(OpenAdDismissed, Queued, (SKIRMISH_AGENT_TEXT network, SKIRMISH_AGENT_TEXT placement),                 \
      (network, placement))                                                                                  \
    X(RemoteConfigFetched, Queued, (SKIRMISH_AGENT_TEXT cfg), (cfg))                                         \
    X(UserIdAvailable, Queued, (SKIRMISH_AGENT_TEXT userId), (userId))                                       \
    X(MediaSourceTracked, AtOnce,                                                                            \
      (SKIRMISH_AGENT_TEXT mediaSource, SKIRMISH_AGENT_TEXT campaignId, SKIRMISH_AGENT_TEXT campaignName,    \
       SKIRMISH_AGENT_TEXT adGroupId, SKIRMISH_AGENT_TEXT adGroupName, SKIRMISH_AGENT_TEXT creativeId,       \
       SKIRMISH_AGENT_TEXT creativeName),                                                                    \
      (mediaSource, campaignId, campaignName, adGroupId, adGroupName, creativeId, creativeName))
