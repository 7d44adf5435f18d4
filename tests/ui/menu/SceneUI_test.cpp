// The menu of the shipped menu scene, on a returning player's profile: the walk from the start button to
// the battle request of the chosen mode and level, the start rules, the mode buttons and the return chain's
// pop-ups after a battle.
#include "ui/menu/SceneUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "core/pool/PoolManager.h"
#include "data/profile/FunctionState.h"
#include "flow/ui/FPSUIControl.h"
#include "tests/ui/menu/MenuFixture.h"
#include "ui/menu/FunctionTabManager.h"
#include "ui/menu/FunctionUnlockUI.h"

using menu_test::MenuTest;

namespace {
bool Active(const engine::Weak<engine::Button>& b) {
    return b.Get() != nullptr && b.Get()->gameObject()->activeInHierarchy();
}
bool Active(const engine::Weak<engine::SceneObject>& o) {
    return o.Get() != nullptr && o.Get()->activeInHierarchy();
}
}  // namespace

TEST_F(MenuTest, TheStartButtonWalksThroughTheWeaponAndBattleReadyScreensToTheChosenLevel) {
    EnterMenuAt(4);
    CloseAll();
    Settle();
    EXPECT_EQ(menu_->currentMode, LevelType::Mission);
    EXPECT_EQ(menu_->curClickState, ClickState::Map);
    EXPECT_EQ(menu_->currSelectLevel, 4) << "the carousel opens on the current level";
    EXPECT_TRUE(Active(menu_->levelRoot));
    EXPECT_FALSE(Active(menu_->startGameBtn)) << "missions start from the level view's own button";

    menu_->levelScroll.Get()->SelectCell(1, false);
    Settle();
    ASSERT_EQ(menu_->currSelectLevel, 2);
    opened_.log.clear();

    Press(menu_->missiomModeButton);
    EXPECT_EQ(menu_->curClickState, ClickState::Weapon);
    EXPECT_TRUE(Active(menu_->startGameBtn));
    EXPECT_FALSE(Active(menu_->levelContainer));
    Press(menu_->startGameBtn);
    EXPECT_EQ(menu_->curClickState, ClickState::BattleReady);
    ASSERT_EQ(opened_.log, std::vector<std::string>{"battle ready 0"});
    EXPECT_EQ(game_->currentMode, LevelType::None) << "nothing starts before the play button";
    opened_.CloseNext();
    EXPECT_EQ(game_->currentMode, LevelType::Mission);
    EXPECT_EQ(game_->currentLevel, 2);
    EXPECT_FALSE(menu_->gameObject()->activeSelf()) << "the battle hides the menu";
}

TEST_F(MenuTest, WithoutTalentsTheWeaponScreenStartsTheBattle) {
    EnterMenuAt(1);
    CloseAll();
    Settle();
    opened_.log.clear();
    // WeaponFun is open at level 1, TalentFun at 2: two presses start level 1.
    Press(menu_->missiomModeButton);
    EXPECT_EQ(menu_->curClickState, ClickState::Weapon);
    Press(menu_->startGameBtn);
    EXPECT_EQ(game_->currentMode, LevelType::Mission);
    EXPECT_EQ(game_->currentLevel, 1);
    EXPECT_TRUE(opened_.log.empty()) << "no battle-ready screen";
}

TEST_F(MenuTest, ABattleReadyScreenClosedWithoutStartingOpensTheWeaponScreen) {
    EnterMenuAt(3);
    CloseAll();
    Settle();
    menu_test::gBattleReadyStarts = false;
    opened_.log.clear();
    Press(menu_->missiomModeButton);
    Press(menu_->startGameBtn);
    ASSERT_EQ(opened_.log, std::vector<std::string>{"battle ready 0"});
    opened_.CloseNext();
    EXPECT_EQ(menu_->curClickState, ClickState::Weapon);
    EXPECT_EQ(game_->currentMode, LevelType::None);
}

TEST_F(MenuTest, AStartAboveTheCurrentLevelOrDuringAScrollDoesNothingButTheTip) {
    EnterMenuAt(4);
    CloseAll();
    Settle();
    // Level 6 chosen with level 4 current: back to level 4, no screen opens.
    menu_->levelScroll.Get()->SelectCell(5, false);
    Settle();
    ASSERT_EQ(menu_->currSelectLevel, 6);
    Press(menu_->missiomModeButton);
    EXPECT_EQ(menu_->curClickState, ClickState::Map);
    EXPECT_EQ(menu_->currSelectLevel, 4) << "the forced selection reports at once";
    EXPECT_TRUE(menu_->levelScroll.Get()->IsScrolling());
    // While the carousel still moves the button does nothing at all.
    Press(menu_->missiomModeButton);
    EXPECT_EQ(menu_->curClickState, ClickState::Map);
    Settle();
    EXPECT_FLOAT_EQ(menu_->levelScroll.Get()->scroller.Get()->position(), 3.0f);
    Press(menu_->missiomModeButton);
    EXPECT_EQ(menu_->curClickState, ClickState::Weapon);
}

TEST_F(MenuTest, LockedModesShowTheirUnlockLevelAndTheBackButtonPointsToTheCurrentLevel) {
    EnterMenuAt(10);
    CloseAll();
    Settle();
    // Level 10 has every mode; the back-to-current button shows 3 or more levels away, mirrored below.
    struct Case {
        std::int32_t index;
        bool shown;
        float scaleX;
    };
    for (const Case c :
         {Case{6, true, -1.0f}, Case{7, false, -1.0f}, Case{12, true, 1.0f}, Case{9, false, 1.0f}}) {
        menu_->levelScroll.Get()->SelectCell(c.index, false);
        Settle();
        SCOPED_TRACE("level " + std::to_string(c.index + 1));
        EXPECT_EQ(Active(menu_->backToCurrentBtn), c.shown);
        EXPECT_FLOAT_EQ(menu_->backToCurrentBtn.Get()->transform()->localScale().x, c.scaleX);
    }
    menu_->levelScroll.Get()->SelectCell(2, false);
    Settle();
    Press(menu_->backToCurrentBtn);
    EXPECT_FALSE(Active(menu_->backToCurrentBtn));
    EXPECT_EQ(menu_->currSelectLevel, 10);

    // The zombie tab: selected, the arena panels show and the carousel goes.
    Press(menu_->zombieModeBtn);
    EXPECT_EQ(menu_->currentMode, LevelType::PVPZombie);
    EXPECT_TRUE(Active(menu_->tabsContainer));
    EXPECT_TRUE(Active(menu_->pvpModeRoot));
    EXPECT_FALSE(Active(menu_->levelRoot));
    Press(menu_->backButton);
    EXPECT_EQ(menu_->currentMode, LevelType::Mission);

    // At level 2 no arena mode is open: the tab keeps the mode, the bar's arena button selects its first
    // tab's mode all the same and the start button then refuses.
    game_->sceneUI->SetActive(false);
    Global::localData()->SaveLevel(2);
    game_->sceneUI->SetActive(true);
    CloseAll();
    Press(menu_->pvpModeBtn);
    EXPECT_EQ(menu_->currentMode, LevelType::Mission);
    Press(menu_->pvpModeButton);
    EXPECT_EQ(menu_->currentMode, LevelType::PVPTeam);
    Press(menu_->startGameBtn);
    EXPECT_EQ(menu_->curClickState, ClickState::Map);
    EXPECT_EQ(game_->currentMode, LevelType::None);
}

TEST_F(MenuTest, TheReturnChainOpensItsPopUpsOneAfterAnotherAfterABattle) {
    EnterMenuAt(20, true);
    // The first chain of the run: nothing to announce (all of it was unlocked before), the sign-in of the
    // day, then the rate request of level 20.
    std::vector<std::string> first;
    for (int i = 0; i < 20 && !opened_.pending.empty(); ++i) {
        EXPECT_EQ(opened_.pending.size(), 1u);
        first.push_back(opened_.log.back());
        opened_.CloseNext();
        Step(2);
    }
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], "sign-in");
    EXPECT_EQ(first[1], "rate");
    FunctionTabManager* tabs = menu_->functionTabManager.Get();
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isFirstOpenUI);

    // A battle won: it unlocked the tower and the star seasons (not yet announced), earned two stars, left
    // a task to claim and counted kills.
    game_->sceneUI->SetActive(false);
    LocalData* profile = Global::localData();
    profile->functionState.SetIsFirstOpen(FunctionType::SkyscraperMode, false);
    profile->functionState.SetIsFirstOpen(FunctionType::StarFun, false);
    profile->taskState.redPointState = true;
    BattleData::Settlement.StarCount = 2;
    BattleData::BattleEndTask.killEnemyDatas.emplace_back(false, KillWeaponType::None);
    opened_.log.clear();
    game_->sceneUI->SetActive(true);
    Step(1);
    std::vector<std::string> chain;
    for (int i = 0; i < 20 && !opened_.pending.empty(); ++i) {
        ASSERT_EQ(opened_.pending.size(), 1u) << "one pop-up at a time";
        chain.push_back(opened_.log.back());
        opened_.CloseNext();
        Step(2);
    }
    EXPECT_EQ(chain,
              (std::vector<std::string>{"announce 13 at Arena", "announce 6 at StarReward",
                                        "star season (new item)", "rate", "tasks (daily)", "rank progress"}));
    EXPECT_EQ(BattleData::Settlement.StarCount, 0);
    EXPECT_TRUE(profile->functionState.GetIsFirstOpen(FunctionType::SkyscraperMode));
    EXPECT_TRUE(profile->functionState.GetIsFirstOpen(FunctionType::StarFun));

    // A battle without kills and with nothing new: only the rate request of level 20.
    game_->sceneUI->SetActive(false);
    profile->taskState.redPointState = false;
    BattleData::BattleEndTask.killEnemyDatas.clear();
    opened_.log.clear();
    game_->sceneUI->SetActive(true);
    CloseAll();
    EXPECT_EQ(opened_.log, std::vector<std::string>{"rate"});
}

TEST_F(MenuTest, TheUnlockAnnouncementShowsItsIconThenFliesToItsButtonAndTheChainGoesOn) {
    EnterMenuAt(20);
    CloseAll();
    game_->sceneUI->SetActive(false);
    Global::localData()->functionState.SetIsFirstOpen(FunctionType::SkyscraperMode, false);
    opened_.log.clear();
    game_->sceneUI->SetActive(true);
    Step(2);
    FunctionUnlockUI* flight = ObjectPoolRoot::ActiveCopy<FunctionUnlockUI>();
    ASSERT_NE(flight, nullptr) << "the shipped announcement opened";
    EXPECT_TRUE(Global::localData()->functionState.GetIsFirstOpen(FunctionType::SkyscraperMode))
        << "marked announced as it opens";
    EXPECT_TRUE(flight->aniActive);
    EXPECT_EQ(flight->titleTxt.Get()->text(), "New feature unlocked!");
    EXPECT_EQ(flight->descTxt.Get()->text(), "Tower");
    ASSERT_NE(flight->targetItem.Get(), nullptr) << "the function's icon is shown";
    rt_->RunFor(1.9f);
    EXPECT_EQ(flight->rootAni.Get()->anchoredPosition(), engine::Vector2::zero) << "held for two seconds";
    EXPECT_TRUE(opened_.log.empty());
    const engine::Vector3 target = flight->targetAni.Get()->localPosition();
    EXPECT_LT(target.x, -400.0f) << "the arena button is at the screen's left";
    EXPECT_GT(target.y, 100.0f);
    ASSERT_TRUE(rt_->RunUntil([&] { return !flight->aniActive; }, 900));
    EXPECT_FALSE(flight->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_EQ(flight->rootAni.Get()->anchoredPosition(), engine::Vector2::zero);
    Step(2);
    EXPECT_EQ(opened_.log, std::vector<std::string>{"rate"}) << "the chain went on";

    // A function without a row closes at once, calling back all the same.
    int closed = 0;
    FPSUIControl::Instance()->ShowUnlockFunctionAni(FunctionType::None, nullptr, [&] { ++closed; });
    Step(2);
    EXPECT_EQ(closed, 1);
}
