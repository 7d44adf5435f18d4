/*
 * Implements the bridge interface with empty bodies and fixed answers, so callers can make the
 * same calls as on a device without testing for the library first. It keeps no state and does not
 * use the engine's Java layer, so the order of calls has no effect and none of them reports an
 * error.
 */
#pragma once
// The bridge where there is no services library: every operation does nothing and every question
// answers false.
#include "services/bridge/INativeInvoker.h"

class NullInvoker final : public INativeInvoker {
public:
    void InitOrbisk() override {}
    void SetBannerEnable() override {}
    bool IsBannerVisible() override { return false; }
    // Returns without raising any EventAgent event, so code that waits for a callback after
    // showing something gets none from here.
    void ShowBanner() override {}
    void HideBanner() override {}
    void SetMediumRectangleEnable() override {}
    bool IsMediumRectangleVisible() override { return false; }
    void ShowMediumRectangle() override {}
    void ShowMediumRectangleWithAnchors(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void HideMediumRectangle() override {}
    void DestoryMediumRectangle() override {}
    void SetInterstitialAdEnable() override {}
    // Stays false even after SetInterstitialAdEnable, since enabling records nothing.
    bool IsInterstitialAdReady() override { return false; }
    void ShowInterstitialAd() override {}
    void SetRewardedAdEnable() override {}
    bool IsRewardedAdReady() override { return false; }
    void ShowRewardedAd() override {}
    void SetRewardedInterstitialAdEnable() override {}
    bool IsRewardedInterstitialAdReady() override { return false; }
    void ShowRewardedInterstitialAd() override {}
    void SetOpenAdEnable() override {}
    bool IsOpenAdReady() override { return false; }
    void ShowOpenAd() override {}
    void DebugAds() override {}
    // Here false means that no privacy form is needed, so a caller that checks first has no reason
    // to open one.
    bool IsPrivacyOptionsRequired() override { return false; }
    void ShowPrivacyOptionsForm() override {}
    void SetNonRewardedAdsDisabled() override {}
    void LogABTesting(const std::string&) override {}
    void LogMissionBegin(const std::string&) override {}
    void LogMissionCompleted(const std::string&) override {}
    void LogMissionFailed(const std::string&, const std::string&) override {}
    void LogLevel(std::int32_t) override {}
    // Each overload has to be overridden separately; leaving one out would keep the class
    // abstract.
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, std::int32_t) override {}
    void LogEvent(const std::string&, const std::string&, float) override {}
    void LogEvent(const std::string&, const std::string&, double) override {}
    void LogEvent(const std::string&, const EventParams&) override {}
    void LogEvent(const std::string&, const EventValueParams&) override {}
    void LogFeedback(const std::string&) override {}
    // The bytes are neither encoded nor kept, and the caller is not told that nothing was sent.
    void UploadFile(const std::string&, const std::vector<std::uint8_t>&) override {}
    void UploadFile(const std::string&) override {}
    void LoopbackTest() override {}
};
