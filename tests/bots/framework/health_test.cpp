/*
 * Checks how health and armour answer to hits, healing, resets and forced kills, and which steps a
 * fighting bot adds around a hit. The first fixture builds a controller with known maxima and logs
 * its death and hit events, so tests can compare both the numbers and the order of events. The
 * chain tests use a probe that overrides the bot's hooks and writes them to the same log as the
 * events, which shows the path of one hit: block, health, reaction, target, record. Hits count
 * only while BattleData's mode is in the Gameing state, so some tests switch that off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bots/framework/vControlAICombat.h"
#include "bots/framework/vHealthController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

using bottest::BotWorld;
using engine::SceneObject;

// Records what a health controller raises, in order.
struct HealthLog {
    std::vector<std::string> events;
    // The handlers capture this log, so it must stay in place while the controller can raise
    // events. Receive lines carry the record's value, not the health lost, so immortal and dead
    // controllers still show the full number.
    void Watch(vHealthController& h) {
        h.onDead().Add([this](SceneObject* o) { events.push_back("dead:" + o->name()); });
        h.onReceiveDamage().Add(
            [this](vDamage& d) { events.push_back("receive:" + std::to_string(d.damageValue)); });
    }
};

class HealthTest : public BotWorld {
protected:
    // Health and armour are filled from the maxima before Watch, which keeps setup events out of
    // the log. Filling at start is off so that a later frame cannot undo health a test has
    // changed.
    vHealthController* Make(int32_t maxHealth = 100, int32_t maxArmor = 0) {
        auto* o = SceneObject::Create("Target");
        auto* h = o->AddComponent<vHealthController>();
        h->fillHealthOnStart = false;
        h->maxHealth = maxHealth;
        h->maxArmor = maxArmor;
        h->ResetHealth();
        log.Watch(*h);
        return h;
    }
    HealthLog log;
};

// Fields set after AddComponent still count, because Start runs with the first frame.
TEST_F(HealthTest, StartFillsHealthOnlyWhenAsked) {
    auto* filled = SceneObject::Create("A")->AddComponent<vHealthController>();
    auto* empty = SceneObject::Create("B")->AddComponent<vHealthController>();
    empty->fillHealthOnStart = false;
    filled->healthRecoveryDelay = 2.5f;
    rt.StepFrame();
    EXPECT_EQ(filled->currentHealth(), 100.0f);
    EXPECT_EQ(filled->currentHealthRecoveryDelay, 2.5f);
    EXPECT_EQ(empty->currentHealth(), 0.0f);
    EXPECT_EQ(filled->cacheTrans.Get(), filled->transform());
}

TEST_F(HealthTest, HitsOutsideTheBattleOrWithoutARecordChangeNothing) {
    vHealthController* h = Make(100, 10);
    BattleData::Mode.state = GameOverState::None;
    vDamage d(40);
    h->TakeDamage(&d);
    BattleData::Mode.state = GameOverState::Gameing;
    h->TakeDamage(nullptr);
    EXPECT_EQ(h->currentHealth(), 100.0f);
    EXPECT_EQ(h->currentArmor, 10.0f);
    EXPECT_TRUE(log.events.empty());
}

struct ArmourCase {
    const char* label;
    float armour;
    float coefficient;
    int32_t value;
    float health;      // after the first hit
    float armourLeft;  // after the first hit
    float health2;     // after a second identical hit
};

class ArmourTest : public HealthTest, public ::testing::WithParamInterface<ArmourCase> {};

TEST_P(ArmourTest, SplitsTheHitBetweenHealthAndArmour) {
    const ArmourCase& c = GetParam();
    vHealthController* h = Make(100);
    // Sets the current armour directly, although the maximum is 0 here, so that a case can begin
    // with negative armour.
    h->currentArmor = c.armour;
    vDamage d(c.value);
    d.armorCoefficient = c.coefficient;
    h->TakeDamage(&d);
    EXPECT_FLOAT_EQ(h->currentHealth(), c.health);
    EXPECT_FLOAT_EQ(h->currentArmor, c.armourLeft);
    h->TakeDamage(&d);
    EXPECT_FLOAT_EQ(h->currentHealth(), c.health2);
}

// While armour is above 0, the coefficient is the share that reaches health and the rest comes off
// armour. A hit of 40 at 0.5 takes 20 from each, leaving health 80 and armour -10, as armour has
// no floor at 0. The second 40 then meets no armour and falls on health in full, leaving 40. A
// coefficient of 3 is held to 1, so 20 costs 20 health and no armour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmourTest,
    ::testing::Values(ArmourCase{"HalfThroughArmourGoesNegative", 10, 0.5f, 40, 80, -10, 40},
                      ArmourCase{"NoArmourTakesAll", 0, 0.5f, 30, 70, 0, 40},
                      ArmourCase{"NegativeArmourIsNone", -5, 0.2f, 30, 70, -5, 40},
                      ArmourCase{"CoefficientAboveOneCountsAsOne", 50, 3.0f, 20, 80, 50, 60},
                      ArmourCase{"ArmourTakesEverything", 100, 0.0f, 30, 100, 70, 100}),
    [](const auto& info) { return std::string(info.param.label); });

// Damage does not clamp at 0, so the first hit takes 50 to -10. Listeners to the hit run after
// those to the death, and the second hit raises only its own event.
TEST_F(HealthTest, TheKillingHitRaisesDeathBeforeTheHitAndDeathOnlyOnce) {
    vHealthController* h = Make(50);
    vDamage d(60);
    h->TakeDamage(&d);
    h->TakeDamage(&d);
    EXPECT_EQ(log.events, (std::vector<std::string>{"dead:Target", "receive:60", "receive:60"}));
    EXPECT_TRUE(h->isDead());
    EXPECT_FLOAT_EQ(h->currentHealth(), -10.0f) << "a dead controller's health does not move";
}

TEST_F(HealthTest, ImmortalControllersKeepHealthButStillRaiseTheHit) {
    vHealthController* h = Make(100);
    h->isImmortal = true;
    vDamage d(500);
    h->TakeDamage(&d);
    EXPECT_EQ(h->currentHealth(), 100.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"receive:500"}));
}

// Unlike damage, these calls hold health between 0 and the maximum: 100 + 50 stays 100, and 100 -
// 130 stops at 0. Reaching 0 this way counts as a death just as a hit does.
TEST_F(HealthTest, HealthChangesClampAndRunTheDeathCheck) {
    vHealthController* h = Make(100);
    h->AddHealth(50);
    EXPECT_EQ(h->currentHealth(), 100.0f);
    h->AddHealth(-130);
    EXPECT_EQ(h->currentHealth(), 0.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"dead:Target"}));
    h->ChangeHealth(40);
    EXPECT_FALSE(h->isDead()) << "health above 0 clears the flag without an event";
    h->ChangeHealth(-5);
    EXPECT_EQ(h->currentHealth(), 0.0f);
    EXPECT_EQ(log.events.size(), 2u) << "a second death after revival is raised again";
    h->ChangeMaxHealth(-500);
    EXPECT_EQ(h->maxHealth, 0);
    h->ChangeMaxHealth(30);
    EXPECT_EQ(h->maxHealth, 30);
}

TEST_F(HealthTest, TheDeadGetterNoticesAHealthSetBelowZeroWithoutTheSetter) {
    auto* h = SceneObject::Create("Fresh")->AddComponent<vHealthController>();
    // Watch has to come before the first isDead(), because reading it is what raises the death
    // here. The second read raises nothing.
    log.Watch(*h);
    EXPECT_TRUE(h->isDead()) << "health 0 before any fill";
    EXPECT_TRUE(h->isDead());
    EXPECT_EQ(log.events, (std::vector<std::string>{"dead:Fresh"}));
}

TEST_F(HealthTest, ResetWithNoMaximumRaisesDeathOnceThenClearsTheFlag) {
    vHealthController* h = Make(100, 25);
    h->maxHealth = 0;
    h->ResetHealth();
    EXPECT_EQ(log.events, (std::vector<std::string>{"dead:Target"}));
    // Reads the field itself, since isDead() would notice health 0 and take it for a death again.
    EXPECT_FALSE(h->_isDead);
    EXPECT_EQ(h->currentArmor, 25.0f);
}

// Health set to any value (fractions arise from recovery steps).
struct SettableHealth : vHealthController {
    using vHealthController::set_currentHealth;
};

struct KillCase {
    const char* label;
    float health;
    float armour;
    int32_t expectedValue;
};

class KillSelfTest : public HealthTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillSelfTest, AlwaysKillsAndCreditsTheName) {
    const KillCase& c = GetParam();
    auto* h = SceneObject::Create("Target")->AddComponent<SettableHealth>();
    h->set_currentHealth(c.health);
    h->currentArmor = c.armour;
    h->isImmortal = true;
    // Keeps copies, so the record can be examined after KillSelf has returned.
    std::vector<vDamage> hits;
    h->onReceiveDamage().Add([&hits](vDamage& d) { hits.push_back(d); });
    h->KillSelf("Sniper");
    EXPECT_FALSE(h->isImmortal);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damageValue, c.expectedValue);
    EXPECT_EQ(hits[0].damageType, "Sniper");
    EXPECT_EQ(hits[0].killWeapon, KillWeaponType::None);
    EXPECT_EQ(hits[0].sender.Get(), h->transform());
    EXPECT_EQ(hits[0].receiver.Get(), h->transform());
    EXPECT_EQ(hits[0].hitPosition, h->transform()->position());
    EXPECT_TRUE(h->isDead());
    EXPECT_LE(h->currentHealth(), 0.0f);
}

// The value is twice health plus armour, with negative armour counted as 0: (30 + 20) * 2 = 100,
// and 10 with -30 gives 20. The last case fits rounding before doubling: 2.5 goes to 2 and then 4,
// where doubling first would give 5. 0.4 would round to 0, so the value is at least 1, or the hit
// would not kill.
INSTANTIATE_TEST_SUITE_P(Cases, KillSelfTest,
                         ::testing::Values(KillCase{"HealthAndArmourDoubled", 30, 20, 100},
                                           KillCase{"NoArmour", 45, 0, 90},
                                           KillCase{"NegativeArmourProtectsNothing", 10, -30, 20},
                                           KillCase{"AFractionOfAPointStillDies", 0.4f, 0, 1},
                                           KillCase{"HalfToEven", 2.5f, 0, 4}),
                         [](const auto& info) { return std::string(info.param.label); });

// Immortality is cleared before the battle check turns the hit away, so the flag is lost although
// no health is.
TEST_F(HealthTest, KillSelfOutsideTheBattleOnlyClearsImmortality) {
    vHealthController* h = Make(100);
    h->isImmortal = true;
    BattleData::Mode.state = GameOverState::None;
    h->KillSelf("Nobody");
    EXPECT_FALSE(h->isImmortal);
    EXPECT_EQ(h->currentHealth(), 100.0f);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(HealthTest, RecoveryWaitsThenGrowsAndCutsAtTheMaximum) {
    vHealthController* h = Make(100);
    h->AddHealth(-50);
    h->healthRecovery = 60.0f;
    h->healthRecoveryDelay = 0.5f;  // Start sets the running wait from it
    // The routine starts before any frame, so Start has not yet copied the delay and the running
    // wait is set by hand to the same value.
    h->currentHealthRecoveryDelay = 0.5f;
    auto* host = h;
    host->StartRoutine(h->RecoverHealth());
    EXPECT_TRUE(h->inHealthRecovery);
    rt.RunFor(0.5f);
    EXPECT_NEAR(h->currentHealth(), 50.0f, 1.1f) << "still waiting";
    rt.RunFor(0.5f);
    // The wait is over, and half a second at 60 per second adds about 30 to the 50.
    EXPECT_NEAR(h->currentHealth(), 80.0f, 2.0f);
    // Two more seconds would add 120 without a limit. A step may pass the maximum before it is
    // cut, hence at most 101 here and exactly 100 a frame later.
    rt.RunFor(2.0f);
    EXPECT_LE(h->currentHealth(), 101.0f);
    rt.StepFrame();
    EXPECT_EQ(h->currentHealth(), 100.0f);
    h->ChangeHealth(0);
    const float before = h->currentHealth();
    rt.RunFor(0.5f);
    EXPECT_EQ(h->currentHealth(), before) << "no recovery once dead";
}

// ---- The framework's chain of a hit on a fighting character.

class ChainProbe : public vControlAICombat {
public:
    std::vector<std::string>* log = nullptr;
    // Logs before the real block runs, so this line shows the value as it came in and the receive
    // line shows what the block left.
    void TryBlockAttack(vDamage* d) override {
        log->push_back("block:" + std::to_string(d->damageValue));
        vControlAICombat::TryBlockAttack(d);
    }
    // The base is not called: only the place of this step in the chain matters here.
    void TriggerDamageRection(vDamage* d) override {
        log->push_back("reaction:" + std::to_string(d->damageValue));
    }
    void OnFindTarget() override {
        log->push_back(std::string("target:") + currentTarget.transform->gameObject()->name() +
                       (receivedDamage.isValid() ? " after record" : " before record"));
    }
};

class ChainTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        SceneObject* o = SceneObject::Create("Bot");
        bot = o->AddComponent<ChainProbe>();
        bot->log = &events;
        bot->maxHealth = 100;
        bot->ResetHealth();
        // A mask with one bit per layer, so this admits layer 8 alone. A sender must match both
        // the layer and the tag to become the target.
        bot->detectionLayer = 1 << 8;
        bot->detectionTags = vTagMask{"Player"};
        bot->onDead().Add([this](SceneObject*) { events.push_back("dead"); });
        bot->onReceiveDamage().Add([this](vDamage& d) {
            events.push_back("receive:" + std::to_string(d.damageValue));
            events.push_back(bot->receivedDamage.isValid() ? "record set" : "record not yet");
        });
        player = Figure("Player", {0, 0, 5});
    }
    std::vector<std::string> events;
    ChainProbe* bot = nullptr;
    SceneObject* player = nullptr;
};

// Even a killing hit runs the chain to its end. The record is filled last, so hit listeners and
// OnFindTarget still see receivedDamage as it was before this hit.
TEST_F(ChainTest, BlockHealthRuleReactionTargetThenRecord) {
    vDamage d(150);
    d.sender = player->transform();
    bot->TakeDamage(&d);
    EXPECT_EQ(events, (std::vector<std::string>{"block:150", "dead", "receive:150", "record not yet",
                                                "reaction:150", "target:Player before record"}));
    EXPECT_TRUE(bot->receivedDamage.isValid());
    EXPECT_EQ(bot->receivedDamage.lastValue, 150);
    EXPECT_EQ(bot->receivedDamage.lastSender.Get(), player->transform());
    rt.RunFor(2.1f);
    EXPECT_FALSE(bot->receivedDamage.isValid()) << "valid for 2 s";
}

// A hit of 0 still passes the block step, raises its event and fills the record; only the reaction
// and the change of target are left out.
TEST_F(ChainTest, SmallHitsNeitherReactNorSwitchTarget) {
    vDamage d(0);
    d.sender = player->transform();
    bot->TakeDamage(&d);
    EXPECT_EQ(events, (std::vector<std::string>{"block:0", "receive:0", "record not yet"}));
    EXPECT_FALSE(bot->hasTarget());
    EXPECT_TRUE(bot->receivedDamage.isValid());
}

// A chance of 100 makes the block certain. A defense rate of 40 takes 40 percent off, so 50
// becomes 30 and health goes from 100 to 70. The smaller value is written into the caller's
// record, so later steps see it too. With ignoreDefense the full 50 counts, and 70 falls to 20.
TEST_F(ChainTest, ABlockTakesItsShareBeforeTheHealthRule) {
    bot->blockChance = 100;
    bot->defenseRate = 40.0f;
    vDamage d(50);
    bot->TakeDamage(&d);
    EXPECT_TRUE(bot->isBlocking);
    EXPECT_EQ(bot->currentHealth(), 70.0f);
    EXPECT_EQ(d.damageValue, 30);
    vDamage piercing(50);
    piercing.ignoreDefense = true;
    bot->TakeDamage(&piercing);
    EXPECT_EQ(bot->currentHealth(), 20.0f);
}

struct SwitchCase {
    const char* label;
    bool hasTarget;
    bool fixed;
    bool findOther;
    const char* senderTag;
    int senderLayer;
    bool getDamageAndSetTarget;
    bool switches;
};

class TargetSwitchTest : public ChainTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TargetSwitchTest, TheSenderBecomesTheTargetOnlyWhenAllowed) {
    const SwitchCase& c = GetParam();
    SceneObject* other = Figure("Other", {3, 0, 3});
    if (c.hasTarget) bot->SetCurrentTarget(other->transform(), c.fixed);
    bot->findOtherTarget = c.findOther;
    bot->getDamgeAndSetTarget = c.getDamageAndSetTarget;
    player->set_tag(c.senderTag);
    player->set_layer(c.senderLayer);
    vDamage d(10);
    d.sender = player->transform();
    bot->TakeDamage(&d);
    EXPECT_EQ(bot->currentTarget.transform.Get() == player->transform(), c.switches);
    // A refused sender must also leave the earlier target in place, not clear it.
    if (!c.switches && c.hasTarget) {
        EXPECT_EQ(bot->currentTarget.transform.Get(), other->transform());
    }
}

// The refusals each differ from a switching case in one setting, so a failure points at one rule.
// FixedButLooking shows that findOtherTarget lifts the hold of a fixed target.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetSwitchTest,
    ::testing::Values(SwitchCase{"NoTarget", false, false, false, "Player", 8, true, true},
                      SwitchCase{"LooseTarget", true, false, false, "Player", 8, true, true},
                      SwitchCase{"FixedTarget", true, true, false, "Player", 8, true, false},
                      SwitchCase{"FixedButLooking", true, true, true, "Player", 8, true, true},
                      SwitchCase{"SenderTagNotDetected", false, false, false, "Enemy", 8, true, false},
                      SwitchCase{"SenderLayerNotDetected", false, false, false, "Player", 9, true, false},
                      SwitchCase{"SwitchOff", false, false, false, "Player", 8, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The block step is the first to log, so an empty log shows that the battle check comes before the
// whole chain and not just before the health rule.
TEST_F(ChainTest, NothingRunsOutsideTheBattle) {
    BattleData::Mode.state = GameOverState::None;
    vDamage d(50);
    d.sender = player->transform();
    bot->TakeDamage(&d);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(bot->hasTarget());
    EXPECT_FALSE(bot->receivedDamage.isValid());
}

}  // namespace
