/*
 * Checks which guns and melee weapons are held, unlocked and equipped, and how a profile repairs
 * or completes that state. FPSWeaponState's static methods work on the profile last started, so
 * each test calls Start() first and keeps the profile alive while using them. Each weapon belongs
 * to one equip slot, and its record holds an energy count and an equipped flag; whether it is
 * unlocked follows from the energy. Several tests read the store again to show that a change was
 * written, not just made in memory.
 */
#include "data/profile/FPSWeaponState.h"
#include "tests/data/profile/ProfileFixture.h"
#include "tests/support/PrintCase.h"

namespace profile_test {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using G = FPSShooterWeaponType;
using M = FPSMeleeWeaponType;
using S = FPSWeaponEquipState;
using GunMap = std::map<G, FPSWeaponState>;

TEST_F(ProfileTest, GunMissingFromTheProfileIsAddedByItsUnlockType) {
    { auto p = Start(); }
    // The second start finds only these two guns and has to add the other five.
    GunMap saved{{G::AK47, {150, false}}, {G::SSG08, {0, true}}};
    Store().Save(LocalData::QV_ShotWeaponState, saved);
    auto p = Start();
    EXPECT_EQ(p->shotWeaponState.size(), 7u);
    EXPECT_EQ(p->shotWeaponState.at(G::AK47).energy, 150);  // kept
    EXPECT_TRUE(p->shotWeaponState.at(G::MP5).equiped);     // Default: unlocked and equipped
    EXPECT_FALSE(p->shotWeaponState.at(G::M4A1).equiped);   // Energy: locked
    EXPECT_EQ(p->shotWeaponState.at(G::M4A1).energy, 0);
    // The read ends by writing the completed map.
    EXPECT_EQ(Store().Load<GunMap>(LocalData::QV_ShotWeaponState).size(), 7u);
}

TEST_F(ProfileTest, TwoGunsEquippedInOneSlotResolveToTheFirstUntilOneIsEquipped) {
    { auto p = Start(); }
    GunMap saved = Store().Load<GunMap>(LocalData::QV_ShotWeaponState);
    saved[G::AK47] = {150, true};  // unlocked, and equipped beside MP5
    Store().Save(LocalData::QV_ShotWeaponState, saved);
    auto p = Start();
    // Starting doesn't settle the clash: both flags stay set, and only the lookups by slot choose
    // one.
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(G::MP5));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(G::AK47));
    EXPECT_EQ(FPSWeaponState::GetDefaultEquipShotWeapon(S::Equip2MainSlot), G::MP5);
    EXPECT_EQ(FPSWeaponState::GetCurrentEquipedMainWeaponType(), G::MP5);

    // Equipping clears the other guns of the same slot, which ends the clash, and writes the map
    // to the store without a separate save.
    FPSWeaponState::SwitchWeaponEquipState(G::AK47, true);
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(G::MP5));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(G::AK47));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(G::Remington_870));  // other slots untouched
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(G::SSG08));
    EXPECT_EQ(FPSWeaponState::GetDefaultEquipShotWeapon(S::Equip2MainSlot), G::AK47);
    const GunMap stored = Store().Load<GunMap>(LocalData::QV_ShotWeaponState);
    EXPECT_FALSE(stored.at(G::MP5).equiped);
    EXPECT_TRUE(stored.at(G::AK47).equiped);
}

// A case names either a gun or a melee weapon and its slot's default. A gun left at None selects
// the melee branch.
struct LockedEquipCase {
    const char* name;
    G gun = G::None;
    M melee = M::None;
    G gunDefault = G::None;
    M meleeDefault = M::None;
};

class LockedEquipTest : public ProfileTest, public ::testing::WithParamInterface<LockedEquipCase> {};

TEST_P(LockedEquipTest, LockedEquippedWeaponGivesWayToItsSlotDefault) {
    const LockedEquipCase& c = GetParam();
    auto p = Start();
    if (c.gun != G::None) {
        FPSWeaponState::SwitchWeaponEquipState(c.gun, false);  // a trial: equipped while locked
        // The default must have been displaced first, or finding it equipped after the repair
        // would prove nothing.
        ASSERT_FALSE(FPSWeaponState::GetWeaponIsEquip(c.gunDefault));
        FPSWeaponState::CheckWeaponState();
        EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(c.gun));
        EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(c.gunDefault));
        EXPECT_TRUE(Store().Load<GunMap>(LocalData::QV_ShotWeaponState).at(c.gunDefault).equiped);
    } else {
        // Melee weapons are kept in a map and under a store key of their own, so the repair is
        // checked for them too.
        FPSWeaponState::SwitchMeleeWeaponEquipState(c.melee, false);
        FPSWeaponState::CheckWeaponState();
        EXPECT_FALSE(FPSWeaponState::GetMeleeIsEquip(c.melee));
        EXPECT_TRUE(FPSWeaponState::GetMeleeIsEquip(c.meleeDefault));
        using MeleeMap = std::map<M, FPSWeaponState>;
        EXPECT_TRUE(Store().Load<MeleeMap>(LocalData::QV_MeleeWeaponState).at(c.meleeDefault).equiped);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profile, LockedEquipTest,
    ::testing::Values(LockedEquipCase{"Shotgun", G::Benelli_M4, M::None, G::Remington_870},
                      LockedEquipCase{"Main", G::M4A1, M::None, G::MP5},
                      LockedEquipCase{"Sniper", G::AWP, M::None, G::SSG08},
                      LockedEquipCase{"ZombieArm", G::None, M::Zombie2, G::None, M::Zombie1},
                      LockedEquipCase{"Knife", G::None, M::ButterflyKnife, G::None, M::Dagger}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, UnlockNeedsTheFullEnergyAndTheNextOfferFollowsUnlockSort) {
    auto p = Start();
    EXPECT_EQ(FPSWeaponState::GetCurrentLockWeapon(), G::M4A1);  // sort 1
    // One short of the cost of 200: still locked, with progress 199 / 200 = 0.995.
    p->SaveWeaponState(G::M4A1, FPSWeaponState{199, false});
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsUnlock(G::M4A1));
    EXPECT_FLOAT_EQ(FPSWeaponState::GetWeaponEnergyPropgress(G::M4A1), 0.995f);
    p->SaveWeaponState(G::M4A1, FPSWeaponState{200, false});
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsUnlock(G::M4A1));
    EXPECT_EQ(FPSWeaponState::GetCurrentLockWeapon(), G::AK47);  // sort 2
    p->SaveWeaponState(G::AK47, FPSWeaponState{150, false});
    // M4A1, AK47 and Benelli_M4 are now unlocked, which leaves no gun with a sort above 0 to
    // offer.
    p->SaveWeaponState(G::Benelli_M4, FPSWeaponState{300, false});
    EXPECT_EQ(FPSWeaponState::GetCurrentLockWeapon(), G::None);  // AWP has sort 0: never offered
    EXPECT_EQ(FPSWeaponState::GetCurrentLockMelee(), M::ButterflyKnife);
}

TEST_F(ProfileTest, LookupsOfTypesTheProfileOrAssetLacks) {
    auto p = Start();
    // Gatlin isn't in the asset, so the slot falls back to main, while the define is null and the
    // goods type None. Callers must check the define before reading it.
    EXPECT_EQ(FPSWeaponState::GetSlot(G::Gatlin), S::Equip2MainSlot);
    EXPECT_EQ(FPSWeaponState::GetSlot(G::Benelli_M4), S::Equip2ShotgunSlot);
    EXPECT_EQ(FPSWeaponState::GetWeaponDefine(G::Gatlin), nullptr);
    EXPECT_EQ(FPSWeaponState::GetGoodsType(G::SSG08), GoodsType::Scout);
    EXPECT_EQ(FPSWeaponState::GetGoodsType(G::Gatlin), GoodsType::None);
    // A prop without a record comes back as an empty, locked one, so callers need no separate
    // check for it.
    const FPSPropState missing = FPSPropState::GetPropState(FPSPropType::Armor);
    EXPECT_EQ(missing.count, 0);
    EXPECT_TRUE(missing.isLock);
    // No record: nothing is stored for it, though its (main) slot is cleared; lookups fall back to the
    // default.
    FPSWeaponState::SwitchWeaponEquipState(G::Gatlin, true);
    EXPECT_FALSE(p->shotWeaponState.contains(G::Gatlin));
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(G::MP5));
    // With no gun in the slot flagged as equipped, the lookup still returns a usable gun.
    EXPECT_EQ(FPSWeaponState::GetDefaultEquipShotWeapon(S::Equip2MainSlot), G::MP5);
}

TEST_F(ProfileTest, NextSkinIsTheFirstLockedHigherLevelOfTheSameFamily) {
    auto p = Start();
    EXPECT_EQ(FPSWeaponState::GetCurrentUnlockSkinWeapon(S::Equip2ShotgunSlot), G::Benelli_M4);
    p->SaveWeaponState(G::Benelli_M4, FPSWeaponState{300, false});
    // Once Benelli_M4 is unlocked, no higher locked level remains in the shotgun slot.
    EXPECT_EQ(FPSWeaponState::GetCurrentUnlockSkinWeapon(S::Equip2ShotgunSlot), G::None);
    // The main slot still has locked guns, M4A1 and AK47, but sharing a slot isn't enough to be
    // the next skin.
    EXPECT_EQ(FPSWeaponState::GetCurrentUnlockSkinWeapon(S::Equip2MainSlot), G::None);
}

}  // namespace
}  // namespace profile_test
