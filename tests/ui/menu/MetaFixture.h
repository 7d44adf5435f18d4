#pragma once
// The result screens' content set (tests/ui/hud/ResultFixture.h) with what the menu's meta screens read:
// a sign-in table of three days (gold, grenades, gold), tasks of each period, two star seasons, the meta
// screens' texts and their templates from the shipped content, the menu's types registered. Helpers open a
// screen through the interface facade and find it on screen.
#include <string>

#include "data/global/Global.h"
#include "engine/core/Time.h"
#include "engine/system/Application.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/menu/MenuTypes.h"

namespace menu_test {

class MetaTest : public hud_test::ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        RegisterMenuTypes();
        ConfigTableSource::ReadTable(*tables_, 5,
                                     "ID\tRewardType\tRewardValue\n"
                                     "1\tDay1Reward\t100\n"
                                     "2\tDay4Reward\t3\n"
                                     "3\tDay3Reward\t300\n",
                                     "SignInRewards.tsv");
        // Daily: kill 10 (gold 50), play 3 (grenades 2); weekly: win 5 (AK47); permanent: level 5 (AWP),
        // level 10 (gold 500), level 20 (AWP).
        ConfigTableSource::ReadTable(*tables_, 14,
                                     "ID\tType\tTime\tRequiredNumber\tAwardType\tAwardCount\tWeight\n"
                                     "1\tKillEnemy\t1\t10\tGold\t50\t1\n"
                                     "2\tPlayMode\t1\t3\tGrenade\t2\t1\n"
                                     "3\tWinMode\t7\t5\tAK47\t1\t1\n"
                                     "4\tMainTaskRechLevel\t0\t5\tAWP\t1\t1\n"
                                     "5\tMainTaskRechLevel\t0\t10\tGold\t500\t1\n"
                                     "6\tMainTaskRechLevel\t0\t20\tAWP\t1\t1\n",
                                     "Task.tsv");
        // Season 1 (two days): items of 3, 2 and 4 stars; season 2 (three days): one item of 5 stars.
        // Bundle 1 is 100 gold, bundle 2 a box of 50 gold and a grenade, bundle 3 the AWP.
        tables_->StarReward.clear();
        ConfigTableSource::ReadTable(
            *tables_, 9,
            "ID\tItemStars\tFreeItemID\tFreeItemCount\tADItemID\tADItemCount\tDuration\n"
            "1\t3|2|4\t1|2|1\t1|1|2\t3|1|3\t1|2|1\t2\n"
            "2\t5\t1\t1\t1\t1\t3\n",
            "StarReward.tsv");
        ConfigTableSource::ReadTable(*tables_, 10,
                                     "ID\tRewards\tItemCount\n"
                                     "1\tGold\t100\n"
                                     "2\tGold|Grenade\t50|1\n"
                                     "3\tAWP\t1\n",
                                     "StarRewardItem.tsv");
        ConfigTableSource::ReadTable(*tables_, 19,
                                     "ID\tEnglish\n"
                                     "1088\tDay\n1091\tAlready claimed\n1120\tNext in\n1128\tDaily\n"
                                     "1003\tAway\n1002\tOffline reward\n1021\tName taken\n1222\tFloor {0}\n"
                                     "1000\tFree\n",
                                     "Language.tsv");
        tables_->BuildIndexes();
        // The boot's tables, which the game-wide reward rules read.
        Global::tableData = tables_;
        auto& ui = AssetsData::Prefabs->uiAssets;
        ui.battleSettingUI.prefab.path = "Templates/UI/BattleSettingUI";
        ui.signInRewardUI.prefab.path = "Templates/UI/SignInRewardUI";
        ui.offLineUI.prefab.path = "Templates/UI/OffLineUI";
        ui.taskUI.prefab.path = "Templates/UI/TaskUI";
        ui.globalTipsPrefab.prefab.path = "Templates/UI/GlobalTipsPrefab";
        ui.starRewardUI.prefab.path = "Templates/UI/StarRewardUI";
        ui.towerAewardUI.prefab.path = "Templates/UI/TowerAewardUI";
        ui.playerInfoUI.prefab.path = "Templates/UI/PlayerInfoUI";
        ui.playerInfoSettingUI.prefab.path = "Templates/UI/PlayerInfoSettingUI";
        ui.appEvaluationUI.prefab.path = "Templates/UI/AppEvaluationUI";
        engine::Application::SetIsEditor(true);  // advertisements are watched at once
        // The wallet opens its pop-ups through this run's facade.
        FPSUIControl::Install();
    }
    void TearDown() override {
        engine::Application::SetIsEditor(false);
        Global::tableData.reset();
        WalletPresenter::Register(nullptr);
        engine::Time::set_timeScale(1.0f);
        ResultTest::TearDown();
    }
    template <class T>
    static T* Screen() {
        return OnScreen<T>();
    }
    static void Press(const engine::Weak<engine::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        button.Get()->onClick.Invoke();
    }
};

}  // namespace menu_test
