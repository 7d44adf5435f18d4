// The gun kinds on their shipped templates and items, held and fired through the weapon manager.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "bots/framework/vHealthController.h"
#include "core/pool/PoolManager.h"
#include "data/profile/FPSWeaponState.h"
#include "data/wallet/IAPHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/weapons/FPSBullet.h"
#include "player/weapons/FPSBulletTime.h"
#include "player/weapons/FPSShooterWeaponDual.h"
#include "player/weapons/FPSShooterWeaponGatling.h"
#include "player/weapons/FPSShooterWeaponMultipleShot.h"
#include "player/weapons/FPSShooterWeaponShotgun.h"
#include "player/weapons/FPSShooterWeaponSilencer.h"
#include "player/weapons/FPSShooterWeaponSniper.h"
#include "player/weapons/FPSShooterWeaponWithScope.h"
#include "tests/player/PlayerWorld.h"
#include "tests/player/RefusedOffer.h"
#include "tests/support/PrintCase.h"

namespace {

using engine::Vector3;
using playertest::PlayerWorld;
using G = FPSShooterWeaponType;
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// An aim point beyond the dummy at z 10, used where a test counts shots and wants no character
// hit.
const Vector3 kBackWall{0, 2, 16};

vHealthController* Health(const char* name) {
    engine::SceneObject* obj = engine::SceneObject::Find(name);
    return obj ? obj->GetComponent<vHealthController>() : nullptr;
}

// The record is a local copy, so the new count reaches the profile through SavePropState. For the
// launcher this has to happen before Hold, because its rounds are read from the stock when the
// weapon is set up.
void SetStock(FPSPropType prop, std::int32_t count) {
    FPSPropState record = FPSPropState::GetPropState(prop);
    record.SetCount(count);
    LocalData::Current()->SavePropState(prop, record);
}

// Shared ground for the gun tests: Hold spawns the player with one gun and starts recording shots,
// Press works the trigger, and Hits collects the damage a named character takes. Hold comes first,
// since it creates the player that the other steps act on.
class GunKinds : public PlayerWorld {
protected:
    // The player holding `type` alone, out of its ready clip.
    FPSShooterWeapon* Hold(G type) {
        SpawnPlayer({type});
        FPSShooterWeapon* gun = Gun();
        EXPECT_NE(gun, nullptr);
        if (gun == nullptr) return nullptr;
        // A gun still in its ready clip or loading would ignore or delay the first press, which
        // would upset the shot counts and times.
        EXPECT_TRUE(RunUntil([&] { return gun->IsAiming() && !gun->IsReloading(); }, 120));
        Run(0.1f);
        // The callback already on the gun is kept and called after the recording, so whatever
        // relied on it still works. Shots fired before this point are not in the list.
        auto report = gun->onShot;
        gun->onShot = [this, report] {
            shots.push_back(static_cast<float>(engine::Time::time()));
            if (report) report();
        };
        return gun;
    }
    // Fire held for `frames` frames, then released and `after` seconds more.
    void Press(int frames, float after = 1.0f) {
        FPSInputData::ButtonFireDown = true;
        Frames(frames);
        FPSInputData::ButtonFireDown = false;
        Run(after);
    }
    // Hits the character's health takes from now on.
    std::vector<vDamage>& Hits(const char* name) {
        vHealthController* h = Health(name);
        EXPECT_NE(h, nullptr) << name;
        // A new list is made on each call, even for the same name, so a test can count from a
        // fresh start. For an unknown character the list stays empty and the reference is still
        // valid, while the expectation above reports the failure.
        auto& list = hits_.emplace_back();
        if (h != nullptr) h->onReceiveDamage().Add([&list](vDamage& d) { list.push_back(d); });
        return list;
    }

    // Game time of each shot since Hold, in firing order. Tests use the size as a shot count and
    // the differences as intervals.
    std::vector<float> shots;

private:
    std::list<std::vector<vDamage>> hits_{};  // stable addresses: the listeners hold them
};

// --- One press of each kind --------------------------------------------------------------------------

enum class Before { Nothing, SpecialButton };

// One row per kind and starting state. A field that a kind cannot fix exactly holds -1 and is
// skipped, such as the ammunition spent by a gun whose number of shots varies.
struct KindCase {
    const char* name;
    G gun;
    const char* component;
    Before before;
    // Frames the fire button is held; 0: held until the scope view is open (the sniper's press).
    int holdFrames;
    // Inclusive bounds. They are equal for a kind with an exact count and apart for the rotating
    // barrel, where 5 to 30 shots are accepted for a hold of 150 frames, or 2.5 s.
    int minShots, maxShots;
    // Rounds taken from the gun, which can differ from the rays fired: a shotgun shell spends 1
    // and sends out 8.
    int ammoSpent;
    int pellets;
    // The spread after the press; -1: not checked.
    int dispersion;
    bool scopeOpenAfter;
};

class OnePress : public GunKinds, public ::testing::WithParamInterface<KindCase> {};

// Each row holds its gun, optionally uses the special button, presses fire once and compares the
// state after a second. The second lets a burst finish and a scope close before anything is read.
TEST_P(OnePress, FiresTheKindsShotsSpendsItsAmmunitionAndLeavesItsScopeAsTheKindDoes) {
    const KindCase& c = GetParam();
    // Done for every row to keep the body uniform, though only the launcher's row depends on it.
    // It must stand before Hold, which sets the launcher up from the stock.
    SetStock(FPSPropType::RPGBullet, 5);
    FPSShooterWeapon* gun = Hold(c.gun);
    ASSERT_NE(gun, nullptr);
    EXPECT_STREQ(gun->TypeName(), c.component);
    Face(kBackWall);
    if (c.before == Before::SpecialButton) {
        manager->WeaponAction();
        // The special action runs over several frames. Pressing fire before it ends could lose the
        // shot, so the test waits for the gun to finish.
        ASSERT_TRUE(RunUntil([&] { return !gun->isDoAction; }, 120));
    }
    // Both counts are taken after the special action and right before the press, so the
    // differences below belong to the press alone.
    const int rounds = gun->ammo;
    const int stock = FPSPropState::GetPropState(FPSPropType::RPGBullet).count;
    if (c.holdFrames > 0) {
        Press(c.holdFrames);
    } else {  // the sniper: held until its scope view is open
        auto* scoped = dynamic_cast<FPSShooterWeaponWithScope*>(gun);
        ASSERT_NE(scoped, nullptr);
        FPSInputData::ButtonFireDown = true;
        // The time the scope needs to open is not fixed here, so the button is held until the view
        // is up. Letting go earlier would be a press without an open scope, which the sniper does
        // not turn into a shot.
        ASSERT_TRUE(RunUntil([&] { return scoped->isScopeUIOpen; }, 120));
        FPSInputData::ButtonFireDown = false;
        Run(1.0f);
    }
    EXPECT_GE(static_cast<int>(shots.size()), c.minShots);
    EXPECT_LE(static_cast<int>(shots.size()), c.maxShots);
    if (c.ammoSpent >= 0) {
        EXPECT_EQ(rounds - gun->ammo, c.ammoSpent);
    }
    EXPECT_EQ(gun->projectilesPerShot, c.pellets);
    if (c.dispersion >= 0) {
        EXPECT_EQ(gun->dispersion, c.dispersion);
    }
    // The cast is null for kinds without a scope, and those skip the check. For the rest, the
    // gun's flag and the player's shared flag have to agree.
    if (auto* scoped = dynamic_cast<FPSShooterWeaponWithScope*>(gun)) {
        EXPECT_EQ(scoped->isScopeOpen, c.scopeOpenAfter);
        EXPECT_EQ(BattleData::Player.IsOpenScope, c.scopeOpenAfter);
    }
    // A rocket leaves both the launcher and the saved stock, so the stock has to fall by the same
    // number, here from 5 to 4.
    if (c.gun == G::RPG) {
        EXPECT_EQ(stock - FPSPropState::GetPropState(FPSPropType::RPGBullet).count, c.ammoSpent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    GunKinds, OnePress,
    ::testing::Values(KindCase{"DualPistols", G::BerettaElite, "FPSShooterWeaponDual", Before::Nothing, 1, 1,
                               1, 1, 1, 0, false},
                      KindCase{"BurstOff", G::Famas, "FPSShooterWeaponMultipleShot", Before::Nothing, 1, 1, 1,
                               1, 1, 0, false},
                      KindCase{"BurstOn", G::Famas, "FPSShooterWeaponMultipleShot", Before::SpecialButton, 1,
                               3, 3, 3, 1, 0, false},
                      KindCase{"Rocket", G::RPG, "FPSShooterWeaponRPG", Before::Nothing, 1, 1, 1, 1, 1, -1,
                               false},
                      // One shell, one shot shown, eight rays.
                      KindCase{"Shotgun", G::Remington_870, "FPSShooterWeaponShotgun", Before::Nothing, 1, 1,
                               1, 1, 8, 10, false},
                      KindCase{"Silencer", G::M4A1_Skin2, "FPSShooterWeaponSilencer", Before::Nothing, 1, 1,
                               1, 1, 1, 0, false},
                      // Press opens the scope; the release fires through it and the shot closes it.
                      KindCase{"SniperThroughItsScope", G::AWP, "FPSShooterWeaponSniper", Before::Nothing, 0,
                               1, 1, 1, 1, 3, false},
                      KindCase{"ScopeRifleScoped", G::AK47_Skin2, "FPSShooterWeaponWithScope",
                               Before::SpecialButton, 1, 1, 1, 1, 1, 0, true},
                      KindCase{"ScopeRifleUnscoped", G::AK47_Skin2, "FPSShooterWeaponWithScope",
                               Before::Nothing, 1, 1, 1, 1, 1, 0, false},
                      // A tap does not spin the barrel up to firing speed; a long hold fires.
                      KindCase{"GatlingTap", G::Gatlin, "FPSShooterWeaponGatling", Before::Nothing, 1, 0, 0,
                               0, 1, -1, false},
                      KindCase{"GatlingHeld", G::Gatlin, "FPSShooterWeaponGatling", Before::Nothing, 150, 5,
                               30, -1, 1, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- GunKinds one by one
// -------------------------------------------------------------------------------------

TEST_F(GunKinds, DualPistolsFireFromEachMuzzleInTurn) {
    auto* gun = dynamic_cast<FPSShooterWeaponDual*>(Hold(G::BerettaElite));
    ASSERT_NE(gun, nullptr);
    Face(kBackWall);
    std::vector<std::string> muzzles;
    // This wraps the callback that Hold installed, so the shot times are still recorded. It can be
    // called without a null check because Hold has put a callable there.
    auto report = gun->onShot;
    gun->onShot = [&, report] {
        muzzles.push_back(gun->shotMuzzleTrans ? gun->shotMuzzleTrans->gameObject()->name() : "");
        report();
    };
    for (int i = 0; i < 3; ++i) Press(1, 0.5f);
    EXPECT_EQ(muzzles, (std::vector<std::string>{"MuzzleLeft", "MuzzleRight", "MuzzleLeft"}));
    // After three shots the flag has the value that belongs to the left muzzle, the one that fired
    // last.
    EXPECT_TRUE(gun->isLeftFire);
}

TEST_F(GunKinds, ABurstFiresItsSecondShotAfterTheBurstStepAndItsThirdOneFrameLaterThenReloads) {
    auto* gun = dynamic_cast<FPSShooterWeaponMultipleShot*>(Hold(G::Famas));
    ASSERT_NE(gun, nullptr);
    Face(kBackWall);
    manager->WeaponAction();
    ASSERT_TRUE(gun->OnSpecial());
    EXPECT_EQ(gun->fPSWeaponSpecialType, FPSWeaponSpecialType::ThreeAmmoMode);
    EXPECT_FLOAT_EQ(gun->fireTime, gun->threeAmmoModeSingleShotFireTime);
    // A known step replaces the gun's own, and two rounds are loaded for a burst of three, so the
    // burst runs dry on its last shot.
    gun->threeAmmoFireTime = 0.1f;
    gun->ammo = 2;
    Press(1);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_GE(shots[1] - shots[0], 0.1f);
    // The step is counted in whole frames, so the second shot may come a little late. Two frames
    // of slack allow at most about 0.133 s.
    EXPECT_LE(shots[1] - shots[0], 0.1f + 2.0f / 60.0f + 1e-4f);
    // The reload started by the empty shot may still run or may already have filled the clip
    // within the second that Press waits, so either state passes.
    EXPECT_TRUE(gun->IsReloading() || gun->ammo == gun->clipSize);  // the third shot found it empty

    manager->WeaponAction();
    EXPECT_FALSE(gun->OnSpecial());
    EXPECT_EQ(gun->fPSWeaponSpecialType, FPSWeaponSpecialType::CancelThreeAmmoMode);
    // Leaving burst mode has to bring back the normal fire interval, which the gun kept in
    // fireTimeTemp while the burst interval was in use.
    EXPECT_FLOAT_EQ(gun->fireTime, gun->fireTimeTemp);
}

TEST_F(GunKinds, TheShotgunLoadsShellByShellUntilItsReserveIsEmpty) {
    auto* gun = dynamic_cast<FPSShooterWeaponShotgun*>(Hold(G::Remington_870));
    ASSERT_NE(gun, nullptr);
    gun->ammo = 2;
    gun->totalAmmo = 2;
    std::vector<int> loaded;
    // The callback runs once for each shell and sees the count with that shell included. From 2
    // loaded and 2 in reserve it records 3 and then 4, while IsReloading stays true until the last
    // one is in.
    gun->onReloadEnd = [&] { loaded.push_back(gun->ammo); };
    gun->ReloadAmmo();
    EXPECT_TRUE(gun->IsReloading());
    ASSERT_TRUE(RunUntil([&] { return !gun->IsReloading(); }, 300));
    EXPECT_EQ(loaded, (std::vector<int>{3, 4}));
    EXPECT_EQ(gun->ammo, 4);
    EXPECT_EQ(gun->totalAmmo, 0);
    EXPECT_FALSE(gun->isSingleReloading);
}

TEST_F(GunKinds, AShotDuringAShellInsertionBreaksTheReloadOff) {
    auto* gun = dynamic_cast<FPSShooterWeaponShotgun*>(Hold(G::Remington_870));
    ASSERT_NE(gun, nullptr);
    Face(kBackWall);
    gun->ammo = 1;
    gun->ReloadAmmo();
    ASSERT_TRUE(RunUntil([&] { return gun->ammo == 2; }, 300));
    // The first shell is in and the gun has begun on the second. The press has to fall inside that
    // insertion, otherwise it would test an ordinary shot.
    ASSERT_TRUE(RunUntil([&] { return gun->isSingleReloading; }, 60));
    Press(1, 0.2f);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(gun->IsReloading());
    // One shell was added to make 2 and the shot spent 1. A result of 2 would mean that the
    // interrupted shell had still been loaded.
    EXPECT_EQ(gun->ammo, 1);
}

TEST_F(GunKinds, TheSilencerSwitchesOffAndOnAndItsBulletsCarryLessDamage) {
    auto* gun = dynamic_cast<FPSShooterWeaponSilencer*>(Hold(G::M4A1_Skin2));
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->OnSpecial());
    ASSERT_NE(gun->silencerMuzzle.Get(), nullptr);
    EXPECT_EQ(gun->shotMuzzleTrans.Get(), gun->silencerMuzzle.Get());

    // Physical bullets at a body: 55 carries 49 with the silencer on.
    gun->isEntity = true;
    gun->projectile = engine::Resources::Load<engine::Template>("Templates/Weapons/Bullet");
    // Equal bounds take the random spread out of the damage, so the hits can be compared with
    // exact numbers.
    gun->minDamage = gun->maxDamage = 55;
    auto& hits = Hits("EnemyDummy");
    Face({0, 1.2f, 10});
    Press(1, 0.3f);
    ASSERT_EQ(hits.size(), 1u);
    // The scale comes from the part that the hit itself reports, so the check holds whichever part
    // the bullet strikes. lround takes halves away from zero.
    EXPECT_EQ(hits[0].damageValue, std::lround(49 * BattleData::GetDamageScale(hits[0].reaction_id, true)));

    // The shot's own action has to end before the switch, and the switch has to end before the
    // next shot, hence a wait on each side of the button.
    ASSERT_TRUE(RunUntil([&] { return !gun->IsAction(); }, 120));
    manager->WeaponAction();
    EXPECT_FALSE(gun->OnSpecial());
    EXPECT_EQ(gun->fPSWeaponSpecialType, FPSWeaponSpecialType::Silencer);
    EXPECT_EQ(gun->shotMuzzleTrans.Get(), gun->muzzleCustomTrans.Get());
    ASSERT_TRUE(RunUntil([&] { return !gun->IsAction(); }, 120));
    Press(1, 0.3f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].damageValue, std::lround(55 * BattleData::GetDamageScale(hits[1].reaction_id, true)));
}

TEST_F(GunKinds, ASniperWhoseScopeIsNotOpenSpendsNothingAndHurtsNobody) {
    FPSShooterWeapon* gun = Hold(G::AWP);
    ASSERT_NE(gun, nullptr);
    // Touch replaces the mode in which a press opens the scope and the release fires. The 30 held
    // frames then ask for shots with the scope closed, while the aim rests on an enemy who would
    // be hurt by any that got out.
    gun->fireMode = FPSFireInputMode::Touch;
    auto& hits = Hits("EnemyDummy");
    Face({0, 1.2f, 10});
    const int rounds = gun->ammo;
    Press(30, 0.5f);
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(gun->ammo, rounds);
}

TEST_F(GunKinds, TheScopeRifleHidesTheCrosshairWhileScopedAndAReloadClosesTheScope) {
    auto* gun = dynamic_cast<FPSShooterWeaponWithScope*>(Hold(G::AK47_Skin2));
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(manager->worldCamera.Get(), nullptr);
    // The view angle is read before the scope opens and serves for both checks: half of it while
    // scoped, and exactly the old value after closing.
    const float fov = manager->worldCamera->fieldOfView;
    manager->WeaponAction();
    EXPECT_TRUE(gun->IsAction());
    ASSERT_TRUE(RunUntil([&] { return gun->isScopeUIOpen; }, 120));
    EXPECT_NEAR(manager->worldCamera->fieldOfView, fov / 2.0f, 1e-3f);
    EXPECT_FALSE(manager->sight->isActive);
    // An open scope reads as the cancelling value here, while an active burst reads as
    // ThreeAmmoMode and not as its cancelling value. The two kinds use this field in opposite
    // ways.
    EXPECT_EQ(gun->fPSWeaponSpecialType, FPSWeaponSpecialType::Cancel_2XScope);
    ASSERT_NE(manager->armCamera.Get(), nullptr);
    EXPECT_FALSE(manager->armCamera->enabled());

    gun->ammo = 3;
    // No frame is run between this call and the checks, so ReloadAmmo itself has to close the
    // scope, restore the view and dispersion and bring the arms' camera back.
    gun->ReloadAmmo();
    EXPECT_FALSE(gun->isScopeOpen);
    EXPECT_FLOAT_EQ(manager->worldCamera->fieldOfView, fov);
    EXPECT_EQ(gun->dispersion, gun->scopeCloseDispersion);
    EXPECT_TRUE(gun->IsReloading());
    EXPECT_TRUE(manager->armCamera->enabled());
}

TEST_F(GunKinds, TheRotatingBarrelSlowsFromTheSpeedItHadWhenFireIsReleased) {
    auto* gun = dynamic_cast<FPSShooterWeaponGatling*>(Hold(G::Gatlin));
    ASSERT_NE(gun, nullptr);
    Face(kBackWall);
    FPSInputData::ButtonFireDown = true;
    Run(0.5f);
    FPSInputData::ButtonFireDown = false;
    // Read before another frame runs, so it is the speed reached while fire was held. A barrel
    // that slowed from its top speed instead would jump above it on the first frame and fail the
    // upper bound.
    float last = gun->speed;
    ASSERT_GT(last, 0.0f);
    // The most the speed may drop in one frame, with two frames' worth of slowing allowed as a
    // margin.
    const float step = gun->maxSpeed * gun->outSpeed * 2.0f / 60.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        EXPECT_LE(gun->speed, last + 1e-5f) << "frame " << i;
        EXPECT_GE(gun->speed, last - step) << "frame " << i;
        last = gun->speed;
    }
    // After two seconds of slowing the barrel is below firing speed and the gun no longer counts
    // as ready to shoot.
    EXPECT_LT(gun->speed, gun->fireSpeed);
    EXPECT_FALSE(gun->gatlingShotAble);
}

// --- Rockets and bullets ----------------------------------------------------------------------------------

TEST_F(GunKinds, TheLauncherIsFedFromTheRocketStockAndGrantedRocketsReachItOnce) {
    const playertest::RefusedOffer::Guard offers;  // the emptied launcher asks for rockets
    SetStock(FPSPropType::RPGBullet, 5);
    FPSShooterWeapon* gun = Hold(G::RPG);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->clipSize, 1);
    EXPECT_EQ(gun->ammo, 1);
    // The stock of 5 is split between the tube and the reserve as 1 + 4, so the two parts add up
    // to the saved count.
    EXPECT_EQ(gun->totalAmmo, 4);

    SetStock(FPSPropType::RPGBullet, 0);
    manager->ResetData();
    // The reset may have built the weapons anew, so the held gun is fetched again instead of using
    // the earlier pointer.
    gun = Gun();
    EXPECT_EQ(gun->ammo + gun->totalAmmo, 0);
    // The rocket button's grant: the stock, then the launcher read again from it.
    IAPHandle::GetProp(FPSPropType::RPGBullet, 3, false);
    manager->UpdateRocketAmmo();
    // The grant of 3 becomes 1 loaded and 2 in reserve, with the stock still at 3. Adding the
    // grant to the launcher as well as reading it from the stock would show 6 here.
    EXPECT_EQ(gun->ammo, 1);
    EXPECT_EQ(gun->totalAmmo, 2);
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::RPGBullet).count, 3);
}

TEST_F(GunKinds, ARocketDamagesEachEnemyInItsBlastOnceAsABodyHitAndSparesTheTeamMate) {
    SetStock(FPSPropType::RPGBullet, 5);
    FPSShooterWeapon* gun = Hold(G::RPG);
    ASSERT_NE(gun, nullptr);
    gun->minDamage = gun->maxDamage = 40;
    auto& enemy = Hits("EnemyDummy");
    auto& mate = Hits("TeamDummy");
    // Health is noted before the shot, so the check below can show that the bot lost exactly the
    // one reported hit.
    const float before = Health("EnemyDummy")->currentHealth();
    Face({0, 1.65f, 10});  // the head: a blast earns no head-shot bonus
    Press(1, 1.0f);
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(enemy.size(), 1u) << "one hit however many of its colliders the blast reaches";
    EXPECT_FALSE(BattleData::IsHeadshotTarget(enemy[0].reaction_id));
    // The scale for reaction id 0 is used although the aim is at the head, which ties the blast to
    // a body hit: 40 times that scale, rounded.
    EXPECT_EQ(enemy[0].damageValue, std::lround(40 * BattleData::GetDamageScale(0, true)));
    EXPECT_FLOAT_EQ(Health("EnemyDummy")->currentHealth(), before - static_cast<float>(enemy[0].damageValue));
    EXPECT_EQ(enemy[0].damageType, LocalData::Current()->playerName);
    EXPECT_TRUE(mate.empty());
}

TEST_F(GunKinds, APenetratingBulletDamagesTwoTargetsInLineEachOnce) {
    FPSShooterWeapon* gun = Hold(G::AWP);
    ASSERT_NE(gun, nullptr);
    auto* sniper = dynamic_cast<FPSShooterWeaponSniper*>(gun);
    ASSERT_NE(sniper, nullptr);
    gun->isEntity = true;
    gun->isPenetrate = true;
    gun->minDamage = gun->maxDamage = 30;
    auto behind = engine::Resources::Load<engine::Template>("Templates/Test/TargetDummy");
    ASSERT_NE(behind, nullptr);
    engine::SceneObject* second =
        engine::Instantiate(behind, Vector3{0, 0, 13}, engine::Quaternion::identity);
    ASSERT_NE(second, nullptr);
    // Hits looks a character up by name, so the copy needs a name of its own before the listener
    // is added. It stands 3 units behind the first dummy on the same line.
    second->set_name("SecondDummy");
    Frames(1);
    auto& first = Hits("EnemyDummy");
    auto& back = Hits("SecondDummy");
    Face({0, 1.2f, 10});
    FPSInputData::ButtonFireDown = true;
    // The sniper shoots through an open scope, so the press is held until the view is up and the
    // release sends the single bullet.
    ASSERT_TRUE(RunUntil([&] { return sniper->isScopeUIOpen; }, 120));
    FPSInputData::ButtonFireDown = false;
    Run(1.0f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(first.size(), 1u);
    // One hit on each dummy shows that the bullet went on after the first and that passing through
    // several colliders of one body counted once.
    EXPECT_EQ(back.size(), 1u);
}

TEST_F(GunKinds, ABulletReleasedAtItsLifetimeEndsItsFrameThereAndOneWithinItHits) {
    auto tpl = engine::Resources::Load<engine::Template>("Templates/Weapons/Bullet");
    ASSERT_NE(tpl, nullptr);
    auto& hits = Hits("EnemyDummy");
    struct Flight {
        float lifetime;
        std::size_t hitsAfter;
    };
    // 600 units a second: one frame carries the bullet 10 units, through the dummy's body 1 unit ahead.
    for (const Flight f : {Flight{0.001f, 0u}, Flight{3.0f, 1u}}) {
        // The first lifetime, 0.001 s, is shorter than a frame of about 0.017 s, so it runs out
        // within the first step. The second, 3 s, leaves the whole step of 600 / 60 = 10 units
        // free to reach the dummy.
        const Vector3 start{0, 1.2f, 9};
        engine::SceneObject* copy = PoolManager::SpawnObject(tpl, start, engine::Quaternion::identity);
        ASSERT_NE(copy, nullptr);
        auto* bullet = copy->GetComponent<FPSBullet>();
        ASSERT_NE(bullet, nullptr);
        bullet->velocity = 600.0f;
        bullet->autoReleaseTime = f.lifetime;
        bullet->minDamage = bullet->maxDamage = 10;
        // A value of -1 has every bit set, so no layer is left out of the bullet's hit test.
        bullet->hitLayer = -1;
        bullet->UpdateState();
        Frames(1);
        // The list is shared by both flights and is not cleared, so the expected sizes are running
        // totals: 0 and then 1.
        EXPECT_EQ(hits.size(), f.hitsAfter) << "lifetime " << f.lifetime;
        if (f.hitsAfter == 0) {
            EXPECT_FALSE(bullet->isActive);
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_LT((copy->transform()->position() - start).magnitude(), 1e-4f) << "no move after release";
        }
        // Called for both flights, including the one that has already been released, so no bullet
        // is left flying when the next one is spawned.
        bullet->ForceReleaseBullet();
    }
}

TEST_F(GunKinds, ASlowMotionBulletStepsTheTimeScaleThroughItsPhasesHitsAndReturnsWithTimeAtOne) {
    auto& hits = Hits("EnemyDummy");
    engine::SceneObject* obj = engine::SceneObject::Create("SlowBullet");
    obj->transform()->set_position({0, 1.2f, 9.4f});
    auto* bullet = obj->AddComponent<FPSBulletTime>();
    bullet->hitLayer = -1;
    bullet->maxDamage = 10;
    // A small force and short phases keep the flight slow enough for each phase to be seen over
    // the short way to the dummy, which starts less than a unit ahead.
    bullet->bulletForce = 0.05f;
    bullet->fireTimeDuration = 0.1f;
    bullet->nearTimeDuration = 0.2f;
    bullet->overTimeDuration = 0.1f;
    int released = 0;
    bullet->onReleaseBullet = [&] { ++released; };
    bullet->UpdateState();
    bullet->Launch({0, 0, 1});
    // Launch has to set the slow scale at once, before any frame has run.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), bullet->fireTimeSpeed);

    std::vector<BulletTimeStep> steps{bullet->bulletTimeStep};
    // The limit of 2000 frames ends the loop if the bullet gets stuck in a phase. The comparison
    // of the steps then fails and names the phases that were reached.
    for (int i = 0; i < 2000 && bullet->bulletTimeStep != BulletTimeStep::None; ++i) {
        Frames(1);
        // A step is stored when it differs from the last one, so the list shows the order of
        // phases and not their length. Sampling is once a frame, and a phase that came and went
        // between two samples would be missing.
        if (steps.back() != bullet->bulletTimeStep) steps.push_back(bullet->bulletTimeStep);
        if (bullet->bulletTimeStep == BulletTimeStep::Fly) {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), bullet->flyTimeSpeed);
        }
    }
    EXPECT_EQ(steps, (std::vector<BulletTimeStep>{BulletTimeStep::Fire, BulletTimeStep::Fly,
                                                  BulletTimeStep::Near, BulletTimeStep::Hit,
                                                  BulletTimeStep::Reset, BulletTimeStep::None}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damageValue,
              std::lround(10 * BattleData::GetDamageScale(hits[0].reaction_id, hits[0].dealtByPlayer)));
    EXPECT_EQ(released, 1);
    // The time scale is shared by everything that runs on game time, so a bullet that ended
    // without restoring it would leave the whole scene slowed down.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
