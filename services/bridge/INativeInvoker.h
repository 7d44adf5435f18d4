/*
 * Defines the abstract boundary between the game and the services library: advertisement display,
 * privacy options, logging and uploads. Callers work through this interface, and the object behind
 * it decides whether a call reaches Java or does nothing. Every operation is pure virtual, so a
 * new one needs an override in both Invoker and NullInvoker before either can be created.
 */
#pragma once
// The operations of the services library that the game can reach, in slot order. `Invoker` turns each into
// one static call on the library's Java class; `NullInvoker` stands in where there is no library.
// Operations returning bool ask the library; all others return nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "services/bridge/EventParams.h"

class INativeInvoker {
public:
    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~INativeInvoker() = default;

    virtual void InitOrbisk() = 0;

    virtual void SetBannerEnable() = 0;
    virtual bool IsBannerVisible() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void SetMediumRectangleEnable() = 0;
    virtual bool IsMediumRectangleVisible() = 0;
    virtual void ShowMediumRectangle() = 0;
    // All four margins have the same type, so swapped arguments still compile; the order is top,
    // bottom, left, right.
    virtual void ShowMediumRectangleWithAnchors(std::int32_t topAnchorMargin, std::int32_t bottomAnchorMargin,
                                                std::int32_t leftAnchorMargin,
                                                std::int32_t rightAnchorMargin) = 0;
    virtual void HideMediumRectangle() = 0;
    virtual void DestoryMediumRectangle() = 0;

    virtual void SetInterstitialAdEnable() = 0;
    // NullInvoker answers false every time, so code that loops until this turns true would not
    // finish there.
    virtual bool IsInterstitialAdReady() = 0;
    virtual void ShowInterstitialAd() = 0;

    virtual void SetRewardedAdEnable() = 0;
    virtual bool IsRewardedAdReady() = 0;
    virtual void ShowRewardedAd() = 0;

    virtual void SetRewardedInterstitialAdEnable() = 0;
    virtual bool IsRewardedInterstitialAdReady() = 0;
    virtual void ShowRewardedInterstitialAd() = 0;

    virtual void SetOpenAdEnable() = 0;
    virtual bool IsOpenAdReady() = 0;
    virtual void ShowOpenAd() = 0;

    virtual void DebugAds() = 0;

    virtual bool IsPrivacyOptionsRequired() = 0;
    virtual void ShowPrivacyOptionsForm() = 0;

    // Neither Invoker nor NullInvoker acts on this call, so a caller cannot rely on it to stop
    // advertisements.
    virtual void SetNonRewardedAdsDisabled() = 0;

    virtual void LogABTesting(const std::string& abId) = 0;
    virtual void LogMissionBegin(const std::string& missionId) = 0;
    virtual void LogMissionCompleted(const std::string& missionId) = 0;
    virtual void LogMissionFailed(const std::string& missionId, const std::string& cause) = 0;
    virtual void LogLevel(std::int32_t level) = 0;

    virtual void LogEvent(const std::string& eventName, const std::string& paramName,
                          const std::string& paramValue) = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& paramName,
                          std::int32_t paramValue) = 0;
    // The type of the value picks the overload, and Invoker passes that type on to Java. A bool
    // argument promotes to the integer form and is sent as 1 or 0.
    virtual void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue) = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& paramName, double paramValue) = 0;
    virtual void LogEvent(const std::string& eventName, const EventParams& parameters) = 0;
    // Unlike the text-only form, this one keeps the type of each value: Invoker sends a second map
    // with the type names.
    virtual void LogEvent(const std::string& eventName, const EventValueParams& parameters) = 0;

    virtual void LogFeedback(const std::string& txt) = 0;
    // Takes the contents themselves with a name for them; the other overload takes only a path.
    virtual void UploadFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) = 0;
    virtual void UploadFile(const std::string& filePath) = 0;

    virtual void LoopbackTest() = 0;
};
