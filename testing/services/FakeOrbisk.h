#pragma once
// A recording fake of the services library for tests, on the engine's recording Java side. It turns the
// device build on, answers the questions the bridge asks (the activity, its player view, the device model,
// whether an advertisement is ready) and raises the library's callbacks through the game's proxy from real
// threads, as the library does on the device.
//
// Make it after the engine::Runtime (a new runtime unplugs every Java side).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/java/Java.h"
#include "services/ServicesLinks.h"
#include "testing/engine/FakeJava.h"

namespace services_test {

inline constexpr const char* kInvokerKt = "com.orbisk.InvokerKt";

class FakeOrbisk {
public:
    explicit FakeOrbisk(std::string deviceModel = "SM-G960F", bool deviceBuild = true);
    ~FakeOrbisk();
    FakeOrbisk(const FakeOrbisk&) = delete;
    FakeOrbisk& operator=(const FakeOrbisk&) = delete;

    // Calls to the library's class with this method name, in order.
    std::vector<engine::FakeJava::Call> CallsTo(const std::string& method) const;
    // Every method name called on the library's class, in order.
    std::vector<std::string> LibraryCalls() const;

    // The callback proxy the game handed to the library (made by the bridge's start, or here).
    engine::JavaObject Proxy();

    // Raises one callback from a new thread, as the library does; returns once that thread ended.
    void Raise(const std::string& method, const engine::JavaArgs& args = {});

    void Ready() { Raise("triggerNetworkInitialized"); }
    // The library reports readiness from its thread after `frames` frames of the runtime.
    void ReadyAfterFrames(engine::Runtime& rt, int frames);
    void RewardedShowed() { Raise("triggerRewardedAdShowed", {std::string("net"), std::string("place")}); }
    void RewardedEarned(const std::string& rewardType = "coins", std::int32_t amount = 1) {
        Raise("triggerRewardedAdEarnedReward",
              {std::string("net"), std::string("place"), rewardType, amount});
    }
    void RewardedDismissed() {
        Raise("triggerRewardedAdDismissed", {std::string("net"), std::string("place")});
    }
    void RewardedFailedToShow() {
        Raise("triggerRewardedAdFailedToShow",
              {std::string("net"), std::string("place"), std::string("no fill")});
    }
    void InterstitialShowed() {
        Raise("triggerInterstitialAdShowed", {std::string("net"), std::string("place")});
    }
    void InterstitialDismissed() {
        Raise("triggerInterstitialAdDismissed", {std::string("net"), std::string("place")});
    }
    // An interstitial that never closes is one for which no dismissal is ever raised.

    std::shared_ptr<engine::FakeJava> java;
    engine::JavaObject activity;
    engine::JavaObject view;
    std::atomic<bool> rewardedReady{false};
    std::atomic<bool> interstitialReady{false};
};

// The saved profile as the services see it, with the counters' saves counted.
class FakeProfile : public ServicesProfile {
public:
    std::int32_t currLevel() const override { return level; }
    std::int32_t ShowBannerAdLevel() const override { return 2; }
    void AddInterAdCount() override { ++interAdCount; }
    void AddRewardAdCount() override { ++rewardAdCount; }
    std::int32_t GetAdTotal() const override { return interAdCount + rewardAdCount; }
    void SaveUserAction() override { savedTotals.push_back(GetAdTotal()); }

    std::int32_t level = 5;
    std::int32_t interAdCount = 0;
    std::int32_t rewardAdCount = 0;
    std::vector<std::int32_t> savedTotals;
};

}  // namespace services_test
