// The zombie infection: humans entering on the CT interval, the dead rising as zombies with their name
// and country where they fell, zombies rising again in order of death, kill records through the zombie's
// human, the player's infection and death as a zombie, the end conditions, and the zombie spawner that
// runs through the zombie player's respawn count but never into a finished battle.
#include <gtest/gtest.h>

#include "flow/modes/PVPZombieMode.h"
#include "tests/flow/modes/ModesFixture.h"

namespace modes_test {
namespace {

class ZombieModeTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        Match(LevelType::PVPZombie);
        Level().ctSpawnDuration = 0.5f;
        Level().tSpawnDuration = 2.0f;
        S().PvpCountdown = 300;
    }
    // All nine humans in.
    PVPZombieMode* StartAndFill() {
        auto* m = Start<PVPZombieMode>();
        Seconds(2.6f);
        return m;
    }
    static CountryType CountryOf(engine::SceneObject* bot) {
        return bot->GetComponent<vControlAI>()->CountryType();
    }
};

TEST_F(ZombieModeTest, HumansEnterOnTheCtIntervalAndTheInfectionCountStarts) {
    auto* m = Start<PVPZombieMode>();
    EXPECT_EQ(StubPicker::opened, 1);
    EXPECT_TRUE(FPSAIControl::Instance()->zombieCommingCor);
    Seconds(0.6f);
    EXPECT_EQ(AliveT().size(), 1u);
    EXPECT_EQ(AliveCT().size(), 1u);
    Seconds(2.0f);
    EXPECT_EQ(AliveT().size(), 5u);
    EXPECT_EQ(AliveCT().size(), 4u);
    EXPECT_EQ(S().ZombieModePersonCount, 10);  // the player and nine bots
    m->DisabledLevel();
    EXPECT_FALSE(FPSAIControl::Instance()->zombieCommingCor);
    EXPECT_EQ(StubPicker::closed, 1);
}

TEST_F(ZombieModeTest, TheDeadRiseAsZombiesWhereTheyFellAndKillsCountForTheirHuman) {
    StartAndFill();
    engine::SceneObject* c1 = Bot("C1");
    c1->transform()->set_position({3, 0, 4});
    Kill(c1, "T2");  // T2 turned earlier... or not: any record's kill counts
    ASSERT_EQ(Zombies().size(), 1u);
    engine::SceneObject* zombie = Zombies()[0];
    EXPECT_EQ(zombie->GetComponent<vControlAI>()->botName, "C1");
    EXPECT_EQ(CountryOf(zombie), CountryType::FR);
    EXPECT_EQ(zombie->transform()->position(), engine::Vector3(3, 0, 4));
    EXPECT_EQ(S().CTCount, 3);
    EXPECT_EQ(S().ZombieModePersonCount, 9);
    EXPECT_EQ(MatchData::tKDDatas.Find("T2")->killCount, 1);
    EXPECT_EQ(MatchData::ctKDDatas.Find("C1")->deathCount, 1);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_FALSE(feed[0].isTDead);

    // The zombie C1 kills T3: the kill counts in C1's record; T3 rises too.
    Kill(Bot("T3"), "C1");
    EXPECT_EQ(MatchData::ctKDDatas.Find("C1")->killCount, 1);
    EXPECT_EQ(Zombies().size(), 2u);

    // A human turned by the infection names itself: no kill, no feed line.
    Kill(Bot("T4"), "T4");
    EXPECT_EQ(feed.size(), 2u);
    EXPECT_EQ(MatchData::tKDDatas.Find("T4")->deathCount, 0);
    EXPECT_EQ(Zombies().size(), 3u);
    EXPECT_TRUE(requests.empty());
}

TEST_F(ZombieModeTest, DeadZombiesRiseAgainOneTIntervalApartInOrderOfDeath) {
    auto* m = StartAndFill();
    for (const char* name : {"T1", "T2", "T3"}) Kill(Bot(name), name);
    const auto zombies = Zombies();
    ASSERT_EQ(zombies.size(), 3u);
    // The player kills them in the order T2, T3, T1.
    for (int i : {1, 2, 0}) KillByPlayer(zombies[static_cast<std::size_t>(i)]);
    EXPECT_EQ(S().PvpPlayerKillCount, 3);
    EXPECT_EQ(MatchData::tKDDatas.Find("T2")->deathCount, 1);
    EXPECT_TRUE(m->isSpawningZombie);
    EXPECT_EQ(MatchData::deathZombie, (std::deque<std::string>{"T2", "T3", "T1"}));
    ASSERT_TRUE(feed.back().isTDead);  // while the player is human, dead zombies are the enemy
    Seconds(2.1f);
    ASSERT_EQ(Zombies().size(), 1u);
    EXPECT_EQ(Zombies()[0]->GetComponent<vControlAI>()->botName, "T2");
    Seconds(4.0f);
    EXPECT_EQ(Zombies().size(), 3u);
    EXPECT_FALSE(m->isSpawningZombie);
    EXPECT_TRUE(MatchData::deathZombie.empty());
}

TEST_F(ZombieModeTest, ThePlayersInfectionWithHumansLeftGoesOnAndTheLastHumanEndsIt) {
    vHealthController* health = PlayerHealth();
    StartAndFill();
    // Every bot turns: the player is the last human, the match goes on.
    for (engine::SceneObject* bot : AliveT()) Kill(bot, bot->GetComponent<vControlAI>()->botName);
    for (engine::SceneObject* bot : AliveCT()) Kill(bot, bot->GetComponent<vControlAI>()->botName);
    EXPECT_EQ(S().ZombieModePersonCount, 1);
    EXPECT_TRUE(requests.empty());
    KillPlayer(health, "T1");
    EXPECT_TRUE(S().PlayerIsZombie);
    EXPECT_EQ(S().PlayerDeathCount, 1);
    EXPECT_EQ(MatchData::tKDDatas.Find("T1")->killCount, 1);
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::TERWin});
}

TEST_F(ZombieModeTest, AnInfectedPlayerWithHumansLeftPlaysOnAndRespawnsAsAZombie) {
    vHealthController* health = PlayerHealth();
    auto* m = StartAndFill();
    KillPlayer(health, "C2");
    EXPECT_TRUE(S().PlayerIsZombie);
    EXPECT_EQ(S().ZombieModePersonCount, 9);
    EXPECT_TRUE(requests.empty());
    // Enabled again as a zombie: no new picker (the infection count already running goes on).
    m->EnabledLevel();
    EXPECT_EQ(StubPicker::opened, 1);
    health->ResetHealth();
    KillPlayer(health, "C3");
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::AutoTryAgain});
    EXPECT_EQ(S().PlayerDeathCount, 2);
}

struct ClockCase {
    const char* name;
    bool playerIsZombie;
    int humanBotsLeft;
    GameOverState result;
};

class ZombieClockTest : public ZombieModeTest, public ::testing::WithParamInterface<ClockCase> {};

// The match ends on the tick that brings the clock to 0: CT when a human lives, whoever the player is.
TEST_P(ZombieClockTest, TheClockEndsTheMatchOnTheTickThatShowsZero) {
    const ClockCase& c = GetParam();
    Level().ctSpawnDuration = 0.1f;
    S().PvpCountdown = 3;
    Start();
    Seconds(1.0f);
    auto humans = AliveT();
    for (auto* ct : AliveCT()) humans.push_back(ct);
    for (std::size_t i = static_cast<std::size_t>(c.humanBotsLeft); i < humans.size(); ++i)
        Kill(humans[i], "Z");
    if (c.playerIsZombie) {
        S().PlayerIsZombie = true;
        --S().ZombieModePersonCount;
    }
    Seconds(1.8f);
    EXPECT_TRUE(requests.empty());
    Seconds(0.4f);
    EXPECT_EQ(requests, std::vector<GameOverState>{c.result});
}

INSTANTIATE_TEST_SUITE_P(Clock, ZombieClockTest,
                         ::testing::Values(ClockCase{"HumanPlayer", false, 0, GameOverState::CTWin},
                                           ClockCase{"ZombiePlayerOneHumanBot", true, 1,
                                                     GameOverState::CTWin},
                                           ClockCase{"ManyHumans", false, 5, GameOverState::CTWin}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the battle controller: the zombie spawner goes on through the zombie player's respawn count
// and stops at the final result, so no zombie enters the finished battle.
class ZombieBattleTest : public ZombieModeTest {
protected:
    void Begin() {
        FPSBattleControl::Instance()->Init([this](GameOverState s) { ends.push_back(s); });
        level = std::dynamic_pointer_cast<PVPZombieMode>(FPSLevelControl::Instance()->levelMode);
        ASSERT_NE(level, nullptr);
        Seconds(2.6f);
    }
    std::shared_ptr<PVPZombieMode> level;
    std::vector<GameOverState> ends;
};

TEST_F(ZombieBattleTest, ZombiesRiseDuringTheRespawnCountButNotAfterTheResult) {
    Begin();
    S().PlayerIsZombie = true;
    Kill(Bot("T1"), "T1");
    KillByPlayer(Zombies()[0]);
    EXPECT_TRUE(level->isSpawningZombie);
    GameOver(GameOverState::AutoTryAgain);
    Seconds(2.1f);
    EXPECT_EQ(Zombies().size(), 1u) << "risen during the count";
    Seconds(2.5f);
    ASSERT_EQ(BattleData::Mode.state, GameOverState::Gameing);

    KillByPlayer(Zombies()[0]);
    EXPECT_TRUE(level->isSpawningZombie);
    GameOver(GameOverState::CTWin);
    EXPECT_FALSE(level->isSpawningZombie);
    Seconds(4.0f);
    EXPECT_EQ(ends, std::vector<GameOverState>{GameOverState::CTWin});
    EXPECT_TRUE(Zombies().empty());
    EXPECT_EQ(MatchData::deathZombie.size(), 1u);
}

TEST_F(ZombieBattleTest, ADroppedModeRaisesNoMoreZombies) {
    Begin();
    Kill(Bot("T1"), "T1");
    KillByPlayer(Zombies()[0]);
    ASSERT_TRUE(level->isSpawningZombie);
    FPSLevelControl::Instance()->levelMode.reset();
    level.reset();
    Seconds(3.0f);
    EXPECT_TRUE(Zombies().empty());
}

}  // namespace
}  // namespace modes_test
