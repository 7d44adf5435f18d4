// The player controller on stand-ins for the body and the weapon set: the spawn, the one buff listener
// whatever the switches, spawn protection, healing and the ammunition offer.
#include <gtest/gtest.h>

#include "tests/flow/battle/FlowFixture.h"

namespace flow_test {
namespace {

class FakeBody : public engine::Behaviour, public IFPSController {
public:
    std::vector<float> speeds;
    int resets = 0;
    void ResetData(bool) override { ++resets; }
    void SetActive(bool) override {}
    void UpdateSpeed(float s) override { speeds.push_back(s); }
    void UpdateLayerAndTag(const std::string&, std::int32_t) override {}
    void PlayDeathAnim() override {}
};

class FakeWeapons : public engine::Behaviour, public IFPSWeaponManager {
public:
    FPSShooterWeaponType gun = FPSShooterWeaponType::AK47;
    std::int32_t ammo = 30, total = 90;
    std::vector<bool> refills;
    int switches = 0;
    void ResetData() override {}
    void SetActive(bool) override {}
    void SetImmortal(bool) override {}
    engine::Transform* worldCamera() const override { return transform(); }
    float CurrentMoveSpeed() const override { return 2.5f; }
    void UpdateShotSpeed() override {}
    void UpdateReloadSpeed() override {}
    void UpdateWeaponBuff() override {}
    bool IsShotWeapon() const override { return true; }
    FPSShooterWeaponType CurrentShooterType() const override { return gun; }
    std::int32_t CurrentAmmo() const override { return ammo; }
    std::int32_t CurrentTotalAmmo() const override { return total; }
    FPSMeleeWeaponType CurrentMeleeType() const override { return FPSMeleeWeaponType::None; }
    float CurrentMeleeMoveSpeed() const override { return 1; }
    void AddWeaponAmmo(bool isAd) override { refills.push_back(isAd); }
    void CheckAmmoAndSwitchWeapon() override { ++switches; }
};

class PlayerControlTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Register("Test/Flow/Player", [](engine::SceneObject& o) {
            o.AddComponent<vHealthController>();
            o.AddComponent<FakeBody>();
            o.AddComponent<FakeWeapons>();
        });
        AssetsData::Prefabs->memoneyAssets.PlayerController.prefab.path = "Test/Flow/Player";
        BattleData::InitData(LevelType::Mission, 1);
        player = FPSPlayerControl::Instance();
        ASSERT_TRUE(player->HasPlayer());
        body = player->playerObj->GetComponent<FakeBody>();
        weapons = player->playerObj->GetComponent<FakeWeapons>();
    }
    FPSPlayerControl* player = nullptr;
    FakeBody* body = nullptr;
    FakeWeapons* weapons = nullptr;
};

TEST_F(PlayerControlTest, SpawnReadiesTheBodyAndHealthInTheAreaAndTheBuffListenerIsRegisteredOnce) {
    player->SpawnPlayer(true, true);
    EXPECT_TRUE(player->playerObj->activeSelf());
    EXPECT_EQ(body->resets, 1);
    vHealthController* health = player->playerHealthMgr.Get();
    EXPECT_EQ(health->maxHealth, BattleData::Player.GetHealth());
    EXPECT_FLOAT_EQ(health->currentHealth(), static_cast<float>(health->maxHealth));
    // The zombie player's restart switches on twice: still one listener.
    player->SetActive(true);
    player->SetActive(true);
    EXPECT_FALSE(health->isImmortal);
    bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
    EXPECT_EQ(body->speeds, std::vector<float>{2.5f});
    player->SetActive(false);
    EXPECT_TRUE(health->isImmortal);
    bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
    EXPECT_EQ(body->speeds.size(), 1u);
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

TEST_F(PlayerControlTest, AnEmptyGunOffersAmmunitionOnceAtATime) {
    player->SpawnPlayer(true, true);
    weapons->ammo = 0;
    weapons->total = 0;
    weapons->gun = FPSShooterWeaponType::RPG;
    player->CheckAmmoNone();
    ASSERT_NE(FakeConfirm::last, nullptr);
    FakeConfirm* offer = FakeConfirm::last;
    FakeConfirm::last = nullptr;
    player->CheckAmmoNone();  // a second request while the offer is open
    EXPECT_EQ(FakeConfirm::last, nullptr);
    offer->Answer(false);
    EXPECT_EQ(weapons->switches, 1);
    EXPECT_FALSE(player->isOpenAmmoUI);
    player->CheckAmmoNone();
    ASSERT_NE(FakeConfirm::last, nullptr);
    FakeConfirm::last->Answer(true);
    EXPECT_EQ(weapons->refills, std::vector<bool>{true});
}

}  // namespace
}  // namespace flow_test
