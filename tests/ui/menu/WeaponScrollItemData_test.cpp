// The measures the weapon screen's attribute bars show for a gun, a zombie arm and a melee weapon.
#include "ui/menu/WeaponScrollItemData.h"

#include <gtest/gtest.h>

#include "tests/support/PrintCase.h"

namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Fills weapon records by hand, wraps them as scroll items and compares each measure in its two
// forms: a bar progress from 0 to 1 and a text. No engine or profile is set up, as the results
// come from the record's fields alone. Bars are limited at both ends, while texts may show the
// unlimited value.
struct FireRateCase {
    const char* name;
    float fireTime, fireIdleTime, pullBlotTime;
    float progress;
    const char* text;
};

class GunFireRate : public ::testing::TestWithParam<FireRateCase> {};

// The cycle is the sum of the three times. Taking 0.05 s, 0.03 s and 0.02 s gives 0.1 s: the bar
// is 0.05 / 0.1 = 0.5 and the text 1 / 0.1 = 10.0 per second.
TEST_P(GunFireRate, TheBarFillsFromTheCycleCappedAtTwoSeconds) {
    const FireRateCase& c = GetParam();
    ShooterWeaponItem gun;
    gun.fireTime = c.fireTime;
    gun.fireIdleTime = c.fireIdleTime;
    gun.pullBlotTime = c.pullBlotTime;
    const WeaponScrollItemData item = WeaponScrollItemData::Gun(gun);
    EXPECT_FLOAT_EQ(item.GetFireRateProgress(), c.progress);
    EXPECT_EQ(item.GetFireRateValue(), c.text);
}

// The cap applies to the bar only: a 4 s cycle gives 0.05 / 2 = 0.025, but its text still uses 4
// s, 0.25 shown as 0.2. A zero cycle must not be divided by; it gives a full bar and a rate of 0.
INSTANTIATE_TEST_SUITE_P(
    Cycles, GunFireRate,
    ::testing::Values(FireRateCase{"UnderFiftyMillisecondsIsFull", 0.02f, 0.02f, 0.0f, 1.0f, "25.0/s"},
                      FireRateCase{"ATenthIsHalf", 0.05f, 0.03f, 0.02f, 0.5f, "10.0/s"},
                      FireRateCase{"FourSecondsCountAsTwo", 2.0f, 1.0f, 1.0f, 0.025f, "0.2/s"},
                      FireRateCase{"NoCycleShowsNoRate", 0.0f, 0.0f, 0.0f, 1.0f, "0/s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponMeasures, GunsShowDamageAmmoAndSpeedWithinTheirBars) {
    ShooterWeaponItem gun;
    gun.damageMin = 700;
    gun.clipSize = 30;
    // Counts clips, not rounds: 4 clips of 30 give the 120 in the text.
    gun.ammoCount = 4;
    gun.weaponMoveSpeed = 225.9f;
    const WeaponScrollItemData item = WeaponScrollItemData::Gun(gun);
    EXPECT_FLOAT_EQ(item.GetDamageProgress(), 1.0f) << "a progress is limited to 1";
    EXPECT_EQ(item.GetDamageValue(), "700");
    EXPECT_FLOAT_EQ(item.GetAmmoProgress(), 0.4f);
    EXPECT_EQ(item.GetAmmoValue(), "30/120");
    // The bar starts at 150 and is full at 300, so 225.9 gives 0.506. The text drops the fraction.
    EXPECT_FLOAT_EQ(item.GetMoveSpeedProgress(), (225.9f - 150.0f) / 150.0f);
    EXPECT_EQ(item.GetMoveSpeedValue(), "225cm/s");

    // Zero clips means ammunition without end, so the bar is full, not empty. A speed of 100 lies
    // below the bar's start and would give -0.33 without the limit.
    gun.ammoCount = 0;
    gun.weaponMoveSpeed = 100.0f;
    const WeaponScrollItemData endless = WeaponScrollItemData::Gun(gun);
    EXPECT_FLOAT_EQ(endless.GetAmmoProgress(), 1.0f);
    EXPECT_EQ(endless.GetAmmoValue(), "\xE2\x88\x9E");
    EXPECT_FLOAT_EQ(endless.GetMoveSpeedProgress(), 0.0f) << "a negative progress gives 0";
}

TEST(WeaponMeasures, ArmsAndMeleeWeaponsShowHealthRangeAndSwingRate) {
    MeleeWeaponItem arm;
    // The slot in the record decides the item's type; the last check changes only this field and
    // gets Melee instead of Zombie.
    arm.state = FPSWeaponEquipState::Equip2ZombieSlot;
    arm.health = 350;
    arm.attackDistance = 1.5f;
    arm.attackTime = 0.8f;
    const WeaponScrollItemData item = WeaponScrollItemData::Melee(arm);
    EXPECT_EQ(item.equipType, EquipUIItemType::Zombie);
    EXPECT_FLOAT_EQ(item.GetHealthProgress(), 0.5f);
    EXPECT_EQ(item.GetHealthValue(), "350");
    EXPECT_FLOAT_EQ(item.GetAttackRangeProgress(), 0.5f);
    EXPECT_EQ(item.GetAttackRangeValue(), "1.5m ");
    EXPECT_FLOAT_EQ(item.GetFireRateProgress(), 0.4f);
    // One swing in 0.8 s is 1.25 per second, shown with one decimal.
    EXPECT_EQ(item.GetFireRateValue(), "1.2/s");

    arm.state = FPSWeaponEquipState::Equip2MeleeSlot;
    EXPECT_EQ(WeaponScrollItemData::Melee(arm).equipType, EquipUIItemType::Melee);
}

}  // namespace
