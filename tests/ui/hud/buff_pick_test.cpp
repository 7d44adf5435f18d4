// The tower buff pick (free pick, advertisement offers, refusals, start) and the HUD's buff strip.
#include <gtest/gtest.h>

#include "engine/system/Application.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/BattleBuffUI.h"

namespace hud_test {
namespace {

// Opens the pick over a battle in tower mode and drives it through its cells, reading the outcome
// from the cells, the player's buff list and the pool counts.
class BuffPickTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        BattleData::Mode.playMode = LevelType::Skyscraper;
    }
    void TearDown() override {
        // The editor flag is static and would carry over into the next test, so it is cleared here
        // even for tests that never set it.
        engine::Application::SetIsEditor(false);
        HudTest::TearDown();
    }
    // Opens the pick for a floor as the tower mode does; the close callback counts.
    BattleBuffUI* OpenPick(std::int32_t floor) {
        // Order matters: InitBuffs has to make the floor's buff state before the draw lists below
        // can be written into it, and the lists must be filled before the screen draws from them.
        BattleData::Mode.playLevel = floor;
        // The floor's buff state, its debuffs already the player's, as the tower mode readies it.
        BattleData::Player.InitBuffs(floor);
        BattleBuffState& state = *BattleData::Player.BuffState;
        // Level draws that always find offers: the free pick draws level 1, the advertisement level 2.
        state.freeBuffTypes.assign(10, BattleBuffLvType::LV1);
        // Types and weights are matched by index, so both lists have the same length. With ten
        // equal entries of one level, it makes no difference which entry a draw lands on.
        state.freeBuffWeights.assign(10, 1.0f);
        state.adBuffTypes.assign(10, BattleBuffLvType::LV2);
        state.adBuffWeights.assign(10, 1.0f);
        FPSUIControl::Instance()->ShowBattleBuffUI([this] { ++closed; });
        return FindPick();
    }
    // Looks only at direct children of the pool root. A pick that is there but switched off is
    // passed over, so a returned screen is not mistaken for an open one.
    static BattleBuffUI* FindPick() {
        engine::Transform* root = ObjectPoolRoot::Root();
        for (engine::Transform* c : root->Children())
            if (auto* pick = c->gameObject()->GetComponent<BattleBuffUI>();
                pick && c->gameObject()->activeSelf())
                return pick;
        return nullptr;
    }
    // Hands out plain pointers in screen order. They are good only while the pick keeps its cells,
    // so take them again after anything that rebuilds the list.
    static std::vector<BattleBuffUIItem*> Cells(BattleBuffUI& pick) {
        std::vector<BattleBuffUIItem*> out;
        for (const auto& w : pick.buffItemList) out.push_back(w.Get());
        return out;
    }
    // Picks out the cells that can still be chosen. The name hides HudTest::Open in this fixture,
    // so opening the HUD from here needs the qualified call.
    static std::vector<BattleBuffUIItem*> Open(BattleBuffUI& pick) {
        std::vector<BattleBuffUIItem*> out;
        for (BattleBuffUIItem* c : Cells(pick))
            if (c->canSelect) out.push_back(c);
        return out;
    }
    // Counts close callbacks rather than setting a flag, so that a second close would be noticed.
    int closed = 0;
};

TEST_F(BuffPickTest, ANormalFloorOffersThreeFreeBuffs) {
    BattleBuffUI* pick = OpenPick(1);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->selectBuffStep, BattleBuffStep::SelectFree);
    const auto cells = Cells(*pick);
    ASSERT_EQ(cells.size(), 3u);
    // The free cells start selectable, without the taken mark and in the buff colour. Each of
    // these changes once a cell is picked or holds a debuff.
    for (BattleBuffUIItem* c : cells) {
        EXPECT_TRUE(c->canSelect);
        EXPECT_FALSE(c->isAdBuff);
        EXPECT_FALSE(c->selectObj->activeSelf());
        EXPECT_EQ(c->imgTitle->color, c->buffColor);
    }
}

TEST_F(BuffPickTest, ADebuffFloorShowsItsDebuffsTakenAndFillsFourCells) {
    // Floor 2 brings two debuffs, which take cells 0 and 1; the two offers follow in cells 2 and
    // 3. Other tests on this floor rely on that order.
    BattleBuffUI* pick = OpenPick(2);
    ASSERT_NE(pick, nullptr);
    const auto cells = Cells(*pick);
    ASSERT_EQ(cells.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(cells[i]->canSelect) << "a debuff is imposed";
        EXPECT_TRUE(cells[i]->selectObj->activeSelf());
        EXPECT_EQ(cells[i]->imgTitle->color, cells[i]->debuffColor);
    }
    // The banned weapon shows larger, with its ban mark.
    EXPECT_EQ(cells[1]->buffData->PropertyType, BattleBuffPropertyType::BanWeapon);
    // Shown at full size, against 0.5 for the ordinary icon in cell 0.
    EXPECT_EQ(cells[1]->imgIcon->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_TRUE(cells[1]->imgBan->enabled());
    EXPECT_EQ(cells[0]->imgIcon->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(cells[0]->imgBan->enabled());
    EXPECT_TRUE(cells[2]->canSelect);
    EXPECT_TRUE(cells[3]->canSelect);
}

TEST_F(BuffPickTest, TheFreePickIsGivenAndTheOtherOffersTurnIntoAdvertisementOffers) {
    BattleBuffUI* pick = OpenPick(1);
    ASSERT_NE(pick, nullptr);
    auto cells = Cells(*pick);
    // The id is copied before the pick, so the comparison does not depend on what the cell holds
    // afterwards.
    const std::int32_t chosen = cells[0]->buffData->ID;
    cells[0]->OnSelect();
    // A reference to the player's live list, so it shows what OnSelect has just added. The pick
    // takes effect within the call, with no frame run in between.
    const auto& taken = BattleData::Player.BuffState->playerBuffList;
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].ID, chosen);
    EXPECT_EQ(pick->selectBuffStep, BattleBuffStep::SelectAd);
    EXPECT_FALSE(cells[0]->canSelect);
    EXPECT_FALSE(cells[0]->isAdBuff) << "the taken cell keeps its look";
    EXPECT_TRUE(cells[0]->selectObj->activeSelf());
    // The two cells not taken stay selectable but now count as advertisement offers and carry that
    // state sprite.
    for (BattleBuffUIItem* c : {cells[1], cells[2]}) {
        EXPECT_TRUE(c->canSelect);
        EXPECT_TRUE(c->isAdBuff);
        EXPECT_EQ(c->imgState->sprite, c->adState);
    }
}

TEST_F(BuffPickTest, ARefusedAdvertisementGivesNothingAndLeavesTheOfferOpen) {
    BattleBuffUI* pick = OpenPick(1);
    ASSERT_NE(pick, nullptr);
    auto cells = Cells(*pick);
    cells[0]->OnSelect();
    // The device build, with no advertisement pop-up in this catalogue: the advertisement fails.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    cells[1]->OnSelect();
    // The one entry is the free pick; the failed offer must add none and must not mark its cell as
    // taken.
    EXPECT_EQ(BattleData::Player.BuffState->playerBuffList.size(), 1u);
    EXPECT_TRUE(cells[1]->canSelect);
    EXPECT_FALSE(cells[1]->selectObj->activeSelf());
    EXPECT_EQ(cells[1]->imgState->sprite, cells[1]->adState);
    EXPECT_TRUE(cells[2]->canSelect);
}

TEST_F(BuffPickTest, AWatchedAdvertisementGivesTheBuff) {
    engine::Application::SetIsEditor(true);  // the facade then reports every advertisement watched
    BattleBuffUI* pick = OpenPick(1);
    ASSERT_NE(pick, nullptr);
    auto cells = Cells(*pick);
    cells[0]->OnSelect();
    // Read only after the free pick, once the cell has become an advertisement offer, so that the
    // id is that of the buff now on offer.
    const std::int32_t adBuff = cells[2]->buffData->ID;
    cells[2]->OnSelect();
    const auto& taken = BattleData::Player.BuffState->playerBuffList;
    // The list keeps the order of taking: the free pick first, then the advertised buff at index
    // 1.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].ID, adBuff);
    EXPECT_FALSE(cells[2]->canSelect);
    EXPECT_TRUE(cells[1]->canSelect) << "the other advertisement offer stays available";
}

TEST_F(BuffPickTest, StartingAppliesTheBuffsClosesOnceAndRebuildsTheHudStrip) {
    // The HUD must be open before the pick starts the battle, because its strip rebuilds on the
    // update event sent at that moment.
    BattleUI& hud = HudTest::Open();
    BattleBuffUI* pick = OpenPick(2);
    ASSERT_NE(pick, nullptr);
    // Cell 2 is the first one that can be chosen on this floor, after the two debuffs.
    Cells(*pick)[2]->OnSelect();
    int updates = 0;
    // One delegate object serves both calls, so that Unregister can match what was registered. It
    // is registered after the pick, so it counts only what starting sends.
    auto count = engine::Delegate<void()>([&updates] { ++updates; });
    bz_GlobalEvent<>::Register(EventData::MODE_UpdateBuff, count);
    // Counted with the HUD and the pick both out, so the difference below belongs to the start
    // alone.
    const std::size_t handedOut = PoolManager::HandedOutCount();
    pick->OnStartBattle();
    bz_GlobalEvent<>::Unregister(EventData::MODE_UpdateBuff, count);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(closed, 1);
    // Five objects return and the strip takes three new ones, one for each buff, so the count ends
    // two lower.
    EXPECT_EQ(PoolManager::HandedOutCount(), handedOut - 5 + 3) << "the screen and its four cells went back";
    // Two debuffs and the pick, in the order taken.
    ASSERT_NE(hud.buffState->buffItemList, nullptr);
    ASSERT_EQ(hud.buffState->buffItemList->size(), 3u);
    // The ban was the second debuff and keeps index 1 in the strip, where its icon is drawn at 0.3
    // rather than the pick's full size.
    auto* banned = (*hud.buffState->buffItemList)[1].Get();
    EXPECT_EQ(banned->imgIcon->transform()->localScale(), engine::Vector3(0.3f, 0.3f, 0.3f));
    EXPECT_TRUE(banned->imgBan->enabled());
    // Game over: the strip empties and stays so until the next rebuild.
    FPSUIControl::Instance()->SetBattleStateUIActive(false);
    // An emptied strip has a null list, not an empty one, so readers must test the pointer first.
    EXPECT_EQ(hud.buffState->buffItemList, nullptr);
}

TEST_F(BuffPickTest, StartingWithoutAPickStartsTheFloorWithNoNewBuff) {
    BattleBuffUI* pick = OpenPick(1);
    ASSERT_NE(pick, nullptr);
    // Floor 1 has no debuffs, so with no pick made the list must end up empty.
    pick->OnStartBattle();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(BattleData::Player.BuffState->playerBuffList.empty());
    // Read after the screen has closed, which relies on the object staying alive once it is
    // returned.
    EXPECT_EQ(pick->selectBuffStep, BattleBuffStep::None);
}

}  // namespace
}  // namespace hud_test
