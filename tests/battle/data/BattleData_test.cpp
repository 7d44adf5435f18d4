// The battle holder: which level a start plays, the scores a reset clears, the settlement into the
// profile, the damage multiplier of a hit and the check that refuses content a battle cannot run on.
#include "battle/data/BattleData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/profile/FPSWeaponState.h"
#include "data/task/TaskContext.h"
#include "data/wallet/IAPHandle.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

using S = FPSWeaponEquipState;

// --- Which level a start plays

struct StartCase {
    // Suffix of the generated test name, so it must be unique in the suite and hold only
    // characters valid in an identifier.
    const char* name;
    LevelType mode;
    // The level passed to InitData. Missions clamp it to the table, while the tower ignores it.
    std::int32_t requested;
    std::int32_t savedFloor;
    std::int32_t playLevel;
    std::int32_t tCount;  // of the level copy, which tells which level it is
    bool hasLevelRow;
};

// Runs one start for each row and compares the level chosen, the copied level data and the
// optional table row.
class BattleStart : public BattleTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BattleStart, PlaysTheClampedMissionOrTheSavedFloor) {
    const StartCase& c = GetParam();
    // Must be saved before InitData, which reads the floor from the profile when the mode is the
    // tower.
    Profile().currFloor = c.savedFloor;
    BattleData::InitData(c.mode, c.requested);
    EXPECT_EQ(BattleData::Mode.playLevel, c.playLevel);
    EXPECT_EQ(BattleData::Mode.playMode, c.mode);
    EXPECT_EQ(BattleData::Mode.LevelData->tCount, c.tCount);
    // LevelDef comes from the Levels table and LevelData from the level assets, so a battle can
    // have the second without the first.
    EXPECT_EQ(BattleData::Mode.LevelDef.has_value(), c.hasLevelRow);
    if (c.hasLevelRow) {
        EXPECT_EQ(BattleData::Mode.LevelDef->ID, c.playLevel);
    }
    EXPECT_EQ(BattleData::Mode.state, GameOverState::Gameing);
    // The task record must carry the mode from the start, because tasks judge the battle by it.
    EXPECT_EQ(BattleData::BattleEndTask.levelType, c.mode);
}

// There are three mission levels, so a request for 0 plays 1 and a request for 9 plays 3. The
// tower is not clamped: floor 4 keeps its number and its own tCount of 9, but LevelDef stays empty
// because the table ends at 3.
INSTANTIATE_TEST_SUITE_P(
    Levels, BattleStart,
    ::testing::Values(
        StartCase{"MissionZeroPlaysOne", LevelType::Mission, 0, 1, 1, 5, true},
        StartCase{"MissionTwo", LevelType::Mission, 2, 1, 2, 8, true},
        StartCase{"MissionPastTheTablePlaysTheLastRow", LevelType::Mission, 9, 1, 3, 10, true},
        StartCase{"TowerIgnoresTheLevelAndPlaysTheSavedFloor", LevelType::Skyscraper, 1, 3, 3, 7, true},
        StartCase{"TowerFloorPastTheLevelsTableIsNotClamped", LevelType::Skyscraper, 1, 4, 4, 9, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AnArenaBattlePlaysACopyOfTheMatchMap) {
    // The match set-up draws random numbers, so the zeros have to be in the script before
    // MatchData::InitData runs.
    QueueZeros(12 + 9);
    // The match comes first, because the arena battle takes its scene and its map from it.
    MatchData::InitData(PVPMatchMode::Match5V5, SceneType::Arena1, LevelType::PVPTeam);
    BattleData::InitData(LevelType::PVPTeam, 7);
    EXPECT_EQ(BattleData::Mode.playLevel, 3);  // the mission level the menu passed, clamped
    EXPECT_TRUE(BattleData::Mode.IsPVPMode);
    EXPECT_TRUE(BattleData::Mode.IsPVPTeamMode);
    EXPECT_FALSE(BattleData::Mode.IsMissionMode);
    EXPECT_EQ(BattleData::Mode.playScene, SceneType::Arena1);
    EXPECT_EQ(BattleData::Mode.LevelData->pvpGameTime, 300);
    // The battle's copy is its own: the match's map record stays as it was.
    BattleData::Mode.LevelData->areas.clear();
    // Clearing the areas of the battle's level above must leave the match's single area in place.
    // A shared record would let one battle damage the map for the next.
    EXPECT_EQ(MatchData::PvpModeData->levelData.data.areas.size(), 1u);
}

// Walks the raw enum values, so a renumbered or newly added mode within the range shows up here.
// The streamed value names the one that failed.
TEST_F(BattleTest, IsPVPNamesExactlyTheFiveArenaModes) {
    for (std::int32_t v = 0; v <= 10; ++v) {
        const bool arena = v == 1 || v == 3 || v == 5 || v == 6 || v == 8;
        EXPECT_EQ(ModeData::IsPVP(static_cast<LevelType>(v)), arena) << v;
    }
}

// --- What a reset clears

TEST_F(BattleTest, AResetWithDataSetsTheClockAndTheStarThresholdsOfTheLevel) {
    BattleData::InitData(LevelType::Mission, 2);
    const SettlementData& s = BattleData::Settlement;
    // Level 2 has 8 enemies (a mission's clock gives 15 s to each) and asks for 0, 2, 4 and 5 head shots.
    EXPECT_EQ(s.PvpCountdown, 120);
    // All 8 enemies killed plainly give 8 x 10 = 80. Each head shot adds 10 more, so 2, 4 and 5 of
    // them give 100, 120 and 130.
    EXPECT_EQ(s.LevelStar1Score, 80);
    EXPECT_EQ(s.LevelStar2Score, 100);
    EXPECT_EQ(s.LevelStar3Score, 120);
    EXPECT_EQ(s.LevelCrownScore, 130);
    EXPECT_EQ(s.ZombieModePersonCount, 1);
    // A plain kill scores 10 and a head shot 20, the figures from which the thresholds above are
    // built.
    EXPECT_EQ(SettlementData::GetKillAIScore(false), 10);
    EXPECT_EQ(SettlementData::GetKillAIScore(true), 20);

    // A tower floor past the Levels table keeps the thresholds it had.
    Profile().currFloor = 4;
    BattleData::InitData(LevelType::Skyscraper, 1);
    // The reference still names the same static record, so it shows the new battle. The clock was
    // set anew, while the thresholds come from the Levels row that floor 4 lacks.
    EXPECT_EQ(s.PvpCountdown, 130);
    EXPECT_EQ(s.LevelStar1Score, 80);
    EXPECT_EQ(s.LevelCrownScore, 130);
}

// Tells the two resets apart: one without data gets the next round going, one with data starts the
// battle over.
TEST_F(BattleTest, OnlyAResetWithDataClearsScoresRoundsAndTheRevive) {
    BattleData::InitData(LevelType::PVPElimination, 1);
    SettlementData& s = BattleData::Settlement;
    s.KillCount = 4;
    s.TWinRound = 1;
    s.CTWinRound = 2;
    s.IsAdRetryGame = true;
    s.PvpCountdown = 3;
    BattleData::BattleEndTask.AddKillInfo(true, KillWeaponType::AK47);
    // Set away from Gameing so that the check after the reset proves a change.
    BattleData::Mode.state = GameOverState::NextRound;

    // Only the state goes back to Gameing. Round wins, kills, the used revive and the clock must
    // survive, otherwise a battle of several rounds could never add up its result.
    BattleData::ResetData(false);
    EXPECT_EQ(BattleData::Mode.state, GameOverState::Gameing);
    EXPECT_EQ(s.KillCount, 4);
    EXPECT_EQ(s.TWinRound, 1);
    EXPECT_EQ(s.CTWinRound, 2);
    EXPECT_TRUE(s.IsAdRetryGame);
    EXPECT_EQ(s.PvpCountdown, 3);
    EXPECT_EQ(BattleData::BattleEndTask.killEnemyDatas.size(), 1u);

    BattleData::ResetData(true);
    EXPECT_EQ(s.KillCount, 0);
    EXPECT_EQ(s.TWinRound, 0);
    EXPECT_EQ(s.CTWinRound, 0);
    EXPECT_FALSE(s.IsAdRetryGame);
    EXPECT_TRUE(BattleData::BattleEndTask.killEnemyDatas.empty());
    // Clearing the record must not lose the mode: the reset writes levelType again, so the next
    // settlement still knows which kind of battle it closes.
    EXPECT_EQ(BattleData::BattleEndTask.levelType, LevelType::PVPElimination);
}

TEST_F(BattleTest, TheTaskEngineReadsTheBattlesOwnRecord) {
    BattleData::InitData(LevelType::Mission, 1);
    BattleData::BattleEndTask.AddPropUseInfo(FPSPropType::Grenade, 2);
    // Compares addresses, not contents. The task engine has to look at the live record, since a
    // copy would miss the prop uses and kills added during the battle.
    EXPECT_EQ(&TaskContext::Get().BattleEndTask(), &BattleData::BattleEndTask);
}

// --- Settlement

struct SettleCase {
    const char* name;
    LevelType mode;
    std::int32_t level;      // the mission level asked for, or the saved floor in the tower
    // Also decides whether tasks count, because the task function opens by saved level.
    std::int32_t currLevel;  // the saved mission level before the settlement
    LogLevelResult result;
    std::int32_t stars;
    bool crown;
    // Expected afterwards.
    std::int32_t savedLevel;
    std::int32_t savedFloor;
    std::int32_t killCount;
    std::int32_t levelStars;  // saved stars of `level`
    // Whether the settlement handed the record to the tasks, which sets isEndGame and
    // isTaskCounted.
    bool tasksEvaluated;
    bool taskWin;
};

// Covers the settlement by mode and result. Each row gives the saved progress before it, the
// arguments and everything that must be in the profile and the records afterwards.
class Settlement : public BattleTest, public ::testing::WithParamInterface<SettleCase> {};

// Progress moves only when the highest open level is won: at saved level 2 a win on 2 gives 3, but
// a win on 1 with 3 saved leaves 3, and the last level has no successor. Failures still count
// kills and tasks, and an interruption changes nothing. The arena adds kills and tasks without
// progress.
TEST_P(Settlement, SettlesKillsTasksStarsAndProgressByResult) {
    const SettleCase& c = GetParam();
    Profile().SaveLevel(c.currLevel);
    // The tower plays the saved floor, so the row's level goes there. Other modes start from floor
    // 1, which must still be 1 afterwards.
    Profile().SaveFloor(c.mode == LevelType::Skyscraper ? c.level : 1);
    BattleData::InitData(c.mode, c.level);
    // One kill with each value of the flag. Both count, which is why killCount is 2 in each row
    // except the interruption.
    BattleData::BattleEndTask.AddKillInfo(true, KillWeaponType::AK47);
    BattleData::BattleEndTask.AddKillInfo(false, KillWeaponType::AK47);

    // This is the settling function of BattleData, which shares its name with the type of the
    // Settlement record.
    BattleData::SettlementData(c.result, c.stars, c.crown);

    EXPECT_EQ(Profile().currLevel, c.savedLevel);
    // The value in memory and the stored one are checked separately, since a setter could change
    // the first and leave the second for later.
    EXPECT_EQ(Stored<std::int32_t>(LocalData::QV_CurrentLevel), c.savedLevel);
    EXPECT_EQ(Profile().currFloor, c.savedFloor);
    EXPECT_EQ(Stored<std::int32_t>(LocalData::QV_CurrentFloor), c.savedFloor);
    EXPECT_EQ(Profile().killCount, c.killCount);
    EXPECT_EQ(Stored<std::int32_t>(LocalData::QV_KillCount), c.killCount);
    if (c.mode == LevelType::Mission) {
        // The stars are looked up under the level played, not the saved level, which a win may
        // just have raised.
        EXPECT_EQ(Profile().levelStarState[c.level].starCount, c.levelStars);
    }
    const BattleEndTaskData& task = BattleData::BattleEndTask;
    // With saved level 1 a win raises the level to 2, where tasks open, yet this stays false: the
    // task function is judged by the level before the win.
    EXPECT_EQ(task.isEndGame, c.tasksEvaluated);
    EXPECT_EQ(task.isTaskCounted, c.tasksEvaluated);
    EXPECT_EQ(task.isWin, c.taskWin);
    if (c.tasksEvaluated) {
        EXPECT_EQ(task.starCount, c.stars);
        EXPECT_EQ(task.getCrown, c.crown);
    }
    // Only a mission win pays stars. Tower and arena wins leave StarCount at 0, whatever stars
    // they were given.
    const bool starWin = c.mode == LevelType::Mission && c.result == LogLevelResult::win;
    EXPECT_EQ(BattleData::Settlement.IsGetStarReward, starWin && c.stars > 0);
    EXPECT_EQ(BattleData::Settlement.StarCount, starWin ? c.stars : 0);
}

// The task function opens at level 2; three mission levels, four tower floors.
INSTANTIATE_TEST_SUITE_P(
    Results, Settlement,
    ::testing::Values(SettleCase{"MissionWinAdvancesTheLevel", LevelType::Mission, 2, 2, LogLevelResult::win,
                                 3, true, 3, 1, 2, 3, true, true},
                      SettleCase{"MissionWinBelowTheSavedLevelKeepsIt", LevelType::Mission, 1, 3,
                                 LogLevelResult::win, 2, false, 3, 1, 2, 2, true, true},
                      SettleCase{"MissionWinAtTheLastLevelStaysThere", LevelType::Mission, 3, 3,
                                 LogLevelResult::win, 1, false, 3, 1, 2, 1, true, true},
                      SettleCase{"FailureCountsKillsAndTasksOnly", LevelType::Mission, 2, 2,
                                 LogLevelResult::failure, 0, false, 2, 1, 2, 0, true, false},
                      SettleCase{"InterruptionSavesNothing", LevelType::Mission, 2, 2,
                                 LogLevelResult::interruption, 0, false, 2, 1, 0, 0, false, false},
                      SettleCase{"TaskFunctionLockedStillCountsKills", LevelType::Mission, 1, 1,
                                 LogLevelResult::win, 1, false, 2, 1, 2, 1, false, false},
                      SettleCase{"TowerWinAdvancesTheFloor", LevelType::Skyscraper, 2, 2, LogLevelResult::win,
                                 0, false, 2, 3, 2, 0, true, true},
                      SettleCase{"TowerWinOnTheTopFloorStaysThere", LevelType::Skyscraper, 4, 2,
                                 LogLevelResult::win, 0, false, 2, 4, 2, 0, true, true},
                      SettleCase{"ArenaWinPaysNoProgress", LevelType::PVPTeam, 2, 2, LogLevelResult::win, 0,
                                 false, 2, 1, 2, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The clean-up has to run after a lost battle too, so the settlement here is a failure.
TEST_F(BattleTest, SettlementDropsTriedWeaponsAndUnequipsTheLockedOnes) {
    Profile().SaveLevel(2);
    BattleData::InitData(LevelType::Mission, 1);
    // An advertisement trial equipped the locked AK47 for this battle.
    BattleData::Player.AddAdTyrWeapon(FPSShooterWeaponType::AK47);
    // Melee trials sit in a list of their own, so both lists need an entry to show that both are
    // emptied.
    BattleData::Player.AddAdTyrWeapon(FPSMeleeWeaponType::Zombie1);
    FPSWeaponState::SwitchWeaponEquipState(FPSShooterWeaponType::AK47, true);
    // Without this check the test could pass for the wrong reason, with an AK47 that was never
    // equipped.
    ASSERT_TRUE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::AK47));

    BattleData::SettlementData(LogLevelResult::failure, 0, false);
    EXPECT_TRUE(BattleData::Player.TempAdTryShooterWeaponState.empty());
    EXPECT_TRUE(BattleData::Player.TempTryMeleeWeaponState.empty());
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::AK47));
    // The slot is not left bare: once the locked gun is gone, the owned MP5 is equipped.
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::MP5));
}

TEST_F(BattleTest, ATowerFloorsSettlementWritesTheDeferredChanges) {
    Profile().SaveFloor(2);
    BattleData::InitData(LevelType::Skyscraper, 1);
    // Changes the battle made with the deferred savers: gold and a grenade used from the stock.
    Profile().SaveGoldBackScene(250, true);
    // Works on a copy of the prop's state, so the change reaches the profile only through the
    // saver below.
    FPSPropState grenade = Profile().propState.at(FPSPropType::Grenade);
    grenade.count -= 1;
    Profile().SavePropStateBackScene(FPSPropType::Grenade, grenade);
    // Proves that the deferred saver has not written yet, so the 250 found later can come only
    // from the settlement.
    ASSERT_EQ(Stored<std::int32_t>(LocalData::QV_PlayerGold), 0);

    BattleData::SettlementData(LogLevelResult::win, 0, false);
    EXPECT_EQ(Stored<std::int32_t>(LocalData::QV_PlayerGold), 250);
    const auto props = Stored<std::map<FPSPropType, FPSPropState>>(LocalData::QV_PropState);
    // Three grenades in stock less the one used.
    EXPECT_EQ(props.at(FPSPropType::Grenade).count, 2);

    // A mission's deferred changes wait for the menu.
    BattleData::InitData(LevelType::Mission, 1);
    Profile().SaveGoldBackScene(50, true);
    BattleData::SettlementData(LogLevelResult::win, 1, false);
    // The second gold change is still only in memory. Had the mission's settlement written it, the
    // stored amount would no longer be the tower's 250.
    EXPECT_EQ(Stored<std::int32_t>(LocalData::QV_PlayerGold), 250);
}

TEST_F(BattleTest, TheWalletUsesTheTowerGrantsBeforeTheStock) {
    BattleData::InitData(LevelType::Skyscraper, 1);
    BattleData::Player.AddBuff(10801);  // 2 grenades for this battle; 3 in stock
    // The result is what remains of grant and stock together: 2 + 3 less 1 gives 4.
    EXPECT_EQ(IAPHandle::CostProp(FPSPropType::Grenade, 1, false), 4);
    EXPECT_EQ(IAPHandle::CostProp(FPSPropType::Grenade, 1, false), 3);
    // The grant was used up by the first two calls, so this one is the first to touch the stock.
    EXPECT_EQ(IAPHandle::CostProp(FPSPropType::Grenade, 1, false), 2);
    EXPECT_EQ(BattleData::Player.GetBuffPropState(FPSPropType::Grenade), 0);
    // Of three grenades used, two came from the grant and one from the stock, which therefore
    // falls from 3 to 2.
    EXPECT_EQ(Profile().propState.at(FPSPropType::Grenade).count, 2);
    // Tasks count a used grenade whichever source paid for it.
    EXPECT_EQ(BattleData::BattleEndTask.propUsedData.at(FPSPropType::Grenade), 3);
    // The floor's settlement writes the deferred stock.
    BattleData::SettlementData(LogLevelResult::failure, 0, false);
    const auto props = Stored<std::map<FPSPropType, FPSPropState>>(LocalData::QV_PropState);
    // A failed floor writes the stock as well, so losing does not give the grenade back.
    EXPECT_EQ(props.at(FPSPropType::Grenade).count, 2);
}

// --- Damage

struct DamageCase {
    const char* name;
    bool dealtByPlayer;
    // The part of the body hit; 3 is the head, as IsHeadshotTarget confirms for each row.
    std::int32_t reaction;
    LevelType mode;
    // People still alive as humans, which matters only in the zombie arena.
    std::int32_t humans;
    bool talents;  // base damage 0.5 and head shot 0.25 from the talents
    float scale;
};

// Checks the multiplier for hits by the player and by bots, with the player's talents and the
// number of humans as the other inputs.
class DamageScale : public BattleTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageScale, FollowsWhoDealtTheHitNotTheName) {
    const DamageCase& c = GetParam();
    if (c.talents) {
        // A value of 1 in these two attributes is worth 0.5 base damage and 0.25 head shot damage.
        Profile().playerBaseAttribute.attributesData[PlayerAttributeType::BaseDamage] = 1;
        Profile().playerBaseAttribute.attributesData[PlayerAttributeType::HeadShotDamage] = 1;
    }
    // Named like the mission bots: the name must not matter.
    Profile().playerName = AIData::BotName;
    BattleData::InitData(c.mode, 1);
    // Has to follow InitData, because the reset puts the count back to 1.
    BattleData::Settlement.ZombieModePersonCount = c.humans;
    EXPECT_FLOAT_EQ(BattleData::GetDamageScale(c.reaction, c.dealtByPlayer), c.scale);
    EXPECT_EQ(BattleData::IsHeadshotTarget(c.reaction), c.reaction == 3);
}

// The parts are added, not multiplied. A body hit starts at 1 and a head hit at 2, so the talents
// make 1.5 and 2 + 0.5 + 0.25 = 2.75. In the zombie arena each human fewer than eight adds 0.2:
// one human left gives 1 + 7 x 0.2 = 2.4, and three add 1.0 to the player's 2.75 for 3.75.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageScale,
    ::testing::Values(
        DamageCase{"PlayerBody", true, 0, LevelType::Mission, 1, true, 1.5f},
        DamageCase{"PlayerHead", true, 3, LevelType::Mission, 1, true, 2.75f},
        DamageCase{"PlayerHeadWithoutTalents", true, 3, LevelType::Mission, 1, false, 2.0f},
        DamageCase{"BotBodyIgnoresThePlayersTalents", false, 0, LevelType::Mission, 1, true, 1.0f},
        DamageCase{"BotHead", false, 3, LevelType::Mission, 1, true, 2.0f},
        DamageCase{"ZombieArenaLastHuman", false, 0, LevelType::PVPZombie, 1, false, 2.4f},
        DamageCase{"ZombieArenaEightHumans", false, 0, LevelType::PVPZombie, 8, false, 1.0f},
        DamageCase{"ZombieArenaPlayerHead", true, 3, LevelType::PVPZombie, 3, true, 3.75f},
        DamageCase{"ZombieCountIgnoredElsewhere", false, 0, LevelType::PVPTeam, 1, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AZombiePlayerHitsWhatAFreshZombieTemplateMayHit) {
    QueueZeros(12 + 9);
    MatchData::InitData(PVPMatchMode::Match5V5, SceneType::Arena3, LevelType::PVPZombie);
    BattleData::InitData(LevelType::PVPZombie, 1);
    EXPECT_EQ(BattleData::Mode.GetDamageTarget(), static_cast<AIDamageTarget>(5));
    // The flag is read at the time of the call, so a player infected in mid-battle changes targets
    // without a new InitData.
    BattleData::Settlement.PlayerIsZombie = true;
    // As a zombie the query picks a template at random, so each call needs a number in the script.
    // The human query above needs none.
    Script().QueueInt(0);
    EXPECT_EQ(BattleData::Mode.GetDamageTarget(), static_cast<AIDamageTarget>(6));
}

// --- Content a battle cannot run on

struct RefusalCase {
    const char* name;
    // Breaks one thing in otherwise sound content. A plain function pointer is enough, because the
    // lambdas capture nothing.
    void (*spoil)(Assets&, Tables&, LocalData&);
    LevelType mode;
    const char* reason;  // empty: the battle may start
};

class StartCheck : public BattleTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each row spoils the content, prepares a match if the mode needs one and then asks CanStartLevel.
// A refusal must name its reason both to the caller and in the log.
TEST_P(StartCheck, RefusesWithALoggedErrorInsteadOfFailingMidBattle) {
    const RefusalCase& c = GetParam();
    Tables tables;
    // The tables are spoilt before Install, so that the rows the check reads already hold the
    // change.
    c.spoil(assets_, tables, Profile());
    Install(tables);
    if (ModeData::IsPVP(c.mode)) {
        // With the range check off, a zero can answer any draw of the match set-up, even one whose
        // range leaves zero out.
        Script().SetCheckRanges(false);
        QueueZeros(30);
        MatchData::InitData(PVPMatchMode::Match5V5,
                            c.mode == LevelType::PVPZombie ? SceneType::Arena3 : SceneType::Arena1, c.mode);
    }
    // The capture begins only here, so messages from the installation and the match set-up do not
    // count as errors of the check.
    test_support::LogCapture log;
    std::string why;
    const bool ok = BattleData::CanStartLevel(c.mode, 1, &why);
    const std::vector<std::string> errors = log.Messages(engine::LogType::Error);
    if (std::string(c.reason).empty()) {
        EXPECT_TRUE(ok) << why;
        EXPECT_TRUE(errors.empty());
        // A sound row ends here, as the checks below are for refusals only.
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    // Exactly one error: the check stops at a single reason and does not flood the log. The
    // assertion also guards the index below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
}

// The first three rows show that unspoilt content passes in each kind of mode. Floor 4 is refused
// for its missing Levels row, although InitData alone would play it with an empty LevelDef. Floor
// 5 fails earlier, having no level data either.
INSTANTIATE_TEST_SUITE_P(
    Content, StartCheck,
    ::testing::Values(
        RefusalCase{"SoundMission", [](Assets&, Tables&, LocalData&) {}, LevelType::Mission, ""},
        RefusalCase{"SoundArena", [](Assets&, Tables&, LocalData&) {}, LevelType::PVPTeam, ""},
        RefusalCase{"SoundZombieArena", [](Assets&, Tables&, LocalData&) {}, LevelType::PVPZombie, ""},
        RefusalCase{"LevelWithoutAreas",
                    [](Assets& a, Tables&, LocalData&) { a.levels->items[0].data.areas.clear(); },
                    LevelType::Mission, "no spawn areas"},
        RefusalCase{"TowerFloorWithoutALevelsRow", [](Assets&, Tables&, LocalData& p) { p.currFloor = 4; },
                    LevelType::Skyscraper, "no row for level 4"},
        RefusalCase{"TowerFloorPastTheAsset", [](Assets&, Tables&, LocalData& p) { p.currFloor = 5; },
                    LevelType::Skyscraper, "no tower floor 5"},
        RefusalCase{"TooFewBots",
                    [](Assets&, Tables& t, LocalData&) {
                        // Eight names, one short of the nine bots that fill a five against five
                        // match beside the player.
                        t.Bots =
                            "ID\tRobotName\n1\tAlder\n2\tBirch\n3\tCedar\n4\tDogwood\n5\tElm\n6\tFir\n7\tGink"
                            "go\n8\tHazel\n";
                    },
                    LevelType::PVPTeam, "needs 9"},
        RefusalCase{"RepeatedBotName",
                    [](Assets&, Tables& t, LocalData&) {
                        // Nine rows meet the required number, so only the second Alder can be the
                        // reason for the refusal.
                        t.Bots =
                            "ID\tRobotName\n1\tAlder\n2\tBirch\n3\tCedar\n4\tDogwood\n5\tElm\n6\tFir\n7\tGink"
                            "go\n8\tHazel\n9\tAlder\n";
                    },
                    LevelType::PVPTeam, "repeats the robot name \"Alder\""},
        RefusalCase{"ZombieArmsWithoutTheirItem",
                    [](Assets&, Tables&, LocalData&) {
                        // Changes the saved equipment and not the content: the zombie arms are
                        // marked as equipped, but no item stands behind them.
                        FPSWeaponState::SwitchMeleeWeaponEquipState(FPSMeleeWeaponType::Zombie2, true);
                    },
                    LevelType::PVPZombie, "zombie arms Zombie2"}),
    [](const auto& info) { return std::string(info.param.name); });

// No MatchData::InitData runs here, so the arena mode has no map to play and must be refused
// before anything reads one.
TEST_F(BattleTest, AnArenaBattleWithoutAMatchIsRefused) {
    std::string why;
    EXPECT_FALSE(BattleData::CanStartLevel(LevelType::PVPSniper, 1, &why));
    EXPECT_NE(why.find("no arena match"), std::string::npos) << why;
}

}  // namespace
}  // namespace battle_test
