#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "battle/data/BattleData.h"
#include "battle/match/MatchData.h"
#include "data/global/AssetsData.h"
#include "data/profile/FPSWeaponState.h"
#include "data/wallet/IAPHandle.h"
#include "engine/core/Time.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/battle/FPSBattleControl.h"
#include "flow/level/LevelKit.h"
#include "player/sight/FPSWeaponSight.h"
#include "tests/player/PlayerWorld.h"
#include "tests/player/RefusedOffer.h"

namespace {

using playertest::BusRecorder;
using playertest::PlayerWorld;
using playertest::RefusedOffer;
using G = FPSShooterWeaponType;
using S = FPSWeaponEquipState;

using AmmoEvent = BusRecorder<FPSShooterWeaponType, std::int32_t, std::int32_t>;
using SlotEvent = BusRecorder<FPSWeaponEquipState>;
using FlagEvent = BusRecorder<bool>;

// Sets the stored count of a prop in the profile.
void SetStock(FPSPropType prop, std::int32_t count) {
    LocalData* profile = LocalData::Current();
    ASSERT_NE(profile, nullptr);
    auto it = profile->propState.find(prop);
    ASSERT_NE(it, profile->propState.end());
    it->second.count = count;
    ASSERT_EQ(FPSPropState::GetPropState(prop).count, count);
}

class Manager : public PlayerWorld {
protected:
    // Out of the ready clip of the held gun.
    void Ready() {
        ASSERT_TRUE(RunUntil([&] { return Gun() && Gun()->CanAttack(); }, 120));
    }
    // Counts the shots of the held gun from now on.
    void CountShots() {
        FPSShooterWeapon* gun = Gun();
        auto report = gun->onShot;
        gun->onShot = [this, report] {
            ++shots;
            if (report) report();
        };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : manager->weapons) out.push_back(e.weaponName);
        return out;
    }
    int shots = 0;
};

TEST_F(Manager, SwitchingBySlotEquipsTheFirstGunOfThatSlotAndIgnoresEmptySlots) {
    SpawnPlayer({G::AK47, G::AWP, G::Remington_870});
    ASSERT_EQ(Gun()->weaponType, G::AK47);
    SlotEvent slots(EventData::INPUT_UpdateSlotSelect);
    AmmoEvent ammo(EventData::INPUT_UpdateAmmo);
    FlagEvent cancel(EventData::INPUT_UpdateCancelBtnAble);

    manager->WeaponSwitch(S::Equip2SniperSlot);
    ASSERT_NE(manager->Current(), nullptr);
    EXPECT_EQ(manager->Current()->weaponName, "AWP");
    EXPECT_EQ(Gun()->weaponType, G::AWP);
    EXPECT_EQ(manager->LevelWeaponType(), S::Equip2SniperSlot);
    EXPECT_EQ(manager->FireMode(), Gun()->fireMode);
    ASSERT_EQ(slots.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(slots.calls[0]), S::Equip2SniperSlot);
    ASSERT_EQ(ammo.calls.size(), 1u);
    EXPECT_EQ(ammo.calls[0], std::make_tuple(G::AWP, 5, 10));
    ASSERT_EQ(cancel.calls.size(), 1u);
    EXPECT_FALSE(std::get<0>(cancel.calls[0]));
    // Only the held copy's model is shown.
    for (const auto& e : manager->weapons) {
        engine::SceneObject* model = e.weaponObj->transform()->Find("Model")->gameObject();
        EXPECT_EQ(model->activeSelf(), e.weaponName == "AWP") << e.weaponName;
    }

    manager->WeaponSwitch(S::Equip2SniperSlot);  // the same slot: nothing
    manager->WeaponSwitch(S::Equip2RPGSlot);     // no gun there: the sniper stays
    EXPECT_EQ(Gun()->weaponType, G::AWP);
    EXPECT_EQ(slots.calls.size(), 1u);

    manager->WeaponSwitch(S::Equip2ShotgunSlot);
    EXPECT_EQ(Gun()->weaponType, G::Remington_870);
    EXPECT_EQ(manager->throwLastSlot, S::Equip2SniperSlot);
    manager->WeaponSwitch(S::Equip2MainSlot);
    EXPECT_EQ(Gun()->weaponType, G::AK47);
}

struct LoadoutCase {
    const char* name;
    LevelType mode;
    bool zombie;
    std::vector<G> expectGuns;  // in set order
    const char* expectHeld;
};

class Loadout : public Manager, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(Loadout, EachModeBuildsItsSetAndHoldsItsStartWeapon) {
    const LoadoutCase& c = GetParam();
    MatchData::CurrentMainWeapon = G::AK47;
    MatchData::CurrentSniperWeapon = G::AWP;
    MatchData::CurrentShotGunWeapon = c.mode == LevelType::PVPElimination ? G::None : G::Remington_870;
    MatchData::CurrentMeleeWeapon = FPSMeleeWeaponType::Dagger;
    BattleData::Mode.playMode = c.mode;
    BattleData::Settlement.PlayerIsZombie = c.zombie;
    BattleData::Player.ResetWeaponData();
    PlayerData& p = BattleData::Player;
    if (c.mode == LevelType::Mission) {
        // The profile's default guns; the set follows the record.
        for (std::size_t i = 0; i < p.ShooterWeapon.size(); ++i) EXPECT_NE(p.ShooterWeapon[i], G::None);
    }

    ASSERT_NE(PlacePlayer(), nullptr);
    manager->ResetData();

    // Every gun of the record that has an item and a model is in the set, in the record's order, with its
    // slot and its position in the loadout; melee and throw weapons join once their models exist.
    std::vector<G> guns;
    for (const auto& e : manager->weapons) {
        if (e.weaponType != FPSWeaponType::Shooter) continue;
        auto* gun = e.weaponObj->GetComponent<FPSShooterWeapon>();
        ASSERT_NE(gun, nullptr);
        guns.push_back(gun->weaponType);
        EXPECT_EQ(e.weaponName, ConfigEnumName(gun->weaponType));
        EXPECT_EQ(e.equipType, FPSWeaponState::GetSlot(gun->weaponType));
        ASSERT_LT(static_cast<std::size_t>(e.index), p.ShooterWeapon.size());
        EXPECT_EQ(p.ShooterWeapon[static_cast<std::size_t>(e.index)], gun->weaponType);
        EXPECT_EQ(gun->damageType, LocalData::Current()->playerName);
    }
    if (c.mode == LevelType::Mission) {
        std::vector<G> expect;
        for (G g : p.ShooterWeapon)
            if (g != G::None) expect.push_back(g);
        EXPECT_EQ(guns, expect);
    } else {
        EXPECT_EQ(guns, c.expectGuns);
    }
    if (c.expectHeld != nullptr) {
        ASSERT_NE(manager->Current(), nullptr);
        EXPECT_EQ(manager->Current()->weaponName, c.expectHeld);
    } else if (!manager->weapons.empty()) {
        EXPECT_EQ(manager->Current()->weaponName, p.StartWeaponName);
    }
    BattleData::Settlement.PlayerIsZombie = false;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Loadout,
    ::testing::Values(
        LoadoutCase{"Mission", LevelType::Mission, false, {}, nullptr},
        LoadoutCase{"Sniper", LevelType::PVPSniper, false, {G::AWP}, "AWP"},
        LoadoutCase{"Team", LevelType::PVPTeam, false, {G::AK47, G::AWP, G::Remington_870, G::RPG}, "AK47"},
        LoadoutCase{"EliminationSkipsAnEmptyChoice",
                    LevelType::PVPElimination,
                    false,
                    {G::AK47, G::AWP, G::RPG},
                    "AK47"},
        LoadoutCase{
            "ZombieHuman", LevelType::PVPZombie, false, {G::Remington_870, G::AK47, G::AWP, G::RPG}, "AK47"},
        // A melee-only set without melee models holds nothing.
        LoadoutCase{"Melee", LevelType::PVPMelee, false, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReportCase {
    const char* name;
    int storedRockets;
    int expectClip, expectReserve;
};

class RocketReport : public Manager, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(RocketReport, TheBuiltSetReportsTheRocketsFromTheStock) {
    const ReportCase& c = GetParam();
    SetStock(FPSPropType::RPGBullet, c.storedRockets);
    AmmoEvent ammo(EventData::INPUT_UpdateAmmo);
    BusRecorder<> slotAble(EventData::INPUT_UpdateSlotAble);
    SpawnPlayer({G::AK47, G::RPG});
    // The equip report of the held rifle, then one report per gun of the loadout.
    ASSERT_EQ(ammo.calls.size(), 3u);
    EXPECT_EQ(ammo.calls[1], std::make_tuple(G::AK47, 30, 120));
    EXPECT_EQ(ammo.calls[2], std::make_tuple(G::RPG, c.expectClip, c.expectReserve));
    EXPECT_EQ(slotAble.calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stock, RocketReport,
                         ::testing::Values(ReportCase{"Three", 3, 1, 2}, ReportCase{"None", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Manager, AGunWithoutAnItemOrANoneEntryIsLeftOutOfTheSetAndOfTheReport) {
    // The loadout names a gun the weapon data no longer holds.
    auto weapons = std::make_shared<WeaponInfo>(*Global::instance()->weaponData);
    weapons->shooterWeapons.erase(
        std::remove_if(weapons->shooterWeapons.begin(), weapons->shooterWeapons.end(),
                       [](const ShooterWeaponItem& item) { return item.type == G::M249; }),
        weapons->shooterWeapons.end());
    Global::instance()->weaponData = weapons;
    AmmoEvent ammo(EventData::INPUT_UpdateAmmo);
    SpawnPlayer({G::None, G::M249, G::AWP}, G::M249);
    EXPECT_EQ(Names(), std::vector<std::string>{"AWP"});
    EXPECT_EQ(manager->Current()->index, 2);
    // The start weapon is missing: the first entry is held.
    EXPECT_EQ(Gun()->weaponType, G::AWP);
    for (const auto& call : ammo.calls) EXPECT_EQ(std::get<0>(call), G::AWP);
}

TEST_F(Manager, WithAutoFireATouchGunFiresByItselfWhileTheAimRayRestsOnAnEnemy) {
    SpawnPlayer({G::AK47});
    Ready();
    CountShots();
    FPSInputData::ButtonAutoFireDown = true;
    Face({0, 2, 16});  // a wall: no target
    Run(0.5f);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(BattleData::Player.IsAimTarget);

    Face({0, 1.2f, 10});  // the enemy's body
    Frames(3);
    EXPECT_TRUE(BattleData::Player.IsAimTarget);
    EXPECT_TRUE(FPSInputData::ButtonFireDown);
    EXPECT_GE(shots, 1);
    Run(0.5f);
    const int whileOnTarget = shots;
    EXPECT_GE(whileOnTarget, 4);

    Face({0, 2, 16});
    Frames(2);  // one aim ray later
    EXPECT_FALSE(FPSInputData::ButtonFireDown);
    const int after = shots;
    Run(0.5f);
    EXPECT_EQ(shots, after);
}

TEST_F(Manager, WithoutAutoFireTheAimRayOnlyMarksTheTarget) {
    SpawnPlayer({G::AK47});
    Ready();
    CountShots();
    FPSInputData::ButtonAutoFireDown = false;
    Face({0, 1.2f, 10});
    Frames(1);
    EXPECT_TRUE(BattleData::Player.IsAimTarget);
    Run(0.3f);
    EXPECT_EQ(shots, 0);
    // An obstacle-layer object is no target, even with a target tag behind it.
    Face({-6, 0.5f, 4});  // the crate
    Frames(1);
    EXPECT_FALSE(BattleData::Player.IsAimTarget);
}

TEST_F(Manager, ATouchUpGunPreparesOnPressFiresOnReleaseAndACancelDropsTheShot) {
    // A plain gun in the press-and-release mode (the sniper rifle's own press opens its scope first).
    SpawnPlayer({G::P2000});
    Ready();
    CountShots();
    Gun()->fireMode = FPSFireInputMode::TouchUp;
    FlagEvent cancel(EventData::INPUT_UpdateCancelBtnAble);
    Face({0, 2, 16});

    FPSInputData::ButtonFireDown = true;
    Frames(3);
    EXPECT_TRUE(Gun()->IsAttackBegin());
    EXPECT_EQ(shots, 0);
    ASSERT_EQ(cancel.calls.size(), 1u);
    EXPECT_TRUE(std::get<0>(cancel.calls[0]));  // the cancel button shows while the attack is prepared
    FPSInputData::ButtonFireDown = false;
    Frames(1);
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(Gun()->IsAttackEnd());
    ASSERT_EQ(cancel.calls.size(), 2u);
    EXPECT_FALSE(std::get<0>(cancel.calls[1]));

    ASSERT_TRUE(RunUntil([&] { return Gun()->CanAttack(); }, 120));
    FPSInputData::ButtonFireDown = true;
    Frames(2);
    manager->CancelAtttack();
    FPSInputData::ButtonFireDown = false;
    Frames(2);
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(Gun()->IsAttackEnd());
}

TEST_F(Manager, ARefillGivesOneClipWhileACartridgeIsStoredAndTheOfferAddsTheRewardFirst) {
    SetStock(FPSPropType::Cartridge, 1);
    SpawnPlayer({G::AK47});
    Ready();
    FPSShooterWeapon* gun = Gun();
    BusRecorder<std::int32_t, bool> cost(EventData::BATTLE_CostClip2DEffect);
    BusRecorder<> props(EventData::MAIN_UpdatePropUI);
    gun->ammo = 0;
    gun->totalAmmo = 0;

    manager->AddWeaponAmmo(false);
    EXPECT_EQ(gun->totalAmmo, 30);
    EXPECT_TRUE(gun->IsReloading());
    ASSERT_EQ(cost.calls.size(), 1u);
    EXPECT_EQ(cost.calls[0], std::make_tuple(1, false));
    EXPECT_EQ(props.calls.size(), 1u);
    // Spending a cartridge leaves the stock as it is: once one is stored, refills never run out.
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Cartridge).count, 1);
    manager->AddWeaponAmmo(false);  // while reloading: nothing
    EXPECT_EQ(props.calls.size(), 1u);
    EXPECT_EQ(gun->totalAmmo, 30);
    Run(2.1f);
    EXPECT_EQ(gun->ammo, 30);
    EXPECT_EQ(gun->totalAmmo, 0);

    // No stock: no rounds.
    SetStock(FPSPropType::Cartridge, 0);
    gun->ammo = 0;
    manager->AddWeaponAmmo(false);
    EXPECT_EQ(gun->totalAmmo, 0);
    EXPECT_FALSE(gun->IsReloading());
    EXPECT_EQ(cost.calls.size(), 1u);

    // The offer's reward: the row's count (2) is stored first, so a clip follows.
    manager->AddWeaponAmmo(true);
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Cartridge).count, 2);
    EXPECT_EQ(gun->totalAmmo, 30);
    EXPECT_EQ(cost.calls.size(), 2u);
}

TEST_F(Manager, ReloadWithAnEmptyReserveRefillsFromTheStockAndTheRocketsComeFromTheirOwnProp) {
    SetStock(FPSPropType::Cartridge, 1);
    // One stored rocket: the launcher is fed from the stock, and an empty one would ask for rockets and
    // hand the player back the rifle.
    SetStock(FPSPropType::RPGBullet, 1);
    SpawnPlayer({G::AK47, G::RPG});
    Ready();
    Gun()->ammo = 10;
    Gun()->totalAmmo = 0;
    manager->WeaponReload();
    EXPECT_EQ(Gun()->totalAmmo, 30);
    EXPECT_TRUE(Gun()->IsReloading());

    manager->WeaponSwitch(S::Equip2RPGSlot);
    ASSERT_EQ(Gun()->weaponType, G::RPG);
    Gun()->ammo = 0;
    Gun()->totalAmmo = 0;
    SetStock(FPSPropType::RPGBullet, 0);
    ASSERT_TRUE(RunUntil([&] { return Gun()->CanReload(); }, 120));
    manager->AddWeaponAmmo(true);  // the reward adds its rockets as rounds
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::RPGBullet).count, 2);
    EXPECT_EQ(Gun()->totalAmmo, 2);
}

TEST_F(Manager, AnEmptyGunTakesAStoredCartridgeElseTheRefusedOfferSwitchesToAGunWithRounds) {
    SpawnPlayer({G::AK47, G::AWP});
    Ready();
    EmptyStock(FPSPropType::Cartridge);
    IAPHandle::GetProp(FPSPropType::Cartridge, 1, false);
    Gun()->ammo = 0;
    Gun()->totalAmmo = 0;
    Gun()->onReloadEnd();
    // The stored cartridge is one clip more for the rifle, and is never used up.
    EXPECT_EQ(Gun()->weaponType, G::AK47);
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Cartridge).count, 1);
    EXPECT_EQ(Gun()->ammo + Gun()->totalAmmo, Gun()->clipSize);

    // None stored: the offer, refused, switches to the gun that has rounds.
    EmptyStock(FPSPropType::Cartridge);
    const RefusedOffer::Guard offers;
    Gun()->ResetState();
    Gun()->ammo = 0;
    Gun()->totalAmmo = 0;
    Gun()->onReloadEnd();
    EXPECT_EQ(RefusedOffer::offers, 1);
    EXPECT_EQ(RefusedOffer::lastProp, FPSPropType::Cartridge);
    EXPECT_EQ(Gun()->weaponType, G::AWP);
    // Every gun empty and no melee weapon: the hand stays as it is.
    Gun()->ammo = 0;
    Gun()->totalAmmo = 0;
    manager->CheckAmmoAndSwitchWeapon();
    EXPECT_EQ(Gun()->weaponType, G::AWP);
}

// The dropped-gun pick-up, recording the drop it was made for.
class DropRecorder : public engine::Behaviour, public ITriggerDropWeapon {
public:
    AIDropWeaponData data;
    void InitDropWeapon(const AIDropWeaponData& d) override { data = d; }
    std::int32_t DropID() const override { return data.dropID; }
    void ReleaseDropWeapon() override {}
};

TEST_F(Manager, APickUpDropsTheGunOfItsSlotWithItsRoundsAndRebuildsTheSetFull) {
    const std::string dropRoot = AssetsData::Prefabs->teamAssets.AIDropWeaponRoot.prefab.path;
    engine::Template::RegisterBuilder(dropRoot,
                                      [](engine::SceneObject& o) { o.AddComponent<DropRecorder>(); });
    struct Unregister {
        std::string path;
        ~Unregister() { engine::Template::UnregisterBuilder(path); }
    } unregister{dropRoot};
    // The gun pick-ups the bot controller keeps.
    auto drops = [] {
        std::vector<AIDropWeaponData> out;
        if (const auto& kept = FPSAIControl::Instance()->aiDropWeapons)
            for (const auto& w : *kept)
                if (engine::SceneObject* o = w.Get())
                    if (auto* r = o->GetComponent<DropRecorder>()) out.push_back(r->data);
        return out;
    };
    BattleData::Mode.playMode = LevelType::PVPTeam;
    MatchData::CurrentMainWeapon = G::AK47;
    MatchData::CurrentSniperWeapon = G::AWP;
    MatchData::CurrentShotGunWeapon = G::None;
    SpawnPlayer({G::AK47, G::AWP}, G::AWP);
    Ready();
    FPSShooterWeapon* rifle = manager->weapons[0].weaponObj->GetComponent<FPSShooterWeapon>();
    rifle->ammo = 7;
    rifle->totalAmmo = 11;
    BusRecorder<std::int32_t> picked(EventData::MODE_PickupWeapon);
    BusRecorder<bool, AIDropWeaponData*> able(EventData::INPUT_UpdateDropWeaponAble);

    AIDropWeaponData drop;
    drop.dropID = 4;
    drop.shotWeapon = G::M4A1;
    drop.currentAmmo = 3;
    drop.totalAmmo = 5;
    drop.pos = {2, 0, 3};
    // The pick-up volume finds the offer on the player's object, as it does when the player walks in.
    IWeaponPickUpOffer* offer = FindPickUpOffer(FPSPlayerControl::Instance()->playerObj.Get());
    ASSERT_EQ(offer, manager);
    offer->TriggerPickUpWeapon(true, &drop);
    ASSERT_EQ(able.calls.size(), 1u);
    EXPECT_EQ(able.calls[0], std::make_tuple(true, &drop));

    manager->WeaponPickUp(&drop);
    EXPECT_EQ(MatchData::CurrentMainWeapon, G::M4A1);
    const std::vector<AIDropWeaponData> dropped = drops();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].shotWeapon,
              BattleData::AI.MappingPlayerWeapon(BattleData::AI.MappingAIWeapon(G::AK47)));
    EXPECT_EQ(dropped[0].currentAmmo, 7);
    EXPECT_EQ(dropped[0].totalAmmo, 11);
    EXPECT_LT((dropped[0].pos - drop.pos).magnitude(), 1e-5f);
    ASSERT_EQ(picked.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(picked.calls[0]), 4);
    // Rebuilt from the arena choice, the picked gun in hand and every gun full.
    ASSERT_EQ(Gun()->weaponType, G::M4A1);
    EXPECT_EQ(Gun()->ammo, Gun()->clipSize);
    for (const auto& e : manager->weapons) {
        if (auto* g = e.weaponObj->GetComponent<FPSShooterWeapon>()) {
            EXPECT_EQ(g->totalAmmo, g->totalAmmoDefault);
        }
    }

    // A gun of another slot changes nothing.
    AIDropWeaponData rocket;
    rocket.dropID = 5;
    rocket.shotWeapon = G::RPG;
    manager->WeaponPickUp(&rocket);
    EXPECT_EQ(drops().size(), 1u);
    EXPECT_EQ(picked.calls.size(), 1u);
}

TEST_F(Manager, InputOffHidesTheCrosshairAndInputOnShowsItForAGunThatShowsItsAimPoint) {
    SpawnPlayer({G::AK47});
    FPSWeaponSight* sight = manager->sight.Get();
    ASSERT_NE(sight, nullptr);
    EXPECT_TRUE(sight->isActive);
    EXPECT_TRUE(sight->root->activeSelf());
    manager->SetActive(false);
    EXPECT_FALSE(sight->isActive);
    EXPECT_FALSE(sight->root->activeSelf());
    // With input off the fire flag does nothing.
    CountShots();
    Face({0, 2, 16});
    FPSInputData::ButtonFireDown = true;
    Run(1.0f);
    EXPECT_EQ(shots, 0);
    FPSInputData::ButtonFireDown = false;
    manager->SetActive(true);
    EXPECT_TRUE(sight->isActive);
    EXPECT_TRUE(sight->root->activeSelf());
}

TEST_F(Manager, ThePlayerControllerHoldsThePlayersBodyWeaponsAndCamera) {
    SpawnPlayer({G::AK47, G::AWP});
    FPSPlayerControl* control = FPSPlayerControl::Instance();
    EXPECT_EQ(control->playerObj.Get(), body->gameObject());
    EXPECT_EQ(control->playerMgr.Get(), body);
    EXPECT_EQ(control->playerWeaponMgr.Get(), manager);
    EXPECT_EQ(control->playerHealthMgr.Get(), body->GetComponent<vHealthController>());
    EXPECT_EQ(control->playerCameraTrans.Get(), body->cameraTrans);

    // A buff change re-applies the held gun's move speed to the body.
    const float gunSpeed = Gun()->weaponMoveSpeed;
    body->UpdateSpeed(100.0f);
    control->SetActive(true);
    bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
    EXPECT_FLOAT_EQ(body->walkSpeed, gunSpeed / 250.0f * BattleData::Player.GetMoveSpeed());
    control->SetActive(false);

    // The battle controller's game over clears the shared input record.
    FPSInputData::ButtonFireDown = true;
    FPSInputData::MovementX = 1.0f;
    BattleData::Mode.state = GameOverState::Gameing;
    FPSBattleControl::Instance()->GameOver(GameOverState::TERWin);
    EXPECT_FALSE(FPSInputData::ButtonFireDown);
    EXPECT_EQ(FPSInputData::MovementX, 0.0f);
}

}  // namespace
