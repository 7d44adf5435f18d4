// The arena deathmatches (melee, sniper, team): the roster entering and respawning in order of death,
// kill credit by attacker, the end at the kill target or the clock (a tie to CT, the team mode one tick
// later), the player's respawn and death in the last second, the weapon picker and the team's drops.
#include <gtest/gtest.h>

#include "flow/modes/MissionMode.h"
#include "flow/modes/PVPDeathmatchMode.h"
#include "flow/modes/PVPEliminationMode.h"
#include "flow/modes/PVPSkyscraperMode.h"
#include "flow/modes/PVPZombieMode.h"
#include "tests/flow/modes/ModesFixture.h"

namespace modes_test {
namespace {

TEST(LevelModeFactory, EachLevelTypeGetsItsMode) {
    const auto is = [](LevelType type, auto* probe) {
        using M = std::remove_pointer_t<decltype(probe)>;
        auto mode = LevelModeBase::GetLevelMode(type);
        if (mode == nullptr) return false;
        const LevelModeBase& made = *mode;
        return typeid(made) == typeid(M);
    };
    EXPECT_TRUE(is(LevelType::Mission, static_cast<MissionMode*>(nullptr)));
    EXPECT_TRUE(is(LevelType::PVPMelee, static_cast<PVPMeleeMode*>(nullptr)));
    EXPECT_TRUE(is(LevelType::PVPSniper, static_cast<PVPSniperMode*>(nullptr)));
    EXPECT_TRUE(is(LevelType::PVPTeam, static_cast<PVPTeamMode*>(nullptr)));
    EXPECT_TRUE(is(LevelType::PVPElimination, static_cast<PVPEliminationMode*>(nullptr)));
    EXPECT_TRUE(is(LevelType::PVPZombie, static_cast<PVPZombieMode*>(nullptr)));
    EXPECT_TRUE(is(LevelType::Skyscraper, static_cast<PVPSkyscraperMode*>(nullptr)));
    for (int other : {2, 4, 7, 9}) {
        EXPECT_TRUE(is(static_cast<LevelType>(other), static_cast<MissionMode*>(nullptr)));
    }
}

struct ModeCase {
    LevelType type;
    AIModelType model;  // the bot kind the mode reads at a death
    const char* name;
};

class DeathmatchTest : public ModesTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        Match(GetParam().type, GetParam().model);
        Level().killCount = 10;
        S().PvpCountdown = 300;
    }
};

TEST_P(DeathmatchTest, TheRosterEntersOneAnIntervalAndTheDeadReturnInOrderOfDeath) {
    auto* m = Start<PVPDeathmatchMode>();
    ASSERT_NE(m, nullptr);
    Seconds(0.9f);
    EXPECT_TRUE(AliveT().empty());
    Seconds(0.2f);
    EXPECT_EQ(AliveT().size(), 1u);
    EXPECT_EQ(AliveCT().size(), 1u);
    Seconds(4.0f);
    EXPECT_EQ(AliveT().size(), 5u);
    EXPECT_EQ(AliveCT().size(), 4u);
    EXPECT_EQ(S().TCountTotal, 5);
    EXPECT_EQ(S().CTCountTotal, 4);
    EXPECT_FALSE(m->isSpawningT);
    EXPECT_EQ(Bot("T1")->GetComponent<vControlAI>()->faction, FactionType::T);

    Kill(Bot("T3"), "Hero", true);  // the player: CT and the player score
    Kill(Bot("T1"), "C2");          // a team-mate: CT scores, C2 logs the kill
    Kill(Bot("T2"), "T4");          // friendly fire: nobody scores
    Kill(Bot("C1"), "T5");          // an enemy: T scores
    Kill(Bot("C3"), "Barrel");      // no record: nobody scores
    EXPECT_EQ(S().PvpCTKillCount, 2);
    EXPECT_EQ(S().PvpPlayerKillCount, 1);
    EXPECT_EQ(S().PvpTKillCount, 1);
    EXPECT_EQ(S().TCount, 2);
    EXPECT_EQ(S().CTCount, 2);
    EXPECT_EQ(MatchData::ctKDDatas.Find("C2")->killCount, 1);
    EXPECT_EQ(MatchData::tKDDatas.Find("T5")->killCount, 1);
    EXPECT_EQ(MatchData::tKDDatas.Find("T4")->killCount, 0);
    for (const char* dead : {"T1", "T2", "T3"}) {
        EXPECT_EQ(MatchData::tKDDatas.Find(dead)->deathCount, 1);
    }
    EXPECT_EQ(MatchData::ctKDDatas.Find("C3")->deathCount, 1);
    EXPECT_EQ(MatchData::deathT, (std::deque<std::string>{"T3", "T1", "T2"}));
    ASSERT_EQ(feed.size(), 5u);
    EXPECT_TRUE(feed[0].isTDead);
    EXPECT_FALSE(feed[3].isTDead);
    EXPECT_EQ(feed[3].name, "C1");

    // One interval apart, in order of death.
    Seconds(1.05f);
    EXPECT_NE(Bot("T3"), nullptr);
    EXPECT_EQ(Bot("T1"), nullptr);
    Seconds(2.2f);
    EXPECT_NE(Bot("T1"), nullptr);
    EXPECT_NE(Bot("T2"), nullptr);
    EXPECT_EQ(S().TCountTotal, 8);
    EXPECT_TRUE(requests.empty());
}

TEST_P(DeathmatchTest, AnObjectWithoutTheModesBotKindIsIgnored) {
    Start();
    Seconds(1.1f);
    auto* stranger = engine::SceneObject::Create("Stranger");
    stranger->AddComponent<vControlAI>()->botName = "T1";
    vDamage d;
    d.dealtByPlayer = true;
    static_cast<PVPDeathmatchMode*>(mode.get())->TAIDead(d, stranger);
    static_cast<PVPDeathmatchMode*>(mode.get())->CTAIDead(d, nullptr);
    EXPECT_EQ(S().PvpCTKillCount, 0);
    EXPECT_EQ(S().TCount, 1);
    EXPECT_TRUE(feed.empty());
}

TEST_P(DeathmatchTest, ThePlayerRespawnsAfterEachDeathAndThePickerOpensAtEveryEnable) {
    vHealthController* health = PlayerHealth();
    auto* m = Start<PVPDeathmatchMode>();
    EXPECT_EQ(StubPicker::opened, 1);
    Seconds(1.1f);
    KillPlayer(health, "T1");
    KillPlayer(health, "T1");  // one death, one request
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::AutoTryAgain});
    EXPECT_EQ(S().PlayerDeathCount, 1);
    EXPECT_EQ(S().PvpTKillCount, 1);
    EXPECT_EQ(MatchData::tKDDatas.Find("T1")->killCount, 1);
    ASSERT_FALSE(feed.empty());
    EXPECT_EQ(feed.back().name, "Hero");
    EXPECT_FALSE(feed.back().isTDead);

    // The respawn count: the picker closes, spawners and clock stop, the bots stay.
    m->DisabledLevel();
    EXPECT_EQ(StubPicker::closed, 1);
    const int clock = S().PvpCountdown;
    Seconds(3.0f);
    EXPECT_EQ(S().PvpCountdown, clock);
    EXPECT_EQ(S().TCountTotal, 1);
    EXPECT_EQ(AliveT().size(), 1u);
    health->ResetHealth();
    m->EnabledLevel();
    EXPECT_EQ(StubPicker::opened, 2);
    Seconds(1.05f);
    EXPECT_EQ(S().TCountTotal, 2);
    EXPECT_EQ(S().PvpCountdown, clock - 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, DeathmatchTest,
                         ::testing::Values(ModeCase{LevelType::PVPMelee, AIModelType::Kestrum, "Melee"},
                                           ModeCase{LevelType::PVPSniper, AIModelType::Terrorist, "Sniper"},
                                           ModeCase{LevelType::PVPTeam, AIModelType::Terrorist, "Team"}),
                         [](const auto& info) { return std::string(info.param.name); });

// How a match ends: at the kill target at once, or by the clock (the melee and sniper modes on the tick
// that shows 0, the team mode one tick later), more kills winning and a tie going to CT.
struct EndCase {
    const char* name;
    LevelType type;
    int clock;
    int tKills, ctKills;
    // The kill made when the clock starts (none, the player's kill of T1 or T1's kill of the player).
    enum Kill { None, ByPlayer, OfPlayer } kill;
    GameOverState result;
    float endsAfter;  // seconds after the start
};

class DeathmatchEndTest : public ModesTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DeathmatchEndTest, TheMatchEndsAsItShould) {
    const EndCase& c = GetParam();
    Match(c.type, c.type == LevelType::PVPMelee ? AIModelType::Kestrum : AIModelType::Terrorist);
    Level().killCount = 10;
    Level().tSpawnDuration = 0.1f;
    S().PvpCountdown = c.clock;
    S().PvpTKillCount = c.tKills;
    S().PvpCTKillCount = c.ctKills;
    vHealthController* health = PlayerHealth();
    Start();
    Seconds(0.15f);
    if (c.kill == EndCase::ByPlayer) KillByPlayer(Bot("T1"));
    if (c.kill == EndCase::OfPlayer) KillPlayer(health, "T1");
    if (c.endsAfter > 0.2f) {
        Seconds(c.endsAfter - 0.25f);
        EXPECT_TRUE(requests.empty()) << "too early";
        Seconds(0.2f);
    }
    EXPECT_EQ(requests, std::vector<GameOverState>{c.result});
    if (c.kill == EndCase::OfPlayer) {
        EXPECT_EQ(S().PlayerDeathCount, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DeathmatchEndTest,
    ::testing::Values(
        EndCase{"MeleeKillTarget", LevelType::PVPMelee, 300, 2, 9, EndCase::ByPlayer, GameOverState::CTWin,
                0},
        EndCase{"TeamKillTarget", LevelType::PVPTeam, 300, 9, 9, EndCase::ByPlayer, GameOverState::CTWin, 0},
        // The player's death that brings T to the target: TERWin, no respawn, no death counted.
        EndCase{"SniperPlayersDeathAtTarget", LevelType::PVPSniper, 300, 9, 3, EndCase::OfPlayer,
                GameOverState::TERWin, 0},
        EndCase{"MeleeTieAtTimeOut", LevelType::PVPMelee, 2, 7, 7, EndCase::None, GameOverState::CTWin, 2.0f},
        EndCase{"SniperTLeadsAtTimeOut", LevelType::PVPSniper, 2, 5, 4, EndCase::None, GameOverState::TERWin,
                2.0f},
        EndCase{"TeamTieOneTickLater", LevelType::PVPTeam, 2, 7, 7, EndCase::None, GameOverState::CTWin,
                3.0f},
        EndCase{"TeamTLeadsOneTickLater", LevelType::PVPTeam, 2, 8, 7, EndCase::None, GameOverState::TERWin,
                3.0f},
        // A bot's death while the team clock shows 0 decides by the counts.
        EndCase{"TeamBotDeathInTheLastSecond", LevelType::PVPTeam, 0, 3, 7, EndCase::ByPlayer,
                GameOverState::CTWin, 0},
        // The player's death in that second decides by the counts too (CT leads 7 to 4 after the kill).
        EndCase{"TeamPlayersDeathInTheLastSecond", LevelType::PVPTeam, 0, 3, 7, EndCase::OfPlayer,
                GameOverState::CTWin, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class TeamModeTest : public ModesTest {};

TEST_F(TeamModeTest, TheDeadLeaveTheirGunsWithAtMostFourOnTheGround) {
    Match(LevelType::PVPTeam);
    Level().killCount = 50;
    Level().tSpawnDuration = 0.1f;
    S().PvpCountdown = 300;
    FPSAIControl::Instance()->SetActive(true);
    Start();
    Seconds(0.6f);
    ASSERT_EQ(AliveT().size(), 5u);
    for (engine::SceneObject* bot : AliveT()) KillByPlayer(bot);
    auto* drops = FPSAIControl::Instance()->aiDropWeapons.get();
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(drops->size(), 4u);
    EXPECT_EQ(StubDrop::released, 1);
    auto* first = (*drops)[0].Get()->GetComponent<StubDrop>();
    EXPECT_EQ(first->data.dropID, 2);
    EXPECT_EQ(first->data.currentAmmo, 30);
    EXPECT_EQ(first->data.totalAmmo, 60);
    FPSAIControl::Instance()->SetActive(false);
}

TEST_F(TeamModeTest, MeleeBotsLeaveNothing) {
    Match(LevelType::PVPMelee, AIModelType::Kestrum, AIWeaponType::Dagger);
    Level().killCount = 50;
    S().PvpCountdown = 300;
    FPSAIControl::Instance()->SetActive(true);
    Start();
    Seconds(1.1f);
    KillByPlayer(Bot("T1"));
    EXPECT_TRUE(FPSAIControl::Instance()->aiDropWeapons->empty());
    FPSAIControl::Instance()->SetActive(false);
}

}  // namespace
}  // namespace modes_test
