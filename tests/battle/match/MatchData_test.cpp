// The arena match: rosters drawn without repetition, the template lists of the map's mode, the queues,
// the weapon choice, the reward, and content that cannot form a match.
#include "battle/match/MatchData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/profile/FPSWeaponState.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

// Copies the queue into a vector so that it can be compared with an expected list, order included.
std::vector<std::string> Names(const std::deque<std::string>& queue) {
    return {queue.begin(), queue.end()};
}

// The names come in the map's own order, which is the order of addition, so comparing them also
// checks the order in which a roster was filled.
template <class T>
std::vector<std::string> Keys(const RosterMap<T>& map) {
    std::vector<std::string> keys;
    for (const auto& [name, value] : map) keys.push_back(name);
    return keys;
}

TEST_F(BattleTest, FiveAgainstFiveDrawsNineRowsInShuffledOrder) {
    // Every element of the shuffle swaps with the first: rows 11, 0, 1, ... 10; then one template draw a bot.
    QueueZeros(12 + 9);
    // The player takes the tenth place, on the CT side, so nine bots are drawn: five for T and
    // four for CT.
    MatchData::InitData(PVPMatchMode::Match5V5, SceneType::Arena1, LevelType::PVPTeam);
    EXPECT_TRUE(MatchData::SetUpProblem().empty());
    // With zeros drawn, the last row comes first and the others follow in table order. The first
    // five names fill T and the next four CT.
    const std::vector<std::string> t{"Larch", "Alder", "Birch", "Cedar", "Dogwood"};
    const std::vector<std::string> ct{"Elm", "Fir", "Ginkgo", "Hazel"};
    // The queue, match data, bot info and score of a side must hold the same names, because a name
    // taken from one is looked up in the others.
    EXPECT_EQ(Names(MatchData::deathT), t);
    EXPECT_EQ(Names(MatchData::deathCT), ct);
    EXPECT_EQ(Keys(MatchData::matchTDatas), t);
    EXPECT_EQ(Keys(MatchData::matchCTDatas), ct);
    EXPECT_EQ(Keys(MatchData::tBotsInfo), t);
    EXPECT_EQ(Keys(MatchData::ctBotsInfo), ct);
    EXPECT_EQ(Keys(MatchData::tKDDatas), t);
    EXPECT_EQ(Keys(MatchData::ctKDDatas), ct);
    EXPECT_TRUE(MatchData::deathZombie.empty());
    EXPECT_TRUE(MatchData::matchZombieDatas.empty());
    // The 12 draws of the shuffle and the 9 template draws have all been used up.
    EXPECT_TRUE(script_->Exhausted());

    const MatchKDData& larch = *MatchData::tKDDatas.Find("Larch");
    EXPECT_EQ(larch.name, "Larch");
    EXPECT_TRUE(larch.isT);
    EXPECT_EQ(larch.killCount, 0);
    EXPECT_EQ(larch.deathCount, 0);
    EXPECT_FALSE(MatchData::ctKDDatas.Find("Elm")->isT);

    // The team map's templates and spawn settings, each side its own.
    const AIInfoData& tBot = *MatchData::matchTDatas.Find("Alder");
    EXPECT_EQ(tBot.botsDefine.RobotCountry, CountryType::US);
    EXPECT_EQ(tBot.aISingleTData.mouldData.weapon, AIWeaponType::AK47);
    EXPECT_EQ(tBot.aISingleTData.area, AISpecialAreaType::Area02);
    const AIInfoData& ctBot = *MatchData::matchCTDatas.Find("Elm");
    EXPECT_EQ(ctBot.aISingleTData.mouldData.weapon, AIWeaponType::M4A1);
    EXPECT_EQ(ctBot.aISingleTData.area, AISpecialAreaType::Area03);
    ASSERT_NE(MatchData::PvpModeData, nullptr);
    EXPECT_EQ(MatchData::PvpModeData->sceneType, SceneType::Arena1);
    EXPECT_FLOAT_EQ(MatchData::MatchBotTimeCurrent, 1.0f);
}

TEST_F(BattleTest, TheTemplatesFollowTheMapsMode) {
    QueueZeros(12 + 5);
    // The melee map brings its own template lists. A match of 3 a side needs five bots, and the
    // Dagger and Katana show that each side draws from its own list.
    MatchData::InitData(PVPMatchMode::Match3V3, SceneType::Arena2, LevelType::PVPMelee);
    EXPECT_EQ(MatchData::matchTDatas.size(), 3u);
    EXPECT_EQ(MatchData::matchCTDatas.size(), 2u);
    for (const auto& [name, info] : MatchData::matchTDatas)
        EXPECT_EQ(info.aISingleTData.mouldData.weapon, AIWeaponType::Dagger) << name;
    for (const auto& [name, info] : MatchData::matchCTDatas)
        EXPECT_EQ(info.aISingleTData.mouldData.weapon, AIWeaponType::Katana) << name;
}

// The player is the whole CT side, so the CT queue is empty from the start and a single bot is
// drawn.
TEST_F(BattleTest, OneAgainstOneHasOneEnemyAndNoTeamMate) {
    QueueZeros(12 + 1);
    MatchData::InitData(PVPMatchMode::Match1V1, SceneType::Arena1, LevelType::PVPTeam);
    EXPECT_EQ(Names(MatchData::deathT), std::vector<std::string>{"Larch"});
    EXPECT_TRUE(MatchData::deathCT.empty());
    // A side may spawn while its queue holds a name. Taking out the last one turns the condition
    // off.
    EXPECT_TRUE(MatchData::SpwanTCondition());
    EXPECT_FALSE(MatchData::SpwanCTCondition());
    EXPECT_FALSE(MatchData::SpwanZombieCondition());
    MatchData::deathT.pop_front();
    EXPECT_FALSE(MatchData::SpwanTCondition());
}

TEST_F(BattleTest, ANewMatchReplacesTheLastOne) {
    QueueZeros(12 + 9);
    MatchData::InitData(PVPMatchMode::Match5V5, SceneType::Arena1, LevelType::PVPTeam);
    // The lines up to the second match leave traces in each kind of state: a zombie queue, a
    // zombie entry made by the brackets, a score and the bot timer. The second match has to start
    // without them.
    MatchData::deathZombie.push_back("Alder");
    MatchData::matchZombieDatas["Alder"];
    MatchData::tKDDatas["Alder"].LogKill(3);
    MatchData::MatchBotTimeCurrent = 5;
    QueueZeros(12 + 1);
    MatchData::InitData(PVPMatchMode::Match1V1, SceneType::Arena1, LevelType::PVPTeam);
    // Larch is the single enemy of the new match. Alder, who had 3 kills, must be gone and not
    // merely set back to zero.
    EXPECT_EQ(MatchData::tKDDatas.size(), 1u);
    EXPECT_EQ(MatchData::tKDDatas.Find("Larch")->killCount, 0);
    EXPECT_TRUE(MatchData::deathZombie.empty());
    EXPECT_TRUE(MatchData::matchZombieDatas.empty());
    EXPECT_FLOAT_EQ(MatchData::MatchBotTimeCurrent, 1.0f);
}

struct ShortCase {
    const char* name;
    const char* bots;
    PVPMatchMode mode;
    // One draw for each row in the shuffle and one for each bot that is formed. The four rows of
    // the first case make 4 + 4.
    std::size_t draws;
    // A part of the message that is enough to recognise the problem; the test searches for it and
    // prints the whole message when it is not found.
    const char* problem;
    std::vector<std::string> t, ct;
};

class ContentThatCannotFormAMatch : public BattleTest, public ::testing::WithParamInterface<ShortCase> {};

// A problem is reported through SetUpProblem and does not stop the match from being formed. The
// queues and maps must still agree on the names, so that what was formed can be used.
TEST_P(ContentThatCannotFormAMatch, FormsWhatItCanWithEveryNameOnce) {
    const ShortCase& c = GetParam();
    Tables tables;
    tables.Bots = c.bots;
    Install(tables);
    QueueZeros(c.draws);
    MatchData::InitData(c.mode, SceneType::Arena1, LevelType::PVPTeam);
    EXPECT_NE(MatchData::SetUpProblem().find(c.problem), std::string::npos) << MatchData::SetUpProblem();
    EXPECT_EQ(Names(MatchData::deathT), c.t);
    EXPECT_EQ(Names(MatchData::deathCT), c.ct);
    EXPECT_EQ(Keys(MatchData::matchTDatas), c.t);
    EXPECT_EQ(Keys(MatchData::tKDDatas), c.t);
    EXPECT_EQ(Keys(MatchData::ctKDDatas), c.ct);
}

// T is filled first, so a shortage falls on CT: four rows come out as Dogwood, Alder, Birch and
// then Cedar alone. A repeated name is dropped from the side it falls in and nobody moves up,
// which leaves T with two while CT keeps its two.
INSTANTIATE_TEST_SUITE_P(
    Bots, ContentThatCannotFormAMatch,
    ::testing::Values(ShortCase{"TooFewRows",
                                "ID\tRobotName\n1\tAlder\n2\tBirch\n3\tCedar\n4\tDogwood\n",
                                PVPMatchMode::Match3V3,
                                4 + 4,
                                "has 4 rows; a match of 3 a side needs 5",
                                {"Dogwood", "Alder", "Birch"},
                                {"Cedar"}},
                      // The shuffle puts row 5 first: Alder, Alder, Birch | Cedar, Dogwood.
                      ShortCase{"RepeatedName",
                                "ID\tRobotName\n1\tAlder\n2\tBirch\n3\tCedar\n4\tDogwood\n5\tAlder\n",
                                PVPMatchMode::Match3V3,
                                5 + 4,
                                "repeats the robot name \"Alder\"",
                                {"Alder", "Birch"},
                                {"Cedar", "Dogwood"}},
                      ShortCase{
                          "EmptyTable", "ID\tRobotName\n", PVPMatchMode::Match1V1, 0, "has 0 rows", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AMatchWithoutAMapIsNotFormed) {
    MatchData::InitData(PVPMatchMode::Match5V5, SceneType::Blood, LevelType::PVPSniper);
    // Without a map the mode data stays null and no bot is queued, so the mode data must be
    // checked before it is used. No draws are queued for this case.
    EXPECT_EQ(MatchData::PvpModeData, nullptr);
    EXPECT_NE(MatchData::SetUpProblem().find("no arena map"), std::string::npos);
    EXPECT_TRUE(MatchData::deathT.empty());
}

TEST_F(BattleTest, GetRandomBotsInfoNeverRepeatsARow) {
    // Enough for a full shuffle of the 12 rows in each of the two calls below. A count of zero or
    // less gives an empty list.
    QueueZeros(12 + 12);
    EXPECT_TRUE(MatchData::GetRandomBotsInfo(0).empty());
    EXPECT_TRUE(MatchData::GetRandomBotsInfo(-3).empty());
    QueueZeros(12);
    std::vector<std::string> names;
    for (const BotsDefine& row : MatchData::GetRandomBotsInfo(40)) names.push_back(row.RobotName);
    // A request for 40 is cut to the 12 rows there are. The first and last names are those of the
    // shuffled order, which ends with the row before the last.
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "Larch");
    EXPECT_EQ(names.back(), "Kapok");
}

// --- The weapon choice

TEST_F(BattleTest, TheWeaponChoiceTakesTheEquippedWeaponOfEachEnabledSlot) {
    EXPECT_EQ(MatchData::CurrentMainWeapon, FPSShooterWeaponType::MP5);  // the game-wide defaults
    EXPECT_EQ(MatchData::CurrentShotGunWeapon, FPSShooterWeaponType::Remington_870);
    Profile().shotWeaponState[FPSShooterWeaponType::AWP].energy = 350;
    FPSWeaponState::SwitchWeaponEquipState(FPSShooterWeaponType::AWP, true);

    // The choice is rewritten for every slot. A slot that the mode does not enable becomes None,
    // replacing the Remington_870 that stood there by default.
    MatchData::UpdateWeaponType(LevelType::PVPTeam);  // no shotgun in the team mode
    EXPECT_EQ(MatchData::CurrentMainWeapon, FPSShooterWeaponType::MP5);
    EXPECT_EQ(MatchData::CurrentSniperWeapon, FPSShooterWeaponType::AWP);
    EXPECT_EQ(MatchData::CurrentShotGunWeapon, FPSShooterWeaponType::None);
    EXPECT_EQ(MatchData::CurrentMeleeWeapon, FPSMeleeWeaponType::Dagger);

    MatchData::UpdateWeaponType(LevelType::PVPZombie);
    // The shotgun comes back from the profile, so the None of the team mode affected the match's
    // choice and not the equipped weapon.
    EXPECT_EQ(MatchData::CurrentShotGunWeapon, FPSShooterWeaponType::Remington_870);
    // A mode without settings enables nothing.
    MatchData::UpdateWeaponType(LevelType::Mission);
    EXPECT_EQ(MatchData::CurrentMainWeapon, FPSShooterWeaponType::None);
    EXPECT_EQ(MatchData::CurrentMeleeWeapon, FPSMeleeWeaponType::None);
}

// --- Reward and the rest

struct RewardCase {
    std::int32_t kills, deaths;
    bool win;
    std::int32_t coins;
};

class RewardCoin : public BattleTest, public ::testing::WithParamInterface<RewardCase> {};

// Three kills and two deaths pay 100 + 60 - 20 = 140 on a win and 100 + 60 - 40 = 120 on a loss.
// The sum stops at 0: six deaths on a loss would make 100 - 120 = -20, and the reward is 0.
TEST_P(RewardCoin, PaysBaseKillsAndDeaths) {
    // Base 100, 20 a kill, -10 a death (twice that on a loss).
    MatchKDData record;
    record.LogKill(GetParam().kills);
    record.LogDeath(GetParam().deaths);
    EXPECT_EQ(MatchData::GetRewardCoin(record, GetParam().win), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardCoin,
                         ::testing::Values(RewardCase{3, 2, true, 140}, RewardCase{3, 2, false, 120},
                                           RewardCase{0, 0, false, 100}, RewardCase{0, 6, false, 0},
                                           RewardCase{0, 20, true, 0}));

TEST_F(BattleTest, ARandomZombieIsTheMapsZombieSpawnWithAZombieTemplate) {
    QueueZeros(12 + 9);
    MatchData::InitData(PVPMatchMode::Match5V5, SceneType::Arena3, LevelType::PVPZombie);
    EXPECT_EQ(MatchData::matchTDatas.Find("Alder")->aISingleTData.mouldData.weapon, AIWeaponType::P90);
    // One more draw picks the zombie template. The spawn settings come from the map that InitData
    // chose, so a match must be set up before the call.
    QueueZeros(1);
    const AISingleTData zombie = MatchData::GetRandomZombie();
    EXPECT_EQ(zombie.area, AISpecialAreaType::Area04);
    // 6 has bits 1 and 2 set, which stand for the CompanionAI and Player tags in a damage target
    // mask: this zombie is aimed at the human side.
    EXPECT_EQ(zombie.mouldData.damageTargets, static_cast<AIDamageTarget>(6));
    // The first number is how many bots, the second the rank that each of them gets. A count of 0
    // gives an empty list.
    EXPECT_EQ(MatchData::GetPVPTAIRanks(3, 7), (std::vector<std::int32_t>{7, 7, 7}));
    EXPECT_TRUE(MatchData::GetPVPTAIRanks(0, 7).empty());
}

// Setting a name again replaces its value and keeps its place, so b stays first with the value 4.
// Rosters depend on this order, which a map sorted by name would lose.
TEST(RosterMap, KeepsTheOrderOfAdditionAndOneEntryPerName) {
    RosterMap<int> map;
    map.Set("b", 1);
    map.Set("a", 2);
    map["c"] = 3;
    map.Set("b", 4);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(*map.Find("b"), 4);
    // Looking up an unknown name gives null, so a caller must check before using the result. The
    // brackets, in contrast, add a missing name.
    EXPECT_EQ(map.Find("d"), nullptr);
    EXPECT_TRUE(map.Contains("a"));
    map.clear();
    EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace battle_test
