// The weapon manager with melee and throw weapons: stand-ins built in code take the places of the melee,
// grenade and zombie-arm templates, so the manager's side of those kinds is checked on its own.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "battle/data/BattleData.h"
#include "data/profile/FPSWeaponState.h"
#include "engine/animation/Animator.h"
#include "engine/content/Template.h"
#include "player/weapons/FPSAttackControl.h"
#include "player/weapons/FPSWeaponKinds.h"
#include "player/weapons/FPSZombieArm.h"
#include "tests/player/PlayerWorld.h"

namespace {

using playertest::BusRecorder;
using playertest::PlayerWorld;
using G = FPSShooterWeaponType;
using S = FPSWeaponEquipState;

// Serves both the dagger and the zombie claw; UpdateData tells it which one it is. It answers as
// permanently ready and idle, and records what the manager hands it or calls on it so the tests
// can compare.
class StandInMelee : public engine::Behaviour, public IFPSMeleeWeapon {
public:
    const char* TypeName() const override { return "StandInMelee"; }
    FPSMeleeWeaponType type = FPSMeleeWeaponType::None;
    // The name handed over with UpdateData, expected to be the local player's.
    std::string attacker;
    engine::Animator* animator = nullptr;
    // Call counters: one for being put away, two for the damage window opening and closing.
    int switches = 0, damageOpen = 0, damageClosed = 0;

    FPSMeleeWeaponType WeaponType() const override { return type; }
    FPSFireInputMode FireMode() const override { return FPSFireInputMode::Touch; }
    bool CanAutoFire() const override { return false; }
    bool SpecialAction() const override { return true; }
    FPSWeaponSpecialType SpecialType() const override { return FPSWeaponSpecialType::MeleeWeaponNormal; }
    // Feeds the walk speed check, where 300 over 250 makes the player 1.2 times as fast.
    float WeaponMoveSpeed() const override { return 300.0f; }
    // Decides the parent: false hangs the weapon under a hand or arm, while the grenade's true
    // sends it to the independent throw holder.
    bool IsIndepWeapon() const override { return false; }
    void UpdateData(FPSMeleeWeaponType t, const std::string& name) override {
        type = t;
        attacker = name;
    }
    void SetLayerAndTags(std::int32_t, const vTagMask&, const std::vector<std::string>&) override {}
    void UpdateAnimator(engine::Animator* a) override { animator = a; }
    bool CanAttack() override { return true; }
    bool IsAttackBegin() const override { return false; }
    bool IsAttackEnd() const override { return true; }
    bool IsCancelAttack() const override { return false; }
    bool IsAction() const override { return false; }
    void DoAction() override {}
    void CancelAttack() override {}
    void SwitchWeapon() override { ++switches; }
    void SetImmoterEff(bool) override {}
    void EnabledDamage() override { ++damageOpen; }
    void DisabledDamage() override { ++damageClosed; }
};

// Has no throw of its own. The onThrowEnd callback comes from a base class, and the tests invoke
// it by hand to play the end of a throw.
class StandInGrenade : public engine::Behaviour, public IFPSThrowWeapon {
public:
    const char* TypeName() const override { return "StandInGrenade"; }
    int switches = 0;

    FPSThrowWeaponType WeaponType() const override { return FPSThrowWeaponType::M67; }
    // Differs from the melee weapon's Touch, so the manager's fire mode shows which weapon it is
    // asking.
    FPSFireInputMode FireMode() const override { return FPSFireInputMode::TouchUp; }
    bool CanAutoFire() const override { return false; }
    bool SpecialAction() const override { return false; }
    float WeaponMoveSpeed() const override { return 250.0f; }
    bool IsIndepWeapon() const override { return true; }
    void UpdateData(FPSThrowWeaponType, const std::string&) override {}
    void SetLayerAndTags(std::int32_t, const vTagMask&, const std::vector<std::string>&) override {}
    void UpdateAnimator(engine::Animator*) override {}
    bool CanAttack() override { return true; }
    bool IsAttackBegin() const override { return false; }
    bool IsAttackEnd() const override { return true; }
    bool IsCancelAttack() const override { return false; }
    bool IsAction() const override { return false; }
    void DoAction() override {}
    void CancelAttack() override {}
    void SwitchWeapon() override { ++switches; }
    void SetImmoterEff(bool) override {}
};

class Kinds : public PlayerWorld {
protected:
    // The builders are registered before the base SetUp, so they are in place before the world or
    // the player can ask for these templates.
    void SetUp() override {
        for (const char* path : {"Templates/Weapons/Dagger", "Templates/Weapons/Zombie1"}) {
            engine::Template::RegisterBuilder(path, [](engine::SceneObject& root) {
                root.AddComponent<StandInMelee>();
                root.AddComponent<FPSAttackControl>();
            });
        }
        engine::Template::RegisterBuilder("Templates/Weapons/M67", [](engine::SceneObject& root) {
            root.AddComponent<StandInGrenade>();
            root.AddComponent<FPSAttackControl>();
        });
        engine::Template::RegisterBuilder("Templates/Zombies/Zombie1Arm", [](engine::SceneObject& root) {
            root.AddComponent<FPSZombieArm>();
            // The animator sits on a child named "Arm" and not on the root, and the zombie test
            // looks it up by that name.
            engine::SceneObject::Create("Arm", &root)->AddComponent<engine::Animator>();
        });
        PlayerWorld::SetUp();
    }
    // The registry is static and outlives the fixture, so each path registered in SetUp must be
    // removed here, or later tests in the same process would get these weapons.
    void TearDown() override {
        for (const char* path : {"Templates/Weapons/Dagger", "Templates/Weapons/Zombie1",
                                 "Templates/Weapons/M67", "Templates/Zombies/Zombie1Arm"})
            engine::Template::UnregisterBuilder(path);
        PlayerWorld::TearDown();
    }
    // The player with the melee weapon and one grenade beside the guns.
    void Spawn(std::vector<G> guns, FPSMeleeWeaponType melee, const std::string& start) {
        // The melee, throw and start choices are written after the player exists, and it takes the
        // ResetData at the end to build the weapon set from them.
        SpawnPlayer(std::move(guns));
        PlayerData& p = BattleData::Player;
        p.MeleeWeapon = melee;
        p.ThrowWeapon = {FPSThrowWeaponType::M67};
        p.StartWeaponName = start;
        manager->ResetData();
    }
    // Null when nothing is in hand or when the held weapon is of another kind, so a non-null
    // result also proves which kind is held.
    template <class T>
    T* Held() const {
        return manager->Current() ? manager->Current()->weaponObj->GetComponent<T>() : nullptr;
    }
};

TEST_F(Kinds, TheSetHoldsTheMeleeWeaponInItsSlotAndTheGrenadeInTheThrowSlot) {
    Spawn({G::AK47}, FPSMeleeWeaponType::Dagger, "AK47");
    // One gun, the melee weapon and the grenade, in that order; the indices below rely on it.
    ASSERT_EQ(manager->weapons.size(), 3u);
    EXPECT_EQ(manager->weapons[1].weaponName, "Dagger");
    EXPECT_EQ(manager->weapons[1].equipType, S::Equip2MeleeSlot);
    EXPECT_EQ(manager->weapons[2].weaponName, "M67");
    EXPECT_EQ(manager->weapons[2].equipType, S::Equip2ThrowSlot);
    // Melee under the right hand, the grenade (an independent weapon) under the throw centre holder.
    EXPECT_EQ(manager->weapons[1].weaponObj->transform()->parent(), manager->rMeleeRoot.Get());
    EXPECT_EQ(manager->weapons[2].weaponObj->transform()->parent(), manager->throwIndepRoot.Get());

    // Created after Spawn, so the spawn's own events are not recorded and the counts of exactly 1
    // belong to the switch below.
    BusRecorder<FPSWeaponEquipState> slots(EventData::INPUT_UpdateSlotSelect);
    BusRecorder<bool> attackIcon(EventData::INPUT_UpdateAttackBtnIcon);
    BusRecorder<FPSWeaponSpecialType, bool> special(EventData::INPUT_UpdateSpecialBtnIcon);
    manager->WeaponSwitch(S::Equip2MeleeSlot);
    auto* knife = Held<StandInMelee>();
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->attacker, LocalData::Current()->playerName);
    EXPECT_EQ(knife->animator, manager->armAnimator.Get());
    EXPECT_EQ(manager->currentWeaponType, FPSWeaponType::Melee);
    EXPECT_FALSE(manager->IsShotWeapon());
    EXPECT_EQ(manager->LevelWeaponType(), S::UnEquip);
    EXPECT_TRUE(manager->SpecialAction());
    // Walk speed is the player's move speed scaled by the weapon's speed over 250, here 300 / 250
    // = 1.2.
    EXPECT_FLOAT_EQ(body->walkSpeed, 300.0f / 250.0f * BattleData::Player.GetMoveSpeed());
    ASSERT_EQ(slots.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(slots.calls[0]), S::Equip2MeleeSlot);
    ASSERT_EQ(attackIcon.calls.size(), 1u);
    EXPECT_TRUE(std::get<0>(attackIcon.calls[0]));
    ASSERT_EQ(special.calls.size(), 1u);
    EXPECT_EQ(special.calls[0], std::make_tuple(FPSWeaponSpecialType::MeleeWeaponNormal, false));
    // The gun stays the manager's last gun while the knife is in hand.
    ASSERT_NE(manager->currentShotWeapon.Get(), nullptr);
    EXPECT_EQ(manager->currentShotWeapon->weaponType, G::AK47);
}

TEST_F(Kinds, AThrowFromTheMeleeSlotSpendsAGrenadeAndReturnsToTheLastGun) {
    Spawn({G::AK47, G::AWP}, FPSMeleeWeaponType::Dagger, "AWP");
    // The stock is read first because the test does not set it; the throw is then checked as a
    // difference of one.
    const std::int32_t grenades = FPSPropState::GetPropState(FPSPropType::Grenade).count;
    ASSERT_GT(grenades, 0);
    // Going through the knife makes the previous slot differ from the last gun's slot, so the
    // check on throwLastSlot can tell the two apart.
    manager->WeaponSwitch(S::Equip2MeleeSlot);
    manager->WeaponSwitch(S::Equip2ThrowSlot);
    auto* grenade = Held<StandInGrenade>();
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(manager->throwLastSlot, S::Equip2SniperSlot);  // the last gun, not the knife
    EXPECT_EQ(manager->FireMode(), FPSFireInputMode::TouchUp);

    BusRecorder<FPSWeaponEquipState> slots(EventData::INPUT_UpdateSlotSelect);
    BusRecorder<bool> attackIcon(EventData::INPUT_UpdateAttackBtnIcon);
    BusRecorder<> props(EventData::MAIN_UpdatePropUI);
    ASSERT_TRUE(grenade->onThrowEnd);
    // Runs the manager's whole reaction at once, with no frames needed: one grenade is spent, the
    // weapon is put away once and the last gun comes back.
    grenade->onThrowEnd();
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Grenade).count, grenades - 1);
    EXPECT_GE(props.calls.size(), 1u);
    EXPECT_EQ(grenade->switches, 1);
    ASSERT_NE(manager->Current(), nullptr);
    EXPECT_EQ(manager->Current()->weaponName, "AWP");
    ASSERT_FALSE(slots.calls.empty());
    // Looks at the last report, because more than one may be sent on the way back to the gun.
    EXPECT_EQ(std::get<0>(slots.calls.back()), S::Equip2SniperSlot);
    ASSERT_FALSE(attackIcon.calls.empty());
    EXPECT_TRUE(std::get<0>(attackIcon.calls.back()));
}

TEST_F(Kinds, AThrowWithNoGunBuiltStaysOnTheGrenade) {
    Spawn({}, FPSMeleeWeaponType::Dagger, "Dagger");
    manager->WeaponSwitch(S::Equip2ThrowSlot);
    // UnEquip means there is no gun to go back to. The dagger is in the set but does not count, so
    // the grenade stays in hand after the throw.
    EXPECT_EQ(manager->throwLastSlot, S::UnEquip);
    auto* grenade = Held<StandInGrenade>();
    ASSERT_NE(grenade, nullptr);
    grenade->onThrowEnd();
    EXPECT_EQ(manager->Current()->weaponName, "M67");
}

TEST_F(Kinds, AZombiePlayersArmDrawsTheMeleeWeaponAndOpensItsDamageWindow) {
    // Created before Spawn this time, because the zombie slot is reported while the weapon set is
    // being built.
    BusRecorder<FPSWeaponEquipState> slots(EventData::INPUT_UpdateSlotSelect);
    Spawn({}, FPSMeleeWeaponType::Zombie1, "Zombie1");
    auto* claw = Held<StandInMelee>();
    ASSERT_NE(claw, nullptr);
    // The plain pointer is kept so that the arm can still be examined after the manager has let go
    // of it.
    engine::SceneObject* arm = manager->zombieArm.Get();
    ASSERT_NE(arm, nullptr);
    EXPECT_FALSE(manager->playerArm->activeSelf());
    EXPECT_EQ(arm->transform()->parent(), manager->offsetRoot.Get());
    // The chain is offset root, arm, weapon, so the claw moves with the arm instead of the
    // player's right hand.
    EXPECT_EQ(manager->Current()->weaponObj->transform()->parent(), arm->transform());
    // The claw is given the zombie arm's animator, where the dagger gets the manager's
    // armAnimator.
    EXPECT_EQ(claw->animator, arm->transform()->Find("Arm")->gameObject()->GetComponent<engine::Animator>());
    auto* hooks = arm->GetComponent<FPSZombieArm>();
    // The hooks sit on the arm but have to reach the weapon drawn with it: one call to each raises
    // the claw's matching counter by one.
    hooks->EnableDamage();
    hooks->DisableDamage();
    EXPECT_EQ(claw->damageOpen, 1);
    EXPECT_EQ(claw->damageClosed, 1);
    // Reported to the control panel as the zombie slot.
    ASSERT_FALSE(slots.calls.empty());
    EXPECT_EQ(std::get<0>(slots.calls.back()), S::Equip2ZombieSlot);

    // The next spawn returns the arm and shows the human arms again.
    BattleData::Player.MeleeWeapon = FPSMeleeWeaponType::Dagger;
    BattleData::Player.StartWeaponName = "Dagger";
    manager->ResetData();
    EXPECT_TRUE(manager->playerArm->activeSelf());
    // The arm is switched off, not destroyed, so it can still be read here, while the manager's
    // own reference is already cleared.
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_EQ(manager->zombieArm.Get(), nullptr);
}

}  // namespace
