/*
 * Keeps one weak reference to the live manager component and puts every advertisement request
 * behind its switches. Init creates the object, Awake publishes the reference and gives analytics
 * its time source, and Start builds the provider. The two static helpers for the banner and the
 * last time also need the library to be ready, while the member calls need only their enable flags
 * and a provider.
 */
#include "services/ads/AdManager.h"

#include <utility>

#include "engine/base/StaticReset.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "services/ServicesBuild.h"
#include "services/ServicesLinks.h"
#include "services/ads/OrbiskAdsProvider.h"
#include "services/analytics/RUQ.h"

namespace {

// A function-local static is built on first use, so the reference exists whichever static
// initialiser or caller reaches it first.
engine::Weak<AdManager>& InstanceRef() {
    static engine::Weak<AdManager> instance;
    return instance;
}

const engine::StaticReset kReset([] { InstanceRef().Reset(); });

}  // namespace

void AdManager::Init() {
    // The reference is set in Awake, not here, so this guard holds back a second creation only
    // once the component has woken.
    if (Instance() != nullptr) return;
    auto* obj = engine::SceneObject::Create(kObjectName);
    obj->AddComponent<AdManager>();
}

AdManager* AdManager::Instance() {
    return InstanceRef().Get();
}

bool AdManager::IsInitialized() {
    AdManager* m = Instance();
    return m != nullptr && m->adProvider && m->adProvider->IsSdkInitialized();
}

void AdManager::SetBannerAdVisibled(bool able) {
    if (IsInitialized()) Instance()->SetBannerVisible(able);
}

float AdManager::GetLastPlayAdTime() {
    // IsInitialized has already proved that both the manager and its provider exist, so neither is
    // tested again.
    return IsInitialized() ? Instance()->adProvider->LastPlayAdTimeStemp() : 0.0f;
}

void AdManager::Awake() {
    InstanceRef() = this;
    engine::DontDestroyOnLoad(gameObject());
    // Analytics gets a static function with no manager bound to it, so it can still be called when
    // there is no manager and then reads 0.
    RUQ::SetLastPlayAdTimeSource(&AdManager::GetLastPlayAdTime);
}

void AdManager::Start() {
    if (!ServicesBuild::IsDevice()) return;
    adProvider = std::make_unique<OrbiskAdsProvider>();
    // Copied once: changing the provider's blacklist flag later does not change `adEnable`.
    adEnable = !adProvider->IsInBlackList();
}

void AdManager::OnDestroy() {
    adProvider.reset();
}

void AdManager::SetBannerVisible(bool visible) {
    const ServicesProfile& profile = ServicesProfile::Current();
    // With a threshold of 5, a show request at level 4 ends here and one at level 5 passes. The
    // refused request is not remembered, so the caller must ask again after the level rises.
    if (visible && profile.currLevel() < profile.ShowBannerAdLevel()) return;
    if (!adEnable || !bannerAdEnable) return;
    if (adProvider) adProvider->SetBannerVisible(visible);
}

AdState AdManager::bannerState() {
    return BannerOn() ? adProvider->GetBannerState() : AdState::Nil;
}

void AdManager::CreateBanner() {
    if (BannerOn()) adProvider->CreateBanner();
}

void AdManager::DestoryBanner() {
    if (BannerOn()) adProvider->DestoryBanner();
}

AdState AdManager::interstitialAdState() {
    return InterOn() ? adProvider->GetInterstitialAdState() : AdState::Nil;
}

void AdManager::LoadInterstitialAd() {
    if (InterOn()) adProvider->LoadInterstitialAd();
}

void AdManager::CancelShowInterstitialAd() {
    if (InterOn()) adProvider->CancelShowInterstitialAd();
}

void AdManager::ShowInterstitialAd(LogAdType, AdProvider::CloseCallback onClose) {
    if (InterOn()) {
        adProvider->ShowInterstitialAd(std::move(onClose));
    } else if (onClose) {
        // Runs inside the caller's own call, so whatever the callback relies on must be set up
        // before asking.
        onClose();
    }
}

bool AdManager::HasLoadedRewardedAd() {
    return RewardOn() && adProvider->HasLoadedRewardedAd();
}

void AdManager::LoadRewardedAd() {
    if (RewardOn()) adProvider->LoadRewardedAd();
}

void AdManager::CancelRewardedAdLoadAndPlay() {
    if (RewardOn()) adProvider->CancelRewardedAdLoadAndPlay();
}

void AdManager::LoadAndShowRewardedAd(AdProvider::CloseCallback rewardCloseCallback,
                                      AdProvider::RewardCallback rewardCallback, float timeout, LogAdType) {
    if (RewardOn()) {
        adProvider->LoadAndShowRewardedAd(std::move(rewardCloseCallback), std::move(rewardCallback), timeout);
    } else if (rewardCloseCallback) {
        // The reward callback is dropped uncalled here: the caller learns of the end but receives
        // no reward.
        rewardCloseCallback();
    }
}
