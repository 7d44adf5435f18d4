// Bot guns (miss and head-shot rolls, pellets, flight through the shooter's own colliders), grenades (fuse,
// timeout, blast on every body part, throw and drop) and their pools.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vDamageReceiver.h"
#include "bots/weapons/AIGrenade.h"
#include "bots/weapons/AIMeleeWeapon.h"
#include "bots/weapons/AIShooterWeapon.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/bots/kinds/BotKindsWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Records every hit an object takes.
class HitProbe : public engine::Behaviour, public vIDamageReceiver {
public:
    std::vector<vDamage> hits;
    vOnReceiveDamage& onReceiveDamage() override { return onReceive_; }
    engine::Transform* transform() const override { return Behaviour::transform(); }
    engine::SceneObject* gameObject() const override { return Behaviour::gameObject(); }
    // Copies the record, so the checks read the hit as it was on arrival even if the caller
    // changes or reuses its vDamage afterwards.
    void TakeDamage(vDamage* damage) override { hits.push_back(*damage); }

private:
    vOnReceiveDamage onReceive_;
};

class WeaponsTest : public bottest::KindsWorld {
protected:
    void SetUp() override {
        KindsWorld::SetUp();
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    }
    void TearDown() override {
        // The random source is global. Without the reset, a scripted source from one test would
        // feed its leftover rolls to the next, and TearDown runs even when an assertion has
        // failed.
        engine::Random::ResetSource();
        KindsWorld::TearDown();
    }

    // A shooter root with its own capsule (tagged and layered as an enemy bot) and a gun in front of it.
    AIShooterWeapon* Gun(Vector3 at) {
        shooter = Figure("Shooter", at, "Enemy", 9);
        SceneObject* gunObject = SceneObject::Create("Gun");
        gunObject->transform()->SetParent(shooter->transform(), false);
        gunObject->transform()->set_localPosition({0, 1.4f, 0});
        auto* gun = gunObject->AddComponent<AIShooterWeapon>();
        // The sender is the shooter's root and not the gun, so a hit is credited to the character;
        // the pellet test compares against this transform.
        gun->sender = shooter->transform();
        // A mask of -1 has all bits set, so no layer is left out and only tags or ownership can
        // spare a collider.
        gun->hitLayer = -1;
        // Equal ends leave no spread between minimum and maximum, which makes the damage of a hit
        // predictable.
        gun->maxDamage = gun->minDamage = 40;
        gun->shootFrequency = 0;
        return gun;
    }

    // A target that records hits.
    HitProbe* Target(Vector3 at, const char* tag = "Player", int layer = 8) {
        SceneObject* t = Figure("Target", at, tag, layer);
        return t->AddComponent<HitProbe>();
    }

    SceneObject* shooter = nullptr;
};

TEST_F(WeaponsTest, TheMissRollFollowsTheFailRate) {
    AIShooterWeapon* gun = Gun({0, 0, 0});
    const Vector3 d{0, 0, 10};
    gun->shotFailRate = 0;
    for (int i = 0; i < 200; ++i) EXPECT_EQ(gun->CheckShotDir(d), d) << "rate 0 never misses";
    // A rate above one hundred has to turn all fifty rolls into misses, so the loop below sees
    // nothing but dispersed shots.
    gun->shotFailRate = 101;
    gun->dispersion = 1.0f;
    for (int i = 0; i < 50; ++i) {
        const Vector3 r = gun->CheckShotDir(d);
        // Through Dispersion: along the line at the drop-off end, pushed across by at most the variance.
        EXPECT_NEAR(Vector3::Dot(r, {0, 0, 1}), gun->DropOffEnd, 1e-3f);
        EXPECT_LE(std::hypot(r.x, r.y), 1.0f + 1e-4f);
    }
}

TEST_F(WeaponsTest, TheHeadShotRollIsRateAtLeastTheRoll) {
    AIShooterWeapon* gun = Gun({0, 0, 0});
    // Queued integers replace the random rolls in the order given, so the checks below consume
    // them one by one and must keep that order.
    auto script = std::make_shared<engine::ScriptedRandom>();
    engine::Random::SetSource(script);
    gun->headshotRate = 0;
    script->QueueInts({0, 1});
    EXPECT_TRUE(gun->CheckHeadshot()) << "rate 0 still takes a roll of 0";
    EXPECT_FALSE(gun->CheckHeadshot());
    gun->headshotRate = 10;
    // With a rate of 10 the comparison includes equality: 10 >= 10 is a head shot, while 10 >= 11
    // and 10 >= 100 are not.
    script->QueueInts({10, 11, 100});
    EXPECT_TRUE(gun->CheckHeadshot());
    EXPECT_FALSE(gun->CheckHeadshot());
    EXPECT_FALSE(gun->CheckHeadshot());
    // The integer range leaves out its upper bound, so asking for 101 is what lets a roll of 100
    // come up.
    EXPECT_EQ(script->calls().back().intMax, 101) << "rolls run 0..100 inclusive";
}

TEST_F(WeaponsTest, EachPelletCarriesItsShareOfTheDamageAndHitsThroughTheReceivers) {
    AIShooterWeapon* gun = Gun({0, 0, 0});
    HitProbe* target = Target({0, 0, 8});
    gun->projectilesPerShot = 8;
    gun->maxDamage = gun->minDamage = 42;
    gun->shotFailRate = 0;
    // The lowest roll is 0, so a rate of -1 can never reach it. A head shot would otherwise change
    // the damage that the loop below expects to be equal for all pellets.
    gun->headshotRate = -1;
    gun->damageType = "Viper";
    gun->killType = KillWeaponType::Remington_870;
    std::vector<Vector3> shots;
    // Counts the pellets as they leave, apart from those that arrive, so a lost pellet can be told
    // from one that was never fired.
    gun->onShot.Add([&](const Vector3& p) { shots.push_back(p); });
    gun->ShootBullet({0, 1.2f, 8});
    EXPECT_EQ(shots.size(), 8u);
    rt.RunFor(0.5f);
    ASSERT_EQ(target->hits.size(), 8u);
    for (const vDamage& hit : target->hits) {
        // Truncation happens per pellet, so the whole shot deals 8 * 5 = 40 of the 42 points.
        EXPECT_EQ(hit.damageValue, 5) << "42 / 8 = 5.25, truncated";
        EXPECT_EQ(hit.reaction_id, 1);
        EXPECT_EQ(hit.damageType, "Viper");
        EXPECT_EQ(hit.killWeapon, KillWeaponType::Remington_870);
        EXPECT_FALSE(hit.dealtByPlayer);
        EXPECT_EQ(hit.sender.Get(), shooter->transform());
    }
}

TEST_F(WeaponsTest, ABulletPassesItsShootersOwnCollidersAndIgnoredTags) {
    AIShooterWeapon* gun = Gun({0, 0, 0});
    gun->transform()->set_localPosition({0, 1.2f, -0.2f});  // inside the shooter's own capsule
    gun->ignoreTags = {"CompanionAI"};
    gun->shotFailRate = 0;
    // Stands in the line of fire at 3 m, in front of the target at 8 m. The gun's mask takes in
    // layer 10, so only the ignored tag can let the bullet through.
    HitProbe* friendly = Target({0, 0, 3}, "CompanionAI", 10);
    HitProbe* target = Target({0, 0, 8});
    gun->ShootBullet({0, 1.2f, 8});
    rt.RunFor(0.5f);
    EXPECT_TRUE(friendly->hits.empty());
    // One hit on the target behind shows that the bullet was neither stopped nor used up by the
    // colliders it passed.
    EXPECT_EQ(target->hits.size(), 1u);
    EXPECT_TRUE(shooter->GetComponent<HitProbe>() == nullptr);
}

TEST_F(WeaponsTest, ABulletThatHitsNothingGoesBackToItsPoolAfterItsLife) {
    AIShooterWeapon* gun = Gun({0, 0, 0});
    gun->shotFailRate = 0;
    gun->ShootBullet({0, 50, 8});  // up and away
    // Kept so that the object can be asked again after its release: a pooled bullet is switched
    // off, not destroyed, so the pointer stays valid.
    SceneObject* bullet = gun->bulletObject.Get();
    ASSERT_NE(bullet, nullptr);
    rt.RunFor(1.0f);
    EXPECT_TRUE(bullet->activeSelf());
    // Brings the total to 3.2 s. The bullet is still active at 1.0 s, so its release falls between
    // the two checks.
    rt.RunFor(2.2f);
    EXPECT_FALSE(bullet->activeSelf()) << "released after bulletReleaseTime";
}

TEST_F(WeaponsTest, ArmingTakesTheRowsValuesByMode) {
    AIShooterWeapon* gun = Gun({0, 0, 0});
    BotWeaponsDefine row;
    row.Damage = 12;
    row.PVPDamage = 14;
    row.Proficiency = 60;
    row.PVPProficiency = 70;
    row.HeadshotRate = 15;
    row.ClipSize = 30;
    row.DecalFrequency = 3;
    gun->UpdateData("Viper", row, 1 << 15);
    EXPECT_EQ(gun->damageType, "Viper");
    EXPECT_EQ(gun->hitLayer, 1 << 15);
    EXPECT_FLOAT_EQ(gun->maxDamage, 12);
    // The row has a single damage value per mode, and it fills both ends of the gun's range.
    EXPECT_FLOAT_EQ(gun->minDamage, 12);
    EXPECT_EQ(gun->shotFailRate, 60);
    EXPECT_EQ(gun->headshotRate, 15);
    EXPECT_EQ(gun->clipSize, 30);
    EXPECT_EQ(gun->createDecalFrequency, 3);
    // The mode is shared state that UpdateData reads when it is called, so the gun has to be armed
    // again before the PVP columns (14 and 70) replace 12 and 60.
    BattleData::Mode.IsPVPMode = true;
    gun->UpdateData("Viper", row, 1 << 15);
    EXPECT_FLOAT_EQ(gun->maxDamage, 14);
    EXPECT_EQ(gun->shotFailRate, 70);
}

TEST_F(WeaponsTest, EveryOtherProjectileLeavesADecalAtFrequencyOne) {
    AIShooterWeapon* gun = Gun({0, 0, 0});
    // At 1 the flag changes with each bullet instead of staying on: shots 1 and 3 leave no decal,
    // shots 2 and 4 do.
    gun->createDecalFrequency = 1;
    gun->shotFailRate = 0;
    std::vector<bool> decals;
    for (int i = 0; i < 4; ++i) {
        gun->ShootBullet({0, 50, 8});
        decals.push_back(gun->canCreateDecal);
    }
    EXPECT_EQ(decals, (std::vector<bool>{false, true, false, true}));
}

TEST_F(WeaponsTest, AMeleeWeaponCreditsItsKillType) {
    SceneObject* o = SceneObject::Create("Knife");
    // The knife is built inactive so that killType is already set when activation wakes the
    // component; the damage record takes its kill type from there.
    o->SetActive(false);
    auto* knife = o->AddComponent<AIMeleeWeapon>();
    knife->killType = KillWeaponType::Zombie2;
    o->SetActive(true);
    EXPECT_EQ(knife->damage.killWeapon, KillWeaponType::Zombie2);
}

// ---- Grenades

class GrenadeTest : public WeaponsTest {
protected:
    AIGrenadeBullet* Grenade(Vector3 at) {
        auto tpl = AssetsData::Prefabs->commonAssets.AIBulletGrenadeT.prefab.Get();
        // ASSERT_NE returns without a value and so can't be used in a function that returns a
        // pointer; EXPECT_NE only records the failure.
        EXPECT_NE(tpl, nullptr);
        SceneObject* o = PoolManager::SpawnObject(tpl, at, engine::Quaternion::identity);
        auto* g = o->GetComponent<AIGrenadeBullet>();
        // The grenade comes from a pool, so damage and damage type are set after spawning; the
        // blast test finds both again in the hits.
        g->InitBullet(30, "Viper");
        return g;
    }
};

TEST_F(GrenadeTest, AGrenadeThatTouchesNothingGoesBackAfterTenSecondsWithoutExploding) {
    AIGrenadeBullet* g = Grenade({0, 5, 0});
    HitProbe* target = Target({0.5f, 0, 0});
    rt.RunFor(9.5f);
    EXPECT_TRUE(g->gameObject()->activeSelf()) << "kinematic: it never falls, never touches";
    rt.RunFor(0.7f);
    // 9.5 s plus 0.7 s is 10.2 s, just past the timeout, and the empty hit list below tells a
    // quiet return from an explosion.
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_TRUE(target->hits.empty());
}

TEST_F(GrenadeTest, TheFirstContactLightsTheFuseAndTheBlastHitsEveryBodyPartOnce) {
    // A character of three body parts on layer 15, each a receiver of its own.
    SceneObject* body = SceneObject::Create("Body");
    body->transform()->set_position({1, 0, 0});
    std::vector<HitProbe*> parts;
    for (int i = 0; i < 3; ++i) {
        SceneObject* p = SceneObject::Create("Part");
        p->set_layer(15);
        p->transform()->SetParent(body->transform(), false);
        // Puts the parts at heights 0.5, 1.0 and 1.5, so they lie at different distances from the
        // blast and a fall-off in damage would show.
        p->transform()->set_localPosition({0, 0.5f + 0.5f * static_cast<float>(i), 0});
        // Triggers give no solid contact, so the parts can't deflect the grenade on its way down.
        p->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        parts.push_back(p->AddComponent<HitProbe>());
    }
    AIGrenadeBullet* g = Grenade({0, 1, 0});
    std::vector<float> timer;
    g->onUpdateTimer.AddListener([&](float t) { timer.push_back(t); });
    // The spawned grenade is kinematic. Only with this switched off does gravity pull it to the
    // floor, where the contact starts the fuse.
    g->GetComponent<engine::Rigidbody>()->set_isKinematic(false);
    rt.RunFor(1.0f);
    ASSERT_TRUE(g->inTimer) << "lit on landing";
    rt.RunFor(1.0f);
    EXPECT_TRUE(parts[0]->hits.empty()) << "the fuse runs 2.5 s";
    // The fuse counts from the landing, not from the spawn. A fall of about 1 m takes just under
    // half a second, so the blast comes near 3 s: after the check at 2.0 s and before this one at
    // 3.5 s.
    rt.RunFor(1.5f);
    for (HitProbe* p : parts) {
        ASSERT_EQ(p->hits.size(), 1u);
        EXPECT_EQ(p->hits[0].damageValue, 30) << "full damage on every part, no fall-off";
        EXPECT_EQ(p->hits[0].killWeapon, KillWeaponType::M67);
        EXPECT_EQ(p->hits[0].damageType, "Viper");
    }
    ASSERT_FALSE(timer.empty());
    // The last time reported is the full fuse length, not a value past it from the final frame.
    EXPECT_FLOAT_EQ(timer.back(), 2.5f);
    rt.RunFor(0.3f);
    EXPECT_FALSE(g->gameObject()->activeSelf()) << "back in the pool after the push";
}

TEST_F(GrenadeTest, ThePushFallsLinearlyBetweenTheRadii) {
    AIGrenadeBullet* g = Grenade({0, 1, 0});
    g->minExplosionRadius = 1.0f;
    g->maxExplosionRadius = 5.0f;
    EXPECT_FLOAT_EQ(g->GetPercentageForce(0.5f, 10.0f), 10.0f);
    // Between the radii the share is (max - distance) / (max - min): (5 - 3) / (5 - 1) = 0.5, so
    // half of 10 remains. Inside the minimum radius the force stays whole.
    EXPECT_FLOAT_EQ(g->GetPercentageForce(3.0f, 10.0f), 5.0f);
    EXPECT_FLOAT_EQ(g->GetPercentageForce(5.0f, 10.0f), 0.0f);
    // The same formula would give (5 - 9) / 4 = -1 here and pull the body inward, so the result
    // has to stop at zero.
    EXPECT_FLOAT_EQ(g->GetPercentageForce(9.0f, 10.0f), 0.0f);
}

class ThrowTest : public GrenadeTest {
protected:
    void SetUp() override {
        GrenadeTest::SetUp();
        SceneObject* o = Figure("Thrower", {0, 0, 0}, "Enemy", 9);
        bot = o->AddComponent<vControlAIShooter>();
        // Health is set by hand here: the maximum goes in first, then the reset, so that the
        // thrower is alive before a test starts a throw or kills it.
        bot->fillHealthOnStart = false;
        bot->maxHealth = 100;
        bot->ResetHealth();
        SceneObject* hand = SceneObject::Create("Hand");
        hand->transform()->SetParent(o->transform(), false);
        hand->transform()->set_localPosition({0, 1.5f, 0.3f});
        thrower = o->AddComponent<AIThrowGrenadeManager>();
        thrower->defaultThrowStartPoint = hand->transform();
        AIThrowableObject t;
        t.name = "Grenade";
        t.objectToThrow = AssetsData::Prefabs->commonAssets.AIBulletGrenadeT.prefab.Get();
        thrower->throwableObjects.push_back(t);
        thrower->InitDamageType("Viper");
        target = Figure("Target", {0, 0, 12});
        // The target stands 12 m along +Z from the thrower, so a real launch shows as positive z
        // velocity and a drop as almost none.
        bot->SetCurrentTarget(target->transform());
    }
    // The grenade copy in flight, if any.
    AIGrenadeBullet* Thrown() {
        // Finds the copy through its collider, within 30 m of a point 1 m above the thrower. The
        // activeSelf check leaves out grenades that are back in the pool; null means none is in
        // flight.
        for (engine::Collider* c : engine::Physics::OverlapSphere({0, 1, 0}, 30.0f))
            if (auto* g = c->gameObject()->GetComponent<AIGrenadeBullet>();
                g && c->gameObject()->activeSelf())
                return g;
        return nullptr;
    }
    vControlAIShooter* bot = nullptr;
    AIThrowGrenadeManager* thrower = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(ThrowTest, ALiveThrowLeavesWithTheLaunchVelocity) {
    thrower->Throw("Grenade");
    EXPECT_TRUE(thrower->inThrow);
    // By 0.55 s the grenade has left the hand, and by 0.85 s, after the next run, the thrower is
    // free for another throw.
    rt.RunFor(0.55f);
    AIGrenadeBullet* g = Thrown();
    ASSERT_NE(g, nullptr);
    const Vector3 v = g->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(v.z, 1.0f) << "toward the target";
    EXPECT_GT(v.y, 0.0f) << "upward at the throw angle";
    EXPECT_EQ(g->damageType, "Viper");
    rt.RunFor(0.3f);
    EXPECT_FALSE(thrower->inThrow);
    thrower->Throw("Missing");
    // The flag must stay clear for an unknown name, since no grenade would follow to end the
    // throw.
    EXPECT_FALSE(thrower->inThrow) << "no throwable of that name";
}

TEST_F(ThrowTest, AThrowerKilledEarlyCreatesNothingAndLaterDropsAGrenade) {
    thrower->Throw("Grenade");
    // The throw is cut off at 0.2 s, before the 0.25 s mark that decides whether a dying thrower
    // still produces a grenade.
    rt.RunFor(0.2f);
    bot->KillSelf("Viper");
    rt.RunFor(0.1f);
    EXPECT_EQ(Thrown(), nullptr) << "killed before 0.25 s";
    EXPECT_TRUE(thrower->inThrow) << "held for 1 s after a drop";
    // Now 1.1 s have passed since the death, so the hold of 1 s is over.
    rt.RunFor(1.0f);
    EXPECT_FALSE(thrower->inThrow);

    // The bot must be alive again, or the second throw would begin with a dead thrower and test
    // the wrong case.
    bot->ResetHealth();
    thrower->Throw("Grenade");
    rt.RunFor(0.3f);
    bot->KillSelf("Viper");
    // Kept short so that the velocity is read 0.35 s into the throw, right after the drop and
    // before a normal launch could be mistaken for it.
    rt.RunFor(0.05f);
    AIGrenadeBullet* g = Thrown();
    ASSERT_NE(g, nullptr) << "killed after 0.25 s: a live grenade drops";
    const Vector3 v = g->GetComponent<engine::Rigidbody>()->velocity();
    // Only z is checked, because gravity already acts on y. A live throw has to exceed 1.0 on this
    // axis, well clear of the 0.5 allowed here.
    EXPECT_LT(std::fabs(v.z), 0.5f) << "no throw velocity";
}

struct AngleCase {
    const char* label;
    float angle;
};

class ThrowAngleTest : public ThrowTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(ThrowAngleTest, AnAngleOutsideTheRangeDropsWithoutVelocity) {
    // Changes the manager's own entry, which is the one Throw looks up by name.
    thrower->throwableObjects[0].throwAngle = GetParam().angle;
    thrower->Throw("Grenade");
    rt.RunFor(0.55f);
    AIGrenadeBullet* g = Thrown();
    ASSERT_NE(g, nullptr);
    const Vector3 v = g->GetComponent<engine::Rigidbody>()->velocity();
    // A NaN would fail the next check too, since comparisons with it are false, but this line
    // tells a broken launch calculation from a grenade that was really thrown.
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
    EXPECT_LT(std::fabs(v.z), 0.5f);
}

// Zero and ninety are the ends of the range and count as outside it. The labels become part of the
// test names, which can't hold a sign or a decimal point, so the angles are written as words.
INSTANTIATE_TEST_SUITE_P(Cases, ThrowAngleTest,
                         ::testing::Values(AngleCase{"Zero", 0.0f}, AngleCase{"Ninety", 90.0f},
                                           AngleCase{"Steep", 120.0f}, AngleCase{"Negative", -10.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
