/*
 * Builds the world a task test runs in and moves battles through it. Tables turns its texts into a
 * Config, Battle puts together a battle record, and TaskTest::SetUp publishes the tables and hands
 * them, with the profile and the asset records, to the engine through TaskContext. The context
 * points at the fixture's own profile_ and record_, so a test changes those objects in place and
 * the engine sees the change at its next call. SettleBattle copies a Battle into record_ and runs
 * a pass, which moves the tasks held in the profile's three lists. The runtime has to be made
 * before the save folder is set, and the tables before the context is filled.
 */
#pragma once
// A small, fully known content set for the task engine: tasks of every list, goods of every class, the
// kill-weapon slots, ranks, two attributes and the texts of the task descriptions in English and German;
// a fresh runtime, save folder and profile per test, wired to the engine through TaskContext.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "data/task/BattleEndTaskData.h"
#include "data/task/FPSTaskControl.h"
#include "data/task/TaskContext.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/save/SaveStore.h"
#include "tests/support/Log.h"
#include "tests/support/Tables.h"
#include "tests/support/TempDir.h"

namespace task_test {

// Each table is a plain string with a usable default, so a test can replace one text and pass the
// object to UseTables. The first line names the columns, the cells are separated by tabs, and enum
// cells hold the name of the value.
struct Tables {
    // Daily 101-103, weekly 201-202, permanent 301-304.
    std::string Task =
        "ID\tType\tTime\tRequiredNumber\tMode\tHeadDamage\tKilledWeapon\tAdditionalGoodsType\tAttributeType\n"
        "101\tPlayMode\t1\t3\tNone\t0\tUnEquip\tNone\tNone\n"
        "102\tKillEnemy\t1\t5\tNone\t0\tUnEquip\tNone\tNone\n"
        "103\tUseGold\t1\t100\tNone\t0\tUnEquip\tGold\tNone\n"
        "201\tGetStar\t7\t10\tNone\t0\tUnEquip\tNone\tNone\n"
        "202\tUseProp\t7\t5\tNone\t0\tUnEquip\tGrenade\tNone\n"
        "301\tMilitaryRank\t0\t3\tNone\t0\tUnEquip\tNone\tNone\n"
        "302\tTalentRechLevel\t0\t2\tNone\t0\tUnEquip\tNone\tHealthPoint\n"
        "303\tTalentRechLevel\t0\t2\tNone\t0\tUnEquip\tNone\tBaseDamage\n"
        "304\tWinMode\t0\t2\tNone\t0\tUnEquip\tNone\tNone\n";
    // The gaps are used by the tests: M4A1 and BloodTonic have no row, while Armor and Zombie1
    // have a row but no name or icon to show. Adding a row for one of them changes what those
    // tests check.
    std::string GoodsConfig =
        "ID\tName\tType\tWeaponType\tPropType\tZombieType\n"
        "1\tGold\tGold\tNone\tNone\tNone\n"
        "2\tGrenade\tProp\tNone\tGrenade\tNone\n"
        "5\tArmor\tProp\tNone\tArmor\tNone\n"
        "12\tAK47\tWeapon\tAK47\tNone\tNone\n"
        "60\tZombie1\tZombie\tNone\tNone\tZombie1\n";
    // AWP twice: the first row decides the slot.
    std::string KillWeaponTypeConfig =
        "ID\tKillType\tEquipType\n"
        "1\tAWP\tEquip2SniperSlot\n"
        "2\tSSG08\tEquip2SniperSlot\n"
        "3\tAK47\tEquip2MainSlot\n"
        "4\tDagger\tEquip2MeleeSlot\n"
        "5\tAWP\tEquip2MainSlot\n";
    // Lifetime kills are held against ExpTotal: 60 kills are past the 50 of rank 3 and short of
    // the 100 of rank 4, so the rank is 3.
    std::string MilitaryRank =
        "ID\tExpTotal\n"
        "1\t0\n"
        "2\t20\n"
        "3\t50\n"
        "4\t100\n"
        "5\t180\n";
    // NameID points into Language, where 1169 is Health and 1170 is Damage. Type has to match the
    // AttributeType of tasks 302 and 303.
    std::string PlayerAttribute =
        "ID\tType\tNameID\tMaxLevel\n"
        "1\tHealthPoint\t1169\t3\n"
        "3\tBaseDamage\t1170\t3\n";
    // The placeholder numbers say which value goes in, not where it stands. Where a text takes a
    // name and a number, {0} is the name and {1} the number: in row 1193 the count comes first in
    // the sentence but is still {1}. The expected texts in the tests are spelled out from these
    // rows, so the two have to change together.
    std::string Language =
        "ID\tEnglish\tDE\n"
        "1062\tGrenade\tGranate\n"
        "1126\tMission\tEinsatz\n"
        "1130\tcoins\tMuenzen\n"
        "1149\tTeam\tTeamkampf\n"
        "1150\tZombie\tZombies\n"
        "1169\tHealth\tLeben\n"
        "1170\tDamage\tSchaden\n"
        "1184\tMelee\tNahkampf\n"
        "1185\tSniper\tScharfschuetze\n"
        "1189\tTower\tTurm\n"
        "1191\tKill {0} enemies\tBesiege {0} Gegner\n"
        "1192\tKill {0} enemies by head shot\tBesiege {0} Gegner per Kopfschuss\n"
        "1193\tKill {1} enemies with the {0}\tBesiege {1} Gegner mit {0}\n"
        "1194\tKill {1} enemies by head shot with the {0}\tBesiege {1} Gegner per Kopfschuss mit {0}\n"
        "1195\tPlay {0} battles\tSpiele {0} Kaempfe\n"
        "1196\tWin {0} battles\tGewinne {0} Kaempfe\n"
        "1197\tUse {1} {0}\tVerbrauche {1} {0}\n"
        "1198\tCollect {0} stars\tSammle {0} Sterne\n"
        "1199\tCollect {0} crowns\tSammle {0} Kronen\n"
        "1200\tReach level {0}\tErreiche Level {0}\n"
        "1201\tUpgrade {0} {1} times\tVerbessere {0} {1} Mal\n"
        "1202\trifle\tGewehr\n"
        "1203\tsniper rifle\tScharfschuetzengewehr\n"
        "1204\tshotgun\tSchrotflinte\n"
        "1205\tknife\tMesser\n"
        "1206\tclaws\tKlauen\n"
        "1207\tElimination\tAusscheidung\n"
        "1215\tDaily\tTaeglich\n"
        "1216\tWeekly\tWoechentlich\n"
        "1217\tPermanent\tDauerhaft\n"
        "1263\tReach rank {0}\tErreiche Rang {0}\n"
        "1264\tWin {0} tower floors\tGewinne {0} Turmetagen\n";

    // Hands over all six texts, the unchanged ones too, so replacing one table still gives a full
    // set. The number in each pair has to stay with its text.
    std::shared_ptr<Config> Build() const {
        return test_support::TablesFromTsv({{11, GoodsConfig},
                                            {12, PlayerAttribute},
                                            {14, Task},
                                            {15, MilitaryRank},
                                            {16, KillWeaponTypeConfig},
                                            {19, Language}});
    }
};

// A battle record as the settlement leaves it, built step by step.
struct Battle {
    BattleEndTaskData r;

    // Starts as a settled battle that was lost; the steps below change one aspect at a time. They
    // return the object itself, so they can be chained on a temporary, whose content must be
    // copied out before the statement ends.
    explicit Battle(LevelType mode) {
        r.levelType = mode;
        r.isEndGame = true;
    }
    Battle& Won() {
        r.isWin = true;
        return *this;
    }
    // Kills and props recorded, but the battle not (yet) settled.
    Battle& Unsettled() {
        // Clears the win as well, so this step has to come after Won in a chain; the other way
        // round isWin would be set again.
        r.isEndGame = false;
        r.isWin = false;
        return *this;
    }
    // Sets the mark a pass leaves on a record it has counted. The evaluators look at it
    // themselves, so a play task stays at 0 on such a record.
    Battle& AlreadyCounted() {
        r.isTaskCounted = true;
        return *this;
    }
    // Adds one entry per kill, because the record keeps a list and not a count; 0 times adds
    // nothing. Note the order of the arguments: the weapon comes first here, the head shot flag
    // first in AddKillInfo.
    Battle& Kills(KillWeaponType weapon, bool headShot, int times) {
        for (int i = 0; i < times; ++i) r.AddKillInfo(headShot, weapon);
        return *this;
    }
    // Repeated steps for one type add up: 2 grenades and then 1 are recorded as 3.
    Battle& Props(FPSPropType type, int count) {
        r.AddPropUseInfo(type, count);
        return *this;
    }
    // Replaces the count instead of adding to it, and leaves isWin alone, so a star case chains
    // Won as well.
    Battle& Stars(int count) {
        r.starCount = count;
        return *this;
    }
    Battle& Crown() {
        r.getCrown = true;
        return *this;
    }
};

// A derived fixture with a SetUp of its own has to call this one first, since its helpers need
// profile_.
class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = std::make_unique<engine::Runtime>();
        // After the runtime, whose making resets the save folder.
        engine::SaveStore::SetDirectory(dir_.path());
        // Has to come before the context is filled below, which takes its tables from tables_.
        UseTables(Tables{});
        // Set for each test, so that one which switched to German does not affect the next.
        SetLanguage(engine::SystemLanguage::English);

        profile_ = std::make_unique<LocalData>();
        profile_->currLevel = 1;

        // Grenade and AK47 are the only goods with an asset record. The name Frag X differs from
        // the word Grenade in Language, so a test can tell which of the two sources a name came
        // from.
        auto props = std::make_shared<PropInfo>();
        PropItemData grenade;
        grenade.type = FPSPropType::Grenade;
        grenade.propName = "Frag X";
        grenade.uiSprite.path = "UI/Props/Grenade";
        props->props.push_back(grenade);
        auto weapons = std::make_shared<WeaponInfo>();
        ShooterWeaponItem ak;
        ak.type = FPSShooterWeaponType::AK47;
        ak.weaponName = "AK-47";
        ak.weaponIcon2.path = "UI/Weapons/AK47_2";
        weapons->shooterWeapons.push_back(ak);
        auto preCreated = std::make_shared<PreCreatedInfo>();
        preCreated->uiAssets.sinlgeGoldIcon.path = "UI/Gold/Single";

        // The profile and the record are lent to the context as plain addresses, so both must stay
        // in place while a test calls the engine.
        auto context = std::make_shared<TaskContext>();
        context->tables = tables_;
        context->localData = profile_.get();
        context->battleEndTask = &record_;
        context->propData = props;
        context->weaponData = weapons;
        context->preCreatedData = preCreated;
        TaskContext::Set(context);
    }

    void TearDown() override {
        // Undone in reverse order of SetUp: the profile goes before the runtime it was made under,
        // and both go before the temporary folder, which is destroyed with the fixture.
        profile_.reset();
        runtime_.reset();
    }

    // Publishes new tables to the profile content and the language lookup. When a test calls this
    // after SetUp, the TaskContext keeps the tables it was given there, so such a call suits tests
    // of texts.
    void UseTables(const Tables& tables) {
        tables_ = tables.Build();
        auto content = std::make_shared<ProfileContent>();
        content->tables = tables_;
        // Asks for the instance at each call, so the word follows the language set at that moment.
        content->getWord = [](std::int32_t id) { return MultiLanguage::Instance().GetWord(id); };
        ProfileContent::Set(content);
        MultiLanguage::SetTables(tables_);
    }

    static void SetLanguage(engine::SystemLanguage language) {
        MultiLanguage::Instance().currentLanguage = language;
    }

    static FPSTaskControl& Control() { return *FPSTaskControl::Instance(); }
    TaskState& Tasks() { return profile_->taskState; }

    // The lists as the task screen would hold them after a refresh.
    void HoldAllTasks() {
        // The order counts: the tip takes the first open task, and tests read saved entries by
        // index, such as 103 at position 2 of the daily list and 302 at position 1 of the
        // permanent one.
        Tasks().dailyTaskState = {TaskStateData(101), TaskStateData(102), TaskStateData(103)};
        Tasks().weeklyTaskState = {TaskStateData(201), TaskStateData(202)};
        Tasks().permanentTaskState = {TaskStateData(301), TaskStateData(302), TaskStateData(303),
                                      TaskStateData(304)};
    }

    // The pointer leads into the vector, so it is good until that list is next inserted into or
    // replaced. An id that is not held gives null.
    static TaskStateData* Find(std::vector<TaskStateData>& list, std::int32_t id) {
        for (auto& t : list)
            if (t.id == id) return &t;
        return nullptr;
    }
    // Looks through the three lists in turn, which works because no id is used in two of them. The
    // reference is the engine's own entry, so writing to it sets up the next pass.
    TaskStateData& Task(std::int32_t id) {
        for (auto* list : {&Tasks().dailyTaskState, &Tasks().weeklyTaskState, &Tasks().permanentTaskState})
            if (TaskStateData* t = Find(*list, id)) return *t;
        // GoogleTest reports the exception with the id as a failure of the test, where a null
        // pointer would crash it.
        throw std::runtime_error("task not held: " + std::to_string(id));
    }

    // A finished battle as the settlement hands it over: a fresh record, then the settlement's pass.
    void SettleBattle(const Battle& battle) {
        // Replaces the content but not the object the context points at. The counted mark is
        // overwritten too, so the pass treats this as a new battle.
        record_ = battle.r;
        Control().SetTaskProgress();
    }

    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<Config> tables_;
    std::unique_ptr<LocalData> profile_;
    BattleEndTaskData record_;
    test_support::QuietLog quiet_;
    // Made with the fixture, so its path is already there when SetUp sets the save folder.
    test_support::TempDir dir_{"skirmish-task"};
};

}  // namespace task_test
