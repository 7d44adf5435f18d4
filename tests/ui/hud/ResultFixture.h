#pragma once
// The HUD's content set (HudFixture.h) with what the result and reward screens read: the GameConst
// rewards, two guns to unlock by energy, the goods table, tower rewards for floors 1 and 2, three military
// ranks with rewards, the mode texts
// and the screens' own templates from the shipped content. Helpers find a pooled screen on screen and
// reopen the save store into a second profile, as the next launch would read it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/profile/FPSWeaponState.h"
#include "data/task/TaskContext.h"
#include "data/wallet/IAPHandle.h"
#include "tests/ui/hud/HudFixture.h"
#include "tools/lib/tables/ConfigTableSource.h"

namespace hud_test {

class ResultTest : public HudTest {
protected:
    // Kills 10, head shots 5, the three stars 100, 200, 300, the crown 1000 gold; the tower has 50 floors.
    static battle_test::Tables ResultTables() {
        battle_test::Tables t;
        t.GameConst =
            "ID\tKillReward\tHeadshotReward\tStar1Rewrad\tStar2Rewrad\tStar3Rewrad\tCrownReward\tTowerMaxLeve"
            "l\t"
            "TowerUpdateTime\tDailyTaskNum\tWeeklyTaskNum\n"
            "1\t10\t5\t100\t200\t300\t1000\t50\t3\t1\t1\n";
        // AK47 unlocks first (150 energy, 10 a first star), then the AWP.
        t.Weapons =
            "ID\tType\tUnlockType\tUnlockSort\tUnlockEnergyCost\tEnergyReward\tGoodsType\n"
            "1\tMP5\tDefault\t0\t0\t0\tMP5\n"
            "2\tAK47\tEnergy\t1\t150\t10\tAK47\n"
            "3\tRemington_870\tDefault\t0\t0\t0\tRemington_870\n"
            "4\tSSG08\tDefault\t0\t0\t0\tScout\n"
            "5\tAWP\tEnergy\t2\t350\t30\tAWP\n";
        // Floor 1 pays gold and grenades in round 1 and an AWP in round 2; floor 2 lists seven goods.
        t.TowerReward =
            "ID\tRound1Rewards\tRound1Values\tRound2Rewards\tRound2Values\tRound3Rewards\tRound3Values\t"
            "DebuffList\n"
            "1\tGold|Grenade\t300|2\tAWP\t1\tGold\t5\t\n"
            "2\tGold|Grenade|Gold|Grenade|Gold|Grenade|Gold\t1|1|1|1|1|1|1\t\t\t\t\t\n";
        // Rank 1 needs 0 kills (12 to the next), rank 2 needs 12 (20 to the next), rank 3 is the last.
        t.MilitaryRank =
            "ID\tExpTotal\tExpNext\tRewardTyps\tRewardValues\n"
            "1\t0\t12\t\t\n"
            "2\t12\t20\tGold|Grenade\t100|2\n"
            "3\t32\t0\tGold|Grenade|Gold|Grenade|Gold|Grenade|Gold\t1|1|1|1|1|1|1\n";
        t.Language +=
            "1004\tRevive?\n1005\tFree props\n1006\tBuy it\n1007\tFree gold\n1098\tNot enough gold\n"
            "1008\tReward\n1044\tGet\n1119\tNext\n1130\tGold\n1176\tCongratulations\n"
            "1223\tFloor {0}/{1}\n1300\tCleared\n1301\tFailed\n";
        return t;
    }

    void SetUp() override {
        HudTest::SetUp();
        Install(ResultTables());
        ConfigTableSource::ReadTable(*tables_, 11,
                                     "ID\tName\tType\tWeaponType\tPropType\tZombieType\tExchangeGoldCount\n"
                                     "1\tGold\tGold\tNone\tNone\tNone\t0\n"
                                     "2\tGrenade\tProp\tNone\tGrenade\tNone\t0\n"
                                     "7\tAmmo Box\tProp\tNone\tCartridge\tNone\t0\n"
                                     "10\tAWP\tWeapon\tAWP\tNone\tNone\t500\n"
                                     "12\tAK47\tWeapon\tAK47\tNone\tNone\t500\n"
                                     "60\tZombie1\tZombie\tNone\tNone\tZombie1\t0\n",
                                     "GoodsConfig.tsv");
        tables_->BuildIndexes();
        profile_ = std::make_unique<LocalData>();
        profile_->Init();

        auto& ui = AssetsData::Prefabs->uiAssets;
        ui.ItemGetUI.prefab.path = "Templates/UI/ItemGetUI";
        ui.killBattleResPrefab.prefab.path = "Templates/UI/KillBattleResPrefab";
        ui.skyscraperResPrefab.prefab.path = "Templates/UI/SkyscraperResPrefab";
        ui.sinlgeGoldIcon.path = "Sprites/UI/SingleGoldIcon";

        LevelModeConfigData tower;
        tower.mode = LevelType::Skyscraper;
        tower.winLanguageID = 1300;
        tower.loseLanguageID = 1301;
        tower.winTxtColor = engine::Color::green;
        tower.loseTxtColor = engine::Color::red;
        assets_.player->modes.push_back(tower);

        // The goods names and icons come from the assets.
        auto task = std::make_shared<TaskContext>();
        task->propData = assets_.props;
        task->weaponData = assets_.weapons;
        task->preCreatedData = AssetsData::Prefabs;
        TaskContext::Set(task);
        bz_GlobalEvent<bool, bool>::Register(EventData::MAIN_UpdateGold, goldListener);
    }

    void TearDown() override {
        bz_GlobalEvent<bool, bool>::Unregister(EventData::MAIN_UpdateGold, goldListener);
        TaskContext::Set(nullptr);
        HudTest::TearDown();
    }

    // The active pooled copy carrying T, or null.
    template <class T>
    static T* OnScreen() {
        return ObjectPoolRoot::ActiveCopy<T>();
    }

    // Every "MAIN_UpdateGold" (coins, count) sent, in order.
    std::vector<std::pair<bool, bool>> goldUpdates;
    engine::Delegate<void(bool, bool)> goldListener{
        [this](bool fly, bool count) { goldUpdates.emplace_back(fly, count); }};

    // The store as the next launch reads it; the running profile stays the published one.
    std::unique_ptr<LocalData> Reopen() {
        auto again = std::make_unique<LocalData>();
        again->Init();
        LocalData::Publish(profile_.get());
        return again;
    }
};

}  // namespace hud_test
