// The player's melee weapons on the shipped templates: the swing's damage, its window and the hit box's
// cool-down, the faction filter, the heavy swing and its push, and the zombie arms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "bots/framework/vHealthController.h"
#include "core/pool/PoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/weapons/FPSMeleeHitBox.h"
#include "player/weapons/FPSMeleeWeapon.h"
#include "tests/player/PlayerWorld.h"

namespace {

using engine::Vector3;
using playertest::BusRecorder;
using playertest::PlayerWorld;
using S = FPSWeaponEquipState;

engine::SceneObject* Find(const char* name) {
    return engine::SceneObject::Find(name);
}

// Gives null both for an unknown name and for an object without the component, so a test can
// assert on the pointer before it reads health.
vHealthController* Health(const char* name) {
    engine::SceneObject* obj = Find(name);
    return obj ? obj->GetComponent<vHealthController>() : nullptr;
}

// `part` is looked up below the owner's transform. Each step passes a null on, but the callers
// dereference the result at once, so both names must exist in the test world.
engine::Collider* Part(const char* owner, const char* part) {
    engine::SceneObject* obj = Find(owner);
    engine::Transform* t = obj ? obj->transform()->Find(part) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Collider>() : nullptr;
}

// Each test calls SpawnWithKnife first: until then `knife` and `box` are null and Swing has
// nothing to work on. The default spot puts the player at z 8.9, 1.1 short of the dummy at z 10.
class Melee : public PlayerWorld {
protected:
    // The player a metre in front of the enemy dummy (at z 10), knife in hand, ready to swing.
    void SpawnWithKnife(FPSMeleeWeaponType type = FPSMeleeWeaponType::Dagger, Vector3 at = {0, 0.05f, 8.9f}) {
        // gtest's ASSERT macros return from the enclosing function, so this helper has to be void
        // and hands its results over in `knife` and `box`.
        ASSERT_NE(SpawnPlayer({FPSShooterWeaponType::AK47}, FPSShooterWeaponType::None, at), nullptr);
        // Both fields have to be written before ResetData, which rebuilds the weapon set from this
        // record and picks the held weapon by StartWeaponName. The rifle from the spawn would
        // otherwise stay the start weapon.
        BattleData::Player.MeleeWeapon = type;
        BattleData::Player.StartWeaponName = std::string(ConfigEnumName(type));
        manager->ResetData();
        knife = manager->Current() ? manager->Current()->weaponObj->GetComponent<FPSMeleeWeapon>() : nullptr;
        ASSERT_NE(knife, nullptr);
        box = knife->hitBox.Get();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(RunUntil([&] { return knife->CanAttack(); }, 120)) << "never out of the ready clip";
    }
    // Holds fire until `swings` swings have started, then lets go and waits out the last swing.
    void Swing(int swings = 1) {
        int started = 0;
        // The callback captures a local by reference, which is why it is cleared before the
        // function returns.
        knife->onAttack = [&] { ++started; };
        FPSInputData::ButtonFireDown = true;
        ASSERT_TRUE(RunUntil([&] { return started >= swings; }, 240));
        // Fire is released before the wait; a flag still held would let a further swing start
        // during it and spoil the hit counts.
        FPSInputData::ButtonFireDown = false;
        Run(0.6f);
        knife->onAttack = nullptr;
    }

    // Borrowed from the set that the manager built last; the fixture frees neither.
    FPSMeleeWeapon* knife = nullptr;
    FPSMeleeHitBox* box = nullptr;
};

TEST_F(Melee, ASwingDrawsItsDamageFromTheItemsRangeAndTheHeavySwingMultipliesIt) {
    SpawnWithKnife();
    // The expected ranges below are worked out from these three template values, so a changed
    // template stops the test here instead of failing in the loop.
    ASSERT_EQ(knife->attackDamageMin, 18);
    ASSERT_EQ(knife->attackDamageMax, 28);
    ASSERT_EQ(knife->specilaDamageMut, 3);
    // The upper limit is not drawn: 18 to 28 gives 18..27, and the heavy swing gives 18 * 3 = 54
    // up to 27 * 3 = 81.
    struct Case {
        bool thump;
        int low, high;
    };
    for (const Case c : {Case{false, 18, 27}, Case{true, 54, 81}}) {
        // DoAction is a toggle, so it is called only when the current mode differs from the wanted
        // one.
        if (knife->isThumpAttack != c.thump) knife->DoAction();
        int lowest = 1 << 30, highest = -1;
        // Attack is called directly, with no frames in between, and leaves each draw in the box's
        // damage record. If the ten values are equally likely, 400 draws miss a given one with a
        // chance of 0.9^400, far below one in a billion, so both ends can be checked exactly.
        for (int i = 0; i < 400; ++i) {
            knife->Attack();
            lowest = std::min(lowest, box->damage.damageValue);
            highest = std::max(highest, box->damage.damageValue);
            // Shows that the finished draw is multiplied. A draw from a widened range would also
            // give values such as 55.
            if (c.thump) {
                EXPECT_EQ(box->damage.damageValue % 3, 0);
            }
        }
        EXPECT_EQ(lowest, c.low) << (c.thump ? "heavy" : "normal");
        EXPECT_EQ(highest, c.high) << (c.thump ? "heavy" : "normal");
    }
}

TEST_F(Melee, OneSwingHitsTheBodyInFrontOnceHoweverManyOfItsPartsTheBladeCrosses) {
    SpawnWithKnife();
    vHealthController* enemy = Health("EnemyDummy");
    ASSERT_NE(enemy, nullptr);
    std::vector<vDamage> hits;
    enemy->onReceiveDamage().Add([&](vDamage& d) { hits.push_back(d); });
    int reported = 0;
    // The old handler is copied into the lambda before the assignment replaces it, so the call
    // inside reaches the original and not the lambda itself.
    box->onHit = [&, report = box->onHit](engine::Collider& c) {
        ++reported;
        if (report) report(c);
    };
    const float before = enemy->currentHealth();

    Swing();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(reported, 1);
    EXPECT_GE(hits[0].damageValue, 18);
    // Looser than the drawn range: a doubled draw of up to 54 still passes. The exact range is
    // checked in the test above.
    EXPECT_LE(hits[0].damageValue, 27 * 2);
    EXPECT_TRUE(hits[0].dealtByPlayer);
    EXPECT_EQ(hits[0].damageType, LocalData::Current()->playerName);
    EXPECT_EQ(hits[0].killWeapon, KillWeaponType::Dagger);
    // Compares with the damage that was reported, so the check holds for whichever value was
    // drawn.
    EXPECT_FLOAT_EQ(enemy->currentHealth(), before - static_cast<float>(hits[0].damageValue));
    // The window is closed again between swings.
    EXPECT_FALSE(box->gameObject()->activeSelf());

    // The next swing opens a new window and hits again, once.
    Swing();
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(Melee, TheHitBoxSparesASecondBodyWithinItsCoolDownAndTakesOneAfterIt) {
    SpawnWithKnife();
    engine::SceneObject* second =
        PoolManager::SpawnObject(engine::Resources::Load<engine::Template>("Templates/Test/TargetDummy"),
                                 Vector3(1, 0, 10), engine::Quaternion::identity);
    ASSERT_NE(second, nullptr);
    Frames(1);
    auto* other = second->GetComponent<vHealthController>();
    vHealthController* enemy = Health("EnemyDummy");
    int firstHits = 0, secondHits = 0;
    enemy->onReceiveDamage().Add([&](vDamage&) { ++firstHits; });
    other->onReceiveDamage().Add([&](vDamage&) { ++secondHits; });
    engine::Collider* secondBody =
        second->transform()->Find("Body")->gameObject()->GetComponent<engine::Collider>();

    // Attack normally fills in the damage. The trigger is called by hand here, without a swing, so
    // the value has to be set first.
    box->damage.damageValue = 10;
    box->OnTriggerEnter(*Part("EnemyDummy", "Body"));
    Run(0.05f);
    box->OnTriggerEnter(*secondBody);
    EXPECT_EQ(firstHits, 1);
    EXPECT_EQ(secondHits, 0) << "50 ms after the first hit";
    // Together with the 50 ms above this makes about 250 ms since the first hit.
    Run(0.2f);
    box->OnTriggerEnter(*secondBody);
    EXPECT_EQ(secondHits, 1) << "past the 200 ms cool-down";
    // The cool-down reads the monotonic clock in milliseconds.
    EXPECT_LE(FPSMeleeHitBox::NowMilliseconds() - box->lastDamageTime, 1);
}

TEST_F(Melee, TheHitBoxTakesOnlyTargetTagsOnItsLayers) {
    SpawnWithKnife();
    struct Case {
        const char* name;
        const char* owner;
        bool hit;
    };
    for (const Case c : {Case{"team mate", "TeamDummy", false}, Case{"enemy", "EnemyDummy", true}}) {
        vHealthController* target = Health(c.owner);
        ASSERT_NE(target, nullptr) << c.name;
        int hits = 0;
        target->onReceiveDamage().Add([&](vDamage&) { ++hits; });
        // Clears the cool-down, since no time passes between the cases and a hit in one could
        // otherwise block the next.
        box->lastDamageTime = FPSMeleeHitBox::kNever;
        box->OnTriggerEnter(*Part(c.owner, "Body"));
        EXPECT_EQ(hits, c.hit ? 1 : 0) << c.name;
    }
    // A target tag on a layer the box does not hit.
    vHealthController* enemy = Health("EnemyDummy");
    int hits = 0;
    enemy->onReceiveDamage().Add([&](vDamage&) { ++hits; });
    box->lastDamageTime = FPSMeleeHitBox::kNever;
    // The mask 1 has only bit 0 set, so layer 0 is left. The same collider was hit in the loop
    // above, which leaves the layer as the reason for the miss.
    box->hitLayer = 1;  // the level's layer only
    box->OnTriggerEnter(*Part("EnemyDummy", "Body"));
    EXPECT_EQ(hits, 0);
}

TEST_F(Melee, TheSpecialButtonTogglesTheHeavySwingWhichPushesALooseBodyTwiceAsHard) {
    SpawnWithKnife();
    BusRecorder<FPSWeaponSpecialType, bool> icon(EventData::INPUT_UpdateSpecialBtnIcon);
    manager->WeaponAction();
    EXPECT_TRUE(knife->isThumpAttack);
    EXPECT_EQ(knife->attackId, 1);
    ASSERT_EQ(icon.calls.size(), 1u);
    EXPECT_EQ(icon.calls[0], std::make_tuple(FPSWeaponSpecialType::MeleeWeaponSpecial, false));
    manager->WeaponAction();
    EXPECT_FALSE(knife->isThumpAttack);
    EXPECT_EQ(std::get<0>(icon.calls.back()), FPSWeaponSpecialType::MeleeWeaponNormal);

    engine::SceneObject* crate = Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* rb = crate->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // Built from the crate's own layer, so the test does not depend on the layer's number.
    knife->applyFouceLayer = 1 << crate->layer();
    knife->hitForce = 2.0f;
    const Vector3 forward = body->transform()->forward();
    std::vector<float> pushes;
    for (const bool thump : {false, true}) {
        if (knife->isThumpAttack != thump) knife->DoAction();
        // Without this reset the second push would add to the first and read 6 instead of 4.
        rb->set_velocity(Vector3::zero);
        knife->OnHitObject(*crate->GetComponent<engine::Collider>());
        // Velocity along the player's facing times mass is the impulse, so the result equals the
        // force applied whatever the crate weighs. It is read with no frame in between, before
        // drag or contacts can change it.
        pushes.push_back(Vector3::Dot(rb->velocity(), forward) * rb->mass());
    }
    EXPECT_NEAR(pushes[0], 2.0f, 1e-3f);
    EXPECT_NEAR(pushes[1], 4.0f, 1e-3f);
    // Off the push layers nothing moves.
    knife->applyFouceLayer = 0;
    rb->set_velocity(Vector3::zero);
    // The heavy mode and the force of 2 are still set, so only the empty mask holds back a push of
    // 4.
    knife->OnHitObject(*crate->GetComponent<engine::Collider>());
    EXPECT_LT(rb->velocity().magnitude(), 1e-5f);
}

TEST_F(Melee, AZombiePlayersArmsDrawTheSwingAndOpenTheClawsWindow) {
    // Set before the spawn, because the arms and the weapon set are built for the player's side at
    // that time.
    BattleData::Settlement.PlayerIsZombie = true;
    SpawnWithKnife(FPSMeleeWeaponType::Zombie1);
    ASSERT_TRUE(knife->isZombieWeapon);
    engine::SceneObject* arm = manager->zombieArm.Get();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(knife->armAnimator.Get(), arm->GetComponent<engine::Animator>());
    // The claws have no animator of their own, so the swing below has to play on the arms.
    EXPECT_EQ(knife->weaponAnimator.Get(), nullptr);
    ASSERT_NE(arm->GetComponent<engine::Animator>()->runtimeAnimatorController(), nullptr);

    vHealthController* enemy = Health("EnemyDummy");
    int hits = 0;
    enemy->onReceiveDamage().Add([&](vDamage&) { ++hits; });
    Swing();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

}  // namespace
