// The player's grenade on the shipped templates: the throw through the weapon manager, the fuse, the
// blast's fall-off and faction filter, one hit per character, and the push.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "bots/framework/vHealthController.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "player/weapons/BlastDamage.h"
#include "player/weapons/FPSBulletExplode.h"
#include "player/weapons/FPSThrowWeapon.h"
#include "tests/player/PlayerWorld.h"

namespace {

using engine::Vector3;
using playertest::PlayerWorld;
using playertest::SoundLog;
using S = FPSWeaponEquipState;

// Gives null both when no object has that name and when the object carries no health controller.
vHealthController* Health(const char* name) {
    engine::SceneObject* obj = engine::SceneObject::Find(name);
    return obj ? obj->GetComponent<vHealthController>() : nullptr;
}

struct FallOffCase {
    const char* name;
    float distance;
    float value;
};

// Between the radii the damage is scaled by the remaining share of the band: at distance 4 with
// radii 2 and 6 that is 100 * (6 - 4) / (6 - 2) = 50. Both edges are listed because the formula
// meets its clamps there.
TEST(GrenadeFallOff, IsFullInsideTheInnerRadiusAndFallsLinearlyToNothingAtTheOuter) {
    for (const FallOffCase c :
         {FallOffCase{"inside", 1, 100}, FallOffCase{"inner edge", 2, 100}, FallOffCase{"half way", 4, 50},
          FallOffCase{"outer edge", 6, 0}, FallOffCase{"beyond", 9, 0}})
        EXPECT_FLOAT_EQ(BlastDamage::FallOff(c.distance, 100, 2, 6), c.value) << c.name;
    // A band of no width: full inside, nothing outside.
    EXPECT_FLOAT_EQ(BlastDamage::FallOff(1, 100, 3, 3), 100);
    // Equal radii leave a band of zero width, which the linear formula would have to divide by.
    EXPECT_FLOAT_EQ(BlastDamage::FallOff(3.5f, 100, 3, 3), 0);
}

class Grenade : public PlayerWorld {
protected:
    // The throw slot is filled in the player data after the spawn, so the manager is reset to
    // build its weapons from it. Each test starts once the gun is ready to attack, which keeps a
    // running ready clip from blocking a later weapon switch.
    void SetUp() override {
        PlayerWorld::SetUp();
        ASSERT_NE(SpawnPlayer({FPSShooterWeaponType::AK47}), nullptr);
        PlayerData& p = BattleData::Player;
        p.ThrowWeapon = {FPSThrowWeaponType::M67};
        p.StartWeaponName = "AK47";
        manager->ResetData();
        sounds = engine::SceneObject::Create("Sounds")->AddComponent<SoundLog>();
        ASSERT_TRUE(RunUntil([&] { return Gun() && Gun()->CanAttack(); }, 120));
    }
    // A thrown grenade armed by the player's weapon set, lying still at `at`.
    FPSBulletExplode* Armed(Vector3 at, float fuse = 100.0f) {
        // The copy comes from the pool and may carry values from an earlier use, so every field
        // the tests rely on is written before InitBullet arms it. Being kinematic, it does not
        // fall or roll, and the blast stays centred on the given point. The long default fuse
        // leaves the explosion to the test.
        auto prefab = engine::Resources::Load<engine::Template>("Templates/Weapons/M67Grenade");
        engine::SceneObject* copy = PoolManager::SpawnObject(prefab, at, engine::Quaternion::identity);
        auto* bomb = copy ? copy->GetComponent<FPSBulletExplode>() : nullptr;
        if (bomb == nullptr) return nullptr;
        copy->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
        bomb->applyDamageLayer = manager->damageLayer;
        bomb->applyDamageTags = manager->hitTags;
        bomb->ignoreTags = manager->ignoreTags;
        bomb->damage.damageValue = 100;
        bomb->damage.dealtByPlayer = true;
        bomb->timeToExplode = fuse;
        bomb->InitBullet(LocalData::Current()->playerName);
        return bomb;
    }
    // Null while no weapon is held or when the held one is not a throw weapon, so callers check it
    // after switching slots.
    FPSThrowWeapon* Hand() const {
        return manager->Current() ? manager->Current()->weaponObj->GetComponent<FPSThrowWeapon>() : nullptr;
    }
    SoundLog* sounds = nullptr;
};

TEST_F(Grenade, ABlastDamagesABotWithThreePartsInsideOnceAtTheBodyScaleAndSparesTheTeamMate) {
    vHealthController* enemy = Health("EnemyDummy");
    vHealthController* mate = Health("TeamDummy");
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(mate, nullptr);
    std::vector<vDamage> hits;
    int mateHits = 0;
    // Both listeners write into locals of the test by reference. Every hit is kept as a copy, so a
    // second hit from another collider of the same bot would show up in the count.
    enemy->onReceiveDamage().Add([&](vDamage& d) { hits.push_back(d); });
    mate->onReceiveDamage().Add([&](vDamage&) { ++mateHits; });
    const float before = enemy->currentHealth();

    // Right under the enemy's feet: its legs, body and head are all inside the inner radius; the team mate
    // 4 m away is inside the outer one.
    FPSBulletExplode* bomb = Armed({0, 0.3f, 10});
    ASSERT_NE(bomb, nullptr);
    bomb->Explode();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NE(hits[0].reaction_id, 3) << "no head-shot bonus for a blast";
    const float scale = BattleData::GetDamageScale(1, true);
    // The expected damage is rounded to a whole number. In the default rounding mode nearbyint
    // takes a half to the even neighbour, so 62.5 would give 62.
    EXPECT_FLOAT_EQ(static_cast<float>(hits[0].damageValue), std::nearbyint(100 * scale));
    EXPECT_EQ(hits[0].damageType, LocalData::Current()->playerName);
    EXPECT_TRUE(hits[0].dealtByPlayer);
    EXPECT_FLOAT_EQ(enemy->currentHealth(), before - static_cast<float>(hits[0].damageValue));
    EXPECT_EQ(mateHits, 0);
    // The grenade goes back to its pool after the push.
    Run(0.2f);
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
}

TEST_F(Grenade, TheRagdollFlagStaysOnlyWithinHalfTheOuterRadius) {
    vHealthController* enemy = Health("EnemyDummy");
    std::vector<vDamage> hits;
    enemy->onReceiveDamage().Add([&](vDamage& d) { hits.push_back(d); });
    // The dummy's body faces the blast from 0.15 m behind its centre (its depth is 0.3 m).
    for (const float away : {2.9f, 3.1f}) {
        // The grenades lie at z 6.95 and z 6.75, which puts the enemy's near surface 2.9 and 3.1
        // away, just either side of the limit for the flag.
        FPSBulletExplode* bomb = Armed({0, 1.2f, 10 - 0.15f - away});
        ASSERT_NE(bomb, nullptr);
        ASSERT_TRUE(bomb->activeRagdoll());
        bomb->Explode();
        // Lets the first grenade finish its push and go back to the pool before the next one is
        // spawned.
        Run(0.2f);
    }
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hits[0].activeRagdoll);
    EXPECT_FALSE(hits[1].activeRagdoll);
    EXPECT_GT(hits[0].damageValue, hits[1].damageValue);
}

TEST_F(Grenade, TheFuseRunsTheItemsSecondsOfGameTimeAndTheBlastPushesALooseBody) {
    engine::SceneObject* crate = engine::SceneObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    const Vector3 start = crate->transform()->position();
    // The grenade lies on the crate's +x side, so a push away from the blast has to lower the
    // crate's x.
    FPSBulletExplode* bomb = Armed(start + Vector3(1.5f, 0, 0), 1.0f);
    ASSERT_NE(bomb, nullptr);
    Run(0.9f);
    EXPECT_TRUE(bomb->gameObject()->activeSelf());
    // 1.3 s in all: the 1 s fuse has run out and the grenade has had time to push and return to
    // its pool.
    Run(0.4f);
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    Run(0.3f);
    EXPECT_LT(crate->transform()->position().x, start.x - 0.01f) << "pushed away from the blast";
}

TEST_F(Grenade, AnythingButTheTimerMethodWaitsForItsTrigger) {
    vHealthController* enemy = Health("EnemyDummy");
    int hits = 0;
    enemy->onReceiveDamage().Add([&](vDamage&) { ++hits; });
    FPSBulletExplode* bomb = Armed({0, 0.3f, 10}, 0.5f);
    ASSERT_NE(bomb, nullptr);
    bomb->SetRemoveTimerMethod(1);
    // Armed has already initialised the grenade under the timer method, so InitBullet is called
    // again once the method has changed.
    bomb->InitBullet("someone");
    // Three times the 0.5 s fuse, long enough for a timer that was still running to show itself as
    // a hit.
    Run(1.5f);
    EXPECT_EQ(hits, 0);
    bomb->ActiveExplosion();  // the remote fuse starts now
    Run(1.2f);
    EXPECT_EQ(hits, 1);
}

TEST_F(Grenade, AThrowPullsThePinOnPressThrowsOnReleaseSpendsOneAndReturnsToTheGun) {
    const std::int32_t stock = FPSPropState::GetPropState(FPSPropType::Grenade).count;
    ASSERT_GT(stock, 0);
    manager->WeaponSwitch(S::Equip2ThrowSlot);
    FPSThrowWeapon* hand = Hand();
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->fireMode, FPSFireInputMode::TouchUp);
    ASSERT_TRUE(RunUntil([&] { return hand->CanAttack(); }, 120));
    std::vector<engine::SceneObject*> thrown;
    // The entries are null because the callback is given no object. The list serves as a count of
    // throws.
    hand->onThrow = [&] { thrown.push_back(nullptr); };

    FPSInputData::ButtonFireDown = true;
    Frames(3);
    EXPECT_TRUE(hand->IsAttackBegin());
    EXPECT_TRUE(thrown.empty()) << "nothing leaves the hand while fire is held";
    FPSInputData::ButtonFireDown = false;
    // The throw follows the release by some frames, so the test waits for the callback instead of
    // checking at once.
    ASSERT_TRUE(RunUntil([&] { return !thrown.empty(); }, 120));
    EXPECT_FALSE(hand->throwBombObj->activeSelf()) << "the grenade left the hand";
    EXPECT_FALSE(hand->IsValidShotTime()) << "the next throw waits throwTime";
    // Nothing in the test asks for the gun. The manager has to switch back by itself, and the
    // stock is compared after that, when the whole throw is over.
    ASSERT_TRUE(RunUntil([&] { return manager->currentWeaponType == FPSWeaponType::Shooter; }, 120));
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Grenade).count, stock - 1);
    const std::vector<std::string> names = sounds->Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "PullPin"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "GrenadeThrow"), names.end());
}

TEST_F(Grenade, ACancelledThrowPlaysNoThrowSoundAndLaunchesNothing) {
    manager->WeaponSwitch(S::Equip2ThrowSlot);
    FPSThrowWeapon* hand = Hand();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hand->CanAttack(); }, 120));
    int throws = 0;
    hand->onThrow = [&] { ++throws; };
    FPSInputData::ButtonFireDown = true;
    Frames(3);
    // The cancel comes while fire is still held, with the pin stage already begun. The release
    // that follows would normally throw, and the 1.5 s leave room for a late one to be noticed.
    manager->CancelAtttack();
    EXPECT_TRUE(hand->IsCancelAttack());
    FPSInputData::ButtonFireDown = false;
    Run(1.5f);
    EXPECT_EQ(throws, 0);
    // A cancelled throw keeps the throw weapon in hand, with its grenade still visible, whereas a
    // completed one goes back to the gun.
    EXPECT_EQ(manager->currentWeaponType, FPSWeaponType::Throw);
    const std::vector<std::string> names = sounds->Names();
    EXPECT_EQ(std::find(names.begin(), names.end(), "GrenadeThrow"), names.end());
    EXPECT_TRUE(hand->throwBombObj->activeSelf());
}

}  // namespace
