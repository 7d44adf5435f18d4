/*
 * Routes static calls to one bridge object that is made on demand. `invoker()` picks that object
 * again on each call from `ServicesBuild::IsDevice()`, so callers need no build check of their
 * own, and return values come straight back from it. `Init()` tests the build itself, because it
 * also touches the dispatcher and the screen. The device object lives until the static reset drops
 * it; the next call then makes a new one, on which `InitOrbisk()` has not run until `Init()` is
 * called again.
 */
#include "services/bridge/OrbiskProxy.h"

#include <memory>

#include "engine/base/StaticReset.h"
#include "engine/system/Screen.h"
#include "services/ServicesBuild.h"
#include "services/bridge/Daemon.h"
#include "services/bridge/Invoker.h"
#include "services/bridge/NullInvoker.h"

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// static objects of different files are initialised. The pointer itself is returned by reference,
// so that callers can fill it and empty it.
std::unique_ptr<INativeInvoker>& DeviceInvoker() {
    static std::unique_ptr<INativeInvoker> invoker;
    return invoker;
}

// Destroys the device bridge on a static reset. A reference obtained from `invoker()` earlier
// dangles after that.
const engine::StaticReset kReset([] { DeviceInvoker().reset(); });

}  // namespace

// Off the device the shared null object is returned before the device pointer is touched, so no
// `Invoker` is ever constructed there. Use the returned reference at once rather than storing it,
// since a static reset destroys the device object.
INativeInvoker& OrbiskProxy::invoker() {
    static NullInvoker none;
    if (!ServicesBuild::IsDevice()) return none;
    // If the constructor throws, the pointer stays empty and the next call tries again.
    if (!DeviceInvoker()) DeviceInvoker() = std::make_unique<Invoker>();
    return *DeviceInvoker();
}

void OrbiskProxy::Init() {
    // The null invoker would absorb `InitOrbisk()`, but the dispatcher and the screen setting are
    // not behind it, so they need this check.
    if (!ServicesBuild::IsDevice()) return;
    Daemon::Init();
    // An exception from here skips the next line and leaves the sleep timeout as it was.
    invoker().InitOrbisk();
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void OrbiskProxy::SetBannerEnable() {
    invoker().SetBannerEnable();
}
bool OrbiskProxy::IsBannerVisible() {
    return invoker().IsBannerVisible();
}
void OrbiskProxy::ShowBanner() {
    invoker().ShowBanner();
}
void OrbiskProxy::HideBanner() {
    invoker().HideBanner();
}
void OrbiskProxy::SetMediumRectangleEnable() {
    invoker().SetMediumRectangleEnable();
}
bool OrbiskProxy::IsMediumRectangleVisible() {
    return invoker().IsMediumRectangleVisible();
}
void OrbiskProxy::ShowMediumRectangle() {
    invoker().ShowMediumRectangle();
}
// The order is top, bottom, left, right. All four have the same type, so the compiler does not
// notice swapped arguments.
void OrbiskProxy::ShowMediumRectangleWithAnchors(std::int32_t topAnchorMargin,
                                                 std::int32_t bottomAnchorMargin,
                                                 std::int32_t leftAnchorMargin,
                                                 std::int32_t rightAnchorMargin) {
    invoker().ShowMediumRectangleWithAnchors(topAnchorMargin, bottomAnchorMargin, leftAnchorMargin,
                                             rightAnchorMargin);
}
void OrbiskProxy::HideMediumRectangle() {
    invoker().HideMediumRectangle();
}
// The spelling is that of the invoker's method, so a rename has to cover both.
void OrbiskProxy::DestoryMediumRectangle() {
    invoker().DestoryMediumRectangle();
}
void OrbiskProxy::SetInterstitialAdEnable() {
    invoker().SetInterstitialAdEnable();
}
// Nothing is cached: each call asks the bridge again. `ShowInterstitialAd()` does not consult this
// answer, so checking first is up to the caller.
bool OrbiskProxy::IsInterstitialAdReady() {
    return invoker().IsInterstitialAdReady();
}
void OrbiskProxy::ShowInterstitialAd() {
    invoker().ShowInterstitialAd();
}
void OrbiskProxy::SetRewardedAdEnable() {
    invoker().SetRewardedAdEnable();
}
bool OrbiskProxy::IsRewardedAdReady() {
    return invoker().IsRewardedAdReady();
}
void OrbiskProxy::ShowRewardedAd() {
    invoker().ShowRewardedAd();
}
void OrbiskProxy::SetRewardedInterstitialAdEnable() {
    invoker().SetRewardedInterstitialAdEnable();
}
bool OrbiskProxy::IsRewardedInterstitialAdReady() {
    return invoker().IsRewardedInterstitialAdReady();
}
void OrbiskProxy::ShowRewardedInterstitialAd() {
    invoker().ShowRewardedInterstitialAd();
}
void OrbiskProxy::SetOpenAdEnable() {
    invoker().SetOpenAdEnable();
}
bool OrbiskProxy::IsOpenAdReady() {
    return invoker().IsOpenAdReady();
}
void OrbiskProxy::ShowOpenAd() {
    invoker().ShowOpenAd();
}
void OrbiskProxy::DebugAds() {
    invoker().DebugAds();
}
bool OrbiskProxy::IsPrivacyOptionsRequired() {
    return invoker().IsPrivacyOptionsRequired();
}
void OrbiskProxy::ShowPrivacyOptionsForm() {
    invoker().ShowPrivacyOptionsForm();
}
void OrbiskProxy::LogABTesting(const std::string& abId) {
    invoker().LogABTesting(abId);
}
void OrbiskProxy::LogMissionBegin(const std::string& missionId) {
    invoker().LogMissionBegin(missionId);
}
void OrbiskProxy::LogMissionCompleted(const std::string& missionId) {
    invoker().LogMissionCompleted(missionId);
}
void OrbiskProxy::LogMissionFailed(const std::string& missionId, const std::string& cause) {
    invoker().LogMissionFailed(missionId, cause);
}
void OrbiskProxy::LogLevel(std::int32_t level) {
    invoker().LogLevel(level);
}
void OrbiskProxy::LogEvent(const std::string& eventName, const std::string& paramName,
                           const std::string& paramValue) {
    invoker().LogEvent(eventName, paramName, paramValue);
}
void OrbiskProxy::LogEvent(const std::string& eventName, const std::string& paramName,
                           std::int32_t paramValue) {
    invoker().LogEvent(eventName, paramName, paramValue);
}
void OrbiskProxy::LogEvent(const std::string& eventName, const std::string& paramName, float paramValue) {
    invoker().LogEvent(eventName, paramName, paramValue);
}
void OrbiskProxy::LogEvent(const std::string& eventName, const std::string& paramName, double paramValue) {
    invoker().LogEvent(eventName, paramName, paramValue);
}
void OrbiskProxy::LogEvent(const std::string& eventName, const EventParams& parameters) {
    invoker().LogEvent(eventName, parameters);
}
void OrbiskProxy::LogEvent(const std::string& eventName, const EventValueParams& parameters) {
    invoker().LogEvent(eventName, parameters);
}
void OrbiskProxy::LogFeedback(const std::string& txt) {
    invoker().LogFeedback(txt);
}
void OrbiskProxy::UploadFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    invoker().UploadFile(fileName, bytes);
}
// Only the path is handed on; the file is neither opened nor checked here. The two-argument form
// passes the content itself.
void OrbiskProxy::UploadFile(const std::string& filePath) {
    invoker().UploadFile(filePath);
}
void OrbiskProxy::LoopbackTest() {
    invoker().LoopbackTest();
}
