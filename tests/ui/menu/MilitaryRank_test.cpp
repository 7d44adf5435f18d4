// The rank screen of tower awards: it lists the current round's bundle of every floor, opens selected on the
// current floor's own row (kept inside the list), and its close reports once and returns it to its pool.
#include "ui/menu/MilitaryRank.h"

#include <gtest/gtest.h>

#include <string>

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "tests/support/PrintCase.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Checks a pooled screen against the profile it is opened on. A case writes its round and floor to
// the profile first; Open then takes a copy from the pool, runs InitUI and lets one frame pass,
// after which the rows and the selection are read. The second test follows one copy through its
// close: the callback, the global update event and the return to the pool.
struct RankFloorCase {
    const char* name;
    std::int32_t round;
    // Counted from 1, while the selected row counts from 0: floor 2 expects row 1, and floor 50
    // would be row 49 but stops at row 1, the last of the two.
    std::int32_t floor;
    int selected;
    GoodsType firstReward;
};

class MilitaryRankTest : public MetaTest, public ::testing::WithParamInterface<RankFloorCase> {
protected:
    static engine::SceneObject* Spawn() {
        return PoolManager::SpawnObject(
            engine::Resources::Load<engine::Template>("Templates/UI/MilitaryRank"));
    }
    // Gives null when nothing was spawned or the object lacks the component, so a test has to
    // assert the result before using it.
    static MilitaryRank* Open() {
        engine::SceneObject* obj = Spawn();
        MilitaryRank* screen = obj != nullptr ? obj->GetComponent<MilitaryRank>() : nullptr;
        if (screen != nullptr) screen->InitUI();
        Frames(1);
        return screen;
    }
};

TEST_P(MilitaryRankTest, ItListsTheRoundsFloorsAndOpensOnTheCurrentFloor) {
    const RankFloorCase& c = GetParam();
    profile_->climbTowerState.currentTurn = c.round;
    profile_->SaveFloor(c.floor);
    MilitaryRank* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->datas.size(), 2u);
    // Asserted rather than expected, because front() on an empty vector is undefined.
    ASSERT_FALSE(screen->datas[0].goodsType.empty());
    EXPECT_EQ(screen->datas[0].goodsType.front(), c.firstReward);
    TowerAwardUIScrollView* list = screen->towerAwardUIScrollView.Get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->context.SelectedIndex, c.selected);
    auto* first = dynamic_cast<TowerAwardUIItem*>(list->CellOf(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->received.Get()->activeSelf(), c.floor > 1) << "floors below the current one are cleared";
}

INSTANTIATE_TEST_SUITE_P(Floors, MilitaryRankTest,
                         ::testing::Values(RankFloorCase{"FirstFloor", 1, 1, 0, GoodsType::Gold},
                                           RankFloorCase{"SecondRoundSecondFloor", 2, 2, 1, GoodsType::AWP},
                                           RankFloorCase{"PastTheTopIsClampedToTheLastRow", 1, 50, 1,
                                                         GoodsType::Gold}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MilitaryRankTest, AnUnknownRoundListsNothingAndTheCloseReportsOnceAndReturnsItToItsPool) {
    profile_->climbTowerState.currentTurn = 4;
    MilitaryRank* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->datas.empty());

    int updates = 0;
    // The listener holds a reference to a local counter, so it has to be unregistered before the
    // test ends; a later event would otherwise write to a dead variable.
    engine::Delegate<void()> listener{[&updates] { ++updates; }};
    bz_GlobalEvent<>::Register(EventData::MAIN_UpdateFunction, listener);
    int closes = 0;
    screen->onClose = [&closes] { ++closes; };
    Press(screen->closeBtn);
    bz_GlobalEvent<>::Unregister(EventData::MAIN_UpdateFunction, listener);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(Spawn(), screen->gameObject()) << "the next screen is the same pooled copy";
}

}  // namespace
}  // namespace menu_test
