// The profile over the shipped sample tables.
#include <set>

#include "tests/data/profile/ProfileFixture.h"

namespace profile_test {
namespace {

std::shared_ptr<Config> SampleTables() {
    return ConfigTableSource::ReadDirectory(std::filesystem::path(SKIRMISH_SOURCE_DIR) / "content" / "tables");
}

// Every goods that a reward table can hand out.
std::set<std::int32_t> RewardGoods(const Config& c) {
    std::set<std::int32_t> goods;
    auto add = [&](const auto& list) {
        for (auto g : list) goods.insert(static_cast<std::int32_t>(g));
    };
    for (const auto& row : c.StarReward) {
        add(row.FreeItemID);
        add(row.ADItemID);
    }
    for (const auto& row : c.StarRewardItem) add(row.Rewards);
    for (const auto& row : c.MilitaryRank) add(row.RewardTyps);
    for (const auto& row : c.TowerReward) {
        add(row.Round1Rewards);
        add(row.Round2Rewards);
        add(row.Round3Rewards);
    }
    for (const auto& row : c.Task) goods.insert(static_cast<std::int32_t>(row.AwardType));
    return goods;
}

TEST_F(ProfileTest, ZombieArmsThatRewardsGrantCostNothingSoTheRepairKeepsThemEquipped) {
    auto tables = SampleTables();
    auto content = std::make_shared<ProfileContent>();
    content->tables = tables;
    for (const auto& row : tables->MeleeWeapon) {
        const bool arm = row.Type == FPSMeleeWeaponType::Zombie1 || row.Type == FPSMeleeWeaponType::Zombie2 ||
                         row.Type == FPSMeleeWeaponType::Zombie3;
        content->meleeWeapons.push_back(
            {row.Type, arm ? FPSWeaponEquipState::Equip2ZombieSlot : FPSWeaponEquipState::Equip2MeleeSlot});
    }
    ProfileContent::Set(content);
    auto p = Start();

    int granted = 0;
    for (std::int32_t id : RewardGoods(*tables)) {
        const GoodsConfigDefine* goods = tables->GetGoodsConfigByID(id, nullptr);
        if (!goods || goods->Type != GoodsClassType::Zombie) continue;
        const FPSWeaponEquipState slot = FPSWeaponState::GetSlot(goods->ZombieType);
        if (slot != FPSWeaponEquipState::Equip2ZombieSlot) continue;
        ++granted;
        const MeleeWeaponDefine* row = FPSWeaponState::GetMeleeDefine(goods->ZombieType);
        ASSERT_NE(row, nullptr) << goods->Name;
        EXPECT_EQ(row->UnlockCost, 0) << goods->Name;
        // Granting equips the arm without adding energy; the repair after a battle must keep it.
        FPSWeaponState::SwitchMeleeWeaponEquipState(goods->ZombieType, true);
        FPSWeaponState::CheckWeaponState();
        EXPECT_TRUE(FPSWeaponState::GetMeleeIsEquip(goods->ZombieType)) << goods->Name;
    }
    EXPECT_GT(granted, 0) << "the sample rewards grant no zombie arm";
}

TEST_F(ProfileTest, FirstAndSecondStartOverTheSampleTables) {
    auto content = std::make_shared<ProfileContent>();
    content->tables = SampleTables();
    content->levelMax = 5;
    for (const auto& row : content->tables->Weapons)
        content->shooterWeapons.push_back({row.Type, FPSWeaponEquipState::Equip2MainSlot, 0, 0});
    ProfileContent::Set(content);
    {
        auto p = Start();
        EXPECT_TRUE(p->isNewUser);
        EXPECT_EQ(p->propState.size(), content->tables->Props.size());
        EXPECT_EQ(p->taskState.dailyTaskState.size(), static_cast<std::size_t>(content->constData().DailyTaskNum));
    }
    auto p = Start();
    EXPECT_FALSE(p->isNewUser);
    for (std::string_view key : AllKeys()) EXPECT_TRUE(Store().KeyExists(key)) << key;
}

}  // namespace
}  // namespace profile_test
