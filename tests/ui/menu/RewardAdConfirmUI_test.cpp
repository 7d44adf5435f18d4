// The advertisement-or-gold dialog: what each variant offers, the revive count-down (on game time, or on
// real time while it pauses the game), the advertisement's success and refusal, the gold purchase with and
// without enough gold, and the one close that reports and restores the time scale.
#include "ui/menu/RewardAdConfirmUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/global/GameData.h"
#include "engine/core/Time.h"
#include "engine/system/Application.h"
#include "tests/support/PrintCase.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/menu/MenuTypes.h"

namespace hud_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Opens the dialog through the interface facade, starts one of its variants, presses a button and
// reads the outcome from the recorded close results, the time scale and the stored gold. How an
// advertisement is answered depends on the build being simulated: the editor and the desktop grant
// it at once, while Android needs a pop-up, for which a scripted one stands in when a test wants
// to choose the moment and the answer. The editor flag, the time scale and the registered template
// are global, so the fixture puts them back after each test.
constexpr const char* kPendingAd = "Test/PendingAdPopup";

// A rewarded advertisement that answers only when the test says so.
class PendingAdPopup : public engine::Behaviour, public IAdRewardPopupUI {
public:
    // Static, so a test can read the last request without holding the pop-up; the values stay
    // until the next request overwrites them.
    static inline LogAdType asked = LogAdType::None;
    static inline bool showedLoading = false;
    void LoadAndPlayAd(LogAdType reason, bool showLoading, bool /*isPause*/) override {
        asked = reason;
        showedLoading = showLoading;
    }
    // Reports once and goes back to its pool, as the pop-up does.
    void Answer(bool watched) {
        // The callback is taken out and cleared before it is called, so a second Answer, even one
        // made from inside the report, finds nothing to call.
        auto report = std::move(onPlayAdResult);
        onPlayAdResult = nullptr;
        // An already answered pop-up stops here, which also keeps it from being released to the
        // pool twice.
        if (!report) return;
        report(watched);
        PoolManager::ReleaseObject(gameObject());
    }
};

class ConfirmTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        RegisterMenuTypes();
        AssetsData::Prefabs->uiAssets.confirmUIPrefab.prefab.path = "Templates/UI/ConfirmUIPrefab";
        engine::Application::SetIsEditor(true);  // advertisements are watched at once
    }
    // Undoes the global state before the base fixture goes down. The time scale is reset here as
    // well, because a test that stops early may leave the dialog's pause in force.
    void TearDown() override {
        engine::Template::UnregisterBuilder(kPendingAd);
        engine::Application::SetIsEditor(false);
        engine::Time::set_timeScale(1.0f);
        ResultTest::TearDown();
    }
    RewardAdConfirmUI* Open() {
        IRewardAdConfirmUI* dialog = FPSUIControl::Instance()->ShowConfirmUI();
        auto* confirm = dynamic_cast<RewardAdConfirmUI*>(dialog);
        // Attached before any variant is started, so even an advertisement answered at once is
        // recorded. Results add up over several openings in one test.
        if (confirm != nullptr) confirm->onClose = [this](bool success) { closes.push_back(success); };
        return confirm;
    }
    // Advertisements go to a pop-up that waits for Answer.
    void UsePendingAds() {
        // The editor flag has to go off first, since in the editor the advertisement counts as
        // watched without a pop-up being opened.
        engine::Application::SetIsEditor(false);
        engine::Application::SetPlatform(
            engine::RuntimePlatform::Android);  // only the device build shows them
        engine::Template::RegisterBuilder(kPendingAd,
                                          [](engine::SceneObject& o) { o.AddComponent<PendingAdPopup>(); });
        // The catalogue entry and the registered builder share one path; that is how the dialog's
        // request ends up creating the scripted pop-up.
        AssetsData::Prefabs->uiAssets.globalAdRewardPrefab.prefab.path = kPendingAd;
    }
    static PendingAdPopup* PendingAd() { return OnScreen<PendingAdPopup>(); }
    std::vector<bool> closes;
};

// Each case runs the same count-down; with pause set the time scale is 0, so only real time can
// move the number.
struct CountDownCase {
    const char* name;
    bool pause;
};

class ReviveCountDown : public ConfirmTest, public ::testing::WithParamInterface<CountDownCase> {};

TEST_P(ReviveCountDown, CountsNineToZeroBySecondsThenWaitsForThePlayer) {
    const CountDownCase& c = GetParam();
    RewardAdConfirmUI* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->ContinueGame(c.pause);
    EXPECT_EQ(dialog->title->text(), "Revive?");
    EXPECT_FALSE(dialog->iconRoot->activeSelf());
    EXPECT_TRUE(dialog->countDownRoot->activeSelf());
    EXPECT_EQ(dialog->adType, LogAdType::KillReviveRewardAd);
    EXPECT_EQ(engine::Time::timeScale(), c.pause ? 0.0f : 1.0f);
    std::vector<std::int32_t> shown;
    for (int second = 0; second < 12; ++second) {
        // The first step is half a second, so samples fall at 0.5, 1.5, 2.5 s and so on, away from
        // the moments the number changes. It reads 9 at both 0.5 and 1.5 s, 8 at 2.5 s, and 0 from
        // 10.5 s on.
        Seconds(second == 0 ? 0.5f : 1.0f);
        shown.push_back(dialog->countDownValue());
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(dialog->countdown->text(), "0");
    EXPECT_TRUE(closes.empty()) << "reaching 0 does not close the dialog";
    dialog->playAdBtn->onClick();  // the advertisement still plays at 0
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the time scale is back";
    EXPECT_EQ(OnScreen<RewardAdConfirmUI>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ReviveCountDown,
                         ::testing::Values(CountDownCase{"OnGameTime", false},
                                           CountDownCase{"WhilePaused", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfirmTest, PlayingFreezesTheCountDownAndTheAdvertisementsAnswerCloses) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "refused");
        closes.clear();
        // Repeated in each pass, because the pass ends by unregistering the template.
        UsePendingAds();
        RewardAdConfirmUI* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        dialog->ContinueGame(true);
        Seconds(3.5f);
        // Same scale as the count-down test: 3.5 s after the start the number is 7.
        ASSERT_EQ(dialog->countDownValue(), 7);
        dialog->playAdBtn->onClick();
        EXPECT_FALSE(dialog->adIcon->gameObject()->activeSelf());
        EXPECT_TRUE(dialog->loadIcon->gameObject()->activeSelf());
        PendingAdPopup* ad = PendingAd();
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(PendingAdPopup::asked, LogAdType::KillReviveRewardAd);
        EXPECT_TRUE(PendingAdPopup::showedLoading) << "the paused dialog asks for the loading indicator";
        // A count-down still running would have reached 4 by the end of these three seconds.
        Seconds(3.0f);
        EXPECT_EQ(dialog->countDownValue(), 7) << "the number stays where it was";
        EXPECT_TRUE(closes.empty());
        ad->Answer(watched);
        EXPECT_EQ(closes, std::vector<bool>{watched});
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // The callback is gone after the first answer, so this one changes nothing, even where the
        // first was a refusal.
        ad->Answer(true);
        EXPECT_EQ(closes.size(), 1u) << "one close per opening";
        engine::Template::UnregisterBuilder(kPendingAd);
    }
}

// One row per offer: which method opens it, with which prop, and what the dialog must then show.
// The prop is unused by the gold offer.
struct OfferCase {
    const char* name;
    int variant;  // 0 gold, 1 props, 2 gold purchase
    FPSPropType prop;
    const char* title;
    const char* reward;
    float scale;
    // True for offers paid by watching; false expects the gold price button in its place, as
    // exactly one of the two is shown.
    bool adButton;
};

class Offers : public ConfirmTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, ShowTheirRewardAndIconAtTheirScale) {
    const OfferCase& c = GetParam();
    RewardAdConfirmUI* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    switch (c.variant) {
        case 0:
            dialog->GetGold(GameData::WatchAdGetGoldValue, false);
            break;
        case 1:
            dialog->GetProps(c.prop, 3, LogAdType::PropRewardAd, false);
            break;
        default:
            // Takes a price instead of a count; the reward shown is a single item, "+1".
            dialog->UseGoldBuyProp(1200, c.prop, false);
            break;
    }
    EXPECT_EQ(dialog->title->text(), c.title);
    EXPECT_EQ(dialog->count->text(), c.reward);
    EXPECT_TRUE(dialog->iconRoot->activeSelf());
    EXPECT_FALSE(dialog->countDownRoot->activeSelf());
    EXPECT_EQ(dialog->icon->transform()->localScale(), engine::Vector3(c.scale, c.scale, c.scale));
    EXPECT_EQ(dialog->adBtnRoot->activeSelf(), c.adButton);
    EXPECT_EQ(dialog->costGoldBtnRoot->activeSelf(), !c.adButton);
    if (!c.adButton) {
        // The price is grouped by thousands, unlike the reward text, which shows the same amount
        // as "+1200".
        EXPECT_EQ(dialog->costTxt->text(), "1,200");
    }
    if (c.variant == 0) {
        EXPECT_EQ(dialog->icon->sprite, dialog->goldIcon);
        EXPECT_EQ(dialog->adType, LogAdType::GetGold);
        EXPECT_EQ(dialog->getValue, GameData::WatchAdGetGoldValue);
    } else {
        // Relies on the order of the dialog's icon table: grenade at 0, cartridge at 2.
        EXPECT_EQ(dialog->icon->sprite, dialog->uiIcons[c.prop == FPSPropType::Cartridge ? 2 : 0].icon);
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "not paused";
}

// The cartridge appears twice because its scale depends on the variant: 1.0 when offered for an
// advertisement, 0.4 when bought with gold.
INSTANTIATE_TEST_SUITE_P(
    Variants, Offers,
    ::testing::Values(
        OfferCase{"Gold", 0, FPSPropType::None, "Free gold", "+1200", 0.8f, true},
        OfferCase{"Grenades", 1, FPSPropType::Grenade, "Free props", "+3", 0.4f, true},
        OfferCase{"CartridgeAtFullScale", 1, FPSPropType::Cartridge, "Free props", "+3", 1.0f, true},
        OfferCase{"BuyingAGrenade", 2, FPSPropType::Grenade, "Buy it", "+1", 0.4f, false},
        OfferCase{"BuyingACartridgeStaysSmall", 2, FPSPropType::Cartridge, "Buy it", "+1", 0.4f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfirmTest, AGoldPurchasePaysOnlyWithEnoughGold) {
    RewardAdConfirmUI* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    IAPHandle::GetGold(1000, true, true);
    dialog->UseGoldBuyProp(1200, FPSPropType::Grenade, true);
    // The same button confirms a purchase. With 1000 gold against a price of 1200 the dialog
    // closes as refused and the gold stays.
    dialog->playAdBtn->onClick();
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(Reopen()->playerGold, 1000);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "restored after a refusal too";

    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Tops the untouched 1000 up to 1500, so the purchase leaves 1500 - 1200 = 300.
    IAPHandle::GetGold(500, true, true);
    dialog->UseGoldBuyProp(1200, FPSPropType::Grenade, false);
    dialog->playAdBtn->onClick();
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Reopen()->playerGold, 300) << "spent and written at once";
}

TEST_F(ConfirmTest, TheCloseButtonRefusesOnce) {
    RewardAdConfirmUI* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->GetProps(FPSPropType::Grenade, 3, LogAdType::PropRewardAd, true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    dialog->closeBtn->onClick();
    // The dialog is already closed, so this contrary result must neither be reported nor replace
    // the first.
    dialog->Close(true);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ConfirmTest, WithoutAnAdvertisementTheOfferEndsRefused) {
    // The device build, with no advertisement pop-up in this catalogue.
    engine::Application::SetIsEditor(false);
    // On Android the missing pop-up counts as a refusal, and the dialog closes instead of waiting
    // for an answer that cannot come.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    RewardAdConfirmUI* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->GetGold(GameData::WatchAdGetGoldValue, false);
    dialog->playAdBtn->onClick();
    EXPECT_EQ(closes, std::vector<bool>{false});
}

TEST_F(ConfirmTest, OutsideTheDeviceBuildTheOfferIsGrantedAtOnce) {
    engine::Application::SetIsEditor(false);  // the desktop build: no advertisement library to ask
    RewardAdConfirmUI* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->GetGold(GameData::WatchAdGetGoldValue, false);
    dialog->playAdBtn->onClick();
    // Granted without any pop-up, where the Android case above is refused.
    EXPECT_EQ(closes, std::vector<bool>{true});
}

}  // namespace
}  // namespace hud_test
