/*
 * Checks which analytics events the game sends and with what parameters. Log calls pass through
 * the bridge to the fake library, and the tests turn the recorded calls back into comparable
 * values. Many events carry a text for the time since the last advertisement, computed from the
 * game clock and a stamp supplied by the advertising side. Advertisement reports also raise the
 * profile's counters, choose a count bucket and save the total. The desktop build must send and
 * count nothing.
 */
#include "services/analytics/RUQ.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/system/SystemInfo.h"
#include "services/ServicesLinks.h"
#include "services/abtest/ABTesting.h"
#include "services/ads/AdManager.h"
#include "services/bridge/Daemon.h"
#include "services/bridge/OrbiskProxy.h"
#include "testing/services/FakeOrbisk.h"
#include "tests/support/Log.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"

using services_test::FakeOrbisk;
using services_test::FakeProfile;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// These values are sent as text: 0 becomes win, 1 failure and 3 start. The value 2, used directly
// in a case below, becomes interruption.
constexpr LogLevelResult kWin = static_cast<LogLevelResult>(0);
constexpr LogLevelResult kFailure = static_cast<LogLevelResult>(1);
constexpr LogLevelResult kStart = static_cast<LogLevelResult>(3);
constexpr TaskTimeEnum kWeekly = static_cast<TaskTimeEnum>(1);

using Params = std::vector<std::pair<std::string, std::string>>;

// One event as the library received it: the three-text form keeps its one parameter, the map form all.
struct Sent {
    std::string name;
    bool map = false;
    Params params;
    // The form is compared along with the name and parameters, so an event sent as a map never
    // equals one sent as three texts. Parameters must also come in the same order.
    friend bool operator==(const Sent&, const Sent&) = default;
};

// Lets a failed comparison print readable events; braces mark the map form and parentheses the
// three-text form.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    os << s.name << (s.map ? " {" : " (");
    for (const auto& [k, v] : s.params) os << "\"" << k << "\"=\"" << v << "\" ";
    return os << (s.map ? "}" : ")");
}

Sent Single(std::string name, std::string param, std::string value) {
    return {std::move(name), false, {{std::move(param), std::move(value)}}};
}
Sent Map(std::string name, Params params) {
    return {std::move(name), true, std::move(params)};
}

class Analytics : public ::testing::Test {
protected:
    // One frame starts the provider and a second delivers readiness. Without the second, the
    // manager would answer 0 for the last advertisement and the time buckets would count from the
    // start of the clock. Clearing the calls leaves only what a test logs itself.
    Analytics() {
        ServicesProfile::Plug(profile);
        OrbiskProxy::Init();
        AdManager::Init();
        rt.StepFrame();
        fake.Ready();
        rt.StepFrame();
        fake.java->ClearCalls();
    }

    // Tells the two forms apart by argument count and reads a map back through the fake. The third
    // argument is taken as text, so events with number values are checked on the raw calls
    // instead. Calls to logEventWithTypes are not included.
    std::vector<Sent> SentEvents() const {
        std::vector<Sent> out;
        for (const auto& c : fake.CallsTo("logEvent")) {
            if (c.args.size() == 3) {
                out.push_back(Single(c.args[0].asString(), c.args[1].asString(), c.args[2].asString()));
            } else {
                out.push_back(Map(c.args[0].asString(), fake.java->MapTexts(c.args[1].asObject())));
            }
        }
        return out;
    }

    // Makes the last advertisement `t` seconds of game clock ago.
    void LastAdAgo(float t) {
        // Needs a provider, so it works only with a device build on a device that isn't listed.
        // Early in a run the stamp becomes negative, which is fine because only the difference to
        // the clock is used.
        AdManager::Instance()->provider()->SetLastPlayAdTimeStemp(engine::Time::time() - t);
    }

    test_support::QuietLog quiet;
    engine::Runtime rt;
    test_support::TempSaveDir saveDir;
    FakeOrbisk fake;
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
};

struct EventCase {
    const char* label;
    std::function<void(RUQ&)> log;
    std::vector<Sent> expected;
};

class AnalyticsEvents : public Analytics, public ::testing::WithParamInterface<EventCase> {};

// Sets the same conditions for each case: a network connection and an advertisement three seconds
// ago, which gives the text [0<t<5]. A case that needs something else changes it inside its own
// log function, which runs afterwards.
TEST_P(AnalyticsEvents, SendTheirNamesAndParameters) {
    engine::SystemInfo::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    LastAdAgo(3.0f);
    GetParam().log(*RUQ::Instance());
    EXPECT_EQ(SentEvents(), GetParam().expected);
}

// Tower and mission starts send two events, one with the level in its name and one for the mode;
// the tower's carry no advertisement time. The arena kinds send a single map event with the level
// as a parameter. The time parameter is ADLT at a start and at a mission's end, but ADLTE at an
// arena's end.
const EventCase kEventCases[] = {
    {"Login", [](RUQ& r) { r.LogLogin(10048); }, {Single("PlayerLogin_10048", "HasNetwork", "True")}},
    {"LoginOffline",
     [](RUQ& r) {
         engine::SystemInfo::SetInternetReachability(engine::NetworkReachability::NotReachable);
         r.LogLogin(7);
     },
     {Single("PlayerLogin_7", "HasNetwork", "False")}},
    {"NewUser", [](RUQ& r) { r.LogIsNewUser(true); }, {Single("IsNewUser_True", "", "")}},
    {"OldUser", [](RUQ& r) { r.LogIsNewUser(false); }, {Single("IsNewUser_False", "", "")}},
    {"EnterGame", [](RUQ& r) { r.LogEnterGame(); }, {Single("PlayerEnterGame", "IsInBalckList", "False")}},
    {"TowerStart",
     [](RUQ& r) { r.LogBattleStart(LevelType::Skyscraper, kStart, 12); },
     {Single("TowerStart_12", "", ""), Single("TowerMode", "", "")}},
    {"MissionStart",
     [](RUQ& r) { r.LogBattleStart(LevelType::Mission, kStart, 3); },
     {Single("KillStart_3", "ADLT", "[0<t<5]"), Single("KillMode", "", "")}},
    {"ArenaStart",
     [](RUQ& r) { r.LogBattleStart(LevelType::PVPMelee, kStart, 4); },
     {Map("PVP_PVPMelee", {{"CurrentLevel", "4"}, {"LogType", "start"}, {"ADLT", "[0<t<5]"}})}},
    {"TowerEnd",
     [](RUQ& r) { r.LogBattleEnd(LevelType::Skyscraper, kFailure, 12); },
     {Single("TowerEnd_12", "result", "failure")}},
    {"MissionEnd",
     [](RUQ& r) { r.LogBattleEnd(LevelType::Mission, kWin, 3); },
     {Map("KillEnd_3", {{"result", "win"}, {"ADLT", "[0<t<5]"}})}},
    {"ArenaEndWin",
     [](RUQ& r) { r.LogBattleEnd(LevelType::PVPTeam, kWin, 4); },
     {Map("PVP_PVPTeam", {{"CurrentLevel", "4"}, {"LogType", "win"}, {"ADLTE", "[0<t<5]"}})}},
    {"ZombieEndInterrupted",
     [](RUQ& r) { r.LogBattleEnd(LevelType::PVPZombie, static_cast<LogLevelResult>(2), 1); },
     {Map("PVP_PVPZombie", {{"CurrentLevel", "1"}, {"LogType", "interruption"}, {"ADLTE", "[0<t<5]"}})}},
    {"TaskComplete",
     [](RUQ& r) { r.LogTaskComplete(kWeekly, 17); },
     {Map("TaskComplete", {{"ID", "17"}, {"Time", "weekly"}, {"Level", "5"}})}},
    {"ConversionSource",
     [](RUQ& r) { r.LogConversionSource("store"); },
     {Single("ConversionSource", "source", "store")}},
    {"ConversionSourceAll",
     [](RUQ& r) { r.LogConversionSourceAll("all"); },
     {Single("ConversionSourceAll", "sourceAll", "all")}},
};

INSTANTIATE_TEST_SUITE_P(Moments, AnalyticsEvents, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct BucketCase {
    float t;
    const char* text;
};

class TimeBucket : public Analytics, public ::testing::WithParamInterface<BucketCase> {};

// No frame passes between setting the stamp and asking, so the difference is the case's value,
// apart from float rounding.
TEST_P(TimeBucket, NamesTheTimeSinceTheLastAdvertisement) {
    LastAdAgo(GetParam().t);
    EXPECT_EQ(RUQ::GetLastPlayADTimeStr(), GetParam().text) << "t = " << GetParam().t;
}

// The values keep 0.01 away from the bounds, since a time computed as a float difference may land
// on either side of an exact bound. The buckets are 10 seconds wide from 10 to 90 and 30 seconds
// wide from there to 150.
INSTANTIATE_TEST_SUITE_P(Bounds, TimeBucket,
                         ::testing::Values(BucketCase{0.0f, "[0<t<5]"}, BucketCase{4.99f, "[0<t<5]"},
                                           BucketCase{5.01f, "[5<t<10]"}, BucketCase{9.99f, "[5<t<10]"},
                                           BucketCase{10.01f, "[10<t<20]"}, BucketCase{25.0f, "[20<t<30]"},
                                           BucketCase{35.0f, "[30<t<40]"}, BucketCase{45.0f, "[40<t<50]"},
                                           BucketCase{55.0f, "[50<t<60]"}, BucketCase{65.0f, "[60<t<70]"},
                                           BucketCase{75.0f, "[70<t<80]"}, BucketCase{85.0f, "[80<t<90]"},
                                           BucketCase{90.01f, "[90<t<120]"},
                                           BucketCase{119.99f, "[90<t<120]"},
                                           BucketCase{120.01f, "[120<t<150]"},
                                           BucketCase{149.99f, "[120<t<150]"}, BucketCase{150.01f, "[t>150]"},
                                           BucketCase{1000.0f, "[t>150]"}));

struct CountCase {
    std::int32_t n;
    const char* name;
};

class CountBucket : public ::testing::TestWithParam<CountCase> {};

// The function returns a C string, so the text is compared and not the pointer.
TEST_P(CountBucket, NamesThePlayersAdvertisementCount) {
    EXPECT_STREQ(RUQ::AdCountBucket(GetParam().n), GetParam().name) << GetParam().n;
}

// The first bucket includes its upper bound and the following ones don't: 20 is still AD_0_20,
// while 60 already belongs to AD_60_100.
INSTANTIATE_TEST_SUITE_P(Bounds, CountBucket,
                         ::testing::Values(CountCase{0, "AD_0_20"}, CountCase{20, "AD_0_20"},
                                           CountCase{21, "AD_20_60"}, CountCase{59, "AD_20_60"},
                                           CountCase{60, "AD_60_100"}, CountCase{99, "AD_60_100"},
                                           CountCase{100, "AD_100_200"}, CountCase{199, "AD_100_200"},
                                           CountCase{200, "AD_200_300"}, CountCase{299, "AD_200_300"},
                                           CountCase{300, "AD_300_400"}, CountCase{399, "AD_300_400"},
                                           CountCase{400, "AD_400_X"}));

// The counter is raised before anything is sent, so the bucket and the saved total already include
// this advertisement. The map event comes first and the bucket event second, and other tests rely
// on that order when they pick events by index.
TEST_F(Analytics, RewardedReportCountsSendsWithGroupThenTheCountBucketAndSaves) {
    ABTesting::SetPickedId(10048);
    RUQ::Instance()->LogAdEvent(static_cast<LogAdType>(24), true);
    EXPECT_EQ(profile->rewardAdCount, 1);
    EXPECT_EQ(profile->interAdCount, 0);
    EXPECT_EQ(SentEvents(), (std::vector<Sent>{Map("REWARD_AD_COUNT", {{"type", "PropRewardAd"},
                                                                       {"result", "True"},
                                                                       {"group", "10048"},
                                                                       {"type_res", "PropRewardAd_True"}}),
                                               Single("AD_0_20", "type", "PropRewardAd")}));
    EXPECT_EQ(profile->savedTotals, (std::vector<std::int32_t>{1}));
}

// No group was picked in this test, so the group parameter is 0. The result is false, yet the
// advertisement is counted all the same.
TEST_F(Analytics, InterstitialReportUsesTheInterstitialCounter) {
    RUQ::Instance()->LogAdEvent(static_cast<LogAdType>(23), false);
    EXPECT_EQ(profile->interAdCount, 1);
    EXPECT_EQ(profile->rewardAdCount, 0);
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Map("INTERSTITIAL_AD_COUNT", {{"type", "OnApplicationPause"},
                                                     {"result", "False"},
                                                     {"group", "0"},
                                                     {"type_res", "OnApplicationPause_False"}}));
}

// Starting from 19, the first report makes the count 20 and the second 21. Each report sends two
// events, so the bucket events are at positions 1 and 3.
TEST_F(Analytics, TwentiethAdvertisementIsStillInTheFirstBucketTheTwentyFirstIsNot) {
    profile->interAdCount = 19;
    RUQ::Instance()->LogAdEvent(static_cast<LogAdType>(40), true);
    RUQ::Instance()->LogAdEvent(static_cast<LogAdType>(40), true);
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].name, "AD_0_20");
    EXPECT_EQ(sent[3].name, "AD_20_60");
    EXPECT_EQ(profile->savedTotals, (std::vector<std::int32_t>{20, 21}));
}

// The values 0, 43 and -1 belong to neither kind, so the report must stop before it touches a
// counter, sends an event or saves.
TEST_F(Analytics, PlacementsOutsideBothRangesAreNeitherCountedNorSent) {
    for (int type : {0, 43, -1}) RUQ::Instance()->LogAdEvent(static_cast<LogAdType>(type), true);
    EXPECT_EQ(profile->GetAdTotal(), 0);
    EXPECT_TRUE(SentEvents().empty());
    EXPECT_TRUE(profile->savedTotals.empty());
}

// The stamp is set when the showing report is delivered, hence the single frame before the three
// seconds start. No pop-up or request is needed for that.
TEST_F(Analytics, MissionThreeSecondsAfterARewardedAdvertisementIsInTheFirstBucket) {
    fake.RewardedShowed();
    rt.StepFrame();
    rt.RunFor(3.0f);
    RUQ::Instance()->LogBattleStart(LevelType::Mission, kStart, 1);
    // Reading with at() makes a missing event throw, where plain indexing of an empty list would
    // be undefined.
    EXPECT_EQ(SentEvents().at(0), Single("KillStart_1", "ADLT", "[0<t<5]"));
}

// The provider's stamp starts 150 seconds in the past, and the frames stepped since then push the
// difference just over 150. A first mission therefore counts as long after any advertisement.
TEST_F(Analytics, FirstMissionAfterAFreshStartIsInTheLastBucket) {
    RUQ::Instance()->LogBattleStart(LevelType::Mission, kStart, 1);
    EXPECT_EQ(SentEvents().at(0), Single("KillStart_1", "ADLT", "[t>150]"));
}

// The readiness report is never raised here, so the manager gives 0 as the last time and the
// result is 7 - 0 seconds.
TEST(AnalyticsBeforeReadiness, BucketIsTheGameClockItself) {
    engine::Runtime rt;
    FakeOrbisk fake;
    OrbiskProxy::Init();
    AdManager::Init();
    rt.RunFor(7.0f);
    EXPECT_EQ(AdManager::GetLastPlayAdTime(), 0.0f);
    EXPECT_EQ(RUQ::GetLastPlayADTimeStr(), "[5<t<10]");
}

// With no source the last time counts as 0, so a clock at 100 gives 100 seconds. With the source
// at 97 the difference is 3. The inner block destroys the first runtime before the second is
// created, and the source must not carry over.
TEST(AnalyticsAdTime, TheBucketCountsFromTheTimeAdvertisingHandsInUntilAReset) {
    {
        engine::Runtime rt;
        rt.RunFor(100.0f);
        EXPECT_EQ(RUQ::GetLastPlayADTimeStr(), "[90<t<120]") << "nothing handed in: from the start";
        RUQ::SetLastPlayAdTimeSource([] { return 97.0f; });
        EXPECT_EQ(RUQ::GetLastPlayADTimeStr(), "[0<t<5]");
    }
    engine::Runtime rt;
    rt.RunFor(100.0f);
    EXPECT_EQ(RUQ::GetLastPlayADTimeStr(), "[90<t<120]") << "a new runtime forgets the source";
}

// A profile is plugged in on purpose: the advertisement report must leave its counters and saved
// totals alone, not just skip the sending.
TEST(AnalyticsDesktop, SendNothingAndCountNothing) {
    engine::Runtime rt;
    test_support::TempSaveDir saveDir;
    FakeOrbisk fake("SM-G960F", /*deviceBuild=*/false);
    auto profile = std::make_shared<FakeProfile>();
    ServicesProfile::Plug(profile);
    RUQ& r = *RUQ::Instance();
    r.LogLogin(1);
    r.LogIsNewUser(true);
    r.LogEnterGame();
    r.LogBattleStart(LevelType::Mission, kStart, 1);
    r.LogBattleEnd(LevelType::PVPMelee, kWin, 1);
    r.LogTaskComplete(kWeekly, 1);
    r.LogAdEvent(static_cast<LogAdType>(24), true);
    r.LogUserAdGroup("x");
    r.LogCustomEvent("E", "p", std::int32_t{1});
    EXPECT_TRUE(fake.java->calls().empty());
    EXPECT_EQ(profile->GetAdTotal(), 0);
    EXPECT_TRUE(profile->savedTotals.empty());
}

// Number values must reach the library as numbers, not as text. Five events are logged but only
// four use logEvent; the last one, a map of typed values, goes through logEventWithTypes.
// Positions 1 and 2 are therefore the float event B and the integer event C.
TEST_F(Analytics, CustomEventsForwardInTheirOwnForms) {
    RUQ& r = *RUQ::Instance();
    r.LogCustomEvent("A", "p", std::string("v"));
    r.LogCustomEvent("B", "p", 1.5f);
    r.LogCustomEvent("C", "p", std::int32_t{2});
    r.LogCustomEvent("D", EventParams{{"k", "v"}});
    r.LogCustomEvent("E", EventValueParams{{"k", std::int32_t{3}}});
    const auto sends = fake.CallsTo("logEvent");
    ASSERT_EQ(sends.size(), 4u);
    EXPECT_EQ(sends[1].args[2], engine::JavaValue(1.5f));
    EXPECT_EQ(sends[2].args[2], engine::JavaValue(std::int32_t{2}));
    EXPECT_EQ(fake.CallsTo("logEventWithTypes").size(), 1u);
}

}  // namespace
