/*
 * Builds the world a profile test runs in and takes it down again. Tables holds the content as
 * tab-separated text, MakeContent turns it into a ProfileContent together with lists given in
 * code, and ProfileTest installs that content along with the store folder, clock and zone. All of
 * these are process-wide, which is why they are reset on both sides of a test. A test then calls
 * Start, and may first swap the content with UseTables or move the clock with SetNow.
 */
#pragma once
// A small, fully known content set and a fresh save folder per test, with the wall clock pinned and the
// device zone fixed, so that every profile rule can be checked against exact values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/math/Random.h"
#include "engine/save/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeZone.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/support/Log.h"
#include "tests/support/Tables.h"
#include "tests/support/TempDir.h"

namespace profile_test {

// Wednesday 2024-03-13 04:00:00 UTC (12:00 at UTC+8).
inline constexpr std::int64_t kT0 = 1710302400;
// The fixture's zone has a fixed offset, so adding this lands on the same local time one day
// later.
inline constexpr std::int64_t kDay = 86400;

// One string per table, with column names on the first line and a bar between several values in
// one cell. The members can be changed separately, so a test can copy the defaults, replace one
// table and pass the result to UseTables.
struct Tables {
    std::string GameConst =
        "ID\tDailyTaskNum\tWeeklyTaskNum\tTowerUpdateTime\tTowerMaxLevel\n"
        "1\t3\t5\t3\t4\n";
    std::string Props =
        "ID\tType\tUnlockLevel\tDefaultCount\tGoodsType\n"
        "1\tGrenade\t1\t3\tGrenade\n"
        "2\tBoots\t3\t1\tBoots\n";
    std::string FunctionUnlock =
        "ID\tNormalType\tNormalUnlockLevelID\n"
        "1\tWeaponFun\t1\n"
        "2\tTalentFun\t2\n"
        "3\tPVPMode\t3\n";
    // UnlockSort does not follow the row order: M4A1 has 1 and AK47 has 2, though AK47 comes
    // first. SSG08 is also the one gun whose GoodsType has another name, so the two columns are
    // not interchangeable.
    std::string Weapons =
        "ID\tType\tUnlockType\tUnlockSort\tUnlockEnergyCost\tEnergyReward\tGoodsType\n"
        "1\tMP5\tDefault\t0\t0\t0\tMP5\n"
        "2\tAK47\tEnergy\t2\t150\t10\tAK47\n"
        "3\tM4A1\tEnergy\t1\t200\t10\tM4A1\n"
        "4\tRemington_870\tDefault\t0\t0\t0\tRemington_870\n"
        "5\tBenelli_M4\tEnergy\t3\t300\t10\tBenelli_M4\n"
        "6\tSSG08\tDefault\t0\t0\t0\tScout\n"
        "7\tAWP\tEnergy\t0\t350\t10\tAWP\n";
    // Here the cost comes before the sort number, the reverse of the gun table; take care when
    // copying rows between them.
    std::string MeleeWeapon =
        "ID\tType\tUnlockType\tUnlockCost\tUnlockSort\tGoodsType\n"
        "1\tDagger\tDefault\t0\t0\tDagger\n"
        "2\tButterflyKnife\tEnergy\t100\t1\tButterflyKnife\n"
        "3\tZombie1\tDefault\t0\t0\tZombie1\n"
        "4\tZombie2\tTask\t50\t0\tZombie2\n";
    std::string StarReward =
        "ID\tItemStars\tADItemID\tDuration\n"
        "1\t3|5|10\t4|5|6\t7\n"
        "2\t3|5|10\t4|5|6\t7\n"
        "3\t3|5|10\t4|5|6\t7\n";
    std::string PlayerAttribute =
        "ID\tType\tNameID\tMaxLevel\n"
        "1\tHealthPoint\t1169\t3\n"
        "2\tMovingSpeed\t1171\t3\n"
        "3\tBaseDamage\t1170\t3\n"
        "4\tHeadShotDamage\t1172\t3\n";
    // Three rows, to match the MaxLevel of 3 above. Cells in the first attribute column hold two
    // values, the others one.
    std::string PlayerAttributeLevel =
        "ID\tPlayerAttributeType1\tPlayerAttributeType2\tPlayerAttributeType3\tPlayerAttributeType4\n"
        "1\t0.05|100\t0.05\t0.05\t0.05\n"
        "2\t0.05|200\t0.05\t0.05\t0.05\n"
        "3\t0.1|300\t0.05\t0.05\t0.05\n";
    // Time sorts the rows into lists: 1 for daily, 7 for weekly and 0 for permanent. The weights
    // are all equal, so none of them favours a task in a draw.
    std::string Task =
        "ID\tType\tTime\tWeight\n"
        "101\tPlayMode\t1\t10\n"
        "102\tWinMode\t1\t10\n"
        "103\tKillEnemy\t1\t10\n"
        "104\tUseProp\t1\t10\n"
        "105\tGetStar\t1\t10\n"
        "201\tPlayMode\t7\t10\n"
        "202\tWinMode\t7\t10\n"
        "203\tKillEnemy\t7\t10\n"
        "204\tGetCrown\t7\t10\n"
        "301\tMainTaskRechLevel\t0\t10\n"
        "302\tKillEnemy\t0\t10\n";
    // The totals are cumulative: 60 kills lie between 50 and 100, which is rank 3, and 200 are
    // past the last step.
    std::string MilitaryRank =
        "ID\tExpTotal\n"
        "1\t0\n"
        "2\t20\n"
        "3\t50\n"
        "4\t100\n"
        "5\t180\n";

    // Reads the strings as they are at the call, so later edits to them do not reach a Config
    // built earlier.
    std::shared_ptr<Config> Build() const {
        return test_support::TablesFromTsv({{0, GameConst},
                                            {3, Props},
                                            {6, FunctionUnlock},
                                            {7, Weapons},
                                            {8, MeleeWeapon},
                                            {9, StarReward},
                                            {12, PlayerAttribute},
                                            {13, PlayerAttributeLevel},
                                            {14, Task},
                                            {15, MilitaryRank}});
    }
};

// The weapons listed here are the same ones that have rows in the tables. Keep both in step when
// adding one.
inline std::shared_ptr<ProfileContent> MakeContent(const Tables& tables = Tables{}) {
    using S = FPSWeaponEquipState;
    auto c = std::make_shared<ProfileContent>();
    c->tables = tables.Build();
    c->levelMax = 5;
    c->shooterWeapons = {
        {FPSShooterWeaponType::MP5, S::Equip2MainSlot, 7, 1},
        {FPSShooterWeaponType::AK47, S::Equip2MainSlot, 5, 1},
        {FPSShooterWeaponType::M4A1, S::Equip2MainSlot, 6, 1},
        {FPSShooterWeaponType::Remington_870, S::Equip2ShotgunSlot, 4, 1},
        {FPSShooterWeaponType::Benelli_M4, S::Equip2ShotgunSlot, 4, 2},
        {FPSShooterWeaponType::SSG08, S::Equip2SniperSlot, 9, 1},
        {FPSShooterWeaponType::AWP, S::Equip2SniperSlot, 3, 1},
    };
    c->meleeWeapons = {
        {FPSMeleeWeaponType::Dagger, S::Equip2MeleeSlot},
        {FPSMeleeWeaponType::ButterflyKnife, S::Equip2MeleeSlot},
        {FPSMeleeWeaponType::Zombie1, S::Equip2ZombieSlot},
        {FPSMeleeWeaponType::Zombie2, S::Equip2ZombieSlot},
    };
    c->pvpTypes = {LevelType::PVPTeam, LevelType::PVPZombie};
    c->pvpMaps = {{3, 0, 0}, {4, 500, 4}};
    c->zombieMaps = {{5, 0, 0}, {6, 800, 9}};
    return c;
}

// Records what is logged during its lifetime; Mentions looks at the warnings.
class WarningCapture {
public:
    // A text logged at another level does not count, even if it matches.
    bool Mentions(const std::string& text) const { return log_.Mentions(text, engine::LogType::Warning); }

private:
    test_support::LogCapture log_;
};

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before everything else here, or it would undo the clock, zone and content set
        // below.
        engine::StaticReset::RunAll();
        engine::Random::ResetForTests();
        // After the reset, which puts the save folder back to the default.
        engine::SaveStore::SetDirectory(dir_.path());
        // 480 minutes is UTC+8, which makes kT0 noon local time.
        SetZone(480);
        SetNow(kT0);
        content_ = MakeContent();
        ProfileContent::Set(content_);
    }
    void TearDown() override {
        engine::Random::ResetForTests();
        // Moves the store off the temporary folder while that still exists: dir_ is a member and
        // is removed after TearDown, when the fixture object is destroyed.
        engine::StaticReset::RunAll();
    }

    static void SetNow(std::int64_t t) { engine::Clock::SetFixedSeconds(t); }
    static void SetZone(std::int32_t offsetMinutes) {
        engine::TimeZone::SetLocal(std::make_shared<engine::FixedTimeZone>(offsetMinutes));
    }
    void UseTables(const Tables& tables) {
        auto c = MakeContent(tables);
        // The PvP types in use are carried over, so a test may change them before or after
        // swapping tables. Other changes made to content_ are lost.
        c->pvpTypes = content_->pvpTypes;
        content_ = c;
        ProfileContent::Set(content_);
    }
    static engine::SaveStore& Store() { return engine::SaveStore::Default(); }

    // A started profile: Init on the current store.
    std::unique_ptr<LocalData> Start() {
        auto p = std::make_unique<LocalData>();
        // The result of Init is dropped, so a test that expects a start to fail has to build its
        // LocalData itself.
        p->Init();
        return p;
    }

    std::shared_ptr<ProfileContent> content_;
    test_support::QuietLog quiet_;
    test_support::TempDir dir_{"skirmish-profile"};
};

inline const std::vector<std::string_view>& AllKeys() {
    static const std::vector<std::string_view> keys(LocalData::kAllKeys.begin(), LocalData::kAllKeys.end());
    return keys;
}

// Keeps the order of the list, so comparing the result checks the order of the tasks as well as
// which ones are there.
inline std::vector<std::int32_t> Ids(const std::vector<TaskStateData>& list) {
    std::vector<std::int32_t> ids;
    for (const auto& t : list) ids.push_back(t.id);
    return ids;
}

}  // namespace profile_test
