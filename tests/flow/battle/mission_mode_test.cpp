// The mission mode on the bot controller: spawn conditions and timing, kill scoring, trigger rounds, the
// win at the kill target, the player's death asked once per life; and the level-mode base's clock.
#include <gtest/gtest.h>

#include "flow/modes/MissionMode.h"
#include "tests/flow/battle/FlowFixture.h"

namespace flow_test {
namespace {

// Runs a real mission mode against the real bot controller and records the end-of-game requests it
// sends, so tests can check both how many there were and which outcome each asked for.
class MissionModeTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        BattleData::InitData(LevelType::Mission, 1);
        bz_GlobalEvent<GameOverState>::Register(EventData::MODE_CheckGameOver, requestsListener);
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to leave the event before the fixture is
        // gone. Bots are released next, while the base fixture's set-up still stands.
        bz_GlobalEvent<GameOverState>::Unregister(EventData::MODE_CheckGameOver, requestsListener);
        FPSAIControl::Instance()->ReleaseAllAIObject();
        FlowTest::TearDown();
    }
    static LevelSingleData& Level() { return *BattleData::Mode.LevelData; }
    // A round of -1 ties the record to no trigger round, so the mode leaves it out of its round
    // counts.
    static AISingleTData Record(std::int32_t round = -1, std::int32_t sortIndex = -1) {
        AISingleTData r;
        r.mouldData.modelType = AIModelType::Terrorist;
        r.mouldData.weapon = AIWeaponType::AK47;
        r.triggerRound = round;
        r.sortIndex = sortIndex;
        return r;
    }
    // InitLevel must come before EnabledLevel. The test keeps the returned pointer so that the
    // mode stays alive while frames run.
    std::shared_ptr<MissionMode> Start() {
        auto mode = std::make_shared<MissionMode>();
        mode->InitLevel(BattleData::Mode.LevelData);
        mode->EnabledLevel();
        return mode;
    }
    // Takes a snapshot in roster order; a reference whose bot is gone comes out as null rather
    // than being skipped. Kills shrink the roster, so tests take a new snapshot before each one.
    static std::vector<engine::SceneObject*> Alive(
        const std::vector<engine::Weak<engine::SceneObject>>& list) {
        std::vector<engine::SceneObject*> out;
        for (const auto& w : list) out.push_back(w.Get());
        return out;
    }
    // The death a bot reports with its killing record.
    static void Kill(engine::SceneObject* bot, bool headshot) {
        auto* ai = bot->GetComponent<vControlAI>();
        vDamage damage;
        // Reaction 3 is the value the mode scores as a head shot; 0 counts as a body hit.
        damage.reaction_id = headshot ? 3 : 0;
        // Copied before onDead runs, so the report still goes out whatever the death listeners do
        // to the bot's own field. The order matters too: onDead takes the bot off the roster, and
        // only then does the mode score the death.
        auto callback = ai->onDeadDamage;
        ai->onDead().Invoke(bot);
        callback(damage, bot);
    }

    std::vector<GameOverState> requests;
    // Kept as a member so that Register and Unregister are given the same callback.
    bz_GlobalCallback<GameOverState> requestsListener = [this](GameOverState s) { requests.push_back(s); };
};

TEST_F(MissionModeTest, BotsComeOneIntervalApartUpToTheAliveLimit) {
    Level().t = {Record()};
    // Five bots may come in the whole battle, but only two may be alive together. The kill target
    // of 5 stays out of reach of the two kills made here, so no win is requested.
    Level().tCount = 5;
    Level().tCountMax = 2;
    Level().tSpawnDuration = 1;
    Level().killCount = 5;
    auto mode = Start();
    auto* ai = FPSAIControl::Instance();
    Seconds(0.9f);
    EXPECT_EQ(ai->activePersonTObjs.size(), 0u);
    Seconds(0.2f);
    EXPECT_EQ(ai->activePersonTObjs.size(), 1u);
    // Three more intervals would fit three more bots, yet only one comes: the alive limit of 2
    // stops the spawner.
    Seconds(3.0f);
    EXPECT_EQ(ai->activePersonTObjs.size(), 2u);
    EXPECT_FALSE(mode->isSpawningT);
    EXPECT_EQ(BattleData::Settlement.TCount, 2);
    EXPECT_EQ(BattleData::Settlement.TCountTotal, 2);

    // A body kill scores 10, a head shot 20, and each death restarts the spawner.
    Kill(Alive(ai->activePersonTObjs)[0], false);
    // Index 0 again, because the first victim has already left the roster and the survivor moved
    // up.
    Kill(Alive(ai->activePersonTObjs)[0], true);
    EXPECT_EQ(BattleData::Settlement.KillTargetScore, 30);
    EXPECT_EQ(BattleData::Settlement.KillHeadshotCount, 1);
    EXPECT_EQ(BattleData::Settlement.KillCount, 2);
    // TCount follows the living and falls from 2 to 0, while TCountTotal keeps the number ever
    // spawned: 2 here, then 4 after two more intervals, still under the limit of 5.
    EXPECT_EQ(BattleData::Settlement.TCount, 0);
    EXPECT_TRUE(mode->isSpawningT);
    Seconds(2.1f);
    EXPECT_EQ(BattleData::Settlement.TCountTotal, 4);
    EXPECT_TRUE(requests.empty());
}

TEST_F(MissionModeTest, TheKillTargetWinsAndStartsNoFurtherSpawner) {
    Level().t = {Record()};
    Level().tCount = 10;
    Level().tCountMax = 2;
    // With no interval the spawner needs only frames, so the test steps a few frames instead of
    // seconds.
    Level().tSpawnDuration = 0;
    Level().killCount = 2;
    auto mode = Start();
    Frames(4);
    auto* ai = FPSAIControl::Instance();
    ASSERT_EQ(ai->activePersonTObjs.size(), 2u);
    EXPECT_FALSE(mode->isSpawningT);
    Kill(Alive(ai->activePersonTObjs)[0], false);
    EXPECT_TRUE(requests.empty());
    // One kill of the two needed: a place is free and the battle goes on, so the spawner restarts
    // and brings the third bot.
    EXPECT_TRUE(mode->isSpawningT);
    Frames(3);
    EXPECT_EQ(BattleData::Settlement.TCountTotal, 3);
    EXPECT_FALSE(mode->isSpawningT);
    Kill(Alive(ai->activePersonTObjs)[0], false);
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::CTWin});
    // One bot is alive and 3 of 10 have spawned, so the limits alone would allow another. Reaching
    // the kill target is what keeps the spawner off, and the total stays at 3.
    EXPECT_FALSE(mode->isSpawningT);
    Frames(3);
    EXPECT_EQ(BattleData::Settlement.TCountTotal, 3);
}

TEST_F(MissionModeTest, ARoundOpensAtTheDeathOfAsManyBotsAsRecordsCarryIt) {
    Level().t = {Record(1), Record(1), Record(-1)};
    Level().ct = {Record(1)};
    Level().tCount = 6;
    Level().tCountMax = 6;
    Level().ctCount = 1;
    Level().ctCountMax = 1;
    Level().tSpawnDuration = 0;
    Level().ctSpawnDuration = 0;
    Level().isApplyWeightRandom = false;
    Level().killCount = 99;
    auto mode = Start();
    // Two T records and one CT record carry round 1, which makes 3; the record with -1 is not
    // counted.
    EXPECT_EQ(mode->triggerActionMap.at(1), 3);
    // Deaths are counted whichever records the pickers chose.
    mode->CheckTriggerRound(1);
    // Neither -1 nor the unknown round 7 changes the count, so the four calls take it from 3 to 1.
    mode->CheckTriggerRound(-1);
    mode->CheckTriggerRound(7);
    mode->CheckTriggerRound(1);
    EXPECT_EQ(mode->triggerActionMap.at(1), 1);
    auto* level = FPSLevelControl::Instance();
    LevelObstacleData gate;
    gate.round = 1;
    auto* obstacle = engine::SceneObject::Create("Gate")->AddComponent<FakeObstacle>();
    obstacle->Init(gate);
    // No level is built in this test, so the gate is handed to the controller directly.
    level->activeTriggerObstacles = {obstacle};
    // This death brings the count from 1 to 0, which triggers the obstacles and removes the entry.
    // The next call finds no entry, so the gate is triggered once only.
    mode->CheckTriggerRound(1);
    mode->CheckTriggerRound(1);
    EXPECT_EQ(FakeObstacle::triggered, std::vector<std::int32_t>{1});
    EXPECT_TRUE(mode->triggerActionMap.empty());
    level->activeTriggerObstacles.clear();
}

TEST_F(MissionModeTest, InTurnWithSortingTheRecordsComeInSortOrder) {
    Level().t = {Record(-1, 2), Record(-1, 0), Record(-1, 1)};
    for (int i = 0; i < 3; ++i) Level().t[i].mouldData.weapon = static_cast<AIWeaponType>(2 + i);
    Level().isApplySortList = true;
    Level().isApplyWeightRandom = false;
    Level().tCount = 4;
    Level().tCountMax = 4;
    Level().tSpawnDuration = 0;
    auto mode = Start();
    // The records are sorted in place in the level data when the mode starts: 2, 0, 1 becomes 0,
    // 1, 2.
    EXPECT_EQ(Level().t[0].sortIndex, 0);
    EXPECT_EQ(Level().t[2].sortIndex, 2);
    Frames(6);
    // Four bots from three records: taking them in turn reuses the list once it runs out.
    EXPECT_EQ(BattleData::Settlement.TCountTotal, 4);
    EXPECT_EQ(mode->ctDatas, nullptr);  // an empty CT list never spawns
    EXPECT_EQ(BattleData::Settlement.CTCountTotal, 0);
}

TEST_F(MissionModeTest, ThePlayersDeathIsAskedOncePerLife) {
    auto* health = engine::SceneObject::Create("PlayerHealth")->AddComponent<vHealthController>();
    health->maxHealth = 10;
    health->ResetHealth();
    // Bound before Start, because the mode attaches itself to the health the player has at that
    // moment.
    FPSPlayerControl::Instance()->playerHealthMgr = health;
    auto mode = Start();
    vDamage hit;
    hit.damageValue = 50;
    health->TakeDamage(&hit);
    // The first hit of 50 already ends a life of 10 points; this one lands on a dead player and
    // must not ask again.
    health->TakeDamage(&hit);
    EXPECT_EQ(requests, std::vector<GameOverState>{GameOverState::AdTryAgain});
    EXPECT_TRUE(mode->isPlayerIsDead);
    // A second mode takes the player's hits over: the first hears nothing more.
    auto second = Start();
    health->ResetHealth();
    health->TakeDamage(&hit);
    EXPECT_EQ(requests.size(), 2u);
    // The request count alone could hide a first mode that still listens but stays silent because
    // its player is already dead; the listener count rules that out.
    EXPECT_EQ(health->onReceiveDamage().Count(), 1u);
    FPSPlayerControl::Instance()->playerHealthMgr = nullptr;
}

TEST_F(MissionModeTest, TheClockTicksDownOncePerSecondAndReportsOverOnce) {
    // Replaces the mode's own handling of the end of the countdown with a counter, so the clock is
    // tested apart from what follows it.
    struct Probe : MissionMode {
        int overs = 0;
        void CheckCountdownOver() override { ++overs; }
    };
    std::vector<LevelType> panels;
    const bz_GlobalCallback<LevelType> panel = [&panels](LevelType m) { panels.push_back(m); };
    bz_GlobalEvent<LevelType>::Register(EventData::BATTLE_UpdateLevelModeUI, panel);
    BattleData::Settlement.PvpCountdown = 3;
    auto mode = std::make_shared<Probe>();
    mode->InitLevel(BattleData::Mode.LevelData);
    std::vector<int> seen;
    const bz_GlobalCallback<LevelType> clock = [&seen](LevelType) {
        seen.push_back(BattleData::Settlement.PvpCountdown);
    };
    // Registered after InitLevel, so the recorded values begin with the clock's own updates.
    bz_GlobalEvent<LevelType>::Register(EventData::BATTLE_UpdateLevelModeUI, clock);
    mode->StartTime();
    Seconds(5.5f);
    // The starting value is reported before the first decrement, and the counter runs one step
    // past zero: it stops at -1, with the end reported a single time.
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, -1}));
    EXPECT_EQ(mode->overs, 1);
    EXPECT_TRUE(mode->IsPvpModeOver());
    bz_GlobalEvent<LevelType>::Unregister(EventData::BATTLE_UpdateLevelModeUI, clock);
    bz_GlobalEvent<LevelType>::Unregister(EventData::BATTLE_UpdateLevelModeUI, panel);
}

}  // namespace
}  // namespace flow_test
