/*
 * Runs one interstitial or rewarded advertisement per opening of a pooled pop-up. Each run sets
 * `running`, waits a frame, takes over its settings, pauses time if asked and goes to the manager
 * only when an advertisement is already loaded. Every ending, whether a close, a time-out or
 * nothing loaded, leads to one final method that clears `running` first, so later endings of the
 * same run are ignored. That method calls the opener before the pop-up goes back to its pool.
 */
#include "services/ads/AdPopupUI.h"

#include <string>
#include <utility>

#include "core/pool/PoolManager.h"
#include "core/tween/AnimationUtils.h"
#include "data/language/MultiLanguage.h"
#include "engine/core/Time.h"
#include "services/ServicesLinks.h"
#include "services/ads/AdManager.h"
#include "services/analytics/RUQ.h"

namespace {

void ShowWord(std::int32_t id) {
    ServicesTips::Show(MultiLanguage::Instance().GetWord(id));
}

void ReturnToPool(engine::Behaviour& popup) {
    // The opener's callback runs just before this and may have destroyed the pop-up or its object.
    if (popup.IsDestroyed() || popup.gameObject()->IsDestroyed()) return;
    PoolManager::ReleaseObject(popup.gameObject());
}

}  // namespace

// ---- interstitial ----

void AdInterstitialPopupUI::PlayAd(LogAdType type, std::function<void()> tryEnd, bool pauseGame,
                                   float /*waitTime*/) {
    // Callback and flag are set before the routine starts, because the ending method does nothing
    // unless `running` is true.
    onTryShowAdEnd = std::move(tryEnd);
    running = true;
    StartRoutine(PlayRoutine(type, pauseGame));
}

engine::Routine AdInterstitialPopupUI::PlayRoutine(LogAdType type, bool pauseGame) {
    // Until the next frame `logType` and `isPause` still hold the values of the pooled object's
    // previous run.
    co_await engine::NextFrame{};
    logType = type;
    isPause = pauseGame;
    // The root is shown only for a pausing run; otherwise the game stays visible and goes on.
    if (engine::SceneObject* root = uiRoot.Get()) root->SetActive(pauseGame);
    if (pauseGame) {
        engine::Time::set_timeScale(0.0f);
        PlayAni(kLoadingClip);
    }
    // With nothing loaded the opener is called at once and no analytics event is sent.
    if (!IsInsAdLoaded()) {
        ShowInterstitialEnd();
        co_return;
    }
    // Counted when asked for, whether or not the library then manages to show it.
    RUQ::Instance()->LogAdEvent(logType, true);
    // The provider may keep the callback longer than this pop-up lives, so it holds a weak
    // reference instead of `this`.
    engine::Weak<AdInterstitialPopupUI> self(this);
    AdManager::Instance()->ShowInterstitialAd(logType, [self] {
        if (AdInterstitialPopupUI* popup = self.Get()) popup->ShowInterstitialEnd();
    });
    // A manager with advertisements switched off closes at once; the run has ended then.
    if (running) StartTimeOut();
}

bool AdInterstitialPopupUI::IsInsAdLoaded() {
    AdManager* manager = AdManager::Instance();
    return manager != nullptr && manager->interstitialAdState() == AdState::Loaded;
}

void AdInterstitialPopupUI::StartTimeOut() {
    // Stops an earlier count first, so that two time-outs can't run for one pop-up.
    StopTimeOut();
    timeOutCor = StartRoutine(TimeOutRoutine());
}

void AdInterstitialPopupUI::StopTimeOut() {
    StopRoutine(timeOutCor);
    timeOutCor = {};
}

engine::Routine AdInterstitialPopupUI::TimeOutRoutine() {
    co_await engine::RealSeconds{kTimeOut};
    // Cleared before the ending method, which calls StopTimeOut and would otherwise stop the very
    // routine it is running in.
    timeOutCor = {};
    // The library's late close then finds nothing to call.
    if (AdManager* manager = AdManager::Instance()) manager->CancelShowInterstitialAd();
    ShowInterstitialEnd();
}

void AdInterstitialPopupUI::PlayAni(const char* clip) {
    // A paused run plays the clip through a routine rather than a plain Play, and keeps the handle
    // so that StopAni can end it.
    if (isPause) {
        StopRoutine(loadAniCor);
        loadAniCor = StartRoutine(AnimationUtils::PlayAnimation(loadAni, clip, nullptr));
        return;
    }
    if (engine::Animation* a = loadAni.Get()) a->Play(clip);
}

void AdInterstitialPopupUI::StopAni() {
    if (engine::Animation* a = loadAni.Get()) a->Stop();
    StopRoutine(loadAniCor);
    loadAniCor = {};
}

void AdInterstitialPopupUI::ShowInterstitialEnd() {
    if (!running) return;
    // Cleared before the opener is called, so a close that arrives during that call can't end the
    // run twice.
    running = false;
    if (isPause) engine::Time::set_timeScale(1.0f);
    StopAni();
    StopTimeOut();
    // The member is emptied before the call, so the pooled object does not keep the opener's
    // captured state.
    if (std::function<void()> end = std::exchange(onTryShowAdEnd, nullptr)) end();
    ReturnToPool(*this);
}

void AdInterstitialPopupUI::OnDisable() {
    StopAni();
    StopTimeOut();
}

// ---- rewarded ----

void AdRewardPopupUI::Awake() {
    // One wait object serves every run of this pop-up, which is why it must be reset before each
    // use.
    waitRealtime = std::make_unique<WaitForSecondsRealtime>(kSettle);
}

void AdRewardPopupUI::OnEnable() {
    if (engine::Button* b = rootBtn.Get()) b->onClick.Add(engine::Bind(this, &AdRewardPopupUI::OnRootBtn));
}

void AdRewardPopupUI::OnDisable() {
    // Pairs with OnEnable. Without it each reuse from the pool would add another handler, and one
    // tap would show the tip several times.
    if (engine::Button* b = rootBtn.Get()) b->onClick.Remove(engine::Bind(this, &AdRewardPopupUI::OnRootBtn));
}

void AdRewardPopupUI::OnRootBtn() {
    // A tap only shows the loading tip; it does not cancel the run.
    ShowWord(MultiLanguage::Config().ADLoading);
}

void AdRewardPopupUI::LoadAndPlayAd(LogAdType adType, bool showLoading, bool pauseGame) {
    running = true;
    StartRoutine(PlayRoutine(adType, showLoading, pauseGame));
}

engine::Routine AdRewardPopupUI::PlayRoutine(LogAdType adType, bool showLoading, bool pauseGame) {
    co_await engine::NextFrame{};
    // Must be reset for each run, or a reward earned in the pooled object's last run would count
    // again.
    rewardRes = false;
    isPause = pauseGame;
    logAdType = adType;
    aniCor.clear();
    if (pauseGame) engine::Time::set_timeScale(0.0f);
    if (engine::Image* img = loadingImg.Get()) img->set_enabled(showLoading);
    if (showLoading) PlayAni(kLoadingClip);
    AdManager* manager = AdManager::Instance();
    // Only an advertisement that is ready now is tried, so the provider's wait of up to 3 seconds
    // normally ends at its first test.
    if (manager == nullptr || !manager->HasLoadedRewardedAd()) {
        OnPlayRewardAdRes(false);
        co_return;
    }
    engine::Weak<AdRewardPopupUI> self(this);
    manager->LoadAndShowRewardedAd(
        [self] {
            if (AdRewardPopupUI* popup = self.Get()) popup->OnClose();
        },
        [self](const std::string& /*rewardType*/, std::int32_t /*amount*/) {
            // The reward only sets a flag. The opener hears of it after the close, when the settle
            // time is over.
            if (AdRewardPopupUI* popup = self.Get()) popup->rewardRes = true;
        },
        kLoadTimeOut, logAdType);
}

void AdRewardPopupUI::OnClose() {
    if (!running) return;
    StartRoutine(SettleRoutine());
}

engine::Routine AdRewardPopupUI::SettleRoutine() {
    // A reward the library reports just after its close still counts.
    if (engine::Time::timeScale() <= 0.0f) {
        waitRealtime->ResetDelayTime();
        co_await *waitRealtime;
    } else {
        co_await engine::Seconds{kSettle};
    }
    // Read after the wait, not before: with a close at 10.0 s and a reward at 10.4 s, the flag is
    // true when it is read at about 11.0 s.
    OnPlayRewardAdRes(rewardRes);
}

void AdRewardPopupUI::PlayAni(const char* clip) {
    if (!isPause) {
        if (engine::Animation* a = loadingAni.Get()) a->Play(clip);
        return;
    }
    aniCor.push_back(StartRoutine(AnimationUtils::PlayAnimation(loadingAni, clip, nullptr)));
}

void AdRewardPopupUI::StopAni() {
    // In a paused run this also sets time going again, so calling it ends the pause and not just
    // the clip.
    if (isPause) {
        engine::Time::set_timeScale(1.0f);
        for (engine::RoutineHandle& handle : aniCor) StopRoutine(handle);
        aniCor.clear();
        return;
    }
    if (engine::Animation* a = loadingAni.Get()) a->Stop();
}

void AdRewardPopupUI::OnPlayRewardAdRes(bool succ) {
    if (!running) return;
    running = false;
    ShowWord(succ ? MultiLanguage::Config().RewardSuccess : MultiLanguage::Config().FailedAD);
    StopAni();
    // Carries the real outcome, unlike the interstitial, whose event is sent as true before the
    // showing.
    RUQ::Instance()->LogAdEvent(logAdType, succ);
    if (std::function<void(bool)> result = std::exchange(onPlayAdResult, nullptr)) result(succ);
    ReturnToPool(*this);
}
