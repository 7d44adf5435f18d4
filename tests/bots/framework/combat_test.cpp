// Fighting: the shooter's shooting periods and waits, the gun's fire cycle, the melee manager's hit window,
// blocks answered with the attacker's recoil.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bots/framework/vControlAIMelee.h"
#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vMeleeManager.h"
#include "bots/framework/vShooterWeapon.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

using bottest::BotWorld;
using engine::SceneObject;
using engine::Vector3;

// Records when the shooter asks to switch to waiting. The base method is deliberately not called,
// so a switch leaves nothing behind but its time.
class ShooterProbe : public vControlAIShooter {
public:
    std::vector<double> waits;
    void SwitchToWaitState() override { waits.push_back(engine::Time::timeAsDouble()); }
};

class ShooterTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        SceneObject* root = SceneObject::Create("Gunner");
        root->set_layer(9);
        gun = SceneObject::Create("Gun", root);
        gun->transform()->set_localPosition({0, 1.4f, 0.3f});
        weapon = gun->AddComponent<vShooterWeapon>();
        weapon->clipSize = 100;
        weapon->ammoCount = 100;
        weapon->maxDamage = 7;
        weapon->shootFrequency = 0.1f;
        weapon->damage.damageType = "Gunner";
        manager = root->AddComponent<vShooterManager>();
        // A mask, not a layer number: bit 8 matches the layer that Figure gives the target by
        // default.
        manager->damageLayer = 1 << 8;
        bot = root->AddComponent<ShooterProbe>();
        bot->maxHealth = 100;
        bot->ResetHealth();
        // Each range has equal ends, which makes the random waits exact: 0.3 s before the first
        // period, 0.5 s of shooting, 1 s between periods.
        bot->minShotWaitingFirst = bot->maxShotWaitingFirst = 0.3f;
        bot->minTimeShooting = bot->maxTimeShooting = 0.5f;
        bot->minShotWaiting = bot->maxShotWaiting = 1.0f;
        bot->attackDistance = 20;
        manager->SetRightWeapon(gun);
        target = Figure("Target", {0, 0, 8});
        targetHealth = target->AddComponent<vHealthController>();
        // High enough that the target outlives the tests: at 7 damage a hit it would take 143 hits
        // to kill it.
        targetHealth->maxHealth = 1000;
        targetHealth->ResetHealth();
        // Storing the record copies it, and copying a vDamage turns hitReaction back on, so that
        // field in hits says nothing about what was sent.
        targetHealth->onReceiveDamage().Add([this](vDamage& d) { hits.push_back(d); });
        bot->SetCurrentTarget(target->transform());
        // Comes last because it starts the first wait from the current time.
        bot->InitAttackTime();
    }
    // Aims every frame, as a combat state does.
    void Fight(float seconds) {
        // Rounded because a float product such as seconds times 60 can land just below a whole
        // number, and a bare cast would then lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            bot->AimTo(target->GetComponent<engine::Collider>()->bounds().center);
            rt.StepFrame();
        }
    }
    SceneObject* gun = nullptr;
    vShooterWeapon* weapon = nullptr;
    vShooterManager* manager = nullptr;
    ShooterProbe* bot = nullptr;
    SceneObject* target = nullptr;
    vHealthController* targetHealth = nullptr;
    std::vector<vDamage> hits;
};

TEST_F(ShooterTest, TheManagerHandsTheGunItsSenderLayerAndTags) {
    manager->ignoreTags = {"CompanionAI"};
    // SetUp has already handed the gun over, before the tags were set, so it is handed over again
    // to receive them.
    manager->SetRightWeapon(gun);
    EXPECT_TRUE(bot->HasWeapon());
    EXPECT_EQ(weapon->sender.Get(), bot->transform());
    EXPECT_EQ(weapon->hitLayer, 1 << 8);
    EXPECT_EQ(weapon->ignoreTags, (std::vector<std::string>{"CompanionAI"}));
    // Changes the mask on the gun already in hand, with no new SetRightWeapon: 256 | 1 gives 257.
    bot->SetShooterHitLayer((1 << 8) | 1);
    EXPECT_EQ(weapon->hitLayer, (1 << 8) | 1);
    manager->SetRightWeapon(nullptr);
    EXPECT_FALSE(bot->HasWeapon());
}

TEST_F(ShooterTest, FiresInShootingPeriodsAndSwitchesToWaitingOnceEachTime) {
    Fight(0.25f);
    EXPECT_TRUE(hits.empty()) << "the first wait is 0.3 s";
    Fight(0.1f);
    ASSERT_FALSE(hits.empty());
    // Set while a period runs and cleared when the switch to waiting is made, which is how each
    // period reports just once.
    EXPECT_TRUE(bot->isSwitchToWaitState);
    EXPECT_EQ(hits.front().damageValue, 7);
    EXPECT_EQ(hits.front().damageType, "Gunner");
    EXPECT_EQ(hits.front().sender.Get(), bot->transform());
    // timeShotting holds the end of the period, so subtracting its length gives the start.
    const double periodStart = bot->timeShotting - 0.5;
    Fight(0.6f);
    const std::size_t firstPeriod = hits.size();
    EXPECT_GE(firstPeriod, 5u);
    EXPECT_LE(firstPeriod, 6u) << "a shot every 0.1 s for 0.5 s";
    ASSERT_EQ(bot->waits.size(), 1u);
    EXPECT_NEAR(bot->waits[0], periodStart + 0.5, 0.02);
    EXPECT_FALSE(bot->isSwitchToWaitState);
    Fight(0.8f);
    EXPECT_EQ(hits.size(), firstPeriod) << "waiting 1 s after the period";
    Fight(0.5f);
    EXPECT_GT(hits.size(), firstPeriod) << "the next period";
    // The second period runs until about 2.3 s, so its own switch has not come yet.
    EXPECT_EQ(bot->waits.size(), 1u);
}

// Calls ShotCheck directly, with no frames between, so a single condition changes at a time. The
// flag isSwitchToWaitState stands for a started period.
TEST_F(ShooterTest, NoPeriodStartsWhileMovingOrTurningOnTheSpot) {
    bot->isTurningOnSpot = true;
    bot->waitingToShot = 0;
    bot->isAiming = true;
    bot->ShotCheck();
    EXPECT_FALSE(bot->isSwitchToWaitState);
    bot->isTurningOnSpot = false;
    bot->input = {0, 0, 0.5f};
    bot->ShotCheck();
    EXPECT_FALSE(bot->isSwitchToWaitState) << "moving without strafing";
    manager->shootOnMove = true;
    bot->ShotCheck();
    EXPECT_TRUE(bot->isSwitchToWaitState);
}

TEST_F(ShooterTest, ResetTimesFollowTheirRanges) {
    const double now = engine::Time::timeAsDouble();
    bot->attackCount = 4;
    // The normal wait of 1 s applies here, while InitAttackTime uses the shorter first wait. No
    // frame runs in between, so both count from the same moment.
    bot->ResetAttackTime();
    EXPECT_EQ(bot->attackCount, 0);
    EXPECT_NEAR(bot->waitingToShot, now + 1.0, 1e-6);
    EXPECT_NEAR(bot->nextAttackTime, now + 1.0, 1e-6);
    bot->InitAttackTime();
    EXPECT_NEAR(bot->waitingToShot, now + 0.3, 1e-6);
}

TEST_F(ShooterTest, TheGunReloadsAnEmptyClipAndSpreadsItsPellets) {
    weapon->clipSize = 2;
    weapon->ammoCount = 2;
    weapon->reloadTime = 0.5f;
    weapon->projectilesPerShot = 8;
    const Vector3 aim = target->GetComponent<engine::Collider>()->bounds().center;
    // A shot uses one round however many pellets it sends: a clip of 2 gives two shots, though 16
    // pellets fly.
    EXPECT_TRUE(manager->Shoot(aim));
    EXPECT_EQ(hits.size(), 8u) << "each pellet hits";
    EXPECT_FALSE(manager->Shoot(aim)) << "the fire rate";
    rt.RunFor(0.12f);
    EXPECT_TRUE(manager->Shoot(aim));
    // The shot that empties the clip starts the reload without a call to Reload. After 0.3 s of
    // the 0.5 s the gun still refuses; after 0.6 s it is full.
    EXPECT_TRUE(manager->isReloading());
    rt.RunFor(0.3f);
    EXPECT_FALSE(manager->Shoot(aim));
    rt.RunFor(0.3f);
    EXPECT_FALSE(manager->isReloading());
    EXPECT_EQ(weapon->ammoCount, 2);
    // The clip is full again and the fire rate has passed, so only the inactive gun can be the
    // reason for the refusal.
    gun->SetActive(false);
    EXPECT_TRUE(manager->Shoot(aim) == false);
}

TEST_F(ShooterTest, AReloadCutShortByThePoolCompletes) {
    weapon->clipSize = 5;
    weapon->ammoCount = 0;
    weapon->reloadTime = 2.0f;
    weapon->Reload();
    ASSERT_TRUE(weapon->isReloading());
    // Deactivating the gun 2 s too early fills the clip at once. A gun returned to the pool in
    // mid-reload therefore comes back loaded and not stuck reloading.
    gun->SetActive(false);
    EXPECT_FALSE(weapon->isReloading());
    EXPECT_EQ(weapon->ammoCount, 5);
}

// At 15 the distance is halfway from 10 to 20, so half of the 20 points between the two damages is
// lost: 30 - 10 = 20. Nearer than DropOffStart the damage stays at its maximum, beyond DropOffEnd
// at its minimum.
TEST(ShooterWeaponDamage, FallsOffLinearlyBetweenItsDistances) {
    vShooterWeapon w;
    w.minDamage = 10;
    w.maxDamage = 30;
    w.DropOffStart = 10;
    w.DropOffEnd = 20;
    EXPECT_EQ(w.DamageAt(15), 30.0f) << "no fall-off unless asked";
    w.damageByDistance = true;
    EXPECT_EQ(w.DamageAt(5), 30.0f);
    EXPECT_EQ(w.DamageAt(15), 20.0f);
    EXPECT_EQ(w.DamageAt(40), 10.0f);
}

// ---- Melee.

class MeleeProbe : public vControlAIMelee {
public:
    std::vector<int32_t> recoils;
    void OnRecoil(int32_t id) override {
        recoils.push_back(id);
        // Unlike in the shooter's probe, the base method still runs, so the block test can see the
        // recoil end the attack.
        vControlAIMelee::OnRecoil(id);
    }
};

class MeleeTest : public BotWorld {
protected:
    // The hit sphere reaches from 0.2 to 1.2 in front of the root. It overlaps a figure standing 1
    // unit away, whose capsule begins at 0.65, and also the fighter's own capsule, which ends at
    // 0.35, so sparing its own body is really tested.
    MeleeProbe* Fighter(const char* name, Vector3 at, float yaw) {
        SceneObject* root = Figure(name, at, "Enemy", 9);
        root->transform()->set_eulerAngles({0, yaw, 0});
        SceneObject* hand = SceneObject::Create("Hand", root);
        hand->transform()->set_localPosition({0, 1.2f, 0.7f});
        hand->AddComponent<vHitBox>()->radius = 0.5f;
        root->AddComponent<vMeleeManager>();
        auto* bot = root->AddComponent<MeleeProbe>();
        bot->fillHealthOnStart = false;  // as a pooled bot: filled by its set-up only
        bot->maxHealth = 100;
        bot->ResetHealth();
        return bot;
    }
};

TEST_F(MeleeTest, AnAttackHitsEachCharacterOnceInItsWindow) {
    MeleeProbe* attacker = Fighter("Knifer", {0, 0, 0}, 0);
    vMeleeManager* manager = attacker->meleeManager.Get();
    ASSERT_NE(manager, nullptr);
    manager->Init("Knifer", 25, 1.5f);
    manager->hitWindowStart = 0.1f;
    manager->hitWindowDuration = 0.3f;
    SceneObject* victim = Figure("Victim", {0, 0, 1});
    auto* health = victim->AddComponent<vHealthController>();
    health->ResetHealth();
    std::vector<vDamage> got;
    health->onReceiveDamage().Add([&got](vDamage& d) { got.push_back(d); });

    attacker->nextAttackTime = engine::Time::timeAsDouble() + 10;
    attacker->Attack();
    EXPECT_FALSE(manager->inAttack()) << "not yet allowed";
    // The last argument overrides nextAttackTime, which lies 10 s ahead and made the plain call
    // above do nothing.
    attacker->Attack(false, -1, true);
    EXPECT_TRUE(manager->inAttack());
    EXPECT_EQ(attacker->attackCount, 1);
    rt.RunFor(0.05f);
    EXPECT_TRUE(got.empty()) << "before the window";
    // Now at 0.55 s, past the window that runs from 0.1 to 0.4 s, so a repeated hit would already
    // have been counted.
    rt.RunFor(0.5f);
    ASSERT_EQ(got.size(), 1u) << "once per attack, though the window saw it every frame";
    EXPECT_EQ(got[0].damageValue, 25);
    EXPECT_EQ(got[0].damageType, "Knifer");
    EXPECT_EQ(got[0].sender.Get(), attacker->transform());
    EXPECT_EQ(got[0].receiver.Get(), victim->transform());
    EXPECT_EQ(health->currentHealth(), 75.0f);
    EXPECT_EQ(attacker->currentHealth(), 100.0f) << "never its own body";
}

TEST_F(MeleeTest, ABlockTakesItsShareAndTheAttackerRecoils) {
    MeleeProbe* attacker = Fighter("Knifer", {0, 0, 0}, 0);
    MeleeProbe* defender = Fighter("Guard", {0, 0, 1}, 180);
    // A chance of 100 makes the block certain. With a defenseRate of 60 the defender takes 40
    // percent of 50, which is 20, and is left with 80. The blocked hit still raises
    // onReceiveDamage.
    defender->blockChance = 100;
    defender->defenseRate = 60;
    attacker->meleeManager->Init("Knifer", 50, 1.5f);
    attacker->meleeManager->hitWindowStart = 0;
    int heard = 0;
    defender->onReceiveDamage().Add([&heard](vDamage&) { ++heard; });
    attacker->Attack(false, -1, true);
    rt.RunFor(0.1f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(defender->currentHealth(), 80.0f);
    EXPECT_TRUE(defender->isBlocking);
    ASSERT_EQ(attacker->recoils.size(), 1u);
    EXPECT_FALSE(attacker->meleeManager->inAttack()) << "a recoil ends the attack";
    rt.RunFor(0.6f);
    EXPECT_FALSE(defender->isBlocking) << "the block time ran out";
}

TEST_F(MeleeTest, APooledAttackerHitsNothingMore) {
    MeleeProbe* attacker = Fighter("Knifer", {0, 0, 0}, 0);
    attacker->meleeManager->Init("Knifer", 10, 1.5f);
    attacker->meleeManager->hitWindowStart = 0.2f;
    SceneObject* victim = Figure("Victim", {0, 0, 1});
    auto* health = victim->AddComponent<vHealthController>();
    health->ResetHealth();
    attacker->Attack(false, -1, true);
    // The attack has begun but its window opens only after 0.2 s. Deactivating the attacker now
    // must cancel it, so waiting 0.6 s leaves the victim at full health.
    attacker->gameObject()->SetActive(false);
    rt.RunFor(0.6f);
    EXPECT_EQ(health->currentHealth(), 100.0f);
}

}  // namespace
