#pragma once
// The services library on the device: each operation is one static call on the Java class
// "com.orbisk.InvokerKt" through the engine's Java seam, with the Java argument types fixed per operation
// (texts as java.lang.String, 32-bit int, float and double as the primitives, parameter maps as a
// java.util.HashMap, bytes as Base64 text). Failures of the Java side propagate as engine::JavaError.
#include <string>

#include "engine/java/JavaValue.h"
#include "services/bridge/INativeInvoker.h"

class Invoker final : public INativeInvoker {
public:
    static constexpr const char* kInvokerClass = "com.orbisk.InvokerKt";
    static constexpr const char* kReflectionClass = "com.orbisk.toolkit.Reflection";
    static constexpr const char* kHashMapClass = "java.util.HashMap";
    static constexpr const char* kStringClass = "java.lang.String";
    static constexpr const char* kPutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";
    static constexpr const char* kLoopbackMethod = "loopbackTest";
    // The private field of the engine's activity that holds its player view; fixed by the platform build.
    static inline std::string playerViewField = "mPlayerView";

    Invoker();

    void InitOrbisk() override;
    void SetBannerEnable() override;
    bool IsBannerVisible() override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetMediumRectangleEnable() override;
    bool IsMediumRectangleVisible() override;
    void ShowMediumRectangle() override;
    void ShowMediumRectangleWithAnchors(std::int32_t topAnchorMargin, std::int32_t bottomAnchorMargin,
                                        std::int32_t leftAnchorMargin,
                                        std::int32_t rightAnchorMargin) override;
    void HideMediumRectangle() override;
    void DestoryMediumRectangle() override;
    void SetInterstitialAdEnable() override;
    bool IsInterstitialAdReady() override;
    void ShowInterstitialAd() override;
    void SetRewardedAdEnable() override;
    bool IsRewardedAdReady() override;
    void ShowRewardedAd() override;
    void SetRewardedInterstitialAdEnable() override;
    bool IsRewardedInterstitialAdReady() override;
    void ShowRewardedInterstitialAd() override;
    void SetOpenAdEnable() override;
    bool IsOpenAdReady() override;
    void ShowOpenAd() override;
    void DebugAds() override;
    bool IsPrivacyOptionsRequired() override;
    void ShowPrivacyOptionsForm() override;
    void SetNonRewardedAdsDisabled() override;
    void LogABTesting(const std::string& abId) override;
    void LogMissionBegin(const std::string& missionId) override;
    void LogMissionCompleted(const std::string& missionId) override;
    void LogMissionFailed(const std::string& missionId, const std::string& cause) override;
    void LogLevel(std::int32_t level) override;
    void LogEvent(const std::string& eventName, const std::string& paramName,
                  const std::string& paramValue) override;
    void LogEvent(const std::string& eventName, const std::string& paramName,
                  std::int32_t paramValue) override;
    void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue) override;
    void LogEvent(const std::string& eventName, const std::string& paramName, double paramValue) override;
    void LogEvent(const std::string& eventName, const EventParams& parameters) override;
    void LogEvent(const std::string& eventName, const EventValueParams& parameters) override;
    void LogFeedback(const std::string& txt) override;
    void UploadFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) override;
    void UploadFile(const std::string& filePath) override;
    void LoopbackTest() override;

    // Standard Base64 with padding.
    static std::string Base64(const std::vector<std::uint8_t>& bytes);

private:
    engine::JavaObject CurrentActivity() const;
    engine::JavaObject PlayerView(engine::JavaObject activity) const;
    std::string DeviceModel() const;
    // A new java.util.HashMap holding the texts, each key and value wrapped in a java.lang.String that is
    // released once it is in the map. The caller releases the map.
    static engine::JavaObject ToJavaMap(const EventParams& parameters);

    // The library's class; every call goes to it.
    const std::string invokerClass_;
};
