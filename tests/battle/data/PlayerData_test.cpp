// The player's battle record: the loadout of each mode, health and speeds, tower buffs with their bans
// and grants, and what a revive keeps and a tower replay starts again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "data/profile/FPSWeaponState.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

using G = FPSShooterWeaponType;
using M = FPSMeleeWeaponType;
using S = FPSWeaponEquipState;

// --- Loadout

struct LoadoutCase {
    const char* name;
    LevelType mode;
    // These three go into the match's weapon choice, which the arena modes use. Mission and tower
    // get None here and still end up with guns, because they go by the profile's equipped weapons
    // instead.
    G main, sniper, shotgun;
    bool zombie;
    std::vector<G> guns;
    bool grenade;
    M melee;
    // The weapon the player starts with, by name. It need not be the first gun of the list: the
    // zombie arena lists the shotgun first and starts with the AK47.
    const char* start;
};

class Loadout : public BattleTest, public ::testing::WithParamInterface<LoadoutCase> {};

// Each case sets up both sources, the profile's equipped weapons and the match's weapon choice,
// then rebuilds the loadout. Guns are compared as an ordered list, so a case fails on a wrong
// order as well as on a wrong gun.
TEST_P(Loadout, FollowsTheModesTable) {
    const LoadoutCase& c = GetParam();
    // The profile's equipped weapons: AWP as the sniper rifle, the defaults elsewhere.
    Profile().shotWeaponState[G::AWP].energy = 350;
    // The default sniper rifle is the SSG08, so an AWP in the expected list proves that the
    // loadout was read from the profile, and an SSG08 that it was read from the match's choice.
    FPSWeaponState::SwitchWeaponEquipState(G::AWP, true);
    BattleData::InitData(c.mode, 1);
    // The choice and the zombie flag are written after InitData and before ResetWeaponData, so the
    // loadout under test is built from the case's values and not from whatever was in place when
    // the battle was set up.
    MatchData::CurrentMainWeapon = c.main;
    MatchData::CurrentSniperWeapon = c.sniper;
    MatchData::CurrentShotGunWeapon = c.shotgun;
    MatchData::CurrentMeleeWeapon = M::Dagger;
    BattleData::Settlement.PlayerIsZombie = c.zombie;
    PlayerData& p = BattleData::Player;
    p.ResetWeaponData();
    EXPECT_EQ(p.ShooterWeapon, c.guns);
    // Throwing weapons are all or nothing: a mode gives one M67 entry or an empty list.
    EXPECT_EQ(p.ThrowWeapon, c.grenade ? std::vector<FPSThrowWeaponType>{FPSThrowWeaponType::M67}
                                       : std::vector<FPSThrowWeaponType>{});
    EXPECT_EQ(p.MeleeWeapon, c.melee);
    EXPECT_EQ(p.StartWeaponName, c.start);
}

// The RPG comes last wherever a mode gives it, but it does not count as a gun to start with:
// elimination with three empty slots holds {RPG} and starts with the Dagger. Team and elimination
// differ on an empty slot: team leaves a None in the list, so positions still match slots, while
// elimination closes the gap. Code that walks the list must therefore expect None.
INSTANTIATE_TEST_SUITE_P(Modes, Loadout,
                         ::testing::Values(LoadoutCase{"MissionTakesTheEquippedWeapons",
                                                       LevelType::Mission,
                                                       G::None,
                                                       G::None,
                                                       G::None,
                                                       false,
                                                       {G::MP5, G::AWP, G::Remington_870, G::RPG},
                                                       true,
                                                       M::Dagger,
                                                       "MP5"},
                                           LoadoutCase{"TowerTakesTheEquippedWeapons",
                                                       LevelType::Skyscraper,
                                                       G::None,
                                                       G::None,
                                                       G::None,
                                                       false,
                                                       {G::MP5, G::AWP, G::Remington_870, G::RPG},
                                                       true,
                                                       M::Dagger,
                                                       "MP5"},
                                           LoadoutCase{"MeleeArenaHoldsTheKnifeOnly",
                                                       LevelType::PVPMelee,
                                                       G::AK47,
                                                       G::SSG08,
                                                       G::None,
                                                       false,
                                                       {},
                                                       false,
                                                       M::Dagger,
                                                       "Dagger"},
                                           LoadoutCase{"SniperArenaHoldsTheRifle",
                                                       LevelType::PVPSniper,
                                                       G::AK47,
                                                       G::SSG08,
                                                       G::None,
                                                       false,
                                                       {G::SSG08},
                                                       false,
                                                       M::Dagger,
                                                       "SSG08"},
                                           LoadoutCase{"TeamKeepsANoneSlotInPlace",
                                                       LevelType::PVPTeam,
                                                       G::AK47,
                                                       G::SSG08,
                                                       G::None,
                                                       false,
                                                       {G::AK47, G::SSG08, G::None, G::RPG},
                                                       true,
                                                       M::Dagger,
                                                       "AK47"},
                                           LoadoutCase{"EliminationSkipsEmptySlots",
                                                       LevelType::PVPElimination,
                                                       G::None,
                                                       G::SSG08,
                                                       G::None,
                                                       false,
                                                       {G::SSG08, G::RPG},
                                                       true,
                                                       M::Dagger,
                                                       "SSG08"},
                                           LoadoutCase{"EliminationWithoutGunsStartsWithTheKnife",
                                                       LevelType::PVPElimination,
                                                       G::None,
                                                       G::None,
                                                       G::None,
                                                       false,
                                                       {G::RPG},
                                                       true,
                                                       M::Dagger,
                                                       "Dagger"},
                                           LoadoutCase{"ZombieArenaHumanOrder",
                                                       LevelType::PVPZombie,
                                                       G::AK47,
                                                       G::SSG08,
                                                       G::Remington_870,
                                                       false,
                                                       {G::Remington_870, G::AK47, G::SSG08, G::RPG},
                                                       true,
                                                       M::Dagger,
                                                       "AK47"},
                                           LoadoutCase{"ZombiePlayerHoldsTheArmsAndKeepsTheGuns",
                                                       LevelType::PVPZombie,
                                                       G::AK47,
                                                       G::SSG08,
                                                       G::Remington_870,
                                                       true,
                                                       {G::Remington_870, G::AK47, G::SSG08, G::RPG},
                                                       true,
                                                       M::Zombie1,
                                                       "Zombie1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AModeWithoutALoadoutKeepsTheOneItHas) {
    BattleData::InitData(LevelType::Mission, 1);
    PlayerData& p = BattleData::Player;
    // The mode is written directly instead of through InitData, so the mission's loadout is still
    // in place when ResetWeaponData meets a mode it has no entry for. It leaves the guns and the
    // start weapon as they were instead of emptying them.
    BattleData::Mode.playMode = LevelType::PVPEscape;
    p.ResetWeaponData();
    EXPECT_EQ(p.ShooterWeapon, (std::vector<G>{G::MP5, G::SSG08, G::Remington_870, G::RPG}));
    EXPECT_EQ(p.StartWeaponName, "MP5");
    // Emptying the loadout takes this separate call. The two lists become empty and the melee
    // weapon becomes None.
    p.ClearAllWeapon();
    EXPECT_TRUE(p.ShooterWeapon.empty());
    EXPECT_TRUE(p.ThrowWeapon.empty());
    EXPECT_EQ(p.MeleeWeapon, M::None);
}

// --- Base values, health and speeds

TEST_F(BattleTest, InitDataTakesTheBaseValuesAndTheTalents) {
    // These are talent levels, not amounts; the comment on each line gives the effect of that
    // level. They have to be set before InitData, which turns them into the player's scales.
    auto& levels = Profile().playerBaseAttribute.attributesData;
    levels[PlayerAttributeType::HealthPoint] = 1;     // 0.25
    levels[PlayerAttributeType::MovingSpeed] = 2;     // 1.0
    levels[PlayerAttributeType::BaseDamage] = 1;      // 0.5
    levels[PlayerAttributeType::HeadShotDamage] = 3;  // 0.75
    BattleData::InitData(LevelType::Mission, 1);
    const PlayerData& p = BattleData::Player;
    EXPECT_EQ(p.PlayerHealth, 100);
    EXPECT_FLOAT_EQ(p.PlayerMoveSpeed, 5.0f);
    EXPECT_FLOAT_EQ(p.DefaultJumpSpeed, 6.0f);
    EXPECT_FLOAT_EQ(p.BloodTonicAddHealthRate, 1.0f);
    EXPECT_FLOAT_EQ(p.PlayerIdleAddHealthRate, 0.2f);
    EXPECT_FLOAT_EQ(p.PlayerHealthScale, 0.25f);
    EXPECT_FLOAT_EQ(p.PlayerMoveSpeedScale, 1.0f);
    EXPECT_FLOAT_EQ(p.DamageScale, 0.5f);
    // The head shot scale starts at 1, so the talent's 0.75 makes 1.75. The health, speed and
    // damage scales start at 0 and hold the bonus alone. Mixing the two conventions would double a
    // value or drop its base.
    EXPECT_FLOAT_EQ(p.HeadshotDamageScale, 1.75f);
    // A scale that holds the bonus alone is applied as one plus itself: 100 * (1 + 0.25) = 125 for
    // health, and 5 * (1 + 1) = 10 for the speed below.
    EXPECT_EQ(p.GetHealth(), 125);
    EXPECT_FLOAT_EQ(p.GetMoveSpeed(), 10.0f);
    EXPECT_FLOAT_EQ(p.GetDamageScale(false), 0.5f);
    // For a head shot the two scales are added, 0.5 + 1.75 = 2.25. Multiplying them would give
    // 0.875, less than a plain head shot.
    EXPECT_FLOAT_EQ(p.GetDamageScale(true), 2.25f);
}

struct HealthCase {
    const char* name;
    float scale;
    bool zombie;
    std::int32_t health;
};

class Health : public BattleTest, public ::testing::WithParamInterface<HealthCase> {};

// The scales 0.125 and 0.375 are exact in binary, so the products land exactly on a half and the
// rounding rule alone decides the result.
TEST_P(Health, RoundsHalfToEven) {
    const HealthCase& c = GetParam();
    BattleData::InitData(LevelType::PVPZombie, 1);
    BattleData::Settlement.PlayerIsZombie = c.zombie;
    // The zombie flag takes effect when the loadout is rebuilt: the zombie arms then raise the
    // base health from 100 to 400. Without this call the flag would be set while the player still
    // held the weapons given by InitData.
    BattleData::Player.ResetWeaponData();
    // The scale is set last, since InitData works it out from the talents and would overwrite it.
    BattleData::Player.PlayerHealthScale = c.scale;
    EXPECT_EQ(BattleData::Player.GetHealth(), c.health);
}

// 100 * 1.125 is 112.5 and goes down to 112, while 100 * 1.375 is 137.5 and goes up to 138, both
// the even neighbour. Rounding halves away from zero would give 113 in the first. The scaled
// zombie has 400 * 1.125 = 450, with nothing to round.
INSTANTIATE_TEST_SUITE_P(Cases, Health,
                         ::testing::Values(HealthCase{"Plain", 0.0f, false, 100},
                                           HealthCase{"HalfGoesToTheEvenBelow", 0.125f, false, 112},
                                           HealthCase{"HalfGoesToTheEvenAbove", 0.375f, false, 138},
                                           HealthCase{"ZombieArmsGiveTheBase", 0.0f, true, 400},
                                           HealthCase{"ZombieArmsScaled", 0.125f, true, 450}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale is a gain in speed, so the gun's time is divided by one plus the scale: 0.3 / 1.5 =
// 0.2 for the shot and 2 / 2 = 1 for the reload. A scale of 0 leaves the time as it is, so
// unbuffed guns need no special case.
TEST_F(BattleTest, BuffedFireAndReloadShortenTheGunsTimes) {
    BattleData::InitData(LevelType::Mission, 1);
    PlayerData& p = BattleData::Player;
    EXPECT_FLOAT_EQ(p.GetShotSpeedScale(0.3f), 0.3f);
    p.ShotSpeedScale = 0.5f;
    p.ReloadSpeedScale = 1.0f;
    EXPECT_FLOAT_EQ(p.GetShotSpeedScale(0.3f), 0.2f);
    EXPECT_FLOAT_EQ(p.GetReloadSpeedScale(2.0f), 1.0f);
}

// --- Tower buffs

TEST_F(BattleTest, ADebuffFloorAppliesItsDebuffsAndBuffsAddUp) {
    Profile().playerBaseAttribute.attributesData[PlayerAttributeType::HealthPoint] = 1;  // 0.25
    // The floor must be set before InitData, which builds the buff state from it. Floor 2 brings
    // two debuffs that later checks rely on: health -10 and a ban on the main gun slot.
    Profile().currFloor = 2;
    BattleData::InitData(LevelType::Skyscraper, 1);
    PlayerData& p = BattleData::Player;
    // The checks below count from the floor's two debuffs, so the test stops here if the floor did
    // not bring them.
    ASSERT_TRUE(p.BuffState->IsDebuffFloor);
    ASSERT_EQ(p.BuffState->GetPlayerBuffList().size(), 2u);
    // The talent and the buffs stay separate parts of one scale: 0.25 from the talent less 0.1
    // from the floor leaves 0.15.
    EXPECT_FLOAT_EQ(p.PlayerHealthScale, 0.25f - 0.1f);
    EXPECT_TRUE(p.IsBanWeapon(S::Equip2MainSlot));
    EXPECT_FALSE(p.IsBanWeapon(S::Equip2SniperSlot));

    // A second buff of a property replaces the multiplier with the new sum.
    p.AddBuff(10102);  // +20
    // The floor's -10 and the new +20 sum to +10, which is laid on the talent's 0.25 and gives
    // 0.35. Laying each buff on the talent alone would give 0.45 and lose the debuff.
    EXPECT_FLOAT_EQ(p.PlayerHealthScale, 0.25f + 0.1f);
    p.AddBuff(10502);  // shot speed +25
    EXPECT_FLOAT_EQ(p.ShotSpeedScale, 0.25f);
    p.AddBuff(12101);  // no grenades
    EXPECT_TRUE(p.IsBanProp(FPSPropType::Grenade));
    EXPECT_FALSE(p.IsBanProp(FPSPropType::BloodTonic));
    // The list holds buffs, debuffs and bans together: two from the floor and the three added
    // here.
    EXPECT_EQ(p.BuffState->GetPlayerBuffList().size(), 5u);
    // An ID without a row changes nothing.
    p.AddBuff(99999);
    EXPECT_EQ(p.BuffState->GetPlayerBuffList().size(), 5u);
}

TEST_F(BattleTest, PropGrantsAddUpUnlessUsedUpOrUnlimited) {
    BattleData::InitData(LevelType::Skyscraper, 1);
    PlayerData& p = BattleData::Player;
    // A prop without any grant reads 0, the same as one that is used up, so this number alone does
    // not tell the two apart.
    EXPECT_EQ(p.GetBuffPropState(FPSPropType::Grenade), 0);
    p.AddBuff(10801);  // +2 grenades
    // The same buff can be taken twice, and each time counts: 2 + 2 = 4.
    p.AddBuff(10801);
    EXPECT_EQ(p.GetBuffPropState(FPSPropType::Grenade), 4);
    // An entry that stands at 0 differs from a missing one: it marks the prop as spent, and a
    // later grant of 3 leaves it at 0. Removing the entry instead of keeping the 0 would let the
    // grant through.
    p.TempPropState[FPSPropType::Grenade] = 0;  // used up
    p.SetBuffProp(FPSPropType::Grenade, 3);
    EXPECT_EQ(p.GetBuffPropState(FPSPropType::Grenade), 0);

    p.SetBuffProp(FPSPropType::RPGBullet, -1);  // unlimited
    // -1 is a marker and not a count. A grant on top must leave it alone, since plain addition
    // would turn unlimited into 4.
    p.SetBuffProp(FPSPropType::RPGBullet, 5);
    EXPECT_EQ(p.GetBuffPropState(FPSPropType::RPGBullet), -1);
    p.SetBuffProp(FPSPropType::BloodTonic, 1);
    p.SetBuffProp(FPSPropType::BloodTonic, -1);
    EXPECT_EQ(p.GetBuffPropState(FPSPropType::BloodTonic), 0);
}

TEST_F(BattleTest, AGunBuffEquipsTheGunForTheClimbWithADeferredSave) {
    BattleData::InitData(LevelType::Skyscraper, 1);
    PlayerData& p = BattleData::Player;
    p.AddBuff(11101);  // the AK47
    EXPECT_EQ(p.TempBuffTryShooterWeaponState, std::vector<G>{G::AK47});
    // The buff goes through the profile's own equip state, so the gun counts as equipped
    // everywhere that state is read. The separate trial list records which guns came from a buff.
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(G::AK47));
    // The change is marked with this flag for a later save.
    EXPECT_TRUE(Profile().weaponStateAble);
    // The rebuilt loadout takes its guns from the equip state, so the AK47 now stands in the main
    // slot at the front of the list, where the MP5 is by default.
    p.ResetWeaponData();
    EXPECT_EQ(p.ShooterWeapon.front(), G::AK47);
}

// The first slot is the banned one, the second is the slot the player is sent to in its place.
struct BanSlotCase {
    S banned;
    S next;
};

class BanSlot : public BattleTest, public ::testing::WithParamInterface<BanSlotCase> {};

// The slots are tried in the order main, then sniper, and the first that is not the banned one
// wins. The answer therefore is the main slot except when the main slot itself is banned.
TEST_P(BanSlot, SwitchesToTheFirstOtherGunSlot) {
    EXPECT_EQ(BattleData::Player.GetEquipTypeByBanSlot(GetParam().banned), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Slots, BanSlot,
                         ::testing::Values(BanSlotCase{S::Equip2MainSlot, S::Equip2SniperSlot},
                                           BanSlotCase{S::Equip2SniperSlot, S::Equip2MainSlot},
                                           BanSlotCase{S::Equip2ShotgunSlot, S::Equip2MainSlot},
                                           BanSlotCase{S::Equip2MeleeSlot, S::Equip2MainSlot}));

// --- Revive and replay

TEST_F(BattleTest, AReviveKeepsTheBuffEffectsAndResetsTheAim) {
    // Floor 2 is used for its ban on the main slot, which gives the revive a ban to keep besides
    // the two buffs added below.
    Profile().currFloor = 2;
    BattleData::InitData(LevelType::Skyscraper, 1);
    PlayerData& p = BattleData::Player;
    p.AddBuff(10502);
    p.AddBuff(10801);
    // The aim values are moved away from their defaults first, otherwise the reset could not be
    // seen.
    p.AutoLockData.AutoLockActive = true;
    p.AutoLockData.AutoLockDistanceMax = 7;
    p.CameraFireOffsetAble = true;
    // The address is kept without owning it, to tell a kept buff state from a new one with equal
    // content.
    const BattleBuffState* state = p.BuffState.get();

    // False asks for the reset of a revive: the buff state and its effects stay, while the aim
    // settings go back to their defaults.
    BattleData::ResetData(false);
    EXPECT_EQ(p.BuffState.get(), state);
    EXPECT_FLOAT_EQ(p.ShotSpeedScale, 0.25f);
    EXPECT_EQ(p.GetBuffPropState(FPSPropType::Grenade), 2);
    // The one entry is the floor's ban on the main slot. It was neither dropped nor added a second
    // time by the reset.
    EXPECT_EQ(p.TempBanWeapon.size(), 1u);
    EXPECT_FALSE(p.AutoLockData.AutoLockActive);
    EXPECT_FLOAT_EQ(p.AutoLockData.AutoLockDistanceMax, 100.0f);
    EXPECT_FALSE(p.CameraFireOffsetAble);
}

TEST_F(BattleTest, ATowerReplayStartsCleanUnderTheNewBuffState) {
    // The talent gives the health scale a part that must survive the replay, so the test can tell
    // clearing the buffs from clearing the whole scale.
    Profile().playerBaseAttribute.attributesData[PlayerAttributeType::HealthPoint] = 1;  // 0.25
    Profile().currFloor = 2;
    BattleData::InitData(LevelType::Skyscraper, 1);
    PlayerData& p = BattleData::Player;
    // The five buffs leave a mark of each kind: a speed scale, the health sum, a prop grant, a
    // prop ban and a trial gun. A replay has to undo all of them, because they are stored in the
    // player record and a new buff state alone would leave them acting without being listed.
    p.AddBuff(10502);  // shot speed
    p.AddBuff(10103);  // health +30
    p.AddBuff(10801);  // grenades
    p.AddBuff(12101);  // no grenades
    p.AddBuff(11101);  // the AK47

    BattleData::ResetData(true);  // replay from the settings or the result screen
    // Only the floor's two debuffs are listed, and only they act.
    EXPECT_EQ(p.BuffState->GetPlayerBuffList().size(), 2u);
    EXPECT_FLOAT_EQ(p.ShotSpeedScale, 0.0f);
    // The talent's 0.25 and the floor's -0.1 remain. Had the +30 been carried over, the scale
    // would be 0.45.
    EXPECT_FLOAT_EQ(p.PlayerHealthScale, 0.25f - 0.1f);
    EXPECT_TRUE(p.TempPropState.empty());
    EXPECT_FALSE(p.IsBanProp(FPSPropType::Grenade));
    // The floor's debuffs are applied afresh, and the slot is listed once: the ban from the first
    // run was cleared before the new one was added.
    EXPECT_EQ(p.TempBanWeapon, std::vector<S>{S::Equip2MainSlot});
    EXPECT_TRUE(p.TempBuffTryShooterWeaponState.empty());
}

// Trials taken for an advertisement are kept in lists of their own, one for guns and one for melee
// weapons, apart from the trial guns of tower buffs. Adding the same weapon again changes nothing.
TEST_F(BattleTest, AdvertisementTrialsAreListedOnceUntilCleared) {
    PlayerData& p = BattleData::Player;
    p.AddAdTyrWeapon(G::AWP);
    p.AddAdTyrWeapon(G::AWP);
    p.AddAdTyrWeapon(M::Zombie1);
    EXPECT_EQ(p.TempAdTryShooterWeaponState, std::vector<G>{G::AWP});
    EXPECT_TRUE(p.IsAdTryWeapon(G::AWP));
    EXPECT_FALSE(p.IsAdTryWeapon(G::AK47));
    EXPECT_TRUE(p.IsAdTryWeapon(M::Zombie1));
    // A battle start keeps them: they were taken in the menu for this battle.
    BattleData::InitData(LevelType::Mission, 1);
    EXPECT_TRUE(p.IsAdTryWeapon(G::AWP));
    // One call empties both lists. Since a battle start leaves them alone, a trial would otherwise
    // carry on into later battles.
    p.ClearAdTyrWeaponState();
    EXPECT_FALSE(p.IsAdTryWeapon(G::AWP));
    EXPECT_FALSE(p.IsAdTryWeapon(M::Zombie1));
}

TEST_F(BattleTest, ANewRecordHasItsAimSettingsAndFlags) {
    // The record is used without InitData, so these are the values its construction alone gives.
    const PlayerData p;
    EXPECT_EQ(p.AutoLockData.AutoLockFOV, 50);
    EXPECT_FLOAT_EQ(p.AutoLockData.AutoLockRecoverSpeed, 4.0f);
    EXPECT_FLOAT_EQ(p.AutoLockData.AutoLockDistanceMin, 3.0f);
    EXPECT_FLOAT_EQ(p.AutoLockData.AutoLockduration, 0.1f);
    EXPECT_FLOAT_EQ(p.AutoLockData.AutoLockdelay, 0.3f);
    EXPECT_FLOAT_EQ(p.AutoLockData.AutoLockDistanceMax, 100.0f);
    EXPECT_FALSE(p.AutoLockData.AutoLockActive);
    EXPECT_TRUE(p.IsOnGround);
    EXPECT_FLOAT_EQ(p.AimAccuracy, 1.0f);
    // A new record already owns an empty buff state, so its buff list can be read before a battle
    // has been set up.
    ASSERT_NE(p.BuffState, nullptr);
    EXPECT_TRUE(p.BuffState->GetPlayerBuffList().empty());

    AutoLockData lock;
    lock.AutoLockActive = true;
    lock.AutoLockDistanceMax = 12;
    // With false the distance goes back from 12 to 100 and the lock stays active. The revive
    // tested above ends with the lock off as well, so that part is not done by this call with
    // false.
    lock.ResetData(false);
    EXPECT_TRUE(lock.AutoLockActive);
    EXPECT_FLOAT_EQ(lock.AutoLockDistanceMax, 100.0f);
}

}  // namespace
}  // namespace battle_test
