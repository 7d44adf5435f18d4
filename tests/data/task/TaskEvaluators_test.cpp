// Each task type's evaluator against a table of battle records.
#include <ostream>
#include <string>
#include <vector>

#include "tests/data/task/TaskFixture.h"
#include "tests/support/PrintCase.h"

namespace task_test {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using KW = KillWeaponType;
using LT = LevelType;
using Slot = FPSWeaponEquipState;

// The row goes straight to an evaluator, so it needs no counterpart in the Task table, and ID 1
// just matches the TaskStateData the test makes. A mode of None accepts battles of other modes:
// PlayAnyModeCountsATeamBattle moves from 0 to 1 on a team battle, while the PVPSniper row stays
// at 0 on the same battle.
TaskDefine Row(TaskType type, std::int32_t required, LevelType mode = LT::None) {
    TaskDefine row;
    row.ID = 1;
    row.Type = type;
    row.RequiredNumber = required;
    row.Mode = mode;
    return row;
}
// HeadDamage is a number in the table, so the flag becomes 1 or 0. A slot of UnEquip accepts any
// weapon; another slot has to match the one KillWeaponTypeConfig gives the weapon. With a head
// shot row for Equip2SniperSlot, 3 SSG08 head shots count, while 4 other SSG08 kills, 5 AK47 head
// shots and 1 Dagger head shot do not, so progress ends at 3.
TaskDefine KillRow(std::int32_t required, bool headShot, Slot slot, LevelType mode = LT::None) {
    TaskDefine row = Row(TaskType::KillEnemy, required, mode);
    row.HeadDamage = headShot ? 1 : 0;
    row.KilledWeapon = slot;
    return row;
}
// The row names goods while the battle record counts by FPSPropType, and the GoodsConfig table
// joins the two. BloodTonic has no row there, so 3 used tonics leave the progress at 0.
TaskDefine PropRow(std::int32_t required, GoodsType goods) {
    TaskDefine row = Row(TaskType::UseProp, required);
    row.AdditionalGoodsType = goods;
    return row;
}

// The cases fill this by position, so the order of the fields is part of the table below. The two
// defaulted fields stand last, which lets a case that needs neither of them stop at complete. A
// new field belongs after them, with a default of its own.
struct EvaluatorCase {
    std::string name;
    TaskDefine row;
    Battle battle;
    std::int32_t startProgress;
    std::int32_t progress;  // afterwards
    // Checked twice: as the task's complete flag and as the evaluator's return value.
    bool complete;
    // The level tasks are expected one below this value: a mission won at level 7 gives 6. At
    // level 9 it would give 8, which a requirement of 5 caps at 5.
    std::int32_t currLevel = 1;
    // Lifetime kills for the rank cases. 190 kills are past the 180 of rank 5, and a requirement
    // of 3 caps that at 3. A case that sets this has to write currLevel as well, because it comes
    // first.
    std::int32_t killCount = 0;
};
// Makes a failure show the case by name; without an overload GoogleTest would dump the struct as
// bytes.
void PrintTo(const EvaluatorCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskEvaluatorTest : public TaskTest, public ::testing::WithParamInterface<EvaluatorCase> {
protected:
    // Calls the one evaluator for the row's type directly, so the lists, the tip and the red point
    // take no part in the result. Gold and talent tasks have no case here because they move
    // through their own calls, SetUseGoldProgress and SetTalentRechLevelProgress. A new task type
    // in the table needs a case here too, or it ends in the default.
    bool Evaluate(TaskStateData& task, const TaskDefine& row) {
        FPSTaskControl& c = Control();
        switch (row.Type) {
            case TaskType::PlayMode:
                return c.SetPlayModeProgress(task, row);
            case TaskType::WinMode:
                return c.SetWinModeProgress(task, row);
            case TaskType::KillEnemy:
                return c.SetKillEnemyProgress(task, row);
            case TaskType::UseProp:
                return c.SetUsePropProgress(task, row);
            // One evaluator serves both types and has to tell them apart by row.Type: the same
            // battle with 3 stars and a crown adds 3 to a star task but 1 to a crown task.
            case TaskType::GetStar:
            case TaskType::GetCrown:
                return c.SetGetStarAndCrownProgress(task, row);
            case TaskType::MainTaskRechLevel:
                return c.SetMainTaskRechLevelProgress(task, row);
            case TaskType::TowerModeRechLevel:
                return c.SetTowerModeRechLevelProgress(task, row);
            case TaskType::MilitaryRank:
                return c.SetMilitaryRankLevelProgress(task, row);
            default:
                // ADD_FAILURE records the failure and carries on, which is needed here: FAIL
                // returns from the function without a value and would not compile in one that
                // returns bool.
                ADD_FAILURE() << "no evaluator";
                return false;
        }
    }
};

TEST_P(TaskEvaluatorTest, MovesAndCompletesAsTheRecordSays) {
    const EvaluatorCase& c = GetParam();
    // The TaskContext holds the address of record_, so the case's record is copied into that
    // object instead of being passed along.
    record_ = c.battle.r;
    profile_->currLevel = c.currLevel;
    profile_->killCount = c.killCount;
    // This task is held by no list of the profile; the evaluator changes the object it is given.
    TaskStateData task(1);
    task.currentProgress = c.startProgress;

    const bool result = Evaluate(task, c.row);

    EXPECT_EQ(task.currentProgress, c.progress);
    EXPECT_EQ(task.taskCompleteState, c.complete);
    // The caller learns from the return value whether the task is complete, so it must agree with
    // the flag set on the task.
    EXPECT_EQ(result, c.complete);
}

const LT kSniper = LT::PVPSniper;

// GoogleTest calls this while it registers the tests, before a fixture exists. The Row and Battle
// steps used here must therefore get by without tables, context or runtime; the weapon slots and
// goods are looked up when the evaluator runs.
std::vector<EvaluatorCase> Cases() {
    // The cases that overshoot end at the requirement, apart from kills: a play task at 5 of 3
    // comes back to 3, while 12 AWP head shots against a requirement of 10 stay at 12 and still
    // complete. Amounts are added to the start value, so 2 stars and 3 more give 5, and 1 grenade
    // with uses of 2 and 1 gives 4.
    return {
        // Battles played.
        {"PlaySniperCountsASniperBattle", Row(TaskType::PlayMode, 3, kSniper), Battle(kSniper), 0, 1, false},
        {"PlaySniperCountsALostSniperBattle", Row(TaskType::PlayMode, 3, kSniper), Battle(kSniper), 1, 2,
         false},
        {"PlaySniperIgnoresATeamBattle", Row(TaskType::PlayMode, 3, kSniper), Battle(LT::PVPTeam), 0, 0,
         false},
        {"PlayAnyModeCountsATeamBattle", Row(TaskType::PlayMode, 3), Battle(LT::PVPTeam), 0, 1, false},
        {"PlayIgnoresAnUnsettledBattle", Row(TaskType::PlayMode, 3), Battle(LT::Mission).Unsettled(), 0, 0,
         false},
        {"PlayIgnoresACountedBattle", Row(TaskType::PlayMode, 3), Battle(LT::Mission).AlreadyCounted(), 0, 0,
         false},
        {"PlayCompletesAtTheRequirement", Row(TaskType::PlayMode, 3), Battle(LT::Mission), 2, 3, true},
        {"PlayPastTheRequirementCompletesCapped", Row(TaskType::PlayMode, 3), Battle(LT::Mission), 5, 3,
         true},
        // Battles won.
        {"WinCountsAWin", Row(TaskType::WinMode, 2), Battle(LT::Mission).Won(), 0, 1, false},
        {"WinIgnoresALoss", Row(TaskType::WinMode, 2), Battle(LT::Mission), 0, 0, false},
        {"WinZombieIgnoresAMissionWin", Row(TaskType::WinMode, 2, LT::PVPZombie), Battle(LT::Mission).Won(),
         0, 0, false},
        {"WinCompletesAtTheRequirement", Row(TaskType::WinMode, 2), Battle(LT::Skyscraper).Won(), 1, 2, true},
        // Kills.
        {"KillAnyCountsEveryKill", KillRow(5, false, Slot::UnEquip),
         Battle(LT::Mission).Kills(KW::AK47, false, 2).Kills(KW::Dagger, true, 1), 0, 3, false},
        {"KillSniperHeadShotCountsOnlySniperHeadShots", KillRow(10, true, Slot::Equip2SniperSlot),
         Battle(LT::Mission)
             .Kills(KW::SSG08, true, 3)
             .Kills(KW::SSG08, false, 4)
             .Kills(KW::AK47, true, 5)
             .Kills(KW::Dagger, true, 1),
         0, 3, false},
        {"KillSniperHeadShotKeepsCountingPastTheRequirement", KillRow(10, true, Slot::Equip2SniperSlot),
         Battle(LT::Mission).Kills(KW::AWP, true, 12), 0, 12, true},
        {"KillSlotFollowsTheFirstConfigRow", KillRow(5, false, Slot::Equip2MainSlot),
         Battle(LT::Mission).Kills(KW::AWP, false, 2), 0, 0, false},
        {"KillWeaponWithoutConfigRowHasNoSlot", KillRow(5, false, Slot::Equip2MainSlot),
         Battle(LT::Mission).Kills(KW::M4A1, false, 2), 0, 0, false},
        {"KillModeMismatchCountsNothing", KillRow(5, false, Slot::UnEquip, LT::PVPTeam),
         Battle(LT::Mission).Kills(KW::AK47, false, 4), 0, 0, false},
        {"KillIgnoresAnUnsettledBattle", KillRow(5, false, Slot::UnEquip),
         Battle(LT::Mission).Kills(KW::AK47, false, 4).Unsettled(), 0, 0, false},
        // Props used.
        {"PropGrenadesPastTheRequirementCompleteCapped", PropRow(5, GoodsType::Grenade),
         Battle(LT::Mission).Props(FPSPropType::Grenade, 7), 0, 5, true},
        {"PropGrenadesAddTheCountUsed", PropRow(5, GoodsType::Grenade),
         Battle(LT::PVPTeam).Props(FPSPropType::Grenade, 2).Props(FPSPropType::Grenade, 1), 1, 4, false},
        {"PropOtherPropCountsNothing", PropRow(5, GoodsType::Grenade),
         Battle(LT::Mission).Props(FPSPropType::Armor, 3), 0, 0, false},
        {"PropGoodsWithoutConfigRowCountsNothing", PropRow(5, GoodsType::BloodTonic),
         Battle(LT::Mission).Props(FPSPropType::BloodTonic, 3), 0, 0, false},
        // Stars and crowns.
        {"StarsAddAllAtOnce", Row(TaskType::GetStar, 10), Battle(LT::Mission).Won().Stars(3), 2, 5, false},
        {"StarsPastTheRequirementCompleteCapped", Row(TaskType::GetStar, 4),
         Battle(LT::Mission).Won().Stars(3), 2, 4, true},
        {"StarsNoneCountsNothing", Row(TaskType::GetStar, 4), Battle(LT::Mission).Won(), 2, 2, false},
        {"CrownCountsOne", Row(TaskType::GetCrown, 2), Battle(LT::Mission).Won().Stars(3).Crown(), 0, 1,
         false},
        {"CrownWithoutCrownCountsNothing", Row(TaskType::GetCrown, 2), Battle(LT::Mission).Won().Stars(3), 0,
         0, false},
        // Mission level reached: read from the profile before the settlement advances it.
        {"LevelFollowsTheCurrentLevel", Row(TaskType::MainTaskRechLevel, 10), Battle(LT::Mission).Won(), 0, 6,
         false, 7},
        {"LevelPastTheRequirementCompletesCapped", Row(TaskType::MainTaskRechLevel, 5),
         Battle(LT::Mission).Won(), 3, 5, true, 9},
        {"LevelIgnoresALoss", Row(TaskType::MainTaskRechLevel, 10), Battle(LT::Mission), 3, 3, false, 9},
        {"LevelIgnoresAnArenaWin", Row(TaskType::MainTaskRechLevel, 10), Battle(LT::PVPTeam).Won(), 3, 3,
         false, 9},
        // Tower floors won.
        {"TowerCountsAFloorWon", Row(TaskType::TowerModeRechLevel, 3), Battle(LT::Skyscraper).Won(), 1, 2,
         false},
        {"TowerCompletesAtTheRequirement", Row(TaskType::TowerModeRechLevel, 3), Battle(LT::Skyscraper).Won(),
         2, 3, true},
        {"TowerIgnoresAFloorLost", Row(TaskType::TowerModeRechLevel, 3), Battle(LT::Skyscraper), 1, 1, false},
        {"TowerIgnoresAMissionWin", Row(TaskType::TowerModeRechLevel, 3), Battle(LT::Mission).Won(), 1, 1,
         false},
        // Military rank: from the lifetime kills, whatever the record holds.
        {"RankFollowsTheKillCount", Row(TaskType::MilitaryRank, 4), Battle(LT::Mission).Unsettled(), 0, 3,
         false, 1, 60},
        {"RankTwoRanksPastTheRequirementCompletesCapped", Row(TaskType::MilitaryRank, 3),
         Battle(LT::Mission).AlreadyCounted(), 2, 3, true, 1, 190},
    };
}

// The case name becomes part of the test name, so it must be unique within the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ByType, TaskEvaluatorTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EvaluatorCase>& info) { return info.param.name; });

// The record under test is a local one, but the fixture is still needed: EquipState looks up its
// slot in the tables that SetUp wires.
class BattleEndTaskDataTest : public TaskTest {};

TEST_F(BattleEndTaskDataTest, RecordsPropsAndKillsAndResetsAllButTheMode) {
    BattleEndTaskData r;
    r.levelType = LT::PVPZombie;
    // Uses of one prop are summed under a single key: 2 and 3 grenades give one entry of 5, and
    // the armor makes the second entry.
    r.AddPropUseInfo(FPSPropType::Grenade, 2);
    r.AddPropUseInfo(FPSPropType::Grenade, 3);
    r.AddPropUseInfo(FPSPropType::Armor, 1);
    // Kills are kept one by one in the order they happen, not summed, so the indexes below follow
    // these two calls.
    r.AddKillInfo(true, KW::AWP);
    r.AddKillInfo(false, KW::M4A1);
    EXPECT_EQ(r.propUsedData.at(FPSPropType::Grenade), 5);
    EXPECT_EQ(r.propUsedData.size(), 2u);
    // An assertion that stops the test, since the next lines index both entries.
    ASSERT_EQ(r.killEnemyDatas.size(), 2u);
    EXPECT_EQ(r.killEnemyDatas[0].EquipState(), Slot::Equip2SniperSlot);  // the first of two AWP rows
    EXPECT_EQ(r.killEnemyDatas[1].EquipState(), Slot::UnEquip);           // no row

    // Sets the flags first, so that the checks after the reset cannot pass merely because the
    // defaults were still in place.
    r.isEndGame = r.isWin = r.getCrown = r.isTaskCounted = true;
    r.starCount = 3;
    r.ResetData();
    EXPECT_FALSE(r.isEndGame || r.isWin || r.getCrown || r.isTaskCounted);
    EXPECT_EQ(r.starCount, 0);
    EXPECT_TRUE(r.propUsedData.empty());
    EXPECT_TRUE(r.killEnemyDatas.empty());
    // The mode has to outlive the reset, since a following battle on the same record is matched
    // against each task's mode without setting it again.
    EXPECT_EQ(r.levelType, LT::PVPZombie);
}

}  // namespace
}  // namespace task_test
