// The player controller on the player's own body and weapon set (the small content set has no gun
// templates, so a test wires its guns into the set by hand): the spawn, the one buff listener whatever the
// switches, spawn protection, healing and the ammunition offer.
#include <gtest/gtest.h>

#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "player/body/FPSController.h"
#include "player/weapons/FPSShooterWeapon.h"
#include "player/weapons/FPSWeaponManager.h"
#include "tests/flow/battle/FlowFixture.h"

namespace flow_test {
namespace {

class PlayerControlTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Register("Test/Flow/Player", [](engine::SceneObject& o) {
            o.AddComponent<vHealthController>();
            o.AddComponent<FPSController>();
            o.AddComponent<FPSWeaponManager>();
        });
        AssetsData::Prefabs->memoneyAssets.PlayerController.prefab.path = "Test/Flow/Player";
        BattleData::InitData(LevelType::Mission, 1);
        player = FPSPlayerControl::Instance();
        ASSERT_TRUE(player->HasPlayer());
        body = player->playerMgr.Get();
        weapons = player->playerWeaponMgr.Get();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(weapons, nullptr);
    }

    // A gun put into the player's set and, for the first one, in hand.
    FPSShooterWeapon* AddGun(FPSShooterWeaponType type, FPSWeaponEquipState slot, std::int32_t ammo,
                             std::int32_t total) {
        engine::SceneObject* copy = engine::SceneObject::Create(std::string(ConfigEnumName(type)));
        auto* gun = copy->AddComponent<FPSShooterWeapon>();
        gun->weaponType = type;
        gun->clipSize = 30;
        gun->ammo = ammo;
        gun->totalAmmo = total;
        weapons->weapons.push_back(
            FPSWeaponManager::FPSWeapon{copy->name(), 0, FPSWeaponType::Shooter, slot, {}, copy});
        if (weapons->currentWeapon < 0) {
            weapons->currentWeapon = 0;
            weapons->currentWeaponType = FPSWeaponType::Shooter;
            weapons->currentShotWeapon = gun;
        }
        return gun;
    }

    FPSPlayerControl* player = nullptr;
    FPSController* body = nullptr;
    FPSWeaponManager* weapons = nullptr;
};

TEST_F(PlayerControlTest, SpawnReadiesTheBodyAndHealthInTheAreaAndTheBuffListenerIsRegisteredOnce) {
    player->playerObj->set_tag("Untagged");
    player->SpawnPlayer(true, true);
    EXPECT_TRUE(player->playerObj->activeSelf());
    EXPECT_EQ(player->playerObj->tag(), "Player");  // the body was reset with its data
    vHealthController* health = player->playerHealthMgr.Get();
    EXPECT_EQ(health->maxHealth, BattleData::Player.GetHealth());
    EXPECT_FLOAT_EQ(health->currentHealth(), static_cast<float>(health->maxHealth));
    // The zombie player's restart switches on twice: still one listener.
    player->SetActive(true);
    player->SetActive(true);
    EXPECT_FALSE(health->isImmortal);
    // The buff re-applies the move speed of the weapon in hand (none: the player's own speed).
    body->walkSpeed = -1.0f;
    bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
    EXPECT_FLOAT_EQ(body->walkSpeed, BattleData::Player.GetMoveSpeed());
    player->SetActive(false);
    EXPECT_TRUE(health->isImmortal);
    body->walkSpeed = -1.0f;
    bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
    EXPECT_EQ(body->walkSpeed, -1.0f);
    player->DisposePlayer();
    EXPECT_FALSE(player->playerObj->activeSelf());
}

TEST_F(PlayerControlTest, SpawnProtectionFillsDownOverThreeSecondsThenEndsAtZero) {
    player->SpawnPlayer(true, true);
    player->SetActive(true);
    std::vector<float> fills;
    const bz_GlobalCallback<float> bar = [&fills](float f) { fills.push_back(f); };
    bz_GlobalEvent<float>::Register(EventData::BATTLE_UpdateInvincibleCountDown, bar);
    Frames(1);  // the first step takes the frame's time
    player->SetImmortal(true);
    EXPECT_TRUE(player->playerHealthMgr->isImmortal);
    Seconds(2.5f);
    EXPECT_TRUE(player->playerHealthMgr->isImmortal);
    Seconds(1.0f);
    EXPECT_FALSE(player->playerHealthMgr->isImmortal);
    ASSERT_GT(fills.size(), 100u);
    EXPECT_LT(fills.front(), 1.0f);
    EXPECT_EQ(fills.back(), 0.0f);
    EXPECT_TRUE(std::is_sorted(fills.rbegin() + 1, fills.rend()));
    bz_GlobalEvent<float>::Unregister(EventData::BATTLE_UpdateInvincibleCountDown, bar);
}

TEST_F(PlayerControlTest, HealingTruncatesAFractionOfTheMaximum) {
    player->SpawnPlayer(true, true);
    vHealthController* health = player->playerHealthMgr.Get();
    health->maxHealth = 150;
    health->ResetHealth();
    health->ChangeHealth(50);  // sets the health
    player->AddHealth(0.25f);
    EXPECT_FLOAT_EQ(health->currentHealth(), 87.0f);
}

TEST_F(PlayerControlTest, AnEmptyRocketLauncherOffersRocketsOnceAtATimeAndARefusalKeepsTheHand) {
    player->SpawnPlayer(true, true);
    const std::int32_t cartridges = FPSPropState::GetPropState(FPSPropType::Cartridge).count;
    FPSShooterWeapon* launcher = AddGun(FPSShooterWeaponType::RPG, FPSWeaponEquipState::Equip2RPGSlot, 0, 0);
    player->CheckAmmoNone();
    ASSERT_NE(FakeConfirm::last, nullptr);
    FakeConfirm* offer = FakeConfirm::last;
    FakeConfirm::last = nullptr;
    player->CheckAmmoNone();  // a second request while the offer is open
    EXPECT_EQ(FakeConfirm::last, nullptr);
    // Refused: no gun of the set has rounds and there is no melee weapon, so the launcher stays in hand.
    offer->Answer(false);
    EXPECT_FALSE(player->isOpenAmmoUI);
    EXPECT_EQ(weapons->currentShotWeapon.Get(), launcher);
    // A launcher never spends the stored cartridges.
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Cartridge).count, cartridges);
    player->CheckAmmoNone();
    ASSERT_NE(FakeConfirm::last, nullptr);
    FakeConfirm::last->Answer(true);
    EXPECT_FALSE(player->isOpenAmmoUI);
}

TEST_F(PlayerControlTest, AnEmptyGunTakesAStoredCartridgeBeforeAnyOfferAndARefusalSwitchesToAGunWithRounds) {
    player->SpawnPlayer(true, true);
    FPSShooterWeapon* rifle = AddGun(FPSShooterWeaponType::AK47, FPSWeaponEquipState::Equip2MainSlot, 0, 0);
    FPSShooterWeapon* sniper =
        AddGun(FPSShooterWeaponType::AWP, FPSWeaponEquipState::Equip2SniperSlot, 5, 10);
    IAPHandle::GetProp(FPSPropType::Cartridge, 1, false);
    const std::int32_t cartridges = FPSPropState::GetPropState(FPSPropType::Cartridge).count;
    player->CheckAmmoNone();
    EXPECT_EQ(FakeConfirm::last, nullptr);
    // A stored cartridge refills the gun and is never used up.
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Cartridge).count, cartridges);
    EXPECT_EQ(rifle->ammo + rifle->totalAmmo, rifle->clipSize);

    // Without a stored cartridge the offer opens; a refusal takes up the gun that still has rounds.
    FPSPropState none = FPSPropState::GetPropState(FPSPropType::Cartridge);
    none.SetCount(0);
    LocalData::Current()->SavePropState(FPSPropType::Cartridge, none);
    ASSERT_EQ(FPSPropState::GetPropState(FPSPropType::Cartridge).count, 0);
    rifle->ResetState();
    rifle->ammo = 0;
    rifle->totalAmmo = 0;
    player->CheckAmmoNone();
    ASSERT_NE(FakeConfirm::last, nullptr);
    FakeConfirm::last->Answer(false);
    EXPECT_EQ(weapons->currentShotWeapon.Get(), sniper);
}

}  // namespace
}  // namespace flow_test
