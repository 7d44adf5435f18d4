// The radar: where a bot's dot sits for bots in front, behind and beside the player, which bots get a
// marker on the main view, how the dot pool grows and is reused, and the markers' blinking.
#include <gtest/gtest.h>

#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/BattleMiniMap.h"

namespace hud_test {
namespace {

// Tests put bots into the lists of FPSAIControl, run frames and then read the radar's own lists:
// tList holds the dots in use, tListvisible the markers on the main view, and tListPool the spare
// dots. The HUD is opened in SetUp, so the radar is already running when a test adds its first
// bot.
class RadarTest : public HudTest {
protected:
    BattleMiniMap& Radar() { return *hud_->miniMap.Get(); }
    void SetUp() override {
        HudTest::SetUp();
        hud_ = &Open();
    }
    // Two frames: the dots and markers are refreshed every second frame.
    static void Refresh() { Frames(2); }
    BattleUI* hud_ = nullptr;
};

// The radar's radius of 100 stands for 30 world units, so an offset is multiplied by 10 / 3: 6
// ahead gives 20, 15 east gives 50, 9 behind gives -30. The bot at (30, 40) is 50 away and would
// land at (100, 133.3); it is pulled back to length 100 in the same direction, which is (60, 80).
TEST_F(RadarTest, DotsSitAtTheBotsOffsetScaledToTheRadarAndOnTheRimBeyondItsRange) {
    struct Case {
        const char* where;
        engine::Vector3 bot;
        engine::Vector2 dot;
        bool marker;
    };
    const Case cases[] = {
        {"in front", {0, 0, 6}, {0, 20}, true},
        {"east", {15, 0, 0}, {50, 0}, false},
        {"behind", {0, 0, -9}, {0, -30}, false},
        {"far ahead and right", {30, 0, 40}, {60, 80}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The bot of the previous case has to go first, or the list would hold two dots and
        // tList[0] could be the old one.
        FPSAIControl::Instance()->activePersonTObjs.clear();
        Enemy(c.bot);
        Refresh();
        ASSERT_EQ(Radar().tList.size(), 1u);
        const engine::Vector2 at = Radar().tList[0]->anchoredPosition();
        EXPECT_NEAR(at.x, c.dot.x, 1e-3f);
        EXPECT_NEAR(at.y, c.dot.y, 1e-3f);
        EXPECT_LE(at.magnitude(), 100.0f + 1e-3f);
        EXPECT_EQ(Radar().tListvisible.size(), c.marker ? 1u : 0u)
            << "a marker only in front, inside the view";
    }
}

// The marker points 0.9 above the bot's position, not at its feet, so the expected point is raised
// by the same amount.
TEST_F(RadarTest, AMarkerSitsAtTheBotsScreenPointAndNoneAtTheEdgeOfTheView) {
    engine::SceneObject* bot = Enemy({0, 0, 10});
    Refresh();
    ASSERT_EQ(Radar().tListvisible.size(), 1u);
    const engine::Vector3 want =
        camera->WorldToScreenPoint(bot->transform()->position() + engine::Vector3(0, 0.9f, 0));
    const engine::Vector3 got = Radar().tListvisible[0]->position();
    EXPECT_NEAR(got.x, want.x, 1e-2f);
    EXPECT_NEAR(got.y, want.y, 1e-2f);

    // Just inside and just outside the left edge of the view.
    for (float x : {0.01f, -0.01f}) {
        SCOPED_TRACE(x);
        const engine::Vector3 at = camera->ViewportToWorldPoint(engine::Vector3(x, 0.5f, 10.0f));
        // The 0.9 is taken off again so that the marked point itself, and not the bot's origin,
        // lies just inside or outside the edge.
        bot->transform()->set_position(at - engine::Vector3(0, 0.9f, 0));
        Refresh();
        EXPECT_EQ(Radar().tListvisible.size(), x > 0.0f ? 1u : 0u);
    }
}

TEST_F(RadarTest, TheRadarTurnsWithTheBodyEveryFrameAndTheMarkerLayerDoesNot) {
    BattleData::Player.GlobalRotate = 30.0f;
    // One frame is enough here: unlike the dots, the rotation does not wait for the second frame.
    Frames(1);
    EXPECT_NEAR(Radar().container->eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(Radar().mapTrans->eulerAngles().z, 30.0f, 1e-3f);
    const float markers = Radar().VisibleContainer->eulerAngles().z;
    // An angle of nearly zero may be reported just below 360, so both ends count as unturned.
    EXPECT_TRUE(std::abs(markers) < 1e-3f || std::abs(markers - 360.0f) < 1e-3f) << markers;
}

// Seven bots use up the five warmed dots and make two more. With two bots left, five dots return
// to the pool, and ReleaseAll returns the last two, so all seven are kept for reuse.
TEST_F(RadarTest, MoreBotsThanWarmedDotsMakeDotsThatStayInThePool) {
    ASSERT_EQ(Radar().tListPool.size(), 5u) << "five dots warmed";
    for (int i = 0; i < 7; ++i) Enemy({static_cast<float>(i), 0, -5});
    Refresh();
    EXPECT_EQ(Radar().tList.size(), 7u);
    EXPECT_TRUE(Radar().tListPool.empty());
    FPSAIControl::Instance()->activePersonTObjs.resize(2);
    Refresh();
    EXPECT_EQ(Radar().tList.size(), 2u);
    EXPECT_EQ(Radar().tListPool.size(), 5u);
    Radar().ReleaseAll();
    EXPECT_EQ(Radar().tListPool.size(), 7u);
}

// The player is human here, so the zombies' dots are listed in ctList. They are drawn from
// tListPool, though, and must return there: it ends each battle with 7 dots, the five warmed and
// the two made.
TEST_F(RadarTest, ZombieArenaDotsGoBackToThePoolTheyCameFromSoBattlesDoNotGrowIt) {
    BattleData::Mode.IsPVPZombieMode = true;
    BattleData::Settlement.PlayerIsZombie = false;
    std::size_t made = 0;
    for (int battle = 0; battle < 3; ++battle) {
        SCOPED_TRACE(battle);
        FPSAIControl::Instance()->activeZombieObjs.clear();
        for (int i = 0; i < 7; ++i) {
            engine::SceneObject* z = engine::SceneObject::Create("Zombie");
            z->transform()->set_position(engine::Vector3(static_cast<float>(i), 0, -3));
            FPSAIControl::Instance()->activeZombieObjs.emplace_back(z);
        }
        Refresh();
        EXPECT_EQ(Radar().ctList.size(), 7u);
        // The HUD readies the radar for the next battle.
        hud_->ResetData();
        FPSUIControl::Instance()->SetBattleStateUIActive(true);
        // Both pools are added up, so dots that went back to the wrong one, with new ones made in
        // their place, would show as growth in the next battle.
        const std::size_t dots = Radar().tListPool.size() + Radar().ctListPool.size();
        if (battle == 0) made = dots;
        EXPECT_EQ(dots, made) << "no new dots after the first battle";
        EXPECT_EQ(Radar().tListPool.size(), 7u);
    }
}

// The checks fall at about 2.9, 3.1 and 6.1 s after the marker appears, on either side of the
// switches at 3 and 6 s.
TEST_F(RadarTest, AMarkerShowsThreeSecondsHidesThreeAndStartsAfreshFromThePool) {
    Enemy({0, 0, 10});
    Refresh();
    ASSERT_EQ(Radar().tListvisible.size(), 1u);
    engine::SceneObject* marker = Radar().tListvisible[0]->gameObject();
    Seconds(2.9f);
    EXPECT_TRUE(marker->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(marker->activeSelf()) << "hidden at the third second";
    Seconds(3.0f);
    EXPECT_TRUE(marker->activeSelf()) << "shown again at the sixth";

    // Out of view and back: the marker returns from the pool with a fresh cycle.
    FPSAIControl::Instance()->activePersonTObjs.clear();
    Refresh();
    EXPECT_TRUE(Radar().tListvisible.empty());
    // A cycle still running from the first appearance would be at about 7.6 s now and would hide
    // the marker at 9 s. The 2.8 s waited below pass that point but stay under the 3 s of a fresh
    // cycle.
    Seconds(1.5f);
    Enemy({0, 0, 10});
    Refresh();
    ASSERT_EQ(Radar().tListvisible.size(), 1u);
    // The pool hands back the very same object, so a leftover cycle would act on the marker now in
    // use.
    EXPECT_EQ(Radar().tListvisible[0]->gameObject(), marker);
    Seconds(2.8f);
    EXPECT_TRUE(Radar().tListvisible[0]->gameObject()->activeSelf())
        << "the old cycle does not hide it early";
}

// A running radar would move the dot to 3 * 10 / 3 = 10 and turn the container to 45 degrees. Both
// must keep the values they had before the stop.
TEST_F(RadarTest, WhenTheHudStopsTheRadarFreezes) {
    Enemy({0, 0, 6});
    Refresh();
    FPSUIControl::Instance()->SetBattleStateUIActive(false);
    FPSAIControl::Instance()->activePersonTObjs.front()->transform()->set_position(engine::Vector3(0, 0, 3));
    BattleData::Player.GlobalRotate = 45.0f;
    Refresh();
    EXPECT_NEAR(Radar().tList[0]->anchoredPosition().y, 20.0f, 1e-3f);
    EXPECT_NEAR(Radar().container->eulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace hud_test
