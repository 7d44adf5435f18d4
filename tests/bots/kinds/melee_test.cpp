// The melee bot and the suicide bomber, the zombie and its skills, and the hostage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bots/framework/vMeleeManager.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIHostage.h"
#include "bots/kinds/AIMelee.h"
#include "bots/kinds/AIZombie.h"
#include "bots/ragdoll/Ragdoll.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/bots/kinds/BotKindsWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Spawns the melee bot, bomber, zombie and hostage from their templates in the baked arena and
// follows them from setup through attack and death to release. A placement record and the shared
// row go into InitAI, which sets health, weapon, tags and damage. Deaths then come back through
// the callback, call-outs through the radio link and head shots through a global event, and the
// fixture collects all three in lists. Modes, health scale and player health are static battle
// data, so tests that depend on them set them before spawning.
AISingleTData Spawn(AIModelType model, AIWeaponType weapon, AIActionType action = AIActionType::Idle) {
    AISingleTData d;
    d.mouldData.modelType = model;
    d.mouldData.action = action;
    d.mouldData.weapon = weapon;
    d.mouldData.damageTargets = static_cast<AIDamageTarget>((1 << 1) | (1 << 2));
    d.mouldData.detectDistance = 20;
    d.mouldData.attackDistance = 1.8f;
    d.mouldData.fieldOfView = 360;
    d.triggerRound = 4;
    return d;
}

class KindsTest : public bottest::KindsWorld {
protected:
    // The arena is loaded after the base has installed the tables and prefabs, and before any bot
    // is spawned, as the bots need its navigation mesh to stand on.
    void SetUp() override {
        KindsWorld::SetUp();
        LoadArena();
        row.RobotName = "Blade";
        AIBattleLinks::tryPlayRadio = [this](RadioType type, const std::string& who) {
            radio.emplace_back(type, who);
        };
        bz_GlobalEvent<bool>::Register(EventData::BATTLE_PlayerHeadShot,
                                       [this](bool h) { headShots.push_back(h); });
    }
    void TearDown() override {
        // Removes a scripted random source that a test may have installed, so that later tests do
        // not draw from its used-up queue.
        engine::Random::ResetSource();
        KindsWorld::TearDown();
    }

    // The pool hands out an instance of the template, and InitAI then gives it its data. T must be
    // a component on the instance's root object, since only that object is searched.
    template <class T>
    T* Bot(const std::string& path, Vector3 at, const AISingleTData& data, FactionType faction) {
        auto tpl = engine::Resources::Load<engine::Template>(path);
        EXPECT_NE(tpl, nullptr) << path;
        SceneObject* o = PoolManager::SpawnObject(tpl, at, engine::Quaternion::identity);
        T* bot = o->GetComponent<T>();
        // The damage arrives by reference to a local in Hit or in the bot's own code, so a copy is
        // stored for the checks that come later.
        bot->InitAI(data, &row, faction, [this](vDamage& d, SceneObject* who) {
            deaths.push_back({d, who});
        });
        return bot;
    }

    // The name travels in damageType and is what the bot reports as its killer. The tests use
    // reaction 3 for a hit on the head, and the default of 1 for an ordinary one.
    static void Hit(vHealthController* bot, int value, bool byPlayer, int reaction = 1,
                    const std::string& name = "Hero", float armour = 1.0f) {
        vDamage d(value);
        d.dealtByPlayer = byPlayer;
        d.reaction_id = reaction;
        d.damageType = name;
        d.armorCoefficient = armour;
        bot->TakeDamage(&d);
    }

    // InitAI receives the address of this row, so it lives in the fixture and not in a local of
    // Bot, where it would be gone after the call.
    BotsDefine row;
    std::vector<std::pair<vDamage, SceneObject*>> deaths;
    std::vector<std::pair<RadioType, std::string>> radio;
    std::vector<bool> headShots;
};

// ---- Melee bot

TEST_F(KindsTest, AMeleeBotArmsItsWeaponAndHitsWithTheRowsDamage) {
    AIMelee* bot = Bot<AIMelee>("Templates/Bots/MeleeTerrorist", {9, 0, -5},
                                Spawn(AIModelType::MeleeTerrorist, AIWeaponType::Katana), FactionType::T);
    EXPECT_EQ(bot->gameObject()->tag(), "Enemy");
    EXPECT_EQ(bot->botName, "Blade");
    EXPECT_EQ(bot->maxHealth, 220);
    EXPECT_TRUE(bot->isOpenJumpTrigger);
    EXPECT_EQ(bot->triggerRound, 4);
    ASSERT_NE(bot->weaponObj.Get(), nullptr);
    EXPECT_EQ(bot->weaponObj->transform()->parent(), bot->weaponContainer.Get());
    vMeleeManager* manager = bot->meleeManager.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->attackerName, "Blade");
    EXPECT_EQ(manager->hitDamage, 40);
    // This is the attackDistance from the placement record; the bomber, spawned with the same
    // record, ends up with 2.5 instead.
    EXPECT_FLOAT_EQ(manager->attackDistance, 1.8f);
    EXPECT_EQ(manager->rightWeapon.Get(), bot->weaponObj->GetComponent<vMeleeWeapon>());
    EXPECT_FLOAT_EQ(bot->minTimeBetweenAttacks, 0.1f) << "the row's shot waits time the attacks";

    // The player stands 0.9 m away, within the 1.8 m attack distance, and has 100000 points so
    // that no number of hits in these 3 s can kill it.
    Player({9, 0, -4.1f});
    rt.RunFor(3.0f);
    EXPECT_LT(playerHealth->currentHealth(), 100000.0f) << "the katana's hits reached the player";

    int released = 0;
    Hit(bot, 1000, true);
    // The weapon is let go as soon as release is requested, while the body itself is handed back
    // only after about 4 s.
    bot->DelayReleaseAI([&](SceneObject*) { ++released; });
    EXPECT_EQ(bot->weaponType, AIWeaponType::None);
    EXPECT_EQ(manager->rightWeapon.Get(), nullptr);
    rt.RunFor(4.1f);
    EXPECT_EQ(released, 1);
}

TEST_F(KindsTest, ATMeleeBotsDeathMarksTheHeadShotWhoeverKilledIt) {
    AIMelee* bot = Bot<AIMelee>("Templates/Bots/MeleeTerrorist", {9, 0, -5},
                                Spawn(AIModelType::MeleeTerrorist, AIWeaponType::Dagger), FactionType::T);
    // The hit of 50 leaves the bot alive with 170 of its 220 points, so the head shot must not be
    // reported yet.
    Hit(bot, 50, false, 3, "Companion");
    EXPECT_TRUE(headShots.empty()) << "only with the death";
    Hit(bot, 1000, false, 3, "Companion");
    EXPECT_EQ(headShots, (std::vector<bool>{true}));
    ASSERT_EQ(deaths.size(), 1u);
    // The companion's kill is called out on the radio under its name, but it adds no entry to the
    // player's kill list.
    EXPECT_EQ(radio.back(), std::make_pair(RadioType::KillEnemy, std::string("Companion")));
    EXPECT_TRUE(BattleData::BattleEndTask.killEnemyDatas.empty());
    for (const auto& part : bot->gameRagdoll->bodyParts)
        EXPECT_EQ(part.transform->gameObject()->tag(), "DeadAI");
}

TEST_F(KindsTest, AMeleeBotWithAPlacementButNoRowKeepsTheManagersDamage) {
    auto tpl = engine::Resources::Load<engine::Template>("Templates/Bots/MeleeTerrorist");
    SceneObject* o = PoolManager::SpawnObject(tpl, {9, 0, -5}, engine::Quaternion::identity);
    auto* bot = o->GetComponent<AIMelee>();
    // A recognisable damage of 77 is put in first; if InitAI finds no row to overwrite it with, it
    // must still be there afterwards.
    bot->meleeManager->Init("Old", 77, 1.0f);
    // The entry gives the bot a hand placement for this weapon, so the missing table row is the
    // only thing InitAI lacks.
    bot->ikConfig.push_back({AIWeaponType::M249, {}, {}, {1, 1, 1}});
    BattleContent::Set(nullptr);  // no BotWeapons rows at all
    // No death callback is passed here, as the test never kills the bot.
    bot->InitAI(Spawn(AIModelType::MeleeTerrorist, AIWeaponType::M249), &row, FactionType::T, nullptr);
    EXPECT_EQ(bot->meleeManager->hitDamage, 77);
}

// ---- Bomber

class BomberTest : public KindsTest {
protected:
    // The placement asks for a Random weapon, yet the bomber always has to come out with Bom, as
    // the first test below checks.
    AIMelee* Bomber(Vector3 at) {
        return Bot<AIMelee>("Templates/Bots/CrazyBlaster", at,
                            Spawn(AIModelType::CrazyBlaster, AIWeaponType::Random), FactionType::T);
    }
    // A bystander of three body parts inside the blast.
    std::vector<vHealthController*> Bystander(Vector3 at) {
        SceneObject* body = SceneObject::Create("Bystander");
        body->transform()->set_position(at);
        std::vector<vHealthController*> parts;
        // The parts sit at heights 0.5, 1.0 and 1.5 and each has its own 1000 points, so a part
        // that is missed or hit twice shows up in its own total.
        for (int i = 0; i < 3; ++i) {
            SceneObject* p = SceneObject::Create("Part");
            p->set_layer(15);
            p->transform()->SetParent(body->transform(), false);
            p->transform()->set_localPosition({0, 0.5f * static_cast<float>(i + 1), 0});
            p->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
            auto* h = p->AddComponent<vHealthController>();
            // Health is filled by ResetHealth just below, so the fill at start is turned off and
            // cannot overwrite damage taken before it.
            h->fillHealthOnStart = false;
            h->maxHealth = 1000;
            h->ResetHealth();
            parts.push_back(h);
        }
        return parts;
    }
};

TEST_F(BomberTest, TheBlastGoesOffOnceAfterItsWaitHitsEveryPartAndTheBomberDiesByHisOwnName) {
    // Set before the bomber is spawned, because his damage is worked out from it: 10 % of 500
    // gives the fists 50, and 20 % gives the blast 100.
    BattleData::Player.PlayerHealth = 500;
    AIMelee* bot = Bomber({0, 0, -6});
    EXPECT_EQ(bot->weaponType, AIWeaponType::Bom);
    EXPECT_EQ(bot->weaponObj.Get(), nullptr) << "no model";
    EXPECT_EQ(bot->meleeManager->hitDamage, 50) << "10 % of the player's health";
    EXPECT_FLOAT_EQ(bot->meleeManager->attackDistance, 2.5f);
    std::vector<vHealthController*> parts = Bystander({2.5f, 0, -6});  // beyond his fists, inside the blast
    bot->Attack(false, -1, true);
    EXPECT_TRUE(bot->isImmortal);
    EXPECT_TRUE(bot->isBomAttacking);
    bot->Attack(false, -1, true);  // a second attack does not start a second blast
    // Damage of 5000 would kill him outright; it is thrown in during the wait to prove that he
    // survives until his own blast.
    Hit(bot, 5000, true);
    EXPECT_FALSE(bot->isDead()) << "immortal during the wait";
    // At 1.1 s nothing has happened and at 1.3 s the blast is over, so the wait ends between the
    // two. Each part then goes from 1000 to 900.
    rt.RunFor(1.1f);
    EXPECT_FLOAT_EQ(parts[0]->currentHealth(), 1000.0f);
    rt.RunFor(0.2f);
    for (vHealthController* p : parts) {
        EXPECT_FLOAT_EQ(p->currentHealth(), 900.0f) << "20 % of the player's health, once per part";
    }
    EXPECT_TRUE(bot->isDead());
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].first.damageType, bot->botName) << "his own name";
    // The player did hit him during the wait, but the death is reported under the bomber's own
    // name and so earns the player nothing.
    EXPECT_TRUE(BattleData::BattleEndTask.killEnemyDatas.empty()) << "no player kill";
    int released = 0;
    bot->DelayReleaseAI([&](SceneObject*) { ++released; });
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(released, 1) << "handed back on the next frame";
    // Some extra time is run so that a second blast, from the repeated Attack, would have shown up
    // as 800.
    rt.RunFor(0.2f);
    for (vHealthController* p : parts) EXPECT_FLOAT_EQ(p->currentHealth(), 900.0f) << "exactly one explosion";
}

TEST_F(BomberTest, TheBlastObjectGoesBackToItsPoolOnce) {
    auto tpl = AssetsData::Prefabs->commonAssets.AIBulletBom.prefab.Get();
    ASSERT_NE(tpl, nullptr);
    SceneObject* o = PoolManager::SpawnObject(tpl, {0, 1, 0}, engine::Quaternion::identity);
    auto* blast = o->GetComponent<AIBomBullet>();
    std::vector<vHealthController*> parts = Bystander({0.5f, 0, 0});
    // InitBullet already sets the explosion going with a damage of 30, so the parts must end at
    // 970; a second explosion would leave 940.
    blast->InitBullet(30, "Boomer");
    blast->Explode();  // refused: one explosion per blast
    // The object is still out after two frames and back in the pool after five, so whoever holds
    // it must not count on it for longer than that.
    for (int i = 0; i < 2; ++i) rt.StepFrame();
    EXPECT_TRUE(o->activeSelf());
    for (int i = 0; i < 3; ++i) rt.StepFrame();
    EXPECT_FALSE(o->activeSelf());
    for (vHealthController* p : parts) EXPECT_FLOAT_EQ(p->currentHealth(), 970.0f);
    SceneObject* again = PoolManager::SpawnObject(tpl, {0, 1, 0}, engine::Quaternion::identity);
    // An object returned twice would be listed twice in the pool and handed to two owners at once.
    // The second spawn must therefore give a different object.
    SceneObject* other = PoolManager::SpawnObject(tpl, {0, 1, 0}, engine::Quaternion::identity);
    EXPECT_EQ(again, o) << "released once: reused once";
    EXPECT_NE(other, o);
}

TEST_F(BomberTest, ABattleThatEndsDuringTheWaitStillExplodesButCountsNothing) {
    AIMelee* bot = Bomber({0, 0, -6});
    std::vector<vHealthController*> parts = Bystander({1, 0, -6});
    bot->Attack(false, -1, true);
    // The battle ends after the attack began but before the blast is due. When the wait runs out,
    // the bomber must lose his immortality without dying, and the bystander 1 m away must keep all
    // 1000 points.
    BattleData::Mode.state = GameOverState::None;
    rt.RunFor(1.3f);
    EXPECT_FALSE(bot->isImmortal) << "KillSelf outside the battle only ends immortality";
    EXPECT_FALSE(bot->isDead());
    EXPECT_FLOAT_EQ(parts[0]->currentHealth(), 1000.0f);
}

TEST_F(BomberTest, ABomberKilledBeforeHisAttackLeavesNoBlastAndWaitsTheFullRelease) {
    AIMelee* bot = Bomber({0, 0, -6});
    // Without an attack he is not immortal, so this hit kills him like any other bot and counts as
    // the player's kill.
    Hit(bot, 5000, true);
    int released = 0;
    bot->DelayReleaseAI([&](SceneObject*) { ++released; });
    // Checks on both sides of 4 s show the ordinary release time, in contrast to the next-frame
    // release after his own blast.
    rt.RunFor(3.9f);
    EXPECT_EQ(released, 0);
    rt.RunFor(0.2f);
    EXPECT_EQ(released, 1);
    ASSERT_EQ(BattleData::BattleEndTask.killEnemyDatas.size(), 1u);
}

// ---- Zombie

class ZombieTest : public KindsTest {
protected:
    // The number picks both the model, 300 + n, and the template of the same number, so the two
    // cannot drift apart. Callers that want several zombies pass separate positions.
    AIZombie* Zombie(int n, Vector3 at = {0, 0, -6}) {
        const auto model = static_cast<AIModelType>(300 + n);
        return Bot<AIZombie>("Templates/Zombies/Zombie" + std::to_string(n), at,
                             Spawn(model, AIWeaponType::None), FactionType::Zombie);
    }
};

TEST_F(ZombieTest, HealthByModelAndTheOneHitKill) {
    // The scale is set before the first spawn because maximum health is worked out during InitAI.
    BattleData::AI.healthScale = 1.0f;
    EXPECT_EQ(Zombie(1)->maxHealth, 500);
    EXPECT_EQ(Zombie(2, {3, 0, -6})->maxHealth, 600);
    AIZombie* z3 = Zombie(3, {6, 0, -6});
    EXPECT_EQ(z3->maxHealth, 400);
    EXPECT_EQ(z3->meleeManager->hitDamage, 9999);
    EXPECT_EQ(z3->gameObject()->tag(), "Zombie");
    EXPECT_EQ(z3->gameObject()->layer(), 19);
    EXPECT_FALSE(z3->zombieSkillAble());
}

TEST_F(ZombieTest, TheShieldTakesItsShareAndDropsWhenTheSkillEnds) {
    AIZombie* z = Zombie(2);
    z->SetSkillEnable(true);
    // The shield starts at 600, the same as this zombie's maximum health.
    EXPECT_FLOAT_EQ(z->currentArmor, 600.0f);
    // The coefficient is the share that goes to health: 100 * 0.6 = 60 leaves 540, and the other
    // 40 come off the shield, leaving 560.
    Hit(z, 100, true, 1, "Hero", 0.6f);
    EXPECT_FLOAT_EQ(z->currentHealth(), 540.0f);
    EXPECT_FLOAT_EQ(z->currentArmor, 560.0f);
    // The skill is still on at 4.9 s and off at 5.1 s; the 560 points of shield that remain are
    // thrown away with it.
    rt.RunFor(4.9f);
    EXPECT_TRUE(z->isSkilling);
    rt.RunFor(0.2f);
    EXPECT_FALSE(z->isSkilling);
    EXPECT_FLOAT_EQ(z->currentArmor, 0.0f) << "whatever was left of it";
}

TEST_F(ZombieTest, TheSprinterRunsFastForFiveSecondsAndZombieOneShowsNothing) {
    AIZombie* z3 = Zombie(3);
    z3->SetSkillEnable(true);
    EXPECT_TRUE(z3->canImproveZombieSpeed());
    rt.RunFor(5.1f);
    EXPECT_FALSE(z3->canImproveZombieSpeed());
    AIZombie* z1 = Zombie(1, {4, 0, -6});
    z1->SetSkillEnable(true);
    // Zombie one goes through the same skill state and the same 5 s, but gains neither shield nor
    // speed from it.
    EXPECT_TRUE(z1->isSkilling);
    EXPECT_FLOAT_EQ(z1->currentArmor, 0.0f);
    EXPECT_FALSE(z1->canImproveZombieSpeed());
    rt.RunFor(5.1f);
    EXPECT_FALSE(z1->isSkilling);
}

TEST_F(ZombieTest, DeathReportsOnceAndLaysTheZombieRagdoll) {
    AIZombie* z = Zombie(1);
    // This hit takes only 100 of 500 points, yet the head shot is reported at once, while the
    // melee bot above reports it only with its death.
    Hit(z, 100, true, 3);
    EXPECT_EQ(headShots, (std::vector<bool>{true})) << "the player's head hit, no sound needed";
    Hit(z, 10000, true);
    // The second deadly hit lands on a zombie that is already dead and must add neither a death
    // nor a kill entry.
    Hit(z, 10000, true);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(BattleData::BattleEndTask.killEnemyDatas.size(), 1u);
    for (const auto& part : z->gameRagdoll->bodyParts)
        EXPECT_EQ(part.transform->gameObject()->tag(), "DeadZombie");
    EXPECT_TRUE(radio.empty()) << "zombies make no call-outs";
    // A reset takes the body out of its ragdoll and out of combat, so that the same object can
    // start again as a living zombie.
    z->ResetAI();
    EXPECT_FALSE(z->ragdolled());
    EXPECT_FALSE(z->isInCombat);
}

// ---- Hostage

struct HostageHealthCase {
    const char* label;
    bool arena;
    float scale;
    int32_t health;
};

class HostageHealthTest : public KindsTest, public ::testing::WithParamInterface<HostageHealthCase> {};

// A mission bot has 220 points, so a hostage gets 110. At a scale of 0.75 that is 82.5, which
// rounds to the even 82 and not to 83; the arena halves the 110 again to 55.
TEST_P(HostageHealthTest, HalfABotsHealthRoundedHalfToEven) {
    const HostageHealthCase& c = GetParam();
    // Mode and scale come before the spawn, since health is fixed while the hostage is being set
    // up.
    BattleData::Mode.IsPVPMode = c.arena;
    BattleData::AI.healthScale = c.scale;
    AIHostage* h = Bot<AIHostage>("Templates/Bots/Hostage", {0, 0, -6},
                                  Spawn(AIModelType::Hostage, AIWeaponType::None), FactionType::CT);
    EXPECT_EQ(h->maxHealth, c.health);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostageHealthTest,
                         ::testing::Values(HostageHealthCase{"Mission", false, 1.0f, 110},
                                           HostageHealthCase{"ThreeQuarters", false, 0.75f, 82},
                                           HostageHealthCase{"Arena", true, 1.0f, 55}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(KindsTest, AHostageKeepsItsTagsAndReportsItsDeathWithoutAPlayerKill) {
    AIHostage* h = Bot<AIHostage>("Templates/Bots/Hostage", {0, 0, -6},
                                  Spawn(AIModelType::Hostage, AIWeaponType::None), FactionType::CT);
    EXPECT_EQ(h->gameObject()->tag(), "Untagged") << "no faction tags";
    // The body parts are checked as well as the root, because a faction tag could be put on
    // either.
    EXPECT_EQ(h->gameRagdoll->bodyParts.front().transform->gameObject()->tag(), "Untagged");
    // The damage of 1000 is far above the hostage's health, and it is not the player's, so the
    // death is reported but the kill list stays empty.
    Hit(h, 1000, false, 1, "Bandit");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(BattleData::BattleEndTask.killEnemyDatas.empty());
    int released = 0;
    h->DelayReleaseAI([&](SceneObject*) { ++released; });
    rt.RunFor(4.1f);
    EXPECT_EQ(released, 1);
}

TEST_F(KindsTest, TheMovementSetIsDrawnOverTheWholeList) {
    AIHostage* h = Bot<AIHostage>("Templates/Bots/Hostage", {0, 0, -6},
                                  Spawn(AIModelType::Hostage, AIWeaponType::None), FactionType::CT);
    auto script = std::make_shared<engine::ScriptedRandom>();
    // The script is installed after the spawn, so that draws made during setup neither use up its
    // queue nor appear among its recorded calls.
    engine::Random::SetSource(script);
    h->movesetID = {4, 7, 9};
    // These are all the valid indices of a list of three. The upper bound passed to the draw is
    // therefore the list's size and is itself excluded.
    script->QueueInts({0, 1, 2});
    for (int i = 0; i < 3; ++i) h->RandomMovesetID();
    for (const auto& call : script->calls()) {
        EXPECT_EQ(call.intMin, 0);
        EXPECT_EQ(call.intMax, 3);
    }
    h->movesetID = {5};
    script->QueueInts({0});
    h->RandomMovesetID();
    EXPECT_EQ(script->calls().back().intMax, 1) << "one entry: always that entry";
    // Four values were queued for four calls, so an empty queue shows that each call took its
    // draw, even the one with a single entry to choose from.
    EXPECT_TRUE(script->Exhausted());
}

}  // namespace
