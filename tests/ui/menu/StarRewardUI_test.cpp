// The star season: which item is shown and selected for the stars of the season, the time left, the free
// and advertisement claims written together with their season record (a reopened store has the reward and
// offers no second claim), the next season once every bundle is claimed, the last season's end, the box
// previews and the big-gun panel.
#include "ui/menu/StarRewardUI.h"

#include <gtest/gtest.h>

#include "core/utils/Utils.h"
#include "engine/time/Clock.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

// Season() puts the profile into a known season, Open() shows the screen, and the tests press the
// buttons of single cells. Results are read from currentData, from the cells and, for claims, from
// the reopened store. Season 1 has three items costing 3, 2 and 4 stars, paid in order, so the
// star counts chosen below decide which items are unlocked.
class StarTest : public MetaTest {
protected:
    // Season 1 with `stars` stars, begun now.
    void Season(std::int32_t index, std::int32_t stars) {
        // InitSeasonItemState() takes no arguments, so the index and star count must be set before
        // it; saving comes last so that the store holds the finished state.
        StarRewardState& s = profile_->starRewardState;
        s.currentIndex = index;
        s.CurrentStarCount = stars;
        s.InitSeasonItemState();
        // Starting the season now gives it its full length: two days for season 1, three for
        // season 2.
        profile_->firstStarRewardTime = Utils::GetTimeStamp(true);
        profile_->SaveStarAwardState();
    }
    StarRewardUI* Open(bool unlockedNew = false) {
        FPSUIControl::Instance()->OpenStarReward([this] { ++closes; }, unlockedNew);
        StarRewardUI* screen = Screen<StarRewardUI>();
        // Sets the time and lets two frames pass before a test reads the labels and cells.
        if (screen != nullptr) screen->SetTime();
        Frames(2);
        return screen;
    }
    static StarRewardItem* Item(StarRewardUI* screen, int index) {
        // The index counts from 0. The result is null when the list has no such cell, so tests
        // check it before using its parts.
        return dynamic_cast<StarRewardItem*>(screen->starRewardScrollView.Get()->CellOf(index));
    }
    int closes = 0;
};

TEST_F(StarTest, TheFirstLockedItemShowsTheStarsTowardItAndTheBigGunIsPreviewed) {
    // Six stars pay for items 0 and 1 (3 + 2) and leave 1 of the 4 that item 2 needs, hence the
    // "1/4" below.
    Season(1, 6);
    StarRewardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->currentData.size(), 3u);
    EXPECT_TRUE(screen->currentData[0].unlocked);
    EXPECT_TRUE(screen->currentData[1].unlocked);
    const StarRewardItemData& next = screen->currentData[2];
    EXPECT_FALSE(next.unlocked);
    EXPECT_TRUE(next.isShowStar);
    EXPECT_TRUE(next.isSelect);
    EXPECT_EQ(next.currentStarCount, 1);
    EXPECT_EQ(screen->jumpIndex, 2);
    ASSERT_EQ(screen->bigAwardData.size(), 2u) << "the items whose advertisement bundle is a gun";
    EXPECT_EQ(screen->time.Get()->text(), "2d 00h");
    StarRewardItem* cell = Item(screen, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->starCount.Get()->text(), "1/4");
    EXPECT_FALSE(cell->receiveButton.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(cell->freeLock.Get()->activeSelf());
    EXPECT_TRUE(Item(screen, 0)->receiveButton.Get()->gameObject()->activeSelf());
    Press(screen->closeBtn);
    EXPECT_EQ(closes, 1);
}

TEST_F(StarTest, ANewlyUnlockedItemPlaysItsUnlockThenTheNextItemAppearsWithItsStars) {
    // Three stars are exactly the price of item 0, so item 1 starts at "0/2". With unlockedNew
    // set, the list jumps to the item just unlocked and not to the next locked one.
    Season(1, 3);
    StarRewardUI* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->currentData[0].isPlayUnlockAni);
    EXPECT_EQ(screen->jumpIndex, 0);
    StarRewardItem* unlocked = Item(screen, 0);
    StarRewardItem* next = Item(screen, 1);
    ASSERT_NE(unlocked, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(unlocked->starTrans.Get()->activeSelf()) << "the selected item shows its star group";
    EXPECT_FALSE(next->starTrans.Get()->activeSelf());
    EXPECT_FALSE(unlocked->receiveButton.Get()->gameObject()->activeSelf()) << "no claim while it plays";
    EXPECT_EQ(unlocked->reveiveText.Get()->text(), "Free");

    Seconds(0.7f);  // the unlock clip ends: the selection moves on and the next item plays its appear
    EXPECT_FALSE(screen->currentData[0].isSelect);
    EXPECT_TRUE(screen->currentData[1].isSelect);
    ASSERT_TRUE(screen->currentData[1].isPlayNewSelect);
    EXPECT_TRUE(next->starTrans.Get()->activeSelf());
    // The star group is already active but starts at zero scale, so activeSelf alone would not
    // tell the start of the appear clip from its end.
    EXPECT_EQ(next->starTrans.Get()->transform()->localScale(), engine::Vector3::zero);

    Seconds(0.5f);  // the appear clip ends: the star group is shown at full size
    EXPECT_FALSE(screen->currentData[1].isPlayNewSelect);
    EXPECT_TRUE(next->starTrans.Get()->activeSelf());
    EXPECT_EQ(next->starTrans.Get()->transform()->localScale(), engine::Vector3::one);
    EXPECT_EQ(next->starCount.Get()->text(), "0/2");
    EXPECT_FALSE(unlocked->starTrans.Get()->activeSelf());
    EXPECT_TRUE(unlocked->receiveButton.Get()->gameObject()->activeSelf());
}

TEST_F(StarTest, FreeAndAdvertisementClaimsAreWrittenWithTheirRecord) {
    // Five stars unlock exactly items 0 and 1 (3 + 2).
    Season(1, 5);
    StarRewardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    const std::int32_t gold = profile_->playerGold;
    Press(Item(screen, 0)->receiveButton);
    EXPECT_EQ(profile_->playerGold, gold + 100);
    // The advertisement bundle of item 1 is bundle 1 twice.
    Press(Item(screen, 1)->adButton);
    // 100 from the free bundle plus twice 100 from the advertisement bundle.
    EXPECT_EQ(profile_->playerGold, gold + 300);
    {
        const auto saved = Reopen();
        EXPECT_EQ(saved->playerGold, gold + 300);
        EXPECT_TRUE(saved->starRewardState.freeAwardState[0]);
        EXPECT_TRUE(saved->starRewardState.adAwardState[1]);
        // Free and advertisement claims are recorded apart for each item: taking item 0's free
        // bundle leaves its other one open.
        EXPECT_FALSE(saved->starRewardState.adAwardState[0]);
    }
    EXPECT_TRUE(screen->currentData[0].freeItemReceived);
    EXPECT_FALSE(Item(screen, 0)->receiveButton.Get()->gameObject()->activeSelf());
    // The button is hidden by now, so the handler is called directly to show that the claim itself
    // refuses a second payment.
    Item(screen, 0)->OnFreeClaim();
    EXPECT_EQ(profile_->playerGold, gold + 300) << "a claimed bundle pays once";
}

TEST_F(StarTest, ClaimingTheLastBundleStartsTheNextSeason) {
    // Nine stars unlock all three items (3 + 2 + 4).
    Season(1, 9);
    StarRewardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 3; ++i) {
        Press(Item(screen, i)->receiveButton);
        // Leaves out item 2's advertisement bundle, so five of the six are claimed and the season
        // must still be 1 at the check after the loop.
        if (i < 2) Press(Item(screen, i)->adButton);
    }
    EXPECT_EQ(profile_->starRewardState.currentIndex, 1);
    Press(Item(screen, 2)->adButton);
    EXPECT_EQ(profile_->starRewardState.currentIndex, 2);
    EXPECT_EQ(Reopen()->starRewardState.currentIndex, 2);
    EXPECT_EQ(screen->currentData.size(), 1u);
    Frames(1);
    EXPECT_EQ(screen->time.Get()->text(), "3d 00h");
}

TEST_F(StarTest, TheLastSeasonCountsDownToItsEndAndWaits) {
    Season(2, 0);
    StarRewardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    // One second past the three days of season 2. No season follows, so the index cannot move on;
    // the end text appears and updating stops.
    engine::Clock::Advance(engine::Ticks((3 * 86400 + 1) * engine::kTicksPerSecond));
    Frames(2);
    EXPECT_EQ(screen->time.Get()->text(), StarRewardUI::kLastSeasonText);
    EXPECT_FALSE(screen->s_isUpdate);
}

TEST_F(StarTest, ASeasonWhoseTimeRunsOutWhileOpenMovesOn) {
    Season(1, 0);
    StarRewardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Five seconds past the two days of season 1. The season changes although nothing was claimed,
    // and the countdown keeps running for season 2.
    engine::Clock::Advance(engine::Ticks((2 * 86400 + 5) * engine::kTicksPerSecond));
    Frames(2);
    EXPECT_EQ(profile_->starRewardState.currentIndex, 2);
    EXPECT_TRUE(screen->s_isUpdate);
}

TEST(StarRewardUITimeText, DaysAndHoursArePaddedToTwoDigits) {
    // 25 hours are one day and one hour. Hours take two digits and the days are not padded; with
    // no full day the day part is dropped, and minutes are cut, so 59 minutes give "00h".
    EXPECT_EQ(StarRewardUI::LeftText(25 * 3600), "1d 01h");
    EXPECT_EQ(StarRewardUI::LeftText(59 * 60), "00h");
    EXPECT_EQ(StarRewardUI::LeftText(0), "00h");
}

TEST_F(StarTest, HoldingABoxPreviewsItsContentsUnlessTheOtherPreviewIsOpen) {
    Season(1, 5);
    StarRewardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    StarRewardItem* box = Item(screen, 1);  // its free bundle is the box of gold and a grenade
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->freeRewards.size(), 2u);
    EXPECT_EQ(box->freeRewards[1].count, 1);
    // The preview lasts only as long as the press: true opens it, false closes it.
    box->freeBoxEvent.Get()->OnPress(true);
    EXPECT_TRUE(box->freeTipsGo.Get()->activeSelf());
    box->freeBoxEvent.Get()->OnPress(false);
    EXPECT_FALSE(box->freeTipsGo.Get()->activeSelf());
    // Item 0's advertisement bundle is a single gun: no preview.
    Item(screen, 0)->adBoxEvent.Get()->OnPress(true);
    EXPECT_FALSE(Item(screen, 0)->tipsGo.Get()->activeSelf());
}

}  // namespace
}  // namespace menu_test
