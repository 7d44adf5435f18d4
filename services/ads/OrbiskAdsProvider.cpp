/*
 * Turns the library's events into callbacks and analytics reports, and passes requests on to it.
 * The constructor subscribes and switches on all three kinds; later requests store their callbacks
 * first and then ask the library to show. A rewarded request first goes through a wait routine on
 * the persistent game host, which can outlive this object and so checks a weak token before
 * touching it. The switched-on flags are static and shared by every provider in the process, while
 * callbacks, the wait handle and the last-shown time belong to one provider.
 */
#include "services/ads/OrbiskAdsProvider.h"

#include <memory>
#include <utility>

#include "core/singleton/Game.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Time.h"
#include "services/Blacklist.h"
#include "services/analytics/RUQ.h"
#include "services/bridge/EventAgent.h"
#include "services/bridge/OrbiskProxy.h"

namespace {

// With the flags back at false, the next provider passes the guards below and switches the kinds
// on again.
const engine::StaticReset kReset([] {
    OrbiskAdsProvider::isInited = false;
    OrbiskAdsProvider::bannerEnable = false;
    OrbiskAdsProvider::interstitialAdEnable = false;
    OrbiskAdsProvider::rewardedAdEnable = false;
});

// Subscribes or unsubscribes one member handler; handlers bound to the same receiver and method compare
// equal, so the same call undoes what it did.
template <class... A, class P, class M>
void Wire(AgentEvent<A...>& event, P* self, M method, bool on) {
    auto handler = AgentEvent<A...>::Handler::Bind(self, method);
    if (on) {
        event.Add(std::move(handler));
    } else {
        event.Remove(handler);
    }
}

}  // namespace

// At a game clock of 2 s the stored last time is -148, so a caller that subtracts it from the
// clock gets 150 s straight away.
OrbiskAdsProvider::OrbiskAdsProvider() {
    // A fresh start counts as a long time since the last advertisement.
    m_lastPlayTime = engine::Time::time() - 150.0f;
    m_IsInBlackList = Blacklist::Has();
    // Leaves `subscribed_` false, so the destructor has nothing to undo.
    if (m_IsInBlackList) return;
    // Comes before the kinds are switched on, so no event that follows from those calls is missed.
    Subscribe(true);
    CreateBanner();
    LoadInterstitialAd();
    LoadRewardedAd();
}

OrbiskAdsProvider::~OrbiskAdsProvider() {
    // A pending rewarded wait sees the token gone and ends without touching this provider.
    alive_.reset();
    // The events hold handlers bound to this object, so they must be removed before it goes.
    if (subscribed_) Subscribe(false);
}

// One list serves both directions. A new event belongs here only, so that whatever is added is
// also removed.
void OrbiskAdsProvider::Subscribe(bool on) {
    using P = OrbiskAdsProvider;
    Wire(EventAgent::onNetworkInitialized, this, &P::OnNetworkInitialized, on);
    Wire(EventAgent::onBannerLoaded, this, &P::OnBannerAdLoaded, on);
    Wire(EventAgent::onBannerFailedToLoad, this, &P::OnBannerAdFailedToLoad, on);
    Wire(EventAgent::onBannerOpened, this, &P::OnBannerOpened, on);
    Wire(EventAgent::onBannerClicked, this, &P::OnBannerClicked, on);
    Wire(EventAgent::onBannerClosed, this, &P::OnBannerClosed, on);
    Wire(EventAgent::onInterstitialAdLoaded, this, &P::OnInterstitialAdLoaded, on);
    Wire(EventAgent::onInterstitialAdFailedToLoad, this, &P::OnInterstitialAdFailedToLoad, on);
    Wire(EventAgent::onInterstitialAdShowed, this, &P::OnInterAdShowed, on);
    Wire(EventAgent::onInterstitialAdFailedToShow, this, &P::OnInterstitialAdFailedToShow, on);
    Wire(EventAgent::onInterstitialAdDismissed, this, &P::OnInterstitialAdDismissed, on);
    Wire(EventAgent::onRewardedAdLoaded, this, &P::OnRewardedAdLoaded, on);
    Wire(EventAgent::onRewardedAdFailedToLoad, this, &P::OnRewardedAdFailedToLoad, on);
    Wire(EventAgent::onRewardedAdShowed, this, &P::OnRewardedAdShowed, on);
    Wire(EventAgent::onRewardedAdFailedToShow, this, &P::OnRewardedAdFailedToShow, on);
    Wire(EventAgent::onRewardedAdDismissed, this, &P::OnRewardedAdDismissed, on);
    Wire(EventAgent::onRewardedAdEarnedReward, this, &P::OnRewardedAdEarnedReward, on);
    subscribed_ = on;
}

// Repeats the constructor's three calls; a kind that is already on is skipped by its flag.
void OrbiskAdsProvider::InitSdk() {
    CreateBanner();
    LoadInterstitialAd();
    LoadRewardedAd();
}

void OrbiskAdsProvider::CreateBanner() {
    // The flag is static, so a second provider in the same process does not switch the banner on
    // again. The two loads below follow the same rule.
    if (m_IsInBlackList || bannerEnable) return;
    bannerEnable = true;
    OrbiskProxy::SetBannerEnable();
}

void OrbiskAdsProvider::LoadInterstitialAd() {
    if (m_IsInBlackList || interstitialAdEnable) return;
    interstitialAdEnable = true;
    OrbiskProxy::SetInterstitialAdEnable();
}

void OrbiskAdsProvider::LoadRewardedAd() {
    if (m_IsInBlackList || rewardedAdEnable) return;
    rewardedAdEnable = true;
    OrbiskProxy::SetRewardedAdEnable();
}

void OrbiskAdsProvider::SetBannerVisible(bool visible) {
    if (visible) {
        OrbiskProxy::ShowBanner();
    } else {
        OrbiskProxy::HideBanner();
    }
}

AdState OrbiskAdsProvider::GetInterstitialAdState() {
    // Readiness is asked of the library each time and never stored, so the answer can change
    // between two calls.
    return OrbiskProxy::IsInterstitialAdReady() ? AdState::Loaded : AdState::Nil;
}

void OrbiskAdsProvider::ShowInterstitialAd(CloseCallback onClose) {
    // Stored before the show call, so a failure reported during that call still finds it. A second
    // request replaces the callback, and the earlier one is then never called.
    OnInterstitialAdClose = std::move(onClose);
    OrbiskProxy::ShowInterstitialAd();
}

void OrbiskAdsProvider::CancelShowInterstitialAd() {
    // Only forgets the callback. An advertisement on screen stays there, and its later dismissal
    // calls nothing.
    OnInterstitialAdClose = nullptr;
}

bool OrbiskAdsProvider::HasLoadedRewardedAd() {
    return OrbiskProxy::IsRewardedAdReady();
}

void OrbiskAdsProvider::LoadAndShowRewardedAd(CloseCallback rewardCloseCallback,
                                              RewardCallback rewardCallback, float timeout) {
    // A wait still pending from an earlier request would otherwise fire later with this request's
    // callbacks and cancel this request's wait.
    CancelRewardedAdLoadAndPlay();
    // Both callbacks must be in place before the wait starts, because it can finish and show the
    // advertisement inside StartRoutine.
    OnRewardedAdReward = std::move(rewardCallback);
    OnRewardedAdClose = std::move(rewardCloseCallback);
    // Asked at 100.0 s of real time with a time-out of 3, the wait gives up at its first test
    // after 103.0 s.
    const double deadline = engine::Time::realtimeSinceStartupAsDouble() + timeout;
    engine::RoutineHandle handle = Game::Instance()->StartRoutine(RewardedWait(alive_, this, deadline));
    // With an advertisement already loaded the wait has ended inside the call above.
    if (handle.IsRunning()) rewardedAdCor = handle;
}

// The wait on the persistent host: tested at once, then once per frame, on real time so that it also ends
// while the game is paused. Written as a frame loop rather than a condition wait, so that the captured
// state lives in this routine's own frame.
engine::Routine OrbiskAdsProvider::RewardedWait(std::weak_ptr<int> alive, OrbiskAdsProvider* self,
                                                double deadline) {
    // The token is tested after every resume and before `self` is used, since the provider may
    // have been destroyed between frames.
    while (!alive.expired()) {
        if (self->HasLoadedRewardedAd() || engine::Time::realtimeSinceStartupAsDouble() > deadline) {
            self->FinishRewardedWait();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void OrbiskAdsProvider::FinishRewardedWait() {
    // Clears the stored handle, so a later request does not try to cancel a wait that is over.
    CancelRewardedAdLoadAndPlay();
    // Readiness decides here, not the reason the wait ended: an advertisement that is ready just
    // as the time runs out is still shown. Its callbacks then stay stored for the events below.
    if (HasLoadedRewardedAd()) {
        OrbiskProxy::ShowRewardedAd();
        return;
    }
    // Dropped before the close callback runs, so this request can't give a reward after it has
    // been reported as ended, nor can the line wipe out a new request made from that callback.
    OnRewardedAdReward = nullptr;
    CloseRewarded();
}

void OrbiskAdsProvider::CancelRewardedAdLoadAndPlay() {
    // Stops only the wait; the stored callbacks stay until an event uses them or the next request
    // replaces them.
    if (rewardedAdCor) Game::CancelCall(rewardedAdCor);
    rewardedAdCor = {};
}

void OrbiskAdsProvider::CloseInterstitial() {
    // Taken out first: the callback may start the next advertisement.
    CloseCallback close = std::exchange(OnInterstitialAdClose, nullptr);
    if (close) close();
}

void OrbiskAdsProvider::CloseRewarded() {
    // Emptied before the call for the same reason as above, so of several end events for one
    // request only the first reaches the caller.
    CloseCallback close = std::exchange(OnRewardedAdClose, nullptr);
    if (close) close();
}

void OrbiskAdsProvider::OnNetworkInitialized() {
    // From here on the manager's IsInitialized can answer true, which opens its static banner and
    // last-time calls.
    isInited = true;
    // The banner starts hidden and appears only when a show request comes through.
    SetBannerVisible(false);
}

void OrbiskAdsProvider::OnBannerAdLoaded(const std::string& network, const std::string& placement,
                                         std::int32_t, std::int32_t) {
    RUQ::DravonelAdLoaded(network, ad_format_bannerad, placement, "", "");
}
void OrbiskAdsProvider::OnBannerAdFailedToLoad(const std::string& network, const std::string& placement,
                                               const std::string& error) {
    // A failed load uses the same report as a successful one, with the error text as its last
    // argument.
    RUQ::DravonelAdLoaded(network, ad_format_bannerad, placement, "", error);
}
void OrbiskAdsProvider::OnBannerOpened(const std::string& network, const std::string& placement) {
    RUQ::DravonelAdShow(network, ad_format_bannerad, placement, "");
}
void OrbiskAdsProvider::OnBannerClicked(const std::string& network, const std::string& placement) {
    RUQ::DravonelAdClick(network, ad_format_bannerad, placement, "");
}
void OrbiskAdsProvider::OnBannerClosed(const std::string&, const std::string&) {}

void OrbiskAdsProvider::OnInterstitialAdLoaded(const std::string& network, const std::string& placement) {
    RUQ::DravonelAdLoaded(network, ad_format_interstitialad, placement, "", "");
}
void OrbiskAdsProvider::OnInterstitialAdFailedToLoad(const std::string& network, const std::string& placement,
                                                     const std::string& error) {
    RUQ::DravonelAdLoaded(network, ad_format_interstitialad, placement, "", error);
}
void OrbiskAdsProvider::OnInterAdShowed(const std::string&, const std::string&) {
    // Taken when the library reports the showing, not when it was requested, so a failed show
    // leaves the last time unchanged.
    m_lastPlayTime = engine::Time::time();
}
void OrbiskAdsProvider::OnInterstitialAdFailedToShow(const std::string&, const std::string&,
                                                     const std::string&) {
    // A failed show has to end the request too, or the pop-up would sit until its 15-second
    // time-out.
    CloseInterstitial();
}
void OrbiskAdsProvider::OnInterstitialAdDismissed(const std::string&, const std::string&) {
    CloseInterstitial();
}

void OrbiskAdsProvider::OnRewardedAdLoaded(const std::string& network, const std::string& placement) {
    RUQ::DravonelAdLoaded(network, ad_format_rewardad, placement, "", "");
}
void OrbiskAdsProvider::OnRewardedAdFailedToLoad(const std::string& network, const std::string& placement,
                                                 const std::string& error) {
    RUQ::DravonelAdLoaded(network, ad_format_rewardad, placement, "", error);
}
void OrbiskAdsProvider::OnRewardedAdShowed(const std::string&, const std::string&) {
    m_lastPlayTime = engine::Time::time();
}
void OrbiskAdsProvider::OnRewardedAdFailedToShow(const std::string&, const std::string&, const std::string&) {
    // The rewarded pop-up has no time-out of its own once the show is requested, so without this
    // call its run would stay open, with the game still paused if it had asked for that.
    CloseRewarded();
}
void OrbiskAdsProvider::OnRewardedAdDismissed(const std::string&, const std::string&) {
    // The reward callback is left stored, so a reward reported just after the dismissal still
    // reaches the pop-up during its settle time.
    CloseRewarded();
}

void OrbiskAdsProvider::OnRewardedAdEarnedReward(const std::string&, const std::string&,
                                                 const std::string& rewardType, std::int32_t amount) {
    // Taken out before the call, so one request gives at most one reward even if the event comes
    // twice.
    RewardCallback reward = std::exchange(OnRewardedAdReward, nullptr);
    if (reward) reward(rewardType, amount);
}
