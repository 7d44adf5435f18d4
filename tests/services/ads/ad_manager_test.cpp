/*
 * Runs the advertisement manager against a fake of the platform library. Requests go from the
 * manager through its provider to the library, where the fake records them; the library's reports
 * are queued and reach the game one per frame, so tests raise them and then step frames. The
 * bridge and manager must be started first, and most requests have an effect only once the
 * readiness report is delivered. The rest covers the cases with no advertising at all: listed
 * devices and the desktop build.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "services/Blacklist.h"
#include "services/ServicesLinks.h"
#include "services/ads/AdManager.h"
#include "services/ads/OrbiskAdsProvider.h"
#include "services/bridge/Daemon.h"
#include "services/bridge/EventAgent.h"
#include "services/bridge/OrbiskProxy.h"
#include "testing/services/FakeOrbisk.h"
#include "tests/support/Log.h"
#include "tests/support/PrintCase.h"

using services_test::FakeOrbisk;
using services_test::FakeProfile;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

constexpr LogAdType kRewardPlacement = static_cast<LogAdType>(24);
constexpr LogAdType kInterPlacement = static_cast<LogAdType>(1);

// The boot's order: bridge, then the manager, whose provider starts on its first frame.
class Ads : public ::testing::Test {
protected:
    // The model goes in through the constructor because the whole boot runs here and decides at
    // that point whether advertising is on. The calls are cleared last, since starting the
    // provider already makes three library calls that tests would otherwise count as their own.
    explicit Ads(std::string model = "SM-G960F") : fake(std::move(model)) {
        ServicesProfile::Plug(profile);
        OrbiskProxy::Init();
        AdManager::Init();
        rt.StepFrame();
        fake.java->ClearCalls();
    }
    // Delivers everything the library raised, one per frame.
    void Drain() {
        while (Daemon::PendingCount() > 0) rt.StepFrame();
    }
    // Delivering readiness makes the manager hide the banner, so the recorded calls are cleared
    // after the drain, not before it.
    void MakeReady() {
        fake.Ready();
        Drain();
        fake.java->ClearCalls();
    }

    test_support::QuietLog quiet;
    // Declared ahead of the fake so that the runtime is there when the fake is built and is
    // destroyed after it.
    engine::Runtime rt;
    FakeOrbisk fake;
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
    int closes = 0;
    std::vector<std::string> order;
};

TEST_F(Ads, ManagerIsOnePersistentObjectAndTheProviderSwitchesEachKindOnOnce) {
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_EQ(AdManager::Instance()->gameObject()->name(), "_AD_MANAGER_");
    EXPECT_TRUE(AdManager::Instance()->gameObject()->isPersistent());
    AdManager* first = AdManager::Instance();
    AdManager::Init();
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_TRUE(AdManager::Instance()->adEnable);
    EXPECT_NE(AdManager::Instance()->provider(), nullptr);
    EXPECT_FALSE(AdManager::IsInitialized()) << "not before the library is ready";

    // The kinds were switched on at construction; a second provider in the same process does not repeat it.
    OrbiskAdsProvider again;
    // The fixture cleared the calls of the first provider, so an empty list here means that
    // neither the second construction nor InitSdk reached the library.
    again.InitSdk();
    EXPECT_TRUE(fake.LibraryCalls().empty());
}

TEST(AdsProvider, ConstructionSwitchesBannerInterstitialAndRewardedInOrder) {
    engine::Runtime rt;
    FakeOrbisk device;
    OrbiskAdsProvider provider;
    EXPECT_EQ(device.LibraryCalls(), (std::vector<std::string>{"setBannerEnable", "setInterstitialAdEnable",
                                                               "setRewardedAdEnable"}));
    // A new provider pretends that the last advertisement ran 150 seconds ago, so its time stamp
    // can be negative early in a run.
    EXPECT_FLOAT_EQ(provider.LastPlayAdTimeStemp(), engine::Time::time() - 150.0f);
}

// The report is raised during the third frame but waits in the queue, so the manager opens on the
// fourth.
TEST_F(Ads, ReadinessHidesTheBannerAndOpensTheManager) {
    fake.ReadyAfterFrames(rt, 3);
    for (int i = 0; i < 3; ++i) rt.StepFrame();
    EXPECT_FALSE(AdManager::IsInitialized()) << "queued, not yet delivered";
    rt.StepFrame();
    EXPECT_TRUE(AdManager::IsInitialized());
    EXPECT_EQ(fake.LibraryCalls(), (std::vector<std::string>{"hideBanner"}));
}

TEST_F(Ads, BannerRequestsBeforeReadinessDoNothing) {
    // Level 10 is well past the level needed for a banner, which leaves missing readiness as the
    // only reason for the silence.
    profile->level = 10;
    AdManager::SetBannerAdVisibled(true);
    AdManager::SetBannerAdVisibled(false);
    EXPECT_TRUE(fake.LibraryCalls().empty());
    // Until readiness the manager answers 0 and not the provider's own stamp, which starts 150
    // seconds in the past.
    EXPECT_EQ(AdManager::GetLastPlayAdTime(), 0.0f);
}

struct BannerCase {
    int level;
    bool visible;
    const char* expected;  // the library call, or "" for none
};

class BannerGate : public Ads, public ::testing::WithParamInterface<BannerCase> {};

// The level limits showing only. At level 1 a show request is dropped while a hide request still
// reaches the library, so a banner can be removed at any level.
TEST_P(BannerGate, ShowingWaitsForLevelTwoHidingNeverWaits) {
    MakeReady();
    profile->level = GetParam().level;
    AdManager::SetBannerAdVisibled(GetParam().visible);
    const std::string expected = GetParam().expected;
    EXPECT_EQ(fake.LibraryCalls(),
              expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BannerGate,
    ::testing::Values(BannerCase{0, true, ""}, BannerCase{1, true, ""}, BannerCase{2, true, "showBanner"},
                      BannerCase{9, true, "showBanner"}, BannerCase{0, false, "hideBanner"},
                      BannerCase{1, false, "hideBanner"}, BannerCase{2, false, "hideBanner"}));

// Unlike the level check, this flag stops hide requests as well, so a banner already on screen
// can't be hidden through the manager while the flag is off.
TEST_F(Ads, BannerFlagOffDropsEveryBannerRequest) {
    MakeReady();
    AdManager::Instance()->bannerAdEnable = false;
    AdManager::SetBannerAdVisibled(true);
    AdManager::SetBannerAdVisibled(false);
    EXPECT_TRUE(fake.LibraryCalls().empty());
    EXPECT_EQ(AdManager::Instance()->bannerState(), AdState::Nil);
}

// An advertisement that is already loaded is shown inside the call itself, before any frame is
// stepped. The callbacks are used up by the first reward and the first close, so the repeated
// reports change nothing.
TEST_F(Ads, RewardedAlreadyLoadedShowsOnTheFirstCheckThenRewardBeforeCloseEachOnce) {
    MakeReady();
    fake.rewardedReady = true;
    AdManager::Instance()->LoadAndShowRewardedAd(
        [this] { order.push_back("close"); },
        [this](const std::string& type, std::int32_t amount) {
            order.push_back("reward " + type + " " + std::to_string(amount));
        },
        3.0f, kRewardPlacement);
    EXPECT_EQ(fake.CallsTo("showRewardedAd").size(), 1u) << "no delay beyond the first check";
    fake.RewardedShowed();
    fake.RewardedEarned("gold", 50);
    fake.RewardedDismissed();
    fake.RewardedEarned("gold", 50);
    fake.RewardedDismissed();
    Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"reward gold 50", "close"}));
    // Five reports are queued and each takes a frame. The showing is delivered in the first, four
    // more frames follow, and so the stamp lies four frame steps behind the clock.
    EXPECT_NEAR(AdManager::GetLastPlayAdTime(), engine::Time::time() - 4 * rt.options().frameStep, 1e-4)
        << "the time stamp is the game clock when the library reported the showing";
}

TEST_F(Ads, RewardedLoadedLaterIsShownWhenItLoads) {
    MakeReady();
    AdManager::Instance()->LoadAndShowRewardedAd([this] { ++closes; }, nullptr, 3.0f, kRewardPlacement);
    rt.RunFor(1.0f);
    EXPECT_TRUE(fake.CallsTo("showRewardedAd").empty());
    fake.rewardedReady = true;
    rt.StepFrame();
    EXPECT_EQ(fake.CallsTo("showRewardedAd").size(), 1u);
    // Five seconds exceed the three second limit, yet nothing closes: the limit covers waiting for
    // the load and ends once the advertisement is shown.
    rt.RunFor(5.0f);
    EXPECT_EQ(closes, 0) << "the close waits for the library";
}

// With the time scale at 0 the game clock stands still, so a wait measured on it would never end.
// The limit of 3.0 seconds is bracketed by checks at 2.9 and 3.2 seconds of real time. After the
// time-out both callbacks are gone, and a late reward is not paid.
TEST_F(Ads, RewardedTimeOutRunsOnRealTimeWhilePaused) {
    MakeReady();
    bool rewarded = false;
    double closedAt = -1;
    engine::Time::set_timeScale(0.0f);
    const float gameClock = engine::Time::time();
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    AdManager::Instance()->LoadAndShowRewardedAd(
        [&] {
            ++closes;
            closedAt = engine::Time::realtimeSinceStartupAsDouble();
        },
        [&](const std::string&, std::int32_t) { rewarded = true; }, 3.0f, kRewardPlacement);
    rt.RunFor(2.9f);
    EXPECT_EQ(closes, 0);
    rt.RunFor(0.3f);
    EXPECT_EQ(closes, 1);
    EXPECT_NEAR(closedAt - start, 3.0, 2 * rt.options().frameStep);
    rt.RunFor(5.0f);
    fake.RewardedEarned();
    fake.RewardedDismissed();
    Drain();
    EXPECT_EQ(closes, 1) << "once only; late reports find nothing";
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(fake.CallsTo("showRewardedAd").empty());
    EXPECT_EQ(engine::Time::time(), gameClock) << "the game clock stood still";
}

// A failure to show still has to run the close callback, or the caller would wait forever; the
// reward callback stays silent.
TEST_F(Ads, RewardedThatFailsToShowClosesWithoutReward) {
    MakeReady();
    fake.rewardedReady = true;
    bool rewarded = false;
    AdManager::Instance()->LoadAndShowRewardedAd([this] { ++closes; },
                                                 [&](const std::string&, std::int32_t) { rewarded = true; },
                                                 3.0f, kRewardPlacement);
    fake.RewardedFailedToShow();
    Drain();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(rewarded);
}

// The first request would time out at 1.0 seconds. The check at 1.5 seconds therefore shows that
// its wait is gone, and at 3.7 seconds the second request, made at 0.5 with a limit of 3.0, has
// ended. The replaced request's close callback is dropped, not called.
TEST_F(Ads, ASecondRewardedRequestReplacesThePendingOne) {
    MakeReady();
    int firstCloses = 0;
    AdManager::Instance()->LoadAndShowRewardedAd([&] { ++firstCloses; }, nullptr, 1.0f, kRewardPlacement);
    rt.RunFor(0.5f);
    AdManager::Instance()->LoadAndShowRewardedAd([this] { ++closes; }, nullptr, 3.0f, kRewardPlacement);
    rt.RunFor(1.0f);
    EXPECT_EQ(closes, 0) << "the earlier wait no longer ends the new request";
    rt.RunFor(2.2f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(firstCloses, 0);
}

// Both requests reach the library, but only the latest close callback is kept, and it is cleared
// when used. A caller that gives up must cancel, otherwise a later dismissal would still call it.
TEST_F(Ads, InterstitialSecondRequestReplacesTheFirstCloseAndCancelDropsIt) {
    MakeReady();
    int first = 0;
    AdManager::Instance()->ShowInterstitialAd(kInterPlacement, [&] { ++first; });
    AdManager::Instance()->ShowInterstitialAd(kInterPlacement, [this] { ++closes; });
    EXPECT_EQ(fake.CallsTo("showInterstitialAd").size(), 2u);
    fake.InterstitialShowed();
    fake.InterstitialDismissed();
    fake.InterstitialDismissed();
    Drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(closes, 1);

    // One that never closes: cancelled by its caller, it is never called.
    AdManager::Instance()->ShowInterstitialAd(kInterPlacement, [this] { ++closes; });
    AdManager::Instance()->CancelShowInterstitialAd();
    fake.InterstitialDismissed();
    Drain();
    EXPECT_EQ(closes, 1);
}

TEST_F(Ads, InterstitialStateFollowsTheLibrary) {
    MakeReady();
    EXPECT_EQ(AdManager::Instance()->interstitialAdState(), AdState::Nil);
    fake.interstitialReady = true;
    EXPECT_EQ(AdManager::Instance()->interstitialAdState(), AdState::Loaded);
    // The library still has an advertisement loaded at this point, so the flag alone turns the
    // state to Nil and keeps the request from the library.
    AdManager::Instance()->interAdEnable = false;
    EXPECT_EQ(AdManager::Instance()->interstitialAdState(), AdState::Nil);
    AdManager::Instance()->ShowInterstitialAd(kInterPlacement, [this] { ++closes; });
    EXPECT_EQ(closes, 1) << "a kind switched off closes at once";
    EXPECT_TRUE(fake.CallsTo("showInterstitialAd").empty());
}

class BlacklistedAds : public Ads {
protected:
    BlacklistedAds() : Ads("fiji") {}
};

// Both kinds are marked as loaded so that the immediate closes can only come from the device being
// listed. With no subscription to the library's events, even a readiness report can't open the
// manager.
TEST_F(BlacklistedAds, MakeNoLibraryCallSubscribeNothingAndCloseAtOnce) {
    EXPECT_FALSE(AdManager::Instance()->adEnable);
    EXPECT_EQ(EventAgent::onNetworkInitialized.Count(), 0u);
    EXPECT_EQ(EventAgent::onRewardedAdDismissed.Count(), 0u);
    fake.rewardedReady = true;
    fake.interstitialReady = true;
    AdManager::Instance()->LoadAndShowRewardedAd([this] { ++closes; }, nullptr, 3.0f, kRewardPlacement);
    AdManager::Instance()->ShowInterstitialAd(kInterPlacement, [this] { ++closes; });
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(AdManager::Instance()->HasLoadedRewardedAd());
    fake.Ready();
    Drain();
    EXPECT_FALSE(AdManager::IsInitialized());
    AdManager::Instance()->SetBannerVisible(true);
    EXPECT_TRUE(fake.LibraryCalls().empty());
}

struct DeviceCase {
    const char* model;
    bool listed;
};

class BlacklistCodes : public ::testing::TestWithParam<DeviceCase> {};

// The device name is changed after the first question to show that the answer is remembered: FIJI
// stays listed although the device now reports another name.
TEST_P(BlacklistCodes, MatchExactlyAfterUpperCasing) {
    engine::Runtime rt;
    FakeOrbisk fake(GetParam().model);
    EXPECT_EQ(Blacklist::Has(), GetParam().listed) << GetParam().model;
    fake.java->SetStaticField("android.os.Build", "DEVICE", std::string("U500"));
    EXPECT_EQ(Blacklist::Has(), GetParam().listed) << "read once per process";
}

// FIJI2 and U50 check that the whole name is compared, so a name that merely begins with a listed
// code is not a match.
INSTANTIATE_TEST_SUITE_P(Models, BlacklistCodes,
                         ::testing::Values(DeviceCase{"FIJI", true}, DeviceCase{"fiji", true},
                                           DeviceCase{"hwdra-mg", true}, DeviceCase{"P932F50", true},
                                           DeviceCase{"FIJI2", false}, DeviceCase{"U50", false},
                                           DeviceCase{"SM-G960F", false}, DeviceCase{"", false}));

// The desktop build has a manager but no provider, so every request must end by itself. Three
// requests are made and two closes counted, because the third passes no callback and must be
// accepted as well. Not one call may reach the Java side.
TEST(AdsDesktop, NoProviderQueriesAnswerNothingAndRequestsCloseAtOnce) {
    test_support::QuietLog quiet;
    engine::Runtime rt;
    FakeOrbisk fake("SM-G960F", /*deviceBuild=*/false);
    AdManager::Init();
    rt.StepFrame();
    AdManager* m = AdManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->provider(), nullptr);
    int closes = 0;
    m->LoadAndShowRewardedAd([&] { ++closes; }, nullptr, 3.0f, kRewardPlacement);
    m->ShowInterstitialAd(kInterPlacement, [&] { ++closes; });
    m->ShowInterstitialAd(kInterPlacement, nullptr);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(m->HasLoadedRewardedAd());
    EXPECT_EQ(m->interstitialAdState(), AdState::Nil);
    EXPECT_EQ(m->bannerState(), AdState::Nil);
    EXPECT_FALSE(AdManager::IsInitialized());
    EXPECT_EQ(AdManager::GetLastPlayAdTime(), 0.0f);
    m->SetBannerVisible(false);
    EXPECT_TRUE(fake.java->calls().empty());
}

}  // namespace
