// The tower panel of the shipped menu: its floor line, the count-down to the tower's turn-over in its
// three lengths, and the turn-over itself when the time has run out, also while the panel was hidden.
#include "ui/menu/TowerRootUI.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utils/Utils.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "tests/ui/menu/MenuFixture.h"

namespace menu_test {
namespace {

class TowerTest : public MenuTest {
protected:
    // The menu at level 6 (the tower opens at 5) with the tower mode selected.
    void OpenTower() {
        EnterMenuAt(6);
        CloseAll();
        Settle();
        panel_ = menu_->towerRootUI.Get()->GetComponent<TowerRootUI>();
        ASSERT_NE(panel_, nullptr) << "the menu holds the tower panel";
        Press(menu_->towerModeBtn);
        ASSERT_EQ(menu_->currentMode, LevelType::Skyscraper);
        ASSERT_TRUE(panel_->gameObject()->activeInHierarchy());
    }
    // The turn started `ago` seconds before now.
    static void StartedAgo(std::int64_t ago) {
        LocalData::Current()->firstClimbTowerTime = Utils::GetTimeStamp(true) - ago;
    }
    static std::int64_t TurnSeconds() {
        return static_cast<std::int64_t>(Global::constData()->TowerUpdateTime) * 86400;
    }
    std::string Time() const { return panel_->time.Get()->text(); }
    TowerRootUI* panel_ = nullptr;
};

TEST_F(TowerTest, TheCountDownShowsDaysThenHoursThenMinutesAsTheTurnRunsOut) {
    OpenTower();
    ASSERT_GT(Global::constData()->TowerUpdateTime, 1);
    const std::string floor = panel_->currentFloor.Get()->text();
    EXPECT_NE(floor.find("<color=#FF0000FF>"), std::string::npos) << floor;
    EXPECT_NE(floor.find(std::to_string(Global::constData()->TowerMaxLevel)), std::string::npos) << floor;
    EXPECT_FALSE(panel_->des.Get()->text().empty());

    StartedAgo(0);
    Step(1);
    EXPECT_NE(Time().find('d'), std::string::npos) << Time();
    StartedAgo(TurnSeconds() - 5 * 3600);
    Step(1);
    EXPECT_EQ(Time().find('d'), std::string::npos) << Time();
    EXPECT_NE(Time().find('h'), std::string::npos) << Time();
    StartedAgo(TurnSeconds() - 125);
    Step(1);
    EXPECT_EQ(Time(), "2m 5s");
}

TEST_F(TowerTest, ATurnThatRanOutWhileHiddenTurnsOverWhenThePanelIsShown) {
    OpenTower();
    Press(menu_->backButton);
    ASSERT_FALSE(panel_->gameObject()->activeInHierarchy());
    LocalData* profile = LocalData::Current();
    profile->SaveFloor(7);
    const std::int32_t turn = profile->climbTowerState.currentTurn;
    StartedAgo(TurnSeconds() + 60);
    Step(3);
    EXPECT_EQ(profile->currFloor, 7) << "nothing turns over while the panel is hidden";

    Press(menu_->towerModeBtn);
    Step(1);
    EXPECT_EQ(profile->currFloor, 1);
    EXPECT_EQ(profile->climbTowerState.currentTurn, turn % 3 + 1);
    EXPECT_EQ(profile->firstClimbTowerTime, Utils::GetZeroTime());
    EXPECT_NE(panel_->currentFloor.Get()->text().find("<color=#FF0000FF>1</color>"), std::string::npos);
}

}  // namespace
}  // namespace menu_test
