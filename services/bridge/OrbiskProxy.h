#pragma once
// The one door of game code to the services library. Every operation forwards unchanged to `invoker()`:
// on the device build the Java-backed `Invoker`, everywhere else a `NullInvoker`, so that the desktop build
// makes no outbound call at all and a boot never fails for want of a Java side. Failures of the Java side
// propagate to the caller. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "services/bridge/EventParams.h"
#include "services/bridge/INativeInvoker.h"

class OrbiskProxy {
public:
    // The bridge in use for this build.
    static INativeInvoker& invoker();

    // Starts the bridge on the device: the main-thread dispatcher first (so no callback can arrive before
    // it), then the library with the current activity and the callback proxy, then keeps the screen from
    // sleeping. Does nothing outside the device build.
    static void Init();

    static void SetBannerEnable();
    static bool IsBannerVisible();
    static void ShowBanner();
    static void HideBanner();
    static void SetMediumRectangleEnable();
    static bool IsMediumRectangleVisible();
    static void ShowMediumRectangle();
    static void ShowMediumRectangleWithAnchors(std::int32_t topAnchorMargin, std::int32_t bottomAnchorMargin,
                                               std::int32_t leftAnchorMargin, std::int32_t rightAnchorMargin);
    static void HideMediumRectangle();
    static void DestoryMediumRectangle();
    static void SetInterstitialAdEnable();
    static bool IsInterstitialAdReady();
    static void ShowInterstitialAd();
    static void SetRewardedAdEnable();
    static bool IsRewardedAdReady();
    static void ShowRewardedAd();
    static void SetRewardedInterstitialAdEnable();
    static bool IsRewardedInterstitialAdReady();
    static void ShowRewardedInterstitialAd();
    static void SetOpenAdEnable();
    static bool IsOpenAdReady();
    static void ShowOpenAd();
    static void DebugAds();
    static bool IsPrivacyOptionsRequired();
    static void ShowPrivacyOptionsForm();
    static void LogABTesting(const std::string& abId);
    static void LogMissionBegin(const std::string& missionId);
    static void LogMissionCompleted(const std::string& missionId);
    static void LogMissionFailed(const std::string& missionId, const std::string& cause);
    static void LogLevel(std::int32_t level);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName, std::int32_t paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName, double paramValue);
    static void LogEvent(const std::string& eventName, const EventParams& parameters);
    static void LogEvent(const std::string& eventName, const EventValueParams& parameters);
    static void LogFeedback(const std::string& txt);
    static void UploadFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
    static void UploadFile(const std::string& filePath);
    static void LoopbackTest();
};
