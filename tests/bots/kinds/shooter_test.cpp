// The gun bot on the small baked level: set-up from its spawn record, finding, strafing at and shooting the
// player through the receivers, its death report, ragdoll, release and reset, and its weapon rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/records/AIDropWeaponData.h"
#include "bots/autolock/AutoLockTarget.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vShooterWeapon.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIShooter.h"
#include "bots/ragdoll/Ragdoll.h"
#include "bots/weapons/AIShooterWeapon.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/bots/kinds/BotKindsWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Gives every bot the same senses, so tests differ only in action, weapon and targets. The view is
// 360 degrees, so facing does not matter, and a target is lost at 40, beyond the 30 at which it is
// detected. `targets` is a bit set: the default is 2 | 4 = 6, which the set-up test sees as the
// tags Player and CompanionAI.
AISingleTData Spawn(AIActionType action, AIWeaponType weapon, int targets = (1 << 1) | (1 << 2)) {
    AISingleTData d;
    d.mouldData.modelType = AIModelType::Terrorist;
    d.mouldData.action = action;
    d.mouldData.weapon = weapon;
    d.mouldData.damageTargets = static_cast<AIDamageTarget>(targets);
    d.mouldData.detectDistance = 30;
    d.mouldData.attackDistance = 30;
    d.mouldData.combatDistance = 20;
    d.mouldData.loseTargetDistance = 40;
    d.mouldData.loseTargetTime = 3;
    d.mouldData.fieldOfView = 360;
    d.mouldData.strafeMoveType = AIStrafeType::EnterCombat;
    d.triggerRound = 2;
    return d;
}

class ShooterTest : public bottest::KindsWorld {
protected:
    // The base set-up runs first, then the level is loaded, and the row is filled before a test
    // can spawn a bot from it. The radio link is shared state that captures this fixture, so it
    // holds only while the fixture lives; the next test's set-up replaces it.
    void SetUp() override {
        KindsWorld::SetUp();
        LoadArena();
        row.RobotName = "Viper";
        row.RobotCountry = CountryType::AU;
        AIBattleLinks::tryPlayRadio = [this](RadioType type, const std::string& who) {
            radio.emplace_back(type, who);
        };
    }

    // Spawns through the pool rather than building a fresh object, so a test that releases a bot
    // can get the same copy back. The bot receives a pointer to the fixture's `row`, and its death
    // callback appends to `deaths`, which lets a test count reports as well as read them.
    AIShooter* Bot(const char* model, Vector3 at, const AISingleTData& data, FactionType faction) {
        auto tpl = engine::Resources::Load<engine::Template>(std::string("Templates/Bots/") + model);
        EXPECT_NE(tpl, nullptr);
        SceneObject* o = PoolManager::SpawnObject(tpl, at, engine::Quaternion::identity);
        auto* bot = o->GetComponent<AIShooter>();
        bot->InitAI(data, &row, faction, [this](vDamage& d, SceneObject* who) {
            deaths.push_back({d.damageType, who});
        });
        return bot;
    }

    // Deals one blow directly, without a bullet. `name` travels in `damageType`, which is how the
    // killer's name reaches the death report and the radio call. The damage record lives only for
    // this call, so the death callback copies the name out of it. Reaction 3 is what the death
    // test uses for a head shot; the default 1 is an ordinary hit.
    static void Hit(AIShooter* bot, int value, bool byPlayer, int reaction = 1,
                    const std::string& name = "Hero") {
        vDamage d(value);
        d.dealtByPlayer = byPlayer;
        d.reaction_id = reaction;
        d.damageType = name;
        bot->TakeDamage(&d);
    }

    // Shared by every bot of a test, so two bots spawned in one test carry the same name and
    // country.
    BotsDefine row;
    // One entry for each death report: the name carried by the fatal damage and the object that
    // died.
    std::vector<std::pair<std::string, SceneObject*>> deaths;
    // Radio calls in the order they were made; tests look at the last one.
    std::vector<std::pair<RadioType, std::string>> radio;
};

TEST_F(ShooterTest, InitTakesTheSpawnRecordTheRowAndTheFaction) {
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Patrol, AIWeaponType::AK47), FactionType::T);
    SceneObject* o = bot->gameObject();
    EXPECT_EQ(o->tag(), "Enemy");
    EXPECT_EQ(o->layer(), 9);
    EXPECT_EQ(bot->botName, "Viper");
    EXPECT_EQ(bot->CountryType(), CountryType::AU);
    EXPECT_TRUE(bot->isTerrorist);
    EXPECT_EQ(bot->triggerRound, 2);
    EXPECT_EQ(bot->maxHealth, 220);
    EXPECT_FLOAT_EQ(bot->currentHealth(), 220.0f);
    EXPECT_FALSE(bot->fillHealthOnStart);
    EXPECT_EQ(bot->weaponType, AIWeaponType::AK47);
    EXPECT_TRUE(bot->HasWeapon());
    ASSERT_NE(bot->weaponObj.Get(), nullptr);
    EXPECT_EQ(bot->weaponObj->transform()->parent(), bot->weaponHandle.Get())
        << bot->weaponObj->transform()->parent()->gameObject()->name() << " / "
        << bot->weaponHandle->gameObject()->name();
    EXPECT_EQ(bot->weaponClipSize, 30);
    auto* gun = bot->weaponObj->GetComponent<AIShooterWeapon>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->damageType, "Viper");
    EXPECT_EQ(gun->sender.Get(), bot->transform());
    // Bullets stop on more than the bot looks for: the hit mask is 1 + 256 + 1024 = 1281, while
    // the detection mask below is 256 + 1024 = 1280. Layer 0 is the difference, so walls take
    // bullets but are never picked as targets.
    EXPECT_EQ(gun->hitLayer, (1 << 0) | (1 << 8) | (1 << 10)) << "the targets' layers with obstacles";
    EXPECT_EQ(bot->detectionLayer, (1 << 8) | (1 << 10));
    EXPECT_TRUE(bot->detectionTags.Contains("Player"));
    EXPECT_TRUE(bot->detectionTags.Contains("CompanionAI"));
    EXPECT_FLOAT_EQ(bot->maxDetectDistance, 30.0f);
    EXPECT_FLOAT_EQ(bot->minShotWaiting, 0.1f);
    EXPECT_FLOAT_EQ(bot->maxTimeShooting, 2.5f);
    // The tag has to be on each body part too, not just the root. The layers differ on purpose of
    // the check: the root is on 9, the first part on 15.
    for (const auto& part : bot->gameRagdoll->bodyParts)
        EXPECT_EQ(part.transform->gameObject()->tag(), "Enemy");
    EXPECT_EQ(bot->gameRagdoll->bodyParts.front().transform->gameObject()->layer(), 15);
    EXPECT_EQ(bot->fsmController()->fsmBehaviour, bot->shooterFsm);
    EXPECT_EQ(bot->healBarUI->nameText->text(), "Viper");
}

TEST_F(ShooterTest, ACompanionTakesTheCompanionGraphAndFollowsThePlayer) {
    Player({9, 0, 5});
    AIShooter* bot =
        Bot("Kestrum", {9, 0, -5}, Spawn(AIActionType::Chase, AIWeaponType::M4A1, 1 << 0), FactionType::CT);
    EXPECT_EQ(bot->gameObject()->tag(), "CompanionAI");
    EXPECT_EQ(bot->gameObject()->layer(), 10);
    EXPECT_EQ(bot->fsmController()->fsmBehaviour, bot->companionFsm);
    // The two start 10 m apart along z, so ending within 4.5 m means the bot has covered more than
    // half the way in four seconds.
    rt.RunFor(4.0f);
    EXPECT_LT(Vector3::Distance(bot->transform()->position(), player->transform()->position()), 4.5f)
        << "walked up to the player";
}

TEST_F(ShooterTest, FindsThePlayerStrafesAndShootsOnItsPeriodsAndTheHitsLand) {
    // The player stands 12 m from the bot, inside its detection, attack and combat distances of
    // 30, 30 and 20, so no walk is needed before the fight begins.
    Player({9, 0, 6});
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -6}, Spawn(AIActionType::Idle, AIWeaponType::AK47), FactionType::T);
    bool strafed = false;
    int periods = 0;
    bool wasShooting = false;
    // Runs 480 frames and watches each one, since strafing and shooting come and go and the state
    // at the end alone would not show them. `strafed` stays true once seen.
    for (int i = 0; i < 60 * 8; ++i) {
        rt.StepFrame();
        strafed = strafed || bot->isStrafing;
        const bool shooting = bot->inShootingPeriod();
        // Counts only the change from not shooting to shooting, so a period that lasts many frames
        // counts once. Reaching two therefore proves there was a pause between them.
        if (shooting && !wasShooting) ++periods;
        wasShooting = shooting;
    }
    EXPECT_TRUE(bot->hasTarget());
    EXPECT_EQ(bot->currentTarget.transform.Get(), player->transform());
    EXPECT_TRUE(bot->isInCombat);
    EXPECT_TRUE(strafed) << "strafe type EnterCombat";
    EXPECT_GE(periods, 2) << "shooting periods separated by waits";
    EXPECT_LT(playerHealth->currentHealth(), 100000.0f) << "bullets reached the player's receiver";
}

TEST_F(ShooterTest, TheDeathIsReportedOnceAndTheBotLiesThenReleasesAfterItsWait) {
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AK47), FactionType::T);
    std::vector<bool> headShots;
    bz_GlobalEvent<bool>::Register(EventData::BATTLE_PlayerHeadShot, [&](bool h) { headShots.push_back(h); });
    int hitEffects = 0;
    bz_GlobalEvent<vDamage*, bool>::Register(EventData::BATTLE_HitDamageValueEffect,
                                             [&](vDamage*, bool) { ++hitEffects; });
    // The first hit leaves 120 of 220 health, so it reports an effect and a plain hit but no
    // death. The next, with 500, kills as a head shot. The third changes nothing: one death, two
    // effects and two head-shot events remain the totals.
    Hit(bot, 100, true);
    EXPECT_EQ(hitEffects, 1);
    Hit(bot, 500, true, 3);
    Hit(bot, 500, true, 3);  // the same frame: already reported
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].first, "Hero");
    EXPECT_EQ(deaths[0].second, bot->gameObject());
    EXPECT_EQ(headShots, (std::vector<bool>{false, true}));
    EXPECT_EQ(hitEffects, 2);
    EXPECT_TRUE(bot->gameRagdoll->ragdolled());
    EXPECT_TRUE(bot->ragdolled());
    // The parts change tag together with the fall, so a body on the ground no longer counts as an
    // Enemy by its tag.
    for (const auto& part : bot->gameRagdoll->bodyParts)
        EXPECT_EQ(part.transform->gameObject()->tag(), "DeadAI");
    EXPECT_EQ(radio.back(), std::make_pair(RadioType::KillEnemy, std::string("Hero")));
    ASSERT_EQ(BattleData::BattleEndTask.killEnemyDatas.size(), 1u) << "the player's kill is recorded once";
    EXPECT_TRUE(BattleData::BattleEndTask.killEnemyDatas[0].isHeadShot);

    int released = 0;
    // Starting the release takes the weapon away at once, but the callback waits. It has not come
    // after 3.9 s and has come once after 4.1 s, which pins the wait to about four seconds.
    bot->DelayReleaseAI([&](SceneObject* who) {
        ++released;
        EXPECT_EQ(who, bot->gameObject());
    });
    EXPECT_FALSE(bot->HasWeapon()) << "the weapon went back at the release's start";
    EXPECT_EQ(bot->weaponType, AIWeaponType::None);
    rt.RunFor(3.9f);
    EXPECT_EQ(released, 0);
    rt.RunFor(0.2f);
    EXPECT_EQ(released, 1);
    // The reset comes before the copy goes back to the pool. It must clear the ragdoll and
    // `isSendDeadDamage`, or the next user of the copy would start lying down or have its death go
    // unreported.
    bot->ResetAI();
    PoolManager::ReleaseObject(bot->gameObject());
    EXPECT_FALSE(bot->gameRagdoll->ragdolled());
    EXPECT_FALSE(bot->isSendDeadDamage);
    EXPECT_FALSE(bot->HasWeapon());
}

TEST_F(ShooterTest, AResetCancelsAPendingReleaseAndTheCopyServesAgain) {
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AK47), FactionType::T);
    Hit(bot, 1000, false, 1, "Rival");
    ASSERT_EQ(deaths.size(), 1u);
    int released = 0;
    bot->DelayReleaseAI([&](SceneObject*) { ++released; });
    // One second passes before the reset and four after it, five in all. That is past the wait of
    // about four seconds, so a count of zero shows the release was cancelled and not merely late.
    rt.RunFor(1.0f);
    bot->ResetAI();
    rt.RunFor(4.0f);
    EXPECT_EQ(released, 0);
    SceneObject* o = bot->gameObject();
    PoolManager::ReleaseObject(o);
    // Spawning from the same template returns the released copy, which must come up with full
    // health, a new weapon and no ragdoll, although its last life ended in death.
    AIShooter* again =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AWP), FactionType::T);
    EXPECT_EQ(again, bot) << "the pooled copy is reused";
    EXPECT_FLOAT_EQ(again->currentHealth(), 220.0f);
    EXPECT_TRUE(again->HasWeapon());
    EXPECT_FALSE(again->ragdolled());
}

TEST_F(ShooterTest, InTheZombieArenaADeadGunBotIsHandedBackTheNextFrame) {
    // The flags have to be set before the bot is spawned, because `InitAI` picks the health from
    // the mode: 110 here against 220 in a mission.
    BattleData::Mode.IsPVPZombieMode = true;
    BattleData::Mode.IsPVPMode = true;
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AK47), FactionType::T);
    EXPECT_EQ(bot->maxHealth, 110) << "arena health";
    Hit(bot, 1000, false);
    int released = 0;
    bot->DelayReleaseAI([&](SceneObject*) { ++released; });
    // The callback must not run inside `DelayReleaseAI` itself. The count is still zero when the
    // call returns and reaches one within two frames, with none of the four-second wait of a
    // mission.
    EXPECT_EQ(released, 0);
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(released, 1);
}

// `speaker` depends on the side: when a T bot falls the killer announces it, when a CT bot falls
// the call is made under its own name, Viper from the row.
struct RadioCase {
    const char* label;
    FactionType faction;
    RadioType call;
    const char* speaker;
};

class ShooterRadioTest : public ShooterTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(ShooterRadioTest, TheDeathCallOutDependsOnTheSide) {
    const RadioCase& c = GetParam();
    AIShooter* bot = Bot(c.faction == FactionType::T ? "Terrorist" : "Kestrum", {9, 0, -5},
                         Spawn(AIActionType::Idle, AIWeaponType::AK47), c.faction);
    // Drops any calls made while the bot was being set up, so the check that the list is not empty
    // speaks for the death alone.
    radio.clear();
    Hit(bot, 1000, false, 1, "Killer");
    ASSERT_FALSE(radio.empty());
    EXPECT_EQ(radio.back(), std::make_pair(c.call, std::string(c.speaker)));
    EXPECT_TRUE(BattleData::BattleEndTask.killEnemyDatas.empty()) << "no player kill by another bot";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShooterRadioTest,
    ::testing::Values(RadioCase{"EnemyKilled", FactionType::T, RadioType::KillEnemy, "Killer"},
                      RadioCase{"CompanionKilled", FactionType::CT, RadioType::Death, "Viper"}),
    [](const auto& info) { return std::string(info.param.label); });

// `gun` is the expected `HasWeapon()` and `model` tells whether an object is in the hand. They are
// separate because a Katana gives a model without counting as a weapon, while the bomb and None
// give neither.
struct WeaponCase {
    const char* label;
    AIWeaponType weapon;
    bool gun;
    bool model;
};

class ShooterWeaponTest : public ShooterTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(ShooterWeaponTest, TheRowDecidesGunMeleeOrNothing) {
    const WeaponCase& c = GetParam();
    AIShooter* bot = Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, c.weapon), FactionType::T);
    EXPECT_EQ(bot->HasWeapon(), c.gun);
    EXPECT_EQ(bot->weaponObj.Get() != nullptr, c.model);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShooterWeaponTest,
                         ::testing::Values(WeaponCase{"Gun", AIWeaponType::M249, true, true},
                                           WeaponCase{"Bomb", AIWeaponType::Bom, false, false},
                                           WeaponCase{"NoRow", AIWeaponType::None, false, false},
                                           WeaponCase{"Melee", AIWeaponType::Katana, false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Spawns by hand instead of through `Bot`, because the placements must be cleared between taking
// the copy from the pool and `InitAI`. The attack timing still arrives, so it does not depend on a
// model being placed. No death callback is passed, as the bot is not hurt here.
TEST_F(ShooterTest, AMeleeRowWithoutAPlacementGivesTimingButNoModel) {
    auto tpl = engine::Resources::Load<engine::Template>("Templates/Bots/Terrorist");
    SceneObject* o = PoolManager::SpawnObject(tpl, {9, 0, -5}, engine::Quaternion::identity);
    auto* bot = o->GetComponent<AIShooter>();
    bot->ikConfig.clear();
    bot->InitAI(Spawn(AIActionType::Idle, AIWeaponType::Baton), &row, FactionType::T, nullptr);
    EXPECT_EQ(bot->weaponObj.Get(), nullptr);
    EXPECT_FLOAT_EQ(bot->minTimeBetweenAttacks, 0.1f);
}

// In a mission the base of 220 is multiplied by the scale and rounded: 220 * 0.75 = 165, and 220 *
// 0.5125 = 112.75 gives 113, where cutting off the fraction would give 112. The arena uses a flat
// 110 and ignores the scale, which would otherwise make it 82.5.
struct HealthCase {
    const char* label;
    bool arena;
    float healthScale;
    int32_t health;
};

class ShooterHealthTest : public ShooterTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(ShooterHealthTest, HealthByModeAndLevelScale) {
    const HealthCase& c = GetParam();
    // Mode and scale are read while the bot is being set up, so both are put in place before the
    // spawn.
    BattleData::Mode.IsPVPMode = c.arena;
    BattleData::AI.healthScale = c.healthScale;
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AK47), FactionType::T);
    EXPECT_EQ(bot->maxHealth, c.health);
    EXPECT_FLOAT_EQ(bot->currentHealth(), static_cast<float>(c.health));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShooterHealthTest,
                         ::testing::Values(HealthCase{"Mission", false, 1.0f, 220},
                                           HealthCase{"MissionThreeQuarters", false, 0.75f, 165},
                                           HealthCase{"MissionHalfToEven", false, 0.5125f, 113},
                                           HealthCase{"Arena", true, 0.75f, 110}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ShooterTest, ADroppedGunIsWalkedToAndTakenUp) {
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::None), FactionType::T);
    AIDropWeaponData drop;
    drop.dropID = 7;
    drop.pos = {9.4f, 0, -5};
    // A null record must leave the bot without a drop, which shows as the id 0.
    bot->SetDropWeaponData(nullptr);
    EXPECT_EQ(bot->dropWeaponID, 0) << "a missing record is ignored";
    bot->SetDropWeaponData(&drop);
    EXPECT_TRUE(bot->IsDropWeaponID(7));
    bot->FindWeapon();
    EXPECT_FALSE(bot->navMeshAgent->hasPath()) << "0.4 m away: no walk";
    // The drop is now 3 m away instead of 0.4 m, and the record is handed over again before the
    // second search. This time the bot sets out, with the drop's x as its destination.
    drop.pos = {12, 0, -5};
    bot->SetDropWeaponData(&drop);
    bot->FindWeapon();
    EXPECT_FLOAT_EQ(bot->destination.x, 12.0f) << "walks to the drop";
    std::vector<int32_t> picked;
    bz_GlobalEvent<int32_t>::Register(EventData::MODE_PickupWeapon,
                                      [&](int32_t id) { picked.push_back(id); });
    // Taking up a gun while a drop is set announces that drop's id, 7, exactly once.
    bot->ChangeWeapon(AIWeaponType::P90);
    EXPECT_TRUE(bot->HasWeapon());
    EXPECT_EQ(picked, (std::vector<int32_t>{7}));
}

TEST_F(ShooterTest, ASniperShowsTheCountdownToItsFirstShot) {
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AWP), FactionType::T);
    // Combat is switched on by hand, so the sniper's countdown can be started without a target in
    // the level. `ResetAttackTime` must take the bar away again.
    bot->isInCombat = true;
    bot->InitAttackTime();
    EXPECT_TRUE(bot->healBarUI->fireProgressAble);
    EXPECT_GT(bot->healBarUI->fireProgressDuration, 0.0f);
    bot->ResetAttackTime();
    EXPECT_FALSE(bot->healBarUI->fireProgressAble);
    // A rifle's attack time is started the same way but puts no countdown on its health bar.
    AIShooter* rifle =
        Bot("Terrorist", {12, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AK47), FactionType::T);
    rifle->InitAttackTime();
    EXPECT_FALSE(rifle->healBarUI->fireProgressAble);
}

// Goes through the types on one bot, changing only the field between checks. None refuses,
// GetDamage refuses until the bot has been hit, and FireEnd allows strafing only during a reload.
TEST_F(ShooterTest, StrafingFollowsTheStrafeType) {
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AK47), FactionType::T);
    bot->strafeType = AIStrafeType::None;
    EXPECT_FALSE(bot->strafeCombatMovement());
    bot->strafeType = AIStrafeType::GetDamage;
    EXPECT_FALSE(bot->strafeCombatMovement());
    // Five damage is enough to set off GetDamage strafing and far too little to kill, leaving 215
    // of 220.
    Hit(bot, 5, false);
    EXPECT_TRUE(bot->strafeCombatMovement());
    bot->strafeType = AIStrafeType::FireEnd;
    EXPECT_FALSE(bot->strafeCombatMovement());
    // The clip is emptied before the reload is asked for. The check follows at once, with no frame
    // in between, so it sees the bot while the reload is still running.
    bot->shooterManager->CurrentWeapon()->ammoCount = 0;
    bot->shooterManager->ReloadWeapon();
    EXPECT_TRUE(bot->strafeCombatMovement()) << "while reloading";
}

TEST_F(ShooterTest, StartImmortalityAndAimAssistFollowTheModeFunctions) {
    AIShooter* bot =
        Bot("Terrorist", {9, 0, -5}, Spawn(AIActionType::Idle, AIWeaponType::AK47), FactionType::T);
    EXPECT_FALSE(bot->isImmortal) << "no mode function without mode data";
    // Immortality has a time limit: the 50 damage dealt now leaves health at 220, and after 3.1 s
    // the flag has gone without anyone clearing it.
    bot->ActiveImmortal();
    EXPECT_TRUE(bot->isImmortal);
    Hit(bot, 50, false);
    EXPECT_FLOAT_EQ(bot->currentHealth(), 220.0f);
    rt.RunFor(3.1f);
    EXPECT_FALSE(bot->isImmortal);
    // The aim-assist handle exists on the bot but stays inactive here, so the pointer is checked
    // first and its state second.
    ASSERT_NE(bot->autoLockHandle.Get(), nullptr);
    EXPECT_FALSE(bot->autoLockHandle->isActive);
}

}  // namespace
