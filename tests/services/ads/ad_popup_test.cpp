/*
 * Plays the two advertisement pop-ups from their shipped templates, from spawning out of the pool
 * to the callback that tells the opener how it ended. A pop-up starts its run one frame after it
 * is asked, may stop the game clock meanwhile, and waits for reports of the fake library that
 * arrive through the frame queue. Each ending must restore the time scale, call the opener once
 * and return the object to its pool. The tests read the outcome from recorded results, tips and
 * the profile's counters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pool/PoolManager.h"
#include "data/language/MultiLanguage.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "services/ServicesLinks.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdPopupUI.h"
#include "services/bridge/Daemon.h"
#include "services/bridge/OrbiskProxy.h"
#include "testing/services/FakeOrbisk.h"
#include "tests/support/Log.h"
#include "tests/support/Tables.h"

using services_test::FakeOrbisk;
using services_test::FakeProfile;

namespace {

constexpr LogAdType kRewardPlacement = static_cast<LogAdType>(24);
constexpr LogAdType kInterPlacement = static_cast<LogAdType>(1);

// The device build with the library ready, the shipped pop-up templates and the tips recorded.
class AdPopups : public ::testing::Test {
protected:
    // The content root has to be set before a template is loaded, and the text table before a tip
    // is shown, since the tips are looked up there by id. Readiness is delivered at the end, so
    // each test begins with a manager that accepts requests. The library calls are not cleared;
    // tests ask for single calls by name.
    AdPopups() {
        engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content");
        tables = test_support::TablesFromTsv({{19,
                                               "ID\tEnglish\n"
                                               "1094\treward received\n"
                                               "1095\tno advertisement\n"
                                               "1101\tloading\n"}});
        MultiLanguage::SetTables(tables);
        MultiLanguage::Instance().currentLanguage = engine::SystemLanguage::English;
        ServicesProfile::Plug(profile);
        ServicesTips::Plug([this](const std::string& text) { tips.push_back(text); });
        OrbiskProxy::Init();
        AdManager::Init();
        rt.StepFrame();
        fake.Ready();
        Drain();
    }
    // The language tables are held statically, so they are taken out again to keep them from
    // reaching later tests.
    void TearDown() override { MultiLanguage::SetTables(nullptr); }

    void Drain() {
        while (Daemon::PendingCount() > 0) rt.StepFrame();
    }
    // Gives null if the template is missing, the pool hands out nothing or the object lacks the
    // component. Callers must check the result before using it.
    template <class T>
    T* Spawn(const char* path) {
        auto tpl = engine::Resources::Load<engine::Template>(path);
        EXPECT_NE(tpl, nullptr) << path;
        if (!tpl) return nullptr;
        engine::SceneObject* obj = PoolManager::SpawnObject(tpl);
        return obj != nullptr ? obj->GetComponent<T>() : nullptr;
    }
    // Hooks the result before the pop-up is started, so that an ending on the very first step is
    // recorded too. The game clock is noted with it, which lets a test tell a wait on real time
    // from one on game time.
    AdRewardPopupUI* Rewarded() {
        AdRewardPopupUI* popup = Spawn<AdRewardPopupUI>("Templates/UI/GlobalAdRewardPrefab");
        if (popup != nullptr)
            popup->onPlayAdResult = [this](bool watched) {
                results.push_back(watched);
                endedAt = engine::Time::time();
            };
        return popup;
    }
    AdInterstitialPopupUI* Interstitial() {
        return Spawn<AdInterstitialPopupUI>("Templates/UI/GlobalInterAdPrefab");
    }

    test_support::QuietLog quiet;
    engine::Runtime rt;
    FakeOrbisk fake;
    std::shared_ptr<Config> tables;
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
    std::vector<std::string> tips;
    std::vector<bool> results;
    int ends = 0;
    // The game clock when the opener was called back.
    float endedAt = -1.0f;
};

// With nothing loaded the run ends on the first stepped frame: the opener gets false, the tip is
// shown and the attempt is still counted in the profile. The two extra seconds at the end make
// sure no second result follows.
TEST_F(AdPopups, RewardedWithoutAnAdvertisementFailsOnItsSecondFrameAndIsReported) {
    AdRewardPopupUI* popup = Rewarded();
    ASSERT_NE(popup, nullptr);
    popup->LoadAndPlayAd(kRewardPlacement, true, true);
    EXPECT_TRUE(results.empty()) << "the run starts a frame later";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    rt.StepFrame();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(tips, std::vector<std::string>{"no advertisement"});
    EXPECT_EQ(profile->rewardAdCount, 1) << "the refusal is reported";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the pause is lifted";
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "back in its pool";
    rt.RunFor(2.0f);
    EXPECT_EQ(results.size(), 1u);
}

struct SettleCase {
    const char* name;
    bool pause;
    bool earned;
    // Has an effect only together with earned: the reward is then raised after the close has
    // already been delivered.
    bool rewardAfterClose;
};

class RewardedSettle : public AdPopups, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(RewardedSettle, TheResultFollowsTheOneSecondSettleOnTheRightClock) {
    const SettleCase& c = GetParam();
    fake.rewardedReady = true;
    AdRewardPopupUI* popup = Rewarded();
    ASSERT_NE(popup, nullptr);
    popup->LoadAndPlayAd(kRewardPlacement, false, c.pause);
    rt.StepFrame();
    EXPECT_EQ(engine::Time::timeScale(), c.pause ? 0.0f : 1.0f);
    ASSERT_EQ(fake.CallsTo("showRewardedAd").size(), 1u);
    fake.RewardedShowed();
    if (c.earned && !c.rewardAfterClose) fake.RewardedEarned();
    fake.RewardedDismissed();
    Drain();
    if (c.earned && c.rewardAfterClose) {
        fake.RewardedEarned();
        Drain();
    }
    const float gameClock = engine::Time::time();
    rt.RunFor(0.8f);
    EXPECT_TRUE(results.empty()) << "still settling";
    rt.RunFor(0.4f);
    EXPECT_EQ(results, std::vector<bool>{c.earned});
    EXPECT_EQ(tips, std::vector<std::string>{c.earned ? "reward received" : "no advertisement"});
    EXPECT_EQ(profile->rewardAdCount, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    if (c.pause) {
        // The game clock did not move between the close and the result, so the settling second
        // can't have been measured on it.
        EXPECT_EQ(endedAt, gameClock) << "settled on real time while the game stood";
    }
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Runs, RewardedSettle,
                         ::testing::Values(SettleCase{"PausedEarned", true, true, false},
                                           SettleCase{"RunningEarned", false, true, false},
                                           SettleCase{"PausedRewardAfterClose", true, true, true},
                                           SettleCase{"RunningClosedWithoutReward", false, false, false},
                                           SettleCase{"PausedClosedWithoutReward", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press while the advertisement is pending neither ends the run nor closes the pop-up.
TEST_F(AdPopups, PressingTheRewardedPopUpOnlyShowsTheLoadingTip) {
    fake.rewardedReady = true;
    AdRewardPopupUI* popup = Rewarded();
    ASSERT_NE(popup, nullptr);
    popup->LoadAndPlayAd(kRewardPlacement, true, false);
    rt.StepFrame();
    popup->rootBtn->onClick();
    EXPECT_EQ(tips, std::vector<std::string>{"loading"});
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
}

// Without a loaded advertisement the opener is called on the next frame, so the game goes on at
// once. Unlike the rewarded pop-up, this path does not raise the counter.
TEST_F(AdPopups, InterstitialNotLoadedEndsOnItsSecondFrameUnreportedAndUnpaused) {
    AdInterstitialPopupUI* popup = Interstitial();
    ASSERT_NE(popup, nullptr);
    popup->PlayAd(
        kInterPlacement, [this] { ++ends; }, false, 5.0f);
    EXPECT_EQ(ends, 0);
    rt.StepFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(profile->interAdCount, 0) << "nothing shown, nothing reported";
    EXPECT_FALSE(popup->uiRoot->activeSelf()) << "never shown without a pause";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The counter goes up as soon as the request is made, before any report from the library. The end
// comes only with the dismissal, which also lifts the pause.
TEST_F(AdPopups, InterstitialShownIsCountedAndEndsAtItsClose) {
    fake.interstitialReady = true;
    AdInterstitialPopupUI* popup = Interstitial();
    ASSERT_NE(popup, nullptr);
    popup->PlayAd(
        kInterPlacement, [this] { ++ends; }, true, 0.0f);
    rt.StepFrame();
    EXPECT_TRUE(popup->uiRoot->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(fake.CallsTo("showInterstitialAd").size(), 1u);
    EXPECT_EQ(profile->interAdCount, 1) << "counted when asked for, even if the library then fails";
    fake.InterstitialDismissed();
    Drain();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The library may never report a close, so the pop-up gives up by itself. The checks at 14.8 and
// 15.2 seconds enclose the limit. The game clock stands still all the while, which is why the wait
// must use real time, and the opener must not be called again by the late dismissal.
TEST_F(AdPopups, InterstitialThatNeverClosesTimesOutOnRealTimeAndIgnoresTheLateClose) {
    fake.interstitialReady = true;
    AdInterstitialPopupUI* popup = Interstitial();
    ASSERT_NE(popup, nullptr);
    popup->PlayAd(
        kInterPlacement,
        [this] {
            ++ends;
            endedAt = engine::Time::time();
        },
        true, 0.0f);
    rt.StepFrame();
    const float gameClock = engine::Time::time();
    rt.RunFor(14.8f);
    EXPECT_EQ(ends, 0);
    rt.RunFor(0.4f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endedAt, gameClock) << "the wait ran on real time";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    fake.InterstitialDismissed();
    Drain();
    EXPECT_EQ(ends, 1) << "the library's late close finds nothing";
}

}  // namespace
