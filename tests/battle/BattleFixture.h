/*
 * Builds one set of tab-separated tables and one set of in-memory assets, and installs both where
 * the profile, battle and text code look them up. A test derives from BattleTest, whose SetUp
 * brings up the runtime, then the save folder, clock and zone, then the content, and only then the
 * profile. For other data, a test edits a Tables value or assets_ and calls Install again. The
 * tables and assets describe the same weapons, props and levels, so a row added on one side often
 * needs its partner on the other.
 */
#pragma once
// A small, fully known content set for the battle records: tables, a level asset with three missions and
// four tower floors (floor 4 has no Levels row), an arena asset with a team, a melee and a zombie map, the
// weapon, player and prop assets; a fresh runtime, save folder and published profile per test, with the
// wall clock pinned and the random source scriptable.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "battle/match/MatchData.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/save/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeZone.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/support/Log.h"
#include "tests/support/Tables.h"
#include "tests/support/TempDir.h"

namespace battle_test {

// Each string is one table: a line of column names, then a line per row, with cells matched to
// columns by position. Adjacent literals are joined, so every row needs its own "\n" and an empty
// cell still needs its tab. The members are plain strings, so a test can replace a single table
// and keep the rest.
struct Tables {
    // TowerMaxLevel is 4, the same as SkyscraperLevelMax and the number of floorItems in Assets;
    // change them together.
    std::string GameConst =
        "ID\tPVPRewardBase\tPVPKillReward\tPVPDeadthReward\tDailyTaskNum\tWeeklyTaskNum\tTowerUpdateTime\t"
        "TowerMaxLevel\n"
        "1\t100\t20\t-10\t1\t1\t3\t4\n";
    // Level 2 carries the scales the bot values are checked with.
    std::string Levels =
        "ID\tStar1Headshot\tStar2Headshot\tStar3Headshot\tCrownHeadshot\tHealthScale\tDamageScale\t"
        "TowerHealthScale\tTowerDamageScale\n"
        "1\t0\t1\t2\t3\t1\t1\t1\t1\n"
        "2\t0\t2\t4\t5\t0.75\t1.5\t1.25\t2\n"
        "3\t1\t2\t3\t4\t1\t1\t1\t1\n";
    // Name, serial, country and rank are unique, so any of them identifies a row. The icon does
    // not: it repeats after five, so bots 1, 6 and 11 all have Icon1.
    std::string Bots =
        "ID\tRobotName\tRobotSerNum\tRobotCountry\tRobotIcon\tRank\n"
        "1\tAlder\t11\tUS\tIcon1\t1\n"
        "2\tBirch\t12\tDE\tIcon2\t2\n"
        "3\tCedar\t13\tFR\tIcon3\t3\n"
        "4\tDogwood\t14\tJP\tIcon4\t4\n"
        "5\tElm\t15\tGB\tIcon5\t5\n"
        "6\tFir\t16\tIT\tIcon1\t6\n"
        "7\tGinkgo\t17\tES\tIcon2\t7\n"
        "8\tHazel\t18\tBR\tIcon3\t8\n"
        "9\tIvy\t19\tCA\tIcon4\t9\n"
        "10\tJuniper\t20\tAU\tIcon5\t10\n"
        "11\tKapok\t21\tKR\tIcon1\t11\n"
        "12\tLarch\t22\tSE\tIcon2\t12\n";
    // AK47 twice: the first row decides.
    std::string BotWeapons =
        "ID\tType\tDamage\tPVPDamage\tHeadshotRate\tClipSize\tShotWaitMin\tPlayerWeaponMap\tPlayerMeleeMap\n"
        "1\tAK47\t15\t25\t30\t30\t0.5\tAK47\tNone\n"
        "2\tAWP\t45\t101\t80\t5\t1.5\tAWP\tNone\n"
        "3\tDagger\t33\t33\t0\t0\t0\tNone\tDagger\n"
        "4\tAK47\t99\t99\t0\t10\t0\tM4A1\tNone\n"
        "5\tM4A1\t21\t22\t0\t30\t0\tM4A1\tNone\n";
    // BaseHealthBuff1 and BaseHealthDebuff1 both store BaseHealth with 10, so the parameter's sign
    // does not tell a gain from a loss; EffectType does. The levels have gaps: ShotSpeed has only
    // LV2, and GetGrenade has LV1 and LV3 but no LV2.
    std::string BattleBuff =
        "ID\tBuffType\tEffectType\tLvType\tPropertyType\tPropertyParam\tIconID\tNameLangID\tDescLangID\n"
        "10101\tBaseHealthBuff1\tBuff\tLV1\tBaseHealth\t10\t1\t3001\t3101\n"
        "10102\tBaseHealthBuff2\tBuff\tLV2\tBaseHealth\t20\t1\t3001\t3101\n"
        "10103\tBaseHealthBuff3\tBuff\tLV3\tBaseHealth\t30\t1\t3001\t3101\n"
        "10201\tBaseDamageBuff1\tBuff\tLV1\tBaseDamage\t10\t2\t3002\t3101\n"
        "10202\tBaseDamageBuff2\tBuff\tLV2\tBaseDamage\t20\t2\t3002\t3101\n"
        "10203\tBaseDamageBuff3\tBuff\tLV3\tBaseDamage\t30\t2\t3002\t3101\n"
        "10502\tShotSpeedBuff2\tBuff\tLV2\tShotSpeed\t25\t5\t3005\t3101\n"
        "10801\tGetGrenadeBuff1\tBuff\tLV1\tGetGrenade\t2\t8\t3008\t3108\n"
        "10803\tGetGrenadeBuff3\tBuff\tLV3\tGetGrenade\t-1\t8\t3008\t3108\n"
        "11101\tGetWeaponBuff1\tBuff\tLV1\tGetWeapon\t5\t11\t3011\t3111\n"
        "11201\tBaseHealthDebuff1\tDebuff\tLV1\tBaseHealth\t10\t12\t3012\t3101\n"
        "11801\tBanRifileDebuff\tDebuff\tNone\tBanWeapon\t1\t18\t3018\t3118\n"
        "12101\tBanGrenadeDebuff\tDebuff\tNone\tBanProp\t1\t21\t3021\t3121\n";
    // Floor 2 imposes two debuffs; floor 3's list holds only None.
    std::string TowerReward =
        "ID\tDebuffList\n"
        "1\t\n"
        "2\tBaseHealthDebuff1|BanRifileDebuff\n"
        "3\tNone|None\n";
    // The texts differ in their slots: 3108 takes two values, the other buff texts one. With 10 in
    // its slot, 3101 reads "Strength +10%"; the health, damage and shot-speed rows share it. 3018
    // has no space before its slot, so whatever fills it follows the word directly.
    std::string Language =
        "ID\tEnglish\n"
        "1202\trifle\n"
        "1203\tsniper rifle\n"
        "1204\tshotgun\n"
        "1205\tknife\n"
        "1206\tclaws\n"
        "3001\tVitality {0}\n"
        "3002\tFury {0}\n"
        "3101\tStrength +{0}%\n"
        "3108\tGet {0} x{1}\n"
        "3111\tArmed with the {0}\n"
        "3018\tDisarmed{0}\n"
        "3118\tNo {0}\n"
        "3121\tNo {0} allowed\n";
    // The same five guns appear in Assets and in the profile list in Install. SSG08 has the goods
    // type Scout, so code that mixes up Type and GoodsType gives a different answer on that row.
    std::string Weapons =
        "ID\tType\tUnlockType\tUnlockSort\tUnlockEnergyCost\tEnergyReward\tGoodsType\n"
        "1\tMP5\tDefault\t0\t0\t0\tMP5\n"
        "2\tAK47\tEnergy\t1\t150\t10\tAK47\n"
        "3\tRemington_870\tDefault\t0\t0\t0\tRemington_870\n"
        "4\tSSG08\tDefault\t0\t0\t0\tScout\n"
        "5\tAWP\tEnergy\t2\t350\t10\tAWP\n";
    std::string MeleeWeapon =
        "ID\tType\tUnlockType\tUnlockCost\tUnlockSort\tGoodsType\n"
        "1\tDagger\tDefault\t0\t0\tDagger\n"
        "2\tZombie1\tDefault\t0\t0\tZombie1\n"
        "3\tZombie2\tDefault\t0\t0\tZombie2\n";
    // Only these two props have rows, while Assets holds items for four; BloodTonic and RPGBullet
    // are the items without a row.
    std::string Props =
        "ID\tType\tUnlockLevel\tDefaultCount\tGoodsType\n"
        "1\tGrenade\t1\t3\tGrenade\n"
        "2\tCartridge\t1\t2\tCartridge\n";
    // The task function opens at level 2.
    std::string FunctionUnlock =
        "ID\tNormalType\tNormalUnlockLevelID\n"
        "11\tTaskFun\t2\n";
    // MaxLevel 3 matches the three rows of PlayerAttributeLevel, and the four rows here match its
    // four value columns.
    std::string PlayerAttribute =
        "ID\tType\tNameID\tMaxLevel\n"
        "1\tHealthPoint\t1\t3\n"
        "2\tMovingSpeed\t2\t3\n"
        "3\tBaseDamage\t3\t3\n"
        "4\tHeadShotDamage\t4\t3\n";
    // All three rows are alike, so a result does not show which row was read. 0.25 and 0.5 are
    // exact in binary floating point, so small sums of them can be compared exactly.
    std::string PlayerAttributeLevel =
        "ID\tPlayerAttributeType1\tPlayerAttributeType2\tPlayerAttributeType3\tPlayerAttributeType4\n"
        "1\t0.25\t0.5\t0.5\t0.25\n"
        "2\t0.25\t0.5\t0.5\t0.25\n"
        "3\t0.25\t0.5\t0.5\t0.25\n";
    std::string StarReward =
        "ID\tItemStars\tADItemID\tDuration\n"
        "1\t3|5|10\t1|1|1\t7\n";
    // Each Time value has a single row, so a pick among tasks of one Time has one candidate
    // whatever the random draw.
    std::string Task =
        "ID\tType\tTime\tRequiredNumber\tWeight\n"
        "101\tPlayMode\t1\t5\t10\n"
        "201\tWinMode\t7\t5\t10\n"
        "301\tKillEnemy\t0\t100\t10\n";
    std::string MilitaryRank =
        "ID\tExpTotal\n"
        "1\t0\n"
        "2\t20\n";

    std::shared_ptr<Config> Build() const {
        // The number, not the position in this list, says which table a text is: Props is 3 and
        // BotWeapons 4, although the members are declared the other way round. Numbers 5, 10, 11
        // and 16 are not supplied.
        return test_support::TablesFromTsv({{0, GameConst},
                                            {1, Levels},
                                            {2, Bots},
                                            {3, Props},
                                            {4, BotWeapons},
                                            {6, FunctionUnlock},
                                            {7, Weapons},
                                            {8, MeleeWeapon},
                                            {9, StarReward},
                                            {12, PlayerAttribute},
                                            {13, PlayerAttributeLevel},
                                            {14, Task},
                                            {15, MilitaryRank},
                                            {17, BattleBuff},
                                            {18, TowerReward},
                                            {19, Language}});
    }
};

inline LevelSingleData Level(SceneType scene, LevelType mode, std::int32_t tCount, std::int32_t time) {
    LevelSingleData d;
    d.scene = scene;
    d.mode = mode;
    d.tCount = tCount;
    d.pvpGameTime = time;
    // 5 differs from the 0 and 6 that the templates store as damageTargets, so a test can tell
    // whether a value came from the level or from a bot template.
    d.playerTarget = static_cast<AIDamageTarget>(5);
    LevelAreaData area;
    area.areaLength = 2;
    area.areaWidth = 2;
    d.areas.push_back(area);
    return d;
}

inline LevelAIMoudleItem Template(AIWeaponType weapon, std::int32_t damageTargets = 0) {
    LevelAIMoudleItem item;
    item.data.weapon = weapon;
    item.data.damageTargets = static_cast<AIDamageTarget>(damageTargets);
    return item;
}

// Every map has the same count, 5, and time, 300, so only scene and mode tell maps apart. The
// three areas differ from one another, so a side given another side's area shows up.
inline LevelPVPData Map(SceneType scene, LevelType mode) {
    LevelPVPData m;
    m.sceneType = scene;
    m.levelData.data = Level(scene, mode, 5, 300);
    m.tArea = AISpecialAreaType::Area02;
    m.ctArea = AISpecialAreaType::Area03;
    m.zombieArea = AISpecialAreaType::Area04;
    return m;
}

// Install hands these pointers on without copying what they point to, so a later edit through
// assets_ is seen by the installed battle content. Each Assets makes its own objects, so edits do
// not carry over to another test's fixture.
struct Assets {
    std::shared_ptr<LevelInfo> levels = std::make_shared<LevelInfo>();
    std::shared_ptr<LevelInfoPVPModeData> arena = std::make_shared<LevelInfoPVPModeData>();
    std::shared_ptr<WeaponInfo> weapons = std::make_shared<WeaponInfo>();
    std::shared_ptr<PlayerInfo> player = std::make_shared<PlayerInfo>();
    std::shared_ptr<PropInfo> props = std::make_shared<PropInfo>();

    Assets() {
        // Set by hand, not taken from the size of items; a test that adds or removes missions must
        // change both.
        levels->levelMax = 3;
        // The bot count identifies a level: missions have 5, 8 and 10, the floors below 4, 6, 7
        // and 9, with no repeats. The time does not, as mission 1 and floor 3 both have 120.
        levels->items = {{Level(SceneType::Blood, LevelType::Mission, 5, 120)},
                         {Level(SceneType::Blood, LevelType::Mission, 8, 150)},
                         {Level(SceneType::Blood, LevelType::Mission, 10, 180)}};
        levels->SkyscraperLevelMax = 4;
        levels->floorItems = {{Level(SceneType::Blood, LevelType::Skyscraper, 4, 100)},
                              {Level(SceneType::Blood, LevelType::Skyscraper, 6, 110)},
                              {Level(SceneType::Blood, LevelType::Skyscraper, 7, 120)},
                              {Level(SceneType::Blood, LevelType::Skyscraper, 9, 130)}};

        // Each template list has its own weapon, so a test sees which list a bot came from.
        arena->pvpMaps = {Map(SceneType::Arena1, LevelType::PVPTeam)};
        // Each of the three map lists holds one map with its own scene, so a random pick has one
        // outcome and the scene shows which list was used.
        arena->meleeMaps = {Map(SceneType::Arena2, LevelType::PVPMelee)};
        arena->zombieMaps = {Map(SceneType::Arena3, LevelType::PVPZombie)};
        arena->pvpTMoudles = {Template(AIWeaponType::AK47)};
        arena->pvpCTMoudles = {Template(AIWeaponType::M4A1)};
        arena->meleeTMoudles = {Template(AIWeaponType::Dagger)};
        arena->meleeCTMoudles = {Template(AIWeaponType::Katana)};
        arena->zombieTMoudles = {Template(AIWeaponType::P90)};
        arena->zombieCTMoudles = {Template(AIWeaponType::UMP)};
        // The one template with no weapon and with non-zero damage targets; those two values mark
        // a bot that came from this list.
        arena->zombieMoudles = {Template(AIWeaponType::None, 6)};

        // The names of AK47, Remington_870 and SSG08 differ from their table types, so a check on
        // the displayed name fails if the type name is used instead.
        for (auto [type, name] :
             {std::pair{FPSShooterWeaponType::MP5, "MP5"}, std::pair{FPSShooterWeaponType::AK47, "AK-47"},
              std::pair{FPSShooterWeaponType::Remington_870, "Remington"},
              std::pair{FPSShooterWeaponType::SSG08, "Scout"}, std::pair{FPSShooterWeaponType::AWP, "AWP"}}) {
            ShooterWeaponItem gun;
            gun.type = type;
            gun.weaponName = name;
            weapons->shooterWeapons.push_back(gun);
        }
        // Zombie2 has a table row but no item.
        for (auto [type, health] :
             {std::pair{FPSMeleeWeaponType::Dagger, 0}, std::pair{FPSMeleeWeaponType::Zombie1, 400}}) {
            MeleeWeaponItem melee;
            melee.type = type;
            // Only Zombie1 gets a non-zero health, which separates a value taken from the weapon
            // item from a default of 0.
            melee.health = health;
            weapons->meleeWeapons.push_back(melee);
        }

        // The team mode enables the main and sniper guns and the melee weapon, not the shotgun.
        LevelModeConfigData team;
        team.mode = LevelType::PVPTeam;
        team.selectTypes = (1 << 5) | (1 << 6) | (1 << 8);
        LevelModeConfigData all;
        // Adds bit 7, the shotgun, to the team's set: 32 + 64 + 128 + 256 = 480, against 352 for
        // the team.
        all.selectTypes = (1 << 5) | (1 << 6) | (1 << 7) | (1 << 8);
        for (LevelType mode :
             {LevelType::PVPMelee, LevelType::PVPSniper, LevelType::PVPElimination, LevelType::PVPZombie}) {
            all.mode = mode;
            // push_back stores a copy, so changing the mode on the next pass leaves the entries
            // already added alone.
            player->modes.push_back(all);
        }
        // Team goes in last of five, so an entry has to be found by its mode and not by position.
        // Mission and Skyscraper have no entry.
        player->modes.push_back(team);

        for (auto [type, name] :
             {std::pair{FPSPropType::Grenade, "Grenade"}, std::pair{FPSPropType::Cartridge, "Cartridge"},
              std::pair{FPSPropType::BloodTonic, "Tonic"}, std::pair{FPSPropType::RPGBullet, "Rocket"}}) {
            PropItemData prop;
            prop.type = type;
            prop.propName = name;
            props->props.push_back(prop);
        }
    }
};

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = std::make_unique<engine::Runtime>();
        // After the runtime's reset, which puts the save folder back to the default.
        saves_.emplace("skirmish-battle");
        // With a zone offset of 0, the local day does not depend on the machine. Read as Unix
        // time, this second falls at 04:00, so small steps either way stay within the same day.
        engine::Clock::SetFixedSeconds(1710302400);
        engine::TimeZone::SetLocal(std::make_shared<engine::FixedTimeZone>(0));
        Install(Tables{});
        // Created after Install, so that Init runs with the tables, clock and save folder already
        // in place.
        profile_ = std::make_unique<LocalData>();
        profile_->Init();
    }

    void TearDown() override {
        // The random source is set globally and would otherwise stay scripted for the next test.
        // The resets then release the profile, the runtime and the save folder in that order;
        // plain member destruction would drop the folder before the runtime.
        engine::Random::ResetForTests();
        profile_.reset();
        runtime_.reset();
        saves_.reset();
    }

    // Installs the tables (and the assets) for the profile, the battle and the texts.
    void Install(const Tables& tables) {
        // One Config serves the profile, the battle and the texts, so they cannot disagree. A call
        // after SetUp replaces the installed content but does not run the profile's Init again.
        tables_ = tables.Build();
        auto profile = std::make_shared<ProfileContent>();
        profile->tables = tables_;
        // Copied by value, unlike the shared assets: after changing levelMax in assets_, call
        // Install again or the profile content keeps the old limit.
        profile->levelMax = assets_.levels->levelMax;
        using S = FPSWeaponEquipState;
        // MP5 and AK47 share the main slot, and SSG08 and AWP the sniper slot, so a test can swap
        // guns within a slot; the shotgun slot has a single candidate.
        profile->shooterWeapons = {{FPSShooterWeaponType::MP5, S::Equip2MainSlot, 0, 1},
                                   {FPSShooterWeaponType::AK47, S::Equip2MainSlot, 0, 2},
                                   {FPSShooterWeaponType::Remington_870, S::Equip2ShotgunSlot, 0, 1},
                                   {FPSShooterWeaponType::SSG08, S::Equip2SniperSlot, 0, 1},
                                   {FPSShooterWeaponType::AWP, S::Equip2SniperSlot, 0, 2}};
        profile->meleeWeapons = {{FPSMeleeWeaponType::Dagger, S::Equip2MeleeSlot},
                                 {FPSMeleeWeaponType::Zombie1, S::Equip2ZombieSlot},
                                 {FPSMeleeWeaponType::Zombie2, S::Equip2ZombieSlot}};
        ProfileContent::Set(profile);
        auto content = std::make_shared<BattleContent>();
        content->tables = tables_;
        content->levelData = assets_.levels;
        content->levelPvpData = assets_.arena;
        content->weaponData = assets_.weapons;
        content->playerData = assets_.player;
        content->propData = assets_.props;
        content->debugLevel = false;
        BattleContent::Set(content);
        MultiLanguage::SetTables(tables_);
        MultiLanguage::Instance().currentLanguage = engine::SystemLanguage::English;
    }

    // The scripted random source, installed.
    engine::ScriptedRandom& Script() {
        // The source is installed on the first call only, so a test that never calls Script keeps
        // the engine's own random source.
        if (!script_) {
            script_ = std::make_shared<engine::ScriptedRandom>();
            engine::Random::SetSource(script_);
        }
        return *script_;
    }

    // `n` integer draws of 0 queued on the scripted source: an order-keeping shuffle (each element swaps
    // with the first) and the first template of every list.
    void QueueZeros(std::size_t n) {
        // With n = 0 the loop body never runs, so Script is not called and the scripted source is
        // not installed.
        for (std::size_t i = 0; i < n; ++i) Script().QueueInt(0);
    }

    // The saved value of a key as the store holds it now.
    template <class T>
    static T Stored(std::string_view key, T fallback = T{}) {
        // Reads the store directly and not through profile_, so it checks what was written, not
        // what the profile holds in memory. T must be named when no fallback is passed, since a
        // default argument cannot deduce it.
        return engine::SaveStore::Default().Load<T>(key, fallback);
    }

    LocalData& Profile() { return *profile_; }

    test_support::QuietLog quiet_;
    std::unique_ptr<engine::Runtime> runtime_;
    // Optional because the folder has to be created inside SetUp, after the runtime, and not
    // together with the fixture object.
    std::optional<test_support::TempSaveDir> saves_;
    Assets assets_;
    std::shared_ptr<Config> tables_;
    std::unique_ptr<LocalData> profile_;
    std::shared_ptr<engine::ScriptedRandom> script_;
};

}  // namespace battle_test
