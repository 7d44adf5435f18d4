// Bot values: the level's scales (the tower's own columns), scaled weapon rows, health and damage, and
// the mapping between bot weapons and player guns.
#include <gtest/gtest.h>

#include <string>

#include "battle/data/BattleData.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

// Expected bot values for one mode and level. Grenade and weapon damage follow the level's damage
// scale, health its health scale.
struct ScaleCase {
    const char* name;
    LevelType mode;
    std::int32_t level;  // the mission level, or the saved floor in the tower
    std::int32_t grenade;
    std::int32_t pvpGrenade;
    std::int32_t baseHealth;
    std::int32_t zombie2;
    std::int32_t ak47Damage;
};

class BotScale : public BattleTest, public ::testing::WithParamInterface<ScaleCase> {};

// At level 2 a mission turns 15 damage into 22.5, rounded to the even 22, and 220 health into 165.
// The tower's columns give 15 x 2 = 30 and 220 x 1.25 = 275. Arena bots keep 110 health, though
// zombies still scale there.
TEST_P(BotScale, FollowsTheLevelsRow) {
    const ScaleCase& c = GetParam();
    // The tower takes its level from the saved floor, so it must be set before InitData.
    Profile().currFloor = c.level;
    BattleData::InitData(c.mode, c.level);
    const AIData& ai = BattleData::AI;
    EXPECT_EQ(ai.AIGrenadeDamage, c.grenade);
    EXPECT_EQ(ai.AIGrenadePVPDamage, c.pvpGrenade);
    EXPECT_EQ(ai.GetAIGrenadeDamage(), ModeData::IsPVP(c.mode) ? c.pvpGrenade : c.grenade);
    EXPECT_EQ(ai.GetBaseHealth(true), c.baseHealth);
    EXPECT_EQ(ai.GetBaseHealth(false), c.baseHealth);
    // Zombie2 starts from 600: 450 at scale 0.75 and 750 at 1.25.
    EXPECT_EQ(ai.GetZombieHealth(AIModelType::Zombie2), c.zombie2);
    EXPECT_FLOAT_EQ(ai.HeadshotDamageScale, 1.0f);
    EXPECT_EQ(ai.GetWeaponData(AIWeaponType::AK47)->Damage, c.ak47Damage);
}

// Level 2: damage 1.5 and health 0.75, in the tower 2 and 1.25.
INSTANTIATE_TEST_SUITE_P(
    Levels, BotScale,
    ::testing::Values(ScaleCase{"MissionLevelOne", LevelType::Mission, 1, 15, 100, 220, 600, 15},
                      ScaleCase{"MissionHalfRoundsToEven", LevelType::Mission, 2, 22, 150, 165, 450, 22},
                      ScaleCase{"TowerColumns", LevelType::Skyscraper, 2, 30, 200, 275, 750, 30},
                      ScaleCase{"ArenaBotsHaveFixedHealth", LevelType::PVPTeam, 2, 22, 150, 110, 450, 22}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AWeaponRowIsAScaledCopyOfTheFirstRowOfItsType) {
    BattleData::InitData(LevelType::Mission, 2);
    const auto awp = BattleData::AI.GetWeaponData(AIWeaponType::AWP);
    ASSERT_TRUE(awp.has_value());
    // Halves round to the even number, which here is upwards: 45 x 1.5 = 67.5 gives 68, whereas
    // the 22.5 of other rows gives 22.
    EXPECT_EQ(awp->Damage, 68);      // 67.5
    EXPECT_EQ(awp->PVPDamage, 152);  // 151.5
    EXPECT_EQ(awp->ClipSize, 5);
    EXPECT_EQ(awp->HeadshotRate, 80);
    EXPECT_FLOAT_EQ(awp->ShotWaitMin, 1.5f);
    EXPECT_EQ(awp->PlayerWeaponMap, FPSShooterWeaponType::AWP);
    // The table keeps its values.
    EXPECT_EQ(tables_->GetBotWeaponsByID(2)->Damage, 45);
    EXPECT_EQ(BattleData::AI.GetWeaponData(AIWeaponType::AK47)->ClipSize, 30);
    // A type without a row yields an empty optional, so callers must test the result before they
    // dereference it.
    EXPECT_FALSE(BattleData::AI.GetWeaponData(AIWeaponType::P90).has_value());
}

TEST_F(BattleTest, OtherBotValues) {
    BattleData::InitData(LevelType::Mission, 1);
    const AIData& ai = BattleData::AI;
    EXPECT_EQ(ai.GetZombieHealth(AIModelType::Zombie1), 500);
    EXPECT_EQ(ai.GetZombieHealth(AIModelType::Zombie3), 400);
    // A model that is no zombie falls back to 100.
    EXPECT_EQ(ai.GetZombieHealth(AIModelType::Terrorist), 100);
    EXPECT_EQ(ai.GetZombieDamage(), 9999);
    EXPECT_FLOAT_EQ(ai.GetDamageScale(true), 1.0f);
    EXPECT_FLOAT_EQ(ai.GetDamageScale(false), 0.0f);
    // A melee blow takes a share of the player's maximum health: 12.5 rounds to 12.
    BattleData::Player.PlayerHealthScale = 0.25f;
    // The maximum is 100 raised by a quarter, so 0.1 of 125 is 12.5, and the half goes to the even
    // 12.
    EXPECT_EQ(ai.GetMeleeDamage(0.1f), 12);
}

TEST_F(BattleTest, WeaponMappingsReadTheFirstMatchingRow) {
    const AIData& ai = BattleData::AI;
    EXPECT_EQ(ai.MappingAIWeapon(FPSShooterWeaponType::AK47), AIWeaponType::AK47);
    EXPECT_EQ(ai.MappingAIWeapon(FPSShooterWeaponType::M4A1), AIWeaponType::AK47);  // row 4 maps it first
    EXPECT_EQ(ai.MappingAIWeapon(FPSShooterWeaponType::P90), AIWeaponType::None);
    // The two directions are not inverse: M4A1 maps to the bots' AK47, which maps back to the
    // player's AK47. A type that no row maps gives None either way.
    EXPECT_EQ(ai.MappingPlayerWeapon(AIWeaponType::AK47), FPSShooterWeaponType::AK47);
    EXPECT_EQ(ai.MappingPlayerWeapon(AIWeaponType::Dagger), FPSShooterWeaponType::None);
    EXPECT_EQ(ai.MappingPlayerWeapon(AIWeaponType::SG553), FPSShooterWeaponType::None);
}

}  // namespace
}  // namespace battle_test
