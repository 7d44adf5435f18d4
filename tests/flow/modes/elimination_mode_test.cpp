// Elimination rounds: each side's roster entering once, guns placed on the sides' special areas (one per
// area while guns last), drops promised once everything is placed and again when a promised one is
// taken, the choice of a drop, the round thresholds and the match, the player watching after death, and
// a new mode object per round with the round wins carried over.
#include <gtest/gtest.h>

#include <set>

#include "flow/modes/PVPEliminationMode.h"
#include "tests/flow/modes/ModesFixture.h"

namespace modes_test {
namespace {

LevelAreaData Area(AISpecialAreaType type, engine::Vector3 at) {
    LevelAreaData a;
    a.area = type;
    a.areaLength = 2;
    a.areaWidth = 2;
    a.position = at;
    return a;
}

class EliminationTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        for (auto& gun : assets_.weapons->shooterWeapons) {
            gun.clipSize = gun.type == FPSShooterWeaponType::AWP ? 5 : 30;
            gun.ammoCount = 3;
        }
        UseDrops(/*tAreas*/ 0b1110, /*ctAreas*/ 0b100000, {AIWeaponType::AK47, AIWeaponType::AWP});
    }
    // Drop masks of the map (bit n: area type n) and the arena's elimination guns.
    void UseDrops(std::int32_t tMask, std::int32_t ctMask, std::vector<AIWeaponType> guns) {
        assets_.arena->eliminationWeapons = std::move(guns);
        Match(LevelType::PVPElimination, AIModelType::Terrorist, AIWeaponType::None);
        auto map = std::make_shared<LevelPVPData>(*MatchData::PvpModeData);
        map->tSpecialArea = static_cast<AISpecialAreaType>(tMask);
        map->ctSpecialArea = static_cast<AISpecialAreaType>(ctMask);
        MatchData::PvpModeData = map;
        Level().areas = {
            Area(AISpecialAreaType::Area01, {0, 0, 0}), Area(AISpecialAreaType::Area02, {10, 0, 0}),
            Area(AISpecialAreaType::Area03, {20, 0, 0}), Area(AISpecialAreaType::Area04, {30, 0, 0}),
            Area(AISpecialAreaType::Area06, {0, 0, 50})};
        Level().tCount = 5;
        Level().ctCount = 4;
        Level().tCountMax = 5;   // CT wins the round at five kills
        Level().ctCountMax = 5;  // T too: four bots and the player
        Level().killCount = 3;   // round wins for the match
        Level().tSpawnDuration = 0.1f;
        Level().ctSpawnDuration = 0.1f;
        FPSAIControl::Instance()->SetActive(true);
    }
    void TearDown() override {
        FPSAIControl::Instance()->SetActive(false);
        ModesTest::TearDown();
    }
    static StubShooter* Shooter(engine::SceneObject* bot) { return bot->GetComponent<StubShooter>(); }
    static std::vector<AIDropWeaponData> Drops() {
        std::vector<AIDropWeaponData> out;
        for (const auto& w : *FPSAIControl::Instance()->aiDropWeapons)
            if (w.Get()) out.push_back(w.Get()->GetComponent<StubDrop>()->data);
        return out;
    }
};

TEST_F(EliminationTest, GunsLieOnTheSidesAreasAndAreHandedOutOnceEverythingIsPlaced) {
    UseDrops(0b1110, 0b100000, {AIWeaponType::AK47, AIWeaponType::AWP, AIWeaponType::AK47});
    auto* m = Start<PVPEliminationMode>();
    EXPECT_FALSE(mode->waitCor) << "no clock in rounds";
    EXPECT_EQ(StubPicker::opened, 0);
    Seconds(0.25f);
    EXPECT_TRUE(m->weaponCreateEnd);
    EXPECT_FALSE(m->tCreateEnd);
    // Three T areas and one CT area: a drop on each, nothing promised before every bot is in.
    const auto drops = Drops();
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(m->tDropWeapons.size(), 3u);
    EXPECT_EQ(m->ctDropWeapons.size(), 1u);
    const float xs[] = {10, 20, 30, 0};
    for (std::size_t i = 0; i < drops.size(); ++i) {
        EXPECT_EQ(drops[i].pos.x, xs[i]);
        EXPECT_EQ(drops[i].currentAmmo, drops[i].shotWeapon == FPSShooterWeaponType::AWP ? 5 : 30);
        EXPECT_EQ(drops[i].totalAmmo, drops[i].currentAmmo * 3);
    }
    EXPECT_EQ(drops[3].pos.z, 50);

    Seconds(0.5f);
    EXPECT_TRUE(m->tCreateEnd && m->ctCreateEnd);
    ASSERT_EQ(AliveT().size(), 5u);
    ASSERT_EQ(AliveCT().size(), 4u);
    // The first three T bots got the three T drops, the other two none; the first CT bot the CT drop.
    std::set<std::int32_t> promised;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::int32_t id = Shooter(AliveT()[i])->dropWeaponID;
        if (i < 3) {
            promised.insert(id);
        } else {
            EXPECT_EQ(id, 0);
        }
    }
    EXPECT_EQ(promised, (std::set<std::int32_t>{drops[0].dropID, drops[1].dropID, drops[2].dropID}));
    EXPECT_EQ(Shooter(AliveCT()[0])->dropWeaponID, drops[3].dropID);
    EXPECT_EQ(Shooter(AliveCT()[1])->dropWeaponID, 0);
    EXPECT_TRUE(m->tDropWeapons.empty());
    EXPECT_TRUE(m->ctDropWeapons.empty());
}

// Fewer guns than areas (here none at all, or a gun without a gun item): the areas without a gun stay
// empty and the round still hands out what there is.
TEST_F(EliminationTest, AreasWithoutAGunStayEmptyAndTheRoundGoesOn) {
    UseDrops(0b1110, 0b100000, {});
    auto* m = Start<PVPEliminationMode>();
    Seconds(0.8f);
    EXPECT_TRUE(m->weaponCreateEnd);
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(Shooter(AliveT()[0])->dropWeaponID, 0);
    m->DisabledLevel();
    mode.reset();
    FPSAIControl::Instance()->ReleaseAllAIObject();
    UseDrops(0b10, 0, {AIWeaponType::M4A1});  // M4A1 has no gun item here
    m = Start<PVPEliminationMode>();
    Seconds(0.8f);
    EXPECT_TRUE(m->weaponCreateEnd);
    EXPECT_TRUE(Drops().empty());
}

TEST_F(EliminationTest, ATakenDropIsReplacedForTheUnarmedBotsThatWaitedForIt) {
    UseDrops(0b1110, 0, {AIWeaponType::AK47, AIWeaponType::AWP, AIWeaponType::AK47});
    Level().tCount = 2;
    auto* m = Start<PVPEliminationMode>();
    Seconds(0.8f);
    ASSERT_EQ(AliveT().size(), 2u);
    ASSERT_EQ(m->tDropWeapons.size(), 1u);
    const std::int32_t left = m->tDropWeapons[0].dropID;
    StubShooter* first = Shooter(AliveT()[0]);
    StubShooter* second = Shooter(AliveT()[1]);
    const std::int32_t taken = first->dropWeaponID;
    const std::int32_t kept = second->dropWeaponID;
    // The player picks up the first bot's drop: that bot, still unarmed, is promised the one left.
    bz_GlobalEvent<std::int32_t>::Send(EventData::MODE_PickupWeapon, taken);
    EXPECT_EQ(first->dropWeaponID, left);
    EXPECT_EQ(second->dropWeaponID, kept);
    EXPECT_TRUE(m->tDropWeapons.empty());
    // A bot that finds nothing left keeps its promise.
    bz_GlobalEvent<std::int32_t>::Send(EventData::MODE_PickupWeapon, kept);
    EXPECT_EQ(second->dropWeaponID, kept);
    // Disabled, the mode no longer listens.
    m->DisabledLevel();
    m->tDropWeapons.push_back(AIDropWeaponData{99, FPSShooterWeaponType::AK47, 1, 1, {}});
    bz_GlobalEvent<std::int32_t>::Send(EventData::MODE_PickupWeapon, 99);
    EXPECT_EQ(m->tDropWeapons.size(), 1u);
}

TEST_F(EliminationTest, ADropIsTheNearestSevenTimesInTenElseAnyAtRandom) {
    std::vector<AIDropWeaponData> drops = {{1, {}, 0, 0, {5, 0, 0}},
                                           {2, {}, 0, 0, {1, 0, 0}},
                                           {3, {}, 0, 0, {-1, 0, 0}},
                                           {4, {}, 0, 0, {20000, 0, 0}}};
    Script().QueueFloat(0.31f);  // nearest; the first of two equally near
    auto a = PVPEliminationMode::GetDropWeaponData(drops, {0, 0, 0});
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->dropID, 2);
    Script().QueueFloat(0.3f).QueueInt(2);  // at random: the third entry left
    auto b = PVPEliminationMode::GetDropWeaponData(drops, {0, 0, 0});
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->dropID, 4);
    EXPECT_EQ(drops.size(), 2u);
    std::vector<AIDropWeaponData> far = {{7, {}, 0, 0, {20000, 0, 0}}};
    Script().QueueFloat(0.9f);
    EXPECT_FALSE(PVPEliminationMode::GetDropWeaponData(far, {0, 0, 0}).has_value());
    EXPECT_EQ(far.size(), 1u);
    std::vector<AIDropWeaponData> none;
    EXPECT_FALSE(PVPEliminationMode::GetDropWeaponData(none, {0, 0, 0}).has_value());
    EXPECT_TRUE(Script().Exhausted());
    EXPECT_EQ(PVPEliminationMode::GetLayerMaskElement(0b100101),
              (std::vector<AISpecialAreaType>{AISpecialAreaType::Area01, AISpecialAreaType::Area03,
                                              AISpecialAreaType::Area06}));
}

struct RoundCase {
    const char* name;
    int tWins, ctWins;
    bool tWinsRound;  // else CT
    GameOverState request;
};

class EliminationRoundTest : public EliminationTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(EliminationRoundTest, ASideAtItsThresholdTakesTheRoundAndTheMatchAtKillCountRounds) {
    const RoundCase& c = GetParam();
    vHealthController* health = PlayerHealth();
    S().TWinRound = c.tWins;
    S().CTWinRound = c.ctWins;
    Start<PVPEliminationMode>();
    Seconds(0.8f);
    if (c.tWinsRound) {
        // The player first: a watcher until the round ends.
        KillPlayer(health, "T1");
        EXPECT_TRUE(FPSPlayerControl::Instance()->switchToAICor);
        for (engine::SceneObject* bot : AliveCT()) Kill(bot, "T2");
        EXPECT_EQ(S().PvpTKillCount, c.request == GameOverState::NextRound ? 0 : 5);
        EXPECT_EQ(S().PlayerDeathCount, 1);
    } else {
        for (engine::SceneObject* bot : AliveT()) KillByPlayer(bot);
        EXPECT_EQ(S().PvpPlayerKillCount, c.request == GameOverState::NextRound ? 0 : 5);
    }
    EXPECT_EQ(requests, std::vector<GameOverState>{c.request});
    EXPECT_EQ(S().TWinRound, c.tWins + (c.tWinsRound ? 1 : 0));
    EXPECT_EQ(S().CTWinRound, c.ctWins + (c.tWinsRound ? 0 : 1));
    if (c.request == GameOverState::NextRound) {
        // The round's counters start again; the whole roster is queued in roster order.
        EXPECT_EQ(S().TCountTotal, 0);
        EXPECT_EQ(S().PvpTKillCount, 0);
        EXPECT_EQ(S().PvpCTKillCount, 0);
        EXPECT_EQ(MatchData::deathT, (std::deque<std::string>{"T1", "T2", "T3", "T4", "T5"}));
        EXPECT_EQ(MatchData::deathCT, (std::deque<std::string>{"C1", "C2", "C3", "C4"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, EliminationRoundTest,
    ::testing::Values(RoundCase{"TRoundNextRound", 0, 1, true, GameOverState::NextRound},
                      RoundCase{"TThirdRoundTakesTheMatch", 2, 2, true, GameOverState::TERWin},
                      RoundCase{"CTRoundNextRound", 1, 0, false, GameOverState::NextRound},
                      RoundCase{"CTThirdRoundTakesTheMatch", 2, 2, false, GameOverState::CTWin}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EliminationTest, ATeamMatesDeathMovesTheWatchingCameraTwoSecondsLater) {
    int switches = 0;
    const bz_GlobalCallback<> onSwitch = [&switches] { ++switches; };
    bz_GlobalEvent<>::Register(EventData::INPUT_WatcherSwitchNext, onSwitch);
    Start<PVPEliminationMode>();
    Seconds(0.8f);
    Kill(AliveCT()[0], "T1");
    Seconds(1.9f);
    EXPECT_EQ(switches, 0);
    Seconds(0.2f);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(MatchData::ctKDDatas.Find("C1")->deathCount, 1);
    EXPECT_EQ(MatchData::tKDDatas.Find("T1")->killCount, 1);
    ASSERT_FALSE(feed.empty());
    EXPECT_FALSE(feed.back().isTDead);
    EXPECT_TRUE(requests.empty());
    bz_GlobalEvent<>::Unregister(EventData::INPUT_WatcherSwitchNext, onSwitch);
}

// Through the battle controller: the round's end rebuilds the level with a new mode object, the round
// wins stay and the same nine bots enter again.
TEST_F(EliminationTest, EachRoundIsANewModeObjectWithTheRoundWinsCarriedOver) {
    std::vector<GameOverState> ends;
    FPSBattleControl::Instance()->Init([&ends](GameOverState s) { ends.push_back(s); });
    const auto first = FPSLevelControl::Instance()->levelMode;
    ASSERT_NE(std::dynamic_pointer_cast<PVPEliminationMode>(first), nullptr);
    Seconds(0.8f);
    for (engine::SceneObject* bot : AliveT()) KillByPlayer(bot);
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::NextRound});
    Seconds(5.0f);
    EXPECT_NE(FPSLevelControl::Instance()->levelMode, first);
    EXPECT_EQ(S().CTWinRound, 1);
    EXPECT_EQ(S().TCountTotal, 5);
    EXPECT_EQ(S().CTCountTotal, 4);
    EXPECT_NE(Bot("T5"), nullptr);
    EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace modes_test
