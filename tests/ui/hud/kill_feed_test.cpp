// The kill feed's lines (order, colours, limit and expiry) and the multi-kill badges (series, queue,
// head-shot tint, hiding, and a reset that leaves nothing for the next battle).
#include <gtest/gtest.h>

#include "core/utils/Utils.h"
#include "engine/math/Color32.h"
#include "engine/time/Clock.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/KillIconUI.h"
#include "ui/hud/KillInfoUI.h"

namespace hud_test {
namespace {

// Opens a live HUD for each test and reaches the feed and the badges through it, while kills and
// radio messages come in as events, as in battle.
class KillFeedTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud_ = &Open();
    }
    KillInfoUI& Feed() { return *hud_->killInfo.Get(); }
    KillIconUI& Badges() { return *hud_->killIconUI.Get(); }
    // at() throws on a missing line, so a wrong index fails the test instead of reading past the
    // list.
    KillInfoItem& Line(std::size_t i) { return *Feed().activeItems.at(i)->GetComponent<KillInfoItem>(); }
    static void Radio(const char* who, const char* what) {
        bz_GlobalEvent<const char*, const char*>::Send(EventData::BATTLE_AddRadioInfo, who, what);
    }
    // Hidden badges stay in the list, so shown ones are told apart by their active flag.
    int ShownBadges() {
        int n = 0;
        for (const auto& b : Badges().killIconUIItems)
            if (b->gameObject()->activeSelf()) ++n;
        return n;
    }
    BattleUI* hud_ = nullptr;
};

TEST_F(KillFeedTest, LinesAreColouredByTheDeadOnesSideAndNewestLast) {
    // The first argument says that the dead one was on side T: the killer is then blue and the
    // killed red. With false the colours swap.
    Kill(true, "Hero", "Alder");
    Kill(false, "Birch", "Cedar", 1, KillWeaponType::Zombie2);
    ASSERT_EQ(Feed().activeCount, 2);
    KillInfoItem& tDead = Line(0);
    EXPECT_EQ(tDead.killerTxt->text(), "Hero");
    EXPECT_EQ(tDead.killedTxt->text(), "Alder");
    EXPECT_EQ(tDead.killerTxt->color, tDead.blueColor);
    EXPECT_EQ(tDead.killedTxt->color, tDead.redColor);
    EXPECT_EQ(tDead.weaponIcon->transform()->localScale(), tDead.otherScale);
    KillInfoItem& ctDead = Line(1);
    EXPECT_EQ(ctDead.killerTxt->color, ctDead.redColor);
    EXPECT_EQ(ctDead.killedTxt->color, ctDead.blueColor);
    EXPECT_EQ(ctDead.weaponIcon->transform()->localScale(), ctDead.zombieScale) << "a zombie arm's icon";
    // The newer line sits directly after the older one among its siblings, so the order on screen
    // matches activeItems.
    EXPECT_EQ(ctDead.transform()->GetSiblingIndex(), tDead.transform()->GetSiblingIndex() + 1);
}

// The radio line and three kills fill the four places. The next kill removes the radio line,
// although it is of another kind, and leaves V1 to V4.
TEST_F(KillFeedTest, AFifthLinePushesOutTheOldestWhateverItsKind) {
    Radio("Alder", "Cover me");
    for (const char* victim : {"V1", "V2", "V3"}) Kill(true, "Hero", victim);
    engine::SceneObject* oldest = Feed().activeItems.front().Get();
    Kill(true, "Hero", "V4");
    EXPECT_EQ(Feed().activeCount, 4);
    EXPECT_NE(Feed().activeItems.front().Get(), oldest);
    EXPECT_EQ(Line(0).killedTxt->text(), "V1");
    EXPECT_EQ(Line(3).killedTxt->text(), "V4");
}

TEST_F(KillFeedTest, KillLinesLeaveAfterTwoSecondsAndRadioLinesStayUntilTheFeedIsSwitched) {
    Kill(true, "Hero", "Alder");
    Radio("Birch", "Enemy down");
    // The name takes the blue colour and the message the red one. Both are built from the line's
    // own colours, so a change in the template does not break the test.
    EXPECT_EQ(Line(1).message->text(), "<color=#" + Utils::ColorToHex(engine::Color32(Line(1).blueColor)) +
                                           ">Birch</color>: <color=#" +
                                           Utils::ColorToHex(engine::Color32(Line(1).redColor)) +
                                           ">Enemy down</color>");
    // Stops just short of two seconds; the next 0.2 bring the total to 2.1 and take the kill line
    // away.
    Seconds(1.9f);
    EXPECT_EQ(Feed().activeCount, 2);
    Seconds(0.2f);
    EXPECT_EQ(Feed().activeCount, 1) << "the kill line left";
    Seconds(10.0f);
    EXPECT_EQ(Feed().activeCount, 1) << "the radio line stays";
    FPSUIControl::Instance()->SetBattleStateUIActive(false);
    // Count and list must be cleared together, or the next battle would start with places already
    // taken.
    EXPECT_EQ(Feed().activeCount, 0);
    EXPECT_TRUE(Feed().activeItems.empty());
}

TEST_F(KillFeedTest, OnlyThePlayersKillsOfSideTMakeBadges) {
    // Each of the first two kills misses one condition: a bot kills someone of side T, then the
    // player kills someone of the other side. Only the third meets both.
    Kill(true, "Cedar", "Alder");
    Kill(false, "Hero", "Birch");
    EXPECT_EQ(Badges().killCount, 0);
    EXPECT_EQ(ShownBadges(), 0);
    Kill(true, "Hero", "Alder");
    EXPECT_EQ(Badges().killCount, 1);
    EXPECT_EQ(ShownBadges(), 1);
    EXPECT_EQ(Badges().killLevel->text(), "*1");
    EXPECT_TRUE(Badges().killLevel->enabled());
}

TEST_F(KillFeedTest, ThreeKillsInOneSecondQueueTheThirdUntilAFirstClipEnds) {
    // No time passes between the three kills, so the first two badges are still in their first
    // clip when the third kill arrives.
    Kill(true, "Hero", "V1");
    Kill(true, "Hero", "V2");
    EXPECT_EQ(ShownBadges(), 2) << "the second came while one badge was up";
    Kill(true, "Hero", "V3", 3);
    EXPECT_EQ(ShownBadges(), 2);
    EXPECT_EQ(Badges().intervalTimes.size(), 1u);
    // The first clip's end event takes the queued kill.
    Seconds(0.45f);
    EXPECT_TRUE(Badges().intervalTimes.empty());
    EXPECT_EQ(ShownBadges(), 3);
    EXPECT_EQ(Badges().killLevel->text(), "*3");
    // The third badge took the head shot's red; the first keeps its normal look.
    EXPECT_EQ(Badges().killIconUIItems[2]->iconImage->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Badges().killIconUIItems[0]->iconImage->color, engine::Color(1, 1, 1, 1));
}

TEST_F(KillFeedTest, ASeriesEndsWhenTheLastBadgeHidesAndTheNextKillStartsAtOne) {
    Kill(true, "Hero", "V1");
    // The clock moves on by a second between the kills, unlike in the queue test, so the second
    // has no need to wait.
    engine::Clock::Advance(engine::Ticks(engine::kTicksPerSecond));
    Kill(true, "Hero", "V2");
    // The wait follows the component's own delay plus a small margin, so the test keeps up with a
    // changed delayTime.
    Seconds(Badges().delayTime + 0.1f);
    EXPECT_EQ(ShownBadges(), 0);
    EXPECT_FALSE(Badges().killLevel->enabled());
    engine::Clock::Advance(engine::Ticks(engine::kTicksPerSecond));
    Kill(true, "Hero", "V3");
    // The counter was at two before the badges hid; "*1" shows that hiding set it back.
    EXPECT_EQ(Badges().killLevel->text(), "*1");
}

TEST_F(KillFeedTest, QueuedKillsAreNotCarriedIntoTheNextBattle) {
    Kill(true, "Hero", "V1");
    Kill(true, "Hero", "V2");
    Kill(true, "Hero", "V3");
    // Makes sure a kill really is waiting; otherwise the emptied queue below would prove nothing.
    ASSERT_EQ(Badges().intervalTimes.size(), 1u);
    // Game over, then the next battle's first kill.
    FPSUIControl::Instance()->SetBattleStateUIActive(false);
    EXPECT_TRUE(Badges().intervalTimes.empty());
    FPSUIControl::Instance()->SetBattleStateUIActive(true);
    engine::Clock::Advance(engine::Ticks(engine::kTicksPerSecond));
    Kill(true, "Hero", "V4");
    // The queue test saw a waiting kill taken within this time. A leftover V3 would therefore
    // appear by now as a second badge or a higher number.
    Seconds(0.45f);
    EXPECT_EQ(Badges().killLevel->text(), "*1");
    EXPECT_EQ(ShownBadges(), 1);
}

}  // namespace
}  // namespace hud_test
