// The arena map grid on the shipped menu and content: the random cell first and chosen, the open maps, then
// the locked ones; the random draw; a locked cell that does not select; buying a map with and without
// enough gold; and the draw that keeps the choice when no map is open.
#include "ui/menu/PvPUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/wallet/IAPHandle.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/ui/menu/MenuFixture.h"

namespace menu_test {
namespace {

class MapGridTest : public MenuTest {
protected:
    PvPUI* OpenArena(LevelType mode) {
        menu_->SelectMode(mode);
        Step(1);
        engine::SceneObject* panel = menu_->pvpUI.Get();
        EXPECT_NE(panel, nullptr) << "the menu holds the arena panel";
        if (panel == nullptr) return nullptr;
        EXPECT_TRUE(panel->activeSelf());
        return panel->GetComponent<PvPUI>();
    }
    static PvPItem* Cell(const PvPUI& grid, int index) {
        return dynamic_cast<PvPItem*>(grid.pvpScrollView.Get()->CellOf(index));
    }
};

TEST_F(MapGridTest, TheGridLeadsWithTheChosenRandomCellDrawsTheOnlyOpenMapAndLeavesLockedCellsUnchosen) {
    EnterMenuAt(1);
    PvPUI* grid = OpenArena(LevelType::PVPTeam);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->currentData.size(), 3u);
    EXPECT_EQ(grid->currentData[0].mapType, SceneType::GameMain);
    EXPECT_TRUE(grid->currentData[0].isSelect);
    EXPECT_EQ(grid->currentData[1].mapType, SceneType::Arena1);
    EXPECT_TRUE(grid->currentData[1].isUnlock);
    EXPECT_EQ(grid->currentData[2].mapType, SceneType::Arena2);
    EXPECT_FALSE(grid->currentData[2].isUnlock);
    EXPECT_EQ(grid->currentData[2].unlockLevel, 5);
    EXPECT_EQ(grid->currentData[2].UnlcokGoldCount, 2000);
    EXPECT_EQ(grid->maxUnlockCount, 2);
    EXPECT_EQ(grid->selectSceneType(), SceneType::Arena1) << "the one open map is the draw";

    PvPItem* locked = Cell(*grid, 2);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->lockGo.Get()->activeSelf());
    EXPECT_FALSE(locked->selectIcon.Get()->gameObject()->activeSelf());
    locked->OnClickItem();
    EXPECT_TRUE(grid->currentData[0].isSelect);
    EXPECT_FALSE(grid->currentData[2].isSelect);
    EXPECT_EQ(grid->selectSceneType(), SceneType::Arena1);

    // Choosing the open map's own cell moves the highlight there.
    Cell(*grid, 1)->OnClickItem();
    EXPECT_TRUE(grid->currentData[1].isSelect);
    EXPECT_FALSE(grid->currentData[0].isSelect);
    EXPECT_EQ(grid->selectSceneType(), SceneType::Arena1);
}

TEST_F(MapGridTest, BuyingNeedsThePriceTakesItAllAndKeepsTheChoiceWhileTheRandomCellIsHighlightedAgain) {
    EnterMenuAt(1);
    PvPUI* grid = OpenArena(LevelType::PVPTeam);
    ASSERT_NE(grid, nullptr);
    IAPHandle::GetGold(1999, true, false);
    Cell(*grid, 2)->OnClickUnlockItem();
    EXPECT_EQ(Global::localData()->playerGold, 1999) << "one short: nothing is paid";
    EXPECT_FALSE(grid->currentData[2].isUnlock);

    IAPHandle::GetGold(2000, true, false);
    Cell(*grid, 2)->OnClickUnlockItem();
    EXPECT_EQ(Global::localData()->playerGold, 0);
    ASSERT_EQ(grid->currentData.size(), 3u);
    EXPECT_TRUE(grid->currentData[2].isUnlock) << "the bought map joins the open ones";
    EXPECT_EQ(grid->maxUnlockCount, 3);
    EXPECT_TRUE(grid->currentData[0].isSelect);
    EXPECT_EQ(grid->selectSceneType(), SceneType::Arena1);
    EXPECT_TRUE(Global::localData()->pvpMapState[LevelType::PVPTeam].GetUnlockState(SceneType::Arena2));

    // The random cell now draws from both open maps.
    auto script = std::make_shared<engine::ScriptedRandom>();
    script->QueueInt(2);
    engine::Random::SetSource(script);
    Cell(*grid, 1)->OnClickItem();
    grid->SelectCell(0);
    engine::Random::ResetSource();
    EXPECT_EQ(grid->selectSceneType(), SceneType::Arena2);
    EXPECT_TRUE(grid->currentData[0].isSelect);
}

TEST_F(MapGridTest, TheCellsKeepTheirPlacesFrameAfterFrameAndASpacingSetMovesThemAtOnce) {
    EnterMenuAt(1);
    PvPUI* grid = OpenArena(LevelType::PVPTeam);
    ASSERT_NE(grid, nullptr);
    PvPScrollView* view = grid->pvpScrollView.Get();
    auto at = [&](int index) {
        return static_cast<engine::RectTransform*>(Cell(*grid, index)->transform())->anchoredPosition();
    };
    const engine::Vector2 second = at(1);
    Step(120);
    EXPECT_EQ(at(1), second) << "the cell's shift starts from its place every frame";

    // The second cell stands one column in: the wider gap moves it by the difference, before any frame.
    view->set_SpacingX(view->SpacingX() + 30);
    EXPECT_FLOAT_EQ(at(1).x, second.x + 30);
    EXPECT_FLOAT_EQ(at(1).y, second.y);
    view->set_PaddingTop(view->PaddingTop() + 12);
    EXPECT_FLOAT_EQ(at(1).y, second.y - 12);
}

TEST_F(MapGridTest, WithNoOpenMapTheRandomCellKeepsTheCurrentChoice) {
    EnterMenuAt(1);
    PvPUI* grid = OpenArena(LevelType::PVPTeam);
    ASSERT_NE(grid, nullptr);
    // Every map locked: only the random cell can be chosen, and it has nothing to draw.
    for (PvPItemData& d : grid->currentData) d.isUnlock = d.mapType == SceneType::GameMain;
    grid->maxUnlockCount = 1;
    grid->SelectCell(0);
    EXPECT_EQ(grid->selectSceneType(), SceneType::Arena1);
}

}  // namespace
}  // namespace menu_test
