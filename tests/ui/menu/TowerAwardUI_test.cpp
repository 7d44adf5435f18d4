// The tower awards: the round's bundles per floor, cleared floors marked, the current floor highlighted and
// selected (its own row, kept inside the list), at most six icons, and an empty list for an unknown round.
#include "ui/menu/TowerAwardUI.h"

#include <gtest/gtest.h>

#include "tests/support/PrintCase.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Saves a floor in the profile, opens the tower award screen and compares its selected row,
// cleared marks and floor captions with the case. The cases cover the first floor, the second and
// one far past the end of the two-row list. A plain test on the same fixture then checks the icon
// limit and a round without awards.
struct FloorCase {
    const char* name;
    std::int32_t floor;
    int selected;
    bool firstCleared;
};

class TowerAwardTest : public MetaTest, public ::testing::WithParamInterface<FloorCase> {
protected:
    // One frame is run before the screen is handed out, so tests see it after its first update.
    TowerAwardUI* Open() {
        FPSUIControl::Instance()->ShowTowerRewardUI();
        TowerAwardUI* screen = Screen<TowerAwardUI>();
        Frames(1);
        return screen;
    }
    static TowerAwardUIItem* Row(TowerAwardUI* screen, int index) {
        return dynamic_cast<TowerAwardUIItem*>(screen->towerAwardUIScrollView.Get()->CellOf(index));
    }
};

TEST_P(TowerAwardTest, TheListOpensOnTheCurrentFloorsRow) {
    const FloorCase& c = GetParam();
    profile_->SaveFloor(c.floor);
    TowerAwardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->datas.size(), 2u);
    EXPECT_EQ(screen->towerAwardUIScrollView.Get()->context.SelectedIndex, c.selected);
    TowerAwardUIItem* first = Row(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->received.Get()->activeSelf(), c.firstCleared);
    // Only the row of the current floor is highlighted. For floor 50 row 0 therefore stays plain,
    // although the selection is held at the last row, index 1.
    EXPECT_EQ(first->bg1.Get()->gameObject()->activeSelf(), c.floor == 1);
    EXPECT_EQ(first->level.Get()->text(), c.floor == 1 ? "Floor <color=#FF0000FF>1</color>" : "Floor 1");
    // Floor 50 is left out here: it selects row 1, but that row is not its floor.
    if (c.floor == 2) {
        EXPECT_EQ(Row(screen, 1)->level.Get()->text(), "Floor <color=#FF0000FF>2</color>");
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, TowerAwardTest,
                         ::testing::Values(FloorCase{"FirstFloor", 1, 0, false},
                                           FloorCase{"SecondFloor", 2, 1, true},
                                           FloorCase{"PastTheTopIsClampedToTheLastRow", 50, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain test on a parameterised fixture, so GetParam must not be called in it.
TEST_F(TowerAwardTest, AFloorOfSevenRewardsShowsSixAndAnUnknownRoundShowsNothing) {
    profile_->SaveFloor(1);
    TowerAwardUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    TowerAwardUIItem* second = Row(screen, 1);
    ASSERT_NE(second, nullptr);
    int shown = 0;
    // Counts active icons instead of checking positions.
    for (const auto& icon : second->icons) shown += icon.Get()->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 6);
    Press(screen->closeBtn);
    EXPECT_EQ(Screen<TowerAwardUI>(), nullptr);

    // Changed while the screen is closed; the next opening reads the new round and finds no rows.
    profile_->climbTowerState.currentTurn = 4;
    screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->datas.empty());
}

}  // namespace
}  // namespace menu_test
