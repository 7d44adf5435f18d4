/*
 * Puts an AK47 through firing, reloading, hit-scan damage and recoil in a simulated world, by
 * setting the shared fire flag or calling the gun directly, letting game time run and reading back
 * what changed. The Rifle fixture waits until the gun can attack and then hooks its shot callback,
 * so tests can reason about shot times and counts. Tuning fields are written onto the live gun
 * before the frames or calls that use them. The fire flag is static, so a test that holds it also
 * clears it. Reloads and Pattern run the same fixture over tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "bots/framework/vHealthController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "player/weapons/FPSShooterRecoil.h"
#include "tests/player/PlayerWorld.h"
#include "tests/player/RefusedOffer.h"

namespace {

using engine::Vector3;
using playertest::BusRecorder;
using playertest::PlayerWorld;
using playertest::RefusedOffer;

using AmmoEvent = BusRecorder<FPSShooterWeaponType, std::int32_t, std::int32_t>;

// Maps angles above 180 to negative ones, so 356 reads as -4 and a small upward turn gives a small
// difference instead of a jump of nearly 360.
float Pitch(const engine::Transform* t) {
    float x = t->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

// Gives null when the scene has no object of that name, so a test can assert on the lookup instead
// of crashing in it.
vHealthController* Health(const char* name) {
    engine::SceneObject* obj = engine::SceneObject::Find(name);
    return obj ? obj->GetComponent<vHealthController>() : nullptr;
}

class Rifle : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        SpawnPlayer({FPSShooterWeaponType::AK47});
        // A fatal failure here leaves SetUp before the wait below dereferences the gun, and gtest
        // then skips the test body.
        ASSERT_NE(Gun(), nullptr);
        // Out of the ready clip and settled on the floor.
        ASSERT_TRUE(RunUntil([&] { return Gun()->CanAttack(); }, 120));
        Run(0.1f);
        gun = Gun();
        // Every shot, with the game time it was fired at, before the manager's own report.
        auto report = gun->onShot;
        // The old callback is copied into the lambda because assigning onShot replaces it. Without
        // the forwarding call the manager would no longer hear of shots. It may be empty, hence
        // the check.
        gun->onShot = [this, report] {
            shots.push_back(static_cast<float>(engine::Time::time()));
            if (report) report();
        };
    }
    // Holds fire (the control panel's flag) for `seconds`.
    void Fire(float seconds) {
        FPSInputData::ButtonFireDown = true;
        Run(seconds);
        FPSInputData::ButtonFireDown = false;
        Frames(1);
    }

    // Borrowed from the player's weapon set and filled at the end of SetUp; the fixture does not
    // own it.
    FPSShooterWeapon* gun = nullptr;
    // Game times in seconds, in firing order. The size doubles as a shot counter that runs on
    // through a test, so a second phase waits for size 2, not 1.
    std::vector<float> shots;
};

TEST_F(Rifle, FireEmptiesTheClipAtTheGunsCycleAndTheReloadRefillsItFromTheReserve) {
    // Has to exist before the first shot, since it records events from its construction on: weapon
    // type, rounds in the magazine, reserve.
    AmmoEvent ammo(EventData::INPUT_UpdateAmmo);
    Face({0, 2, 16});  // the back wall
    ASSERT_EQ(gun->ammo, 30);
    ASSERT_EQ(gun->totalAmmo, 120);

    FPSInputData::ButtonFireDown = true;
    ASSERT_TRUE(RunUntil([&] { return gun->ammo == 0; }, 600));
    ASSERT_EQ(shots.size(), 30u);
    // One shot per fire cycle (0.1 s), never faster, at most one frame later.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        // Shots land on frames, so an interval may lie between 0.1 s and one 1/60 s frame more,
        // about 0.117 s. The extra 1e-4 absorbs float rounding.
        EXPECT_GE(shots[i] - shots[i - 1], 0.1f - 1e-4f) << i;
        EXPECT_LE(shots[i] - shots[i - 1], 0.1f + 1.0f / 60.0f + 1e-4f) << i;
    }
    // Every shot reported the magazine and the reserve.
    ASSERT_FALSE(ammo.calls.empty());
    EXPECT_EQ(ammo.calls.back(), std::make_tuple(FPSShooterWeaponType::AK47, 0, 120));

    // The auto-reload starts one cycle after the last round and takes the reload time (2 s).
    ASSERT_TRUE(RunUntil([&] { return gun->IsReloading(); }, 30));
    EXPECT_NEAR(static_cast<float>(engine::Time::time()) - shots.back(), 0.1f, 1.0f / 30.0f);
    // Stops just short of the 2 s reload. The magazine must still read 0 here, because the rounds
    // are credited when the reload ends and not when it starts.
    Run(1.9f);
    EXPECT_TRUE(gun->IsReloading());
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_EQ(shots.size(), 30u);  // no shot while reloading, though fire is held
    // Released before the reload completes; otherwise the refilled gun could fire at once and the
    // count of 30 would not hold.
    FPSInputData::ButtonFireDown = false;
    ASSERT_TRUE(RunUntil([&] { return !gun->IsReloading(); }, 30));
    EXPECT_EQ(gun->ammo, 30);
    EXPECT_EQ(gun->totalAmmo, 90);
    EXPECT_EQ(ammo.calls.back(), std::make_tuple(FPSShooterWeaponType::AK47, 30, 90));
}

// A reload moves the smaller of the missing rounds and the reserve. With clip 10 and 3 loaded, 7
// are missing: a reserve of 30 gives 10 and 23, a reserve of 2 gives 5 and 0.
struct ReloadCase {
    const char* name;
    int clip, ammo, reserve;
    // Spares the reserve when it covers the missing rounds, so 30 stays 30. A reserve of 2 is
    // still used up and loads just 2 rounds.
    bool infinite;
    int expectAmmo, expectReserve;
};

class Reloads : public Rifle, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reloads, TakeWhatTheMagazineLacksFromTheReserve) {
    const ReloadCase& c = GetParam();
    gun->clipSize = c.clip;
    gun->ammo = c.ammo;
    gun->totalAmmo = c.reserve;
    gun->isInfinityAmmo = c.infinite;
    gun->ReloadAmmo();
    EXPECT_TRUE(gun->IsReloading());
    // The 2 s reload plus a small margin.
    Run(2.1f);
    EXPECT_FALSE(gun->IsReloading());
    EXPECT_EQ(gun->ammo, c.expectAmmo);
    EXPECT_EQ(gun->totalAmmo, c.expectReserve);
}

// The lambda turns the case name into the test's suffix, so names must be unique and made of
// characters gtest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Magazine, Reloads,
                         ::testing::Values(ReloadCase{"ShortReserve", 10, 3, 2, false, 5, 0},
                                           ReloadCase{"FullReserve", 10, 3, 30, false, 10, 23},
                                           ReloadCase{"InfiniteKeepsAFullReserve", 10, 3, 30, true, 10, 30},
                                           ReloadCase{"InfiniteStillEmptiesAShortOne", 10, 3, 2, true, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rifle, TheLastRoundWithNoReserveFiresThenOnlyClicksAndAsksForAmmunition) {
    EmptyStock(FPSPropType::Cartridge);
    // Must be a named local: it lives to the end of the test, whereas an unnamed temporary would
    // be gone before the first shot.
    const RefusedOffer::Guard offers;
    int clicks = 0;
    gun->onEmpty = [&] { ++clicks; };
    gun->ammo = 1;
    gun->totalAmmo = 0;
    Face({0, 2, 16});
    FPSInputData::ButtonFireDown = true;
    Run(1.0f);
    FPSInputData::ButtonFireDown = false;
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_FALSE(gun->IsReloading());
    // The auto-reload one cycle later found no reserve: one click; the held trigger keeps clicking, at most
    // once per fireTime + fireIdleTime.
    EXPECT_GE(clicks, 1);
    // One second of held fire has room for about ten cycles of 0.1 s, which bounds the clicks from
    // above.
    EXPECT_LE(clicks, 10);
    // With no stored cartridge the battle flow offers ammunition, here refused.
    EXPECT_EQ(RefusedOffer::offers, 1);
    EXPECT_EQ(RefusedOffer::lastProp, FPSPropType::Cartridge);
    EXPECT_EQ(gun->ammo + gun->totalAmmo, 0);
}

// The cycle is the sum of the three times: 0.1 + 0.5 + 0.2 = 0.8 s. Two seconds of fire leave room
// for shots near 0, 0.8 and 1.6 s, so the loop has an interval to check.
TEST_F(Rifle, TheCycleCountsTheBoltAndIdleTimesAndClipSpeedsStretchToTheGunsTimes) {
    gun->fireTime = 0.1f;
    gun->pullBlotTime = 0.5f;
    gun->fireIdleTime = 0.2f;
    Face({0, 2, 16});
    FPSInputData::ButtonFireDown = true;
    Run(2.0f);
    FPSInputData::ButtonFireDown = false;
    ASSERT_GE(shots.size(), 2u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.8f - 1e-4f);
        EXPECT_LE(shots[i] - shots[i - 1], 0.8f + 1.0f / 60.0f + 1e-4f);
    }

    // The scale is clip length over wanted time: a 1 s clip squeezed into 0.25 s plays at 4. A
    // zero in either place gives 0, which also keeps a zero time from being divided by.
    EXPECT_FLOAT_EQ(FPSShooterWeapon::GetAnimationSpeedScale(1.0f, 0.25f), 4.0f);
    EXPECT_EQ(FPSShooterWeapon::GetAnimationSpeedScale(0.0f, 0.25f), 0.0f);
    EXPECT_EQ(FPSShooterWeapon::GetAnimationSpeedScale(1.0f, 0.0f), 0.0f);
}

TEST_F(Rifle, SwitchingAwayMidReloadAbandonsItAndTheReloadCanStartAgain) {
    gun->ammo = 3;
    gun->ReloadAmmo();
    Run(1.0f);
    ASSERT_TRUE(gun->IsReloading());
    gun->SwitchWeapon();
    EXPECT_FALSE(gun->IsReloading());
    // Brings the time since the reload began to 2.5 s, past the point where it would have
    // finished. A reload that was merely hidden would show up here as changed ammo.
    Run(1.5f);
    EXPECT_EQ(gun->ammo, 3);
    EXPECT_EQ(gun->totalAmmo, 120);
    EXPECT_TRUE(gun->CanReload());
    gun->ReloadAmmo();
    Run(2.1f);
    EXPECT_EQ(gun->ammo, 30);
    // The second reload loads 30 - 3 = 27 rounds, and 120 - 27 = 93.
    EXPECT_EQ(gun->totalAmmo, 93);
}

TEST_F(Rifle, APressAndReleaseAttackEndsOnlyAfterItBegan) {
    int begins = 0, ends = 0;
    gun->onAttackBegin = [&] { ++begins; };
    gun->onAttackEnd = [&] { ++ends; };
    // An end without a begin is ignored, and so is a second begin while the first is open.
    // Cancelling sets a flag but does not close the attack: the later AttackEnd still reports once
    // and clears the flag.
    gun->AttackEnd();
    EXPECT_EQ(ends, 0);
    gun->AttackBegin();
    gun->AttackBegin();
    EXPECT_EQ(begins, 1);
    gun->CancelAttack();
    EXPECT_TRUE(gun->IsCancelAttack());
    gun->AttackEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(gun->IsCancelAttack());
    EXPECT_TRUE(gun->IsAttackEnd());
}

// --- Hit-scan
// -----------------------------------------------------------------------------------------------

TEST_F(Rifle, AHitScanShotAtABotsHeadDealsTheHeadShotThroughItsReceiver) {
    vHealthController* dummy = Health("EnemyDummy");
    ASSERT_NE(dummy, nullptr);
    std::vector<vDamage> hits;
    // Copies the damage, because the handler gets a reference and the checks run after the event
    // is over.
    dummy->onReceiveDamage().Add([&](vDamage& d) { hits.push_back(d); });
    const float before = dummy->currentHealth();
    Face({0, 1.65f, 10});
    FPSInputData::ButtonFireDown = true;
    ASSERT_TRUE(RunUntil([&] { return !shots.empty(); }, 30));
    // Released as soon as the first shot is seen, so that exactly one hit is recorded.
    FPSInputData::ButtonFireDown = false;
    Frames(1);
    ASSERT_EQ(hits.size(), 1u);
    const vDamage& hit = hits.front();
    EXPECT_EQ(hit.reaction_id, 3);
    EXPECT_TRUE(BattleData::IsHeadshotTarget(hit.reaction_id));
    EXPECT_TRUE(hit.dealtByPlayer);
    EXPECT_EQ(hit.damageType, LocalData::Current()->playerName);
    EXPECT_FLOAT_EQ(hit.armorCoefficient, 0.6f);
    EXPECT_EQ(hit.sender.Get(), body->shootPoint.Get());
    ASSERT_NE(hit.receiver.Get(), nullptr);
    EXPECT_EQ(hit.receiver->gameObject()->name(), "Head");
    EXPECT_GT(hit.damageValue, 0);
    // damageValue is the final figure: health must drop by exactly that amount, with no further
    // reduction afterwards.
    EXPECT_FLOAT_EQ(dummy->currentHealth(), before - static_cast<float>(hit.damageValue));
}

TEST_F(Rifle, AHitScanShotPushesALooseBodyAlongTheShotButNotAStaticOne) {
    engine::SceneObject* crate = engine::SceneObject::Find("Crate");
    engine::SceneObject* fixed = engine::SceneObject::Find("StaticCrate");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(fixed, nullptr);
    const Vector3 crateStart = crate->transform()->position();
    const Vector3 fixedStart = fixed->transform()->position();

    Face(crateStart);
    FPSInputData::ButtonFireDown = true;
    ASSERT_TRUE(RunUntil([&] { return !shots.empty(); }, 30));
    FPSInputData::ButtonFireDown = false;
    Run(0.5f);
    const Vector3 moved = crate->transform()->position() - crateStart;
    const Vector3 along = (crateStart - body->shootPoint->position()).normalized();
    // The dot product counts just the movement along the line of fire, so a crate that sinks or
    // slides sideways does not pass.
    EXPECT_GT(Vector3::Dot(moved, along), 0.05f);

    Face(fixedStart);
    FPSInputData::ButtonFireDown = true;
    ASSERT_TRUE(RunUntil([&] { return shots.size() == 2; }, 30));
    FPSInputData::ButtonFireDown = false;
    Run(0.5f);
    EXPECT_LT((fixed->transform()->position() - fixedStart).magnitude(), 1e-4f);
}

TEST_F(Rifle, AShotAtATeamMateOrWithoutDamageHurtsNobody) {
    vHealthController* mate = Health("TeamDummy");
    vHealthController* enemy = Health("EnemyDummy");
    ASSERT_NE(mate, nullptr);
    int mateHits = 0, enemyHits = 0;
    mate->onReceiveDamage().Add([&](vDamage&) { ++mateHits; });
    enemy->onReceiveDamage().Add([&](vDamage&) { ++enemyHits; });

    Face({-4, 1.2f, 10});  // the team mate's body: its tag is not a target in a mission
    FPSInputData::ButtonFireDown = true;
    ASSERT_TRUE(RunUntil([&] { return !shots.empty(); }, 30));
    FPSInputData::ButtonFireDown = false;
    Frames(2);
    EXPECT_EQ(mateHits, 0);

    // Now the target is a valid one and the damage is what is missing. The enemy's counter has run
    // since the start, so it also covers the shot at the team mate.
    gun->maxDamage = 0;
    Face({0, 1.2f, 10});
    FPSInputData::ButtonFireDown = true;
    ASSERT_TRUE(RunUntil([&] { return shots.size() == 2; }, 30));
    FPSInputData::ButtonFireDown = false;
    Frames(2);
    EXPECT_EQ(enemyHits, 0);
}

// --- Recoil ------------------------------------------------------------------------------------------------

struct PatternCase {
    const char* name;
    int dispersion;
    std::vector<Vector3> expect;  // the kick of each step (pitch x, yaw y)
};

class Pattern : public Rifle, public ::testing::WithParamInterface<PatternCase> {};

// Calls the recoil step directly with no frames in between, so no recovery blurs the offsets. An
// entry's y becomes negative pitch and its x becomes yaw: {1, 2, 0} gives -2 and 1. With four
// entries and repeat index 2, the steps use entries 0, 1, 2, 3, 2, 3.
TEST_P(Pattern, StepsWalkTheEntriesAndRepeatFromTheRepeatIndex) {
    const PatternCase& c = GetParam();
    gun->isRecoilSetting = true;
    gun->isRotateCamera = true;
    // The expected kicks are exact numbers, so the random wave has to be off.
    gun->isRandomWave = false;
    gun->recoilPattern = {{0, 1, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}};
    gun->recoilPatternFactor = 1.0f;
    gun->repeatIndex = 2;
    gun->recoilTimeSeconds = 0.3f;
    gun->dispersion = c.dispersion;
    FPSShooterRecoil* recoil = gun->fPSShooterRecoil;
    ASSERT_NE(recoil, nullptr);
    recoil->ResetData();
    for (std::size_t i = 0; i < c.expect.size(); ++i) {
        recoil->HandleGunRecoil();
        EXPECT_NEAR(body->gunOffset.x, c.expect[i].x, 1e-5f) << "step " << i;
        EXPECT_NEAR(body->gunOffset.y, c.expect[i].y, 1e-5f) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recoil, Pattern,
    ::testing::Values(
        PatternCase{"Plain", 0, {{-1, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, {-2, 1, 0}, {-2, 0, 0}, {-2, 1, 0}}},
        // Later steps scaled by dispersion / 10; the restart step is not.
        PatternCase{"Dispersed", 5, {{-1, 0, 0}, {-0.5f, 0, 0}, {-1, 0, 0}, {-1, 0.5f, 0}, {-1, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rifle, RecoilRaisesTheViewWhileFiringAndEasesItBackAfterAPause) {
    // Two pattern steps of 2 degrees each: 4 degrees owed; no random camera kick.
    gun->applyRecoil = false;
    gun->isRecoilSetting = true;
    gun->isRotateCamera = true;
    gun->recoilPattern = {{0, 2, 0}, {0, 2, 0}};
    gun->recoilPatternFactor = 1.0f;
    gun->repeatIndex = 1;
    gun->recoilTimeSeconds = 0.3f;
    gun->recoilRecoverTimeSpeed = 0.5f;
    gun->fPSShooterRecoil->ResetData();
    Face({0, 2, 16});
    Frames(1);  // an idle recovery step arms the way back, as after every equip
    const float start = Pitch(body->cameraTrans);

    FPSInputData::ButtonFireDown = true;
    ASSERT_TRUE(RunUntil([&] { return shots.size() == 2; }, 60));
    // Let go at the second shot, since a third one a cycle later would add 2 more degrees.
    FPSInputData::ButtonFireDown = false;
    // Lets the pull play out while staying inside the 0.3 s pause; with the next 0.1 s the total
    // is 0.25 s, still before recovery begins.
    Run(0.15f);
    const float raised = Pitch(body->cameraTrans);
    EXPECT_NEAR(raised - start, -4.0f, 0.1f);  // up is negative pitch
    // Nothing moves during the pause after the last shot ...
    Run(0.1f);
    EXPECT_NEAR(Pitch(body->cameraTrans), raised, 0.05f);
    // ... then the view comes back by the 4 degrees within the way-back time and stays.
    Run(0.3f + 0.5f + 0.2f);
    EXPECT_NEAR(Pitch(body->cameraTrans), start, 0.1f);
    // A further half second shows that the recovery stops at the start angle and does not run past
    // it.
    Run(0.5f);
    EXPECT_NEAR(Pitch(body->cameraTrans), start, 0.1f);
}

TEST_F(Rifle, WithoutCameraTurnTheRecoilDriftsTheAimAndTheAimDriftsBack) {
    gun->applyRecoil = false;
    gun->isRecoilSetting = true;
    gun->isRotateCamera = false;
    gun->recoilPattern = {{0, 3, 0}, {0, 3, 0}};
    gun->repeatIndex = 1;
    gun->recoilTimeSeconds = 0.3f;
    gun->fPSShooterRecoil->ResetData();
    Face({0, 2, 16});
    const float view = Pitch(body->cameraTrans);
    // Pitch reads local angles, so this measures the aim's own drift apart from the camera's turn.
    engine::Transform* point = body->shootPoint.Get();

    FPSInputData::ButtonFireDown = true;
    // Stops at the first shot, where one sixth of the kick is already recovered: 3 * (1 - 1/6) =
    // 2.5 degrees.
    ASSERT_TRUE(RunUntil([&] { return shots.size() == 1; }, 60));
    // Raised 3 degrees, then the recovery step after the pull already drifted it back by frame time /
    // fire cycle (1/60 / 0.1).
    EXPECT_NEAR(Pitch(point), -2.5f, 1e-3f);
    FPSInputData::ButtonFireDown = false;
    Run(1.0f);
    EXPECT_NEAR(Pitch(point), 0.0f, 0.01f);
    EXPECT_NEAR(Pitch(body->cameraTrans), view, 0.01f);
}

TEST_F(Rifle, TheCameraKickJumpsTheViewWithinTheGunsRange) {
    gun->applyRecoil = true;
    gun->recoilLeft = -1.0f;
    gun->recoilRight = 1.0f;
    gun->recoilDown = 1.0f;
    gun->recoilUp = 3.0f;
    gun->recoverSpeed = 20.0f;
    gun->SetRecoil();
    // A reference to the live data, so the offsets must be checked before the next frame, in which
    // the look consumes them.
    const PlayerData& p = BattleData::Player;
    EXPECT_TRUE(p.CameraFireOffsetAble);
    EXPECT_GE(p.CameraFireOffsetHor, -1.0f);
    EXPECT_LE(p.CameraFireOffsetHor, 1.0f);
    EXPECT_GE(p.CameraFireOffsetVer, 1.0f);
    EXPECT_LE(p.CameraFireOffsetVer, 3.0f);
    EXPECT_FLOAT_EQ(p.CameraFireRecoverSpeed, 20.0f);
    Frames(1);
    EXPECT_FALSE(BattleData::Player.CameraFireOffsetAble);  // the look took it
}

TEST_F(Rifle, TheConeSpreadsAroundTheAimWithinTheVariance) {
    const Vector3 aim(0, 0, 1);
    for (int i = 0; i < 200; ++i) {
        // The aim is passed with length 3 on purpose: z must come out as the distance 50, not 150,
        // so the direction is normalised inside. The sideways offset stays within a radius of 5 at
        // that distance.
        const Vector3 d = gun->Dispersion(aim * 3.0f, 50.0f, 5.0f);
        EXPECT_NEAR(d.z, 50.0f, 1e-3f);  // the offset is perpendicular to the aim
        EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 5.0f + 1e-3f);
    }
}

}  // namespace
