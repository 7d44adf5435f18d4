// The profile over the shipped sample tables.
#include "tests/data/profile/ProfileFixture.h"

namespace profile_test {
namespace {

// The path is built from the source directory, so the tests don't depend on the working directory.
std::shared_ptr<Config> SampleTables() {
    return ConfigTableSource::ReadDirectory(std::filesystem::path(SKIRMISH_SOURCE_DIR) / "content" /
                                            "tables");
}

TEST_F(ProfileTest, ZombieArmGoodsCostNothingSoTheRepairKeepsAGrantedArmEquipped) {
    auto tables = SampleTables();
    auto content = std::make_shared<ProfileContent>();
    content->tables = tables;
    for (const auto& row : tables->MeleeWeapon) {
        // The zombie arms get a slot of their own, so equipping one doesn't compete with the
        // knives in the melee slot.
        const bool arm = row.Type == FPSMeleeWeaponType::Zombie1 || row.Type == FPSMeleeWeaponType::Zombie2 ||
                         row.Type == FPSMeleeWeaponType::Zombie3;
        content->meleeWeapons.push_back(
            {row.Type, arm ? FPSWeaponEquipState::Equip2ZombieSlot : FPSWeaponEquipState::Equip2MeleeSlot});
    }
    ProfileContent::Set(content);
    auto p = Start();

    int granted = 0;
    // Any goods row can be named by a reward table, so every zombie-arm goods must be free to hold.
    for (const GoodsConfigDefine& goodsRow : tables->GoodsConfig) {
        const GoodsConfigDefine* goods = &goodsRow;
        if (goods->Type != GoodsClassType::Zombie) continue;
        const FPSWeaponEquipState slot = FPSWeaponState::GetSlot(goods->ZombieType);
        if (slot != FPSWeaponEquipState::Equip2ZombieSlot) continue;
        ++granted;
        // A missing row ends the test here, because the next check reads through the pointer.
        const MeleeWeaponDefine* row = FPSWeaponState::GetMeleeDefine(goods->ZombieType);
        ASSERT_NE(row, nullptr) << goods->Name;
        EXPECT_EQ(row->UnlockCost, 0) << goods->Name;
        // Granting equips the arm without adding energy; the repair after a battle must keep it.
        FPSWeaponState::SwitchMeleeWeaponEquipState(goods->ZombieType, true);
        // The repair replaces an equipped weapon that is still locked with its slot's default, and
        // a weapon is unlocked once its energy reaches UnlockCost. With cost 0, an arm holding no
        // energy already counts as unlocked; any higher cost would make the repair take it away.
        FPSWeaponState::CheckWeaponState();
        EXPECT_TRUE(FPSWeaponState::GetMeleeIsEquip(goods->ZombieType)) << goods->Name;
    }
    // Guards against the loop passing without checking anything, as it would if the filters
    // matched no goods.
    EXPECT_EQ(granted, 3);  // Zombie1, Zombie2, Zombie3
}

TEST_F(ProfileTest, FirstAndSecondStartOverTheSampleTables) {
    auto content = std::make_shared<ProfileContent>();
    content->tables = SampleTables();
    content->levelMax = 5;
    // Each gun is put in the main slot; this test looks at what the starts create, not at slots.
    for (const auto& row : content->tables->Weapons)
        content->shooterWeapons.push_back({row.Type, FPSWeaponEquipState::Equip2MainSlot, 0, 0});
    ProfileContent::Set(content);
    {
        auto p = Start();
        EXPECT_TRUE(p->isNewUser);
        EXPECT_EQ(p->propState.size(), content->tables->Props.size());
        EXPECT_EQ(p->taskState.dailyTaskState.size(),
                  static_cast<std::size_t>(content->constData().DailyTaskNum));
    }
    // The same store now holds the first start's data, so the user is no longer new and each key
    // must be present.
    auto p = Start();
    EXPECT_FALSE(p->isNewUser);
    for (std::string_view key : AllKeys()) EXPECT_TRUE(Store().KeyExists(key)) << key;
}

}  // namespace
}  // namespace profile_test
