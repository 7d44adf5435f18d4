// The arena weapon pick: the tabs and lists a mode offers with their preset choice, the count-down on game
// time that confirms by itself (and waits while the game is paused), picking an open and a locked weapon
// (an advertisement unlocks it for the battle, a refused one changes nothing), confirming, and closing
// without confirming.
#include "ui/menu/MatchSelectWeaponUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/match/MatchData.h"
#include "engine/core/Time.h"
#include "engine/system/Application.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/menu/MenuTypes.h"

namespace hud_test {
namespace {

using S = FPSWeaponEquipState;

// Sets up a team match in which each weapon already belongs to a slot. Slots, tried weapons, match
// choices, platform and time scale are partly static, so the tear-down puts back what a test may
// have changed.
class WeaponPickTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        RegisterMenuTypes();
        AssetsData::Prefabs->uiAssets.pvpSelectPrefab.prefab.path = "Templates/UI/PvpSelectPrefab";
        // The fixture's guns in their slots; the Dagger is the melee slot's, Zombie1 the zombie slot's.
        for (ShooterWeaponItem& gun : assets_.weapons->shooterWeapons) {
            // The MP5 and the AK-47 share the main slot, and the fixture's remaining guns, the
            // SSG08 and the AWP, share the sniper slot. Main and sniper therefore offer two guns
            // each, which the index checks below depend on.
            switch (gun.type) {
                case FPSShooterWeaponType::MP5:
                case FPSShooterWeaponType::AK47:
                    gun.state = S::Equip2MainSlot;
                    break;
                case FPSShooterWeaponType::Remington_870:
                    gun.state = S::Equip2ShotgunSlot;
                    break;
                default:
                    gun.state = S::Equip2SniperSlot;
                    break;
            }
        }
        assets_.weapons->meleeWeapons[0].state = S::Equip2MeleeSlot;
        assets_.weapons->meleeWeapons[1].state = S::Equip2ZombieSlot;
        BattleData::Mode.playMode = LevelType::PVPTeam;
        // Cleared before and after each test, because a gun unlocked by one test would otherwise
        // open without an advertisement in the next.
        BattleData::Player.ClearAdTyrWeaponState();
        MatchData::UpdateWeaponType(LevelType::PVPTeam);
    }
    void TearDown() override {
        // One test switches to Android, where the offer is refused; later tests need the desktop's
        // immediate grant.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxDesktop);
        engine::Time::set_timeScale(1.0f);
        MatchData::Reset();
        BattleData::Player.ClearAdTyrWeaponState();
        ResultTest::TearDown();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; the callers
    // assert on the pointer. The frame after showing gives the list time to lay out its cells
    // before a test asks for one.
    MatchSelectWeaponUI* Open() {
        FPSUIControl::Instance()->ShowPVPSelectWeaponUI();
        auto* picker = OnScreen<MatchSelectWeaponUI>();
        EXPECT_NE(picker, nullptr) << "the picker's template is there";
        Frames(1);
        return picker;
    }
    // Collects the names of the active tabs in tab order, so one comparison covers which slots are
    // offered, which are hidden and how they are arranged.
    static std::vector<std::string> Shown(const MatchSelectWeaponUI& picker) {
        std::vector<std::string> tabs;
        for (const auto& w : picker.tabItems)
            if (w.Get() != nullptr && w.Get()->gameObject()->activeSelf())
                tabs.push_back(w.Get()->gameObject()->name());
        return tabs;
    }
    // The index counts within the list of the tab that is open now: 0 is the MP5 on the main tab
    // and the SSG08 on the sniper tab. Null when no such cell is laid out.
    static MatchSelectWeaponItemUI* Cell(const MatchSelectWeaponUI& picker, int index) {
        return dynamic_cast<MatchSelectWeaponItemUI*>(picker.weaponFreeUseScrollView.Get()->CellOf(index));
    }
    // Looks a tab up by its slot, so the tests do not depend on its position. Most callers use the
    // result directly, so the slot must be one the picker has.
    static MatchSelectItemUI* Tab(const MatchSelectWeaponUI& picker, S slot) {
        for (const auto& w : picker.tabItems)
            if (w.Get() != nullptr && w.Get()->currentState == slot) return w.Get();
        return nullptr;
    }
    // The value is a mask with one bit for each slot: with bit 8 alone the picker shows the melee
    // tab, with bit 6 alone the sniper tab. Set it before Open, since the tabs are chosen on
    // opening.
    static void SetModeSlots(battle_test::Assets& assets, LevelType mode, int bits) {
        for (LevelModeConfigData& m : assets.player->modes)
            if (m.mode == mode) m.selectTypes = bits;
    }
};

TEST_F(WeaponPickTest, TheTeamPickerOffersItsSlotsWithTheArenaWeaponsAndTheEquippedOnesPreselected) {
    assets_.weapons->shooterWeapons[1].applyToPVPMode = false;  // the AK-47 stays out of the arena
    MatchSelectWeaponUI* picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isActive());
    // The immortality starts with the opening and is ended by the confirmation, three seconds
    // later.
    EXPECT_TRUE(health->isImmortal) << "the player cannot be hurt while choosing";
    // The team mode enables the main and sniper guns and the melee weapon, not the shotgun.
    EXPECT_EQ(Shown(*picker), (std::vector<std::string>{"Main", "Sniper", "Melee"}));
    EXPECT_EQ(picker->defaultState, S::Equip2MainSlot);
    EXPECT_TRUE(Tab(*picker, S::Equip2MainSlot)->currentIsSelect);
    EXPECT_FALSE(Tab(*picker, S::Equip2SniperSlot)->currentIsSelect);
    // A slot that is not offered has no entry at all, not an empty one, so at() on it would throw.
    ASSERT_EQ(picker->selectWeaponList.count(S::Equip2ShotgunSlot), 0u);
    const auto& main = picker->selectWeaponList.at(S::Equip2MainSlot).datas;
    // The sizes are asserted before indexing. With the AK-47 kept out, the main list shrinks from
    // two guns to one.
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].fPSShooterWeaponType, FPSShooterWeaponType::MP5);
    EXPECT_TRUE(main[0].isSelect) << "the equipped gun is the preset";
    const auto& sniper = picker->selectWeaponList.at(S::Equip2SniperSlot).datas;
    ASSERT_EQ(sniper.size(), 2u);
    EXPECT_EQ(sniper[1].fPSShooterWeaponType, FPSShooterWeaponType::AWP);
    const auto& melee = picker->selectWeaponList.at(S::Equip2MeleeSlot).datas;
    ASSERT_EQ(melee.size(), 1u) << "only melee-slot weapons, not the zombie arms";
    EXPECT_EQ(melee[0].fPSMeleeWeaponType, FPSMeleeWeaponType::Dagger);
    ASSERT_NE(Cell(*picker, 0), nullptr);
    // The scroll view starts on the list of the default slot.
    EXPECT_EQ(Cell(*picker, 0)->currentType, FPSShooterWeaponType::MP5);
}

TEST_F(WeaponPickTest, AMeleeOnlyModeShowsOneTabAndAModeWithoutMeleeBuildsNoMeleeList) {
    BattleData::Mode.playMode = LevelType::PVPMelee;
    SetModeSlots(assets_, LevelType::PVPMelee, 1 << 8);
    MatchSelectWeaponUI* picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Shown(*picker), (std::vector<std::string>{"Melee"}));
    EXPECT_EQ(picker->defaultState, S::Equip2MeleeSlot);
    EXPECT_EQ(picker->selectWeaponList.size(), 1u);
    EXPECT_EQ(picker->selectWeaponList.at(S::Equip2MeleeSlot).datas.size(), 1u);
    // The picker goes back to its pool before the mode changes, and the next opening rebuilds its
    // tabs and lists from the new mode.
    picker->ReleaseSelectUI();

    BattleData::Mode.playMode = LevelType::PVPSniper;
    SetModeSlots(assets_, LevelType::PVPSniper, 1 << 6);
    picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Shown(*picker), (std::vector<std::string>{"Sniper"}));
    // The melee list built by the previous opening must not survive in a reused picker.
    EXPECT_EQ(picker->selectWeaponList.count(S::Equip2MeleeSlot), 0u);
}

TEST_F(WeaponPickTest, TheCountDownConfirmsThePresetAfterFifteenGameSecondsAndWaitsWhileTheGameIsPaused) {
    MatchSelectWeaponUI* picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->autoCloseTxt.Get()->text(), "15s");
    Seconds(1.05f);
    // 13.95 s are left, and the text reads as rounded up to 14.
    EXPECT_EQ(picker->autoCloseTxt.Get()->text(), "14s");
    // An advertisement pauses the game: the count-down stands still.
    engine::Time::set_timeScale(0.0f);
    // Longer than the whole count-down, so a timer on real time would have confirmed by now.
    Seconds(20.0f);
    EXPECT_TRUE(picker->isActive());
    EXPECT_EQ(picker->autoCloseTxt.Get()->text(), "14s");
    engine::Time::set_timeScale(1.0f);
    // 1.05 + 13.3 = 14.35 s of game time, which leaves 0.65 s and shows as 1s. The 20 paused
    // seconds do not count.
    Seconds(13.3f);
    EXPECT_TRUE(picker->isActive());
    EXPECT_EQ(picker->autoCloseTxt.Get()->text(), "1s");
    // Reaches 15.55 s, just past the limit. The three seconds of immortality run from the
    // confirmation, so they are still on here and over after another 3.2 s.
    Seconds(1.2f);
    EXPECT_FALSE(picker->isActive());
    EXPECT_FALSE(picker->gameObject()->activeSelf()) << "back in its pool";
    // Nothing was picked, so the confirmation took the preset gun.
    EXPECT_EQ(MatchData::CurrentMainWeapon, FPSShooterWeaponType::MP5);
    EXPECT_TRUE(health->isImmortal) << "three more seconds of spawn immortality";
    Seconds(3.2f);
    EXPECT_FALSE(health->isImmortal);
}

TEST_F(WeaponPickTest, ALockedGunIsTriedAfterAnAdvertisementStaysOpenOnTheNextPickAndIsTheConfirmedChoice) {
    MatchSelectWeaponUI* picker = Open();
    ASSERT_NE(picker, nullptr);
    // The device build without an advertisement pop-up: the advertisement is refused, and the locked AK-47
    // stays locked and unchosen.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Index 1 on the main tab is the AK-47, second after the MP5.
    MatchSelectWeaponItemUI* ak = Cell(*picker, 1);
    ASSERT_NE(ak, nullptr);
    EXPECT_EQ(ak->currentType, FPSShooterWeaponType::AK47);
    EXPECT_TRUE(ak->isLock);
    ak->OnSelectWeapon();
    // A refusal must leave three things as they were: the cell's lock, the match's choice and the
    // record of tried weapons.
    EXPECT_TRUE(ak->isLock);
    EXPECT_EQ(MatchData::CurrentMainWeapon, FPSShooterWeaponType::MP5);
    EXPECT_FALSE(BattleData::Player.IsAdTryWeapon(FPSShooterWeaponType::AK47));

    // The same cell is pressed again without reopening the picker, so the platform is consulted at
    // the time of the pick.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxDesktop);  // offers are granted at once
    ak->OnSelectWeapon();
    EXPECT_FALSE(ak->isLock);
    EXPECT_EQ(MatchData::CurrentMainWeapon, FPSShooterWeaponType::AK47);
    EXPECT_TRUE(BattleData::Player.IsAdTryWeapon(FPSShooterWeaponType::AK47));
    const auto& main = picker->selectWeaponList.at(S::Equip2MainSlot).datas;
    // A slot has one choice: marking the AK-47 takes the mark off the preset MP5.
    EXPECT_FALSE(main[0].isSelect);
    EXPECT_TRUE(main[1].isSelect);

    // The sniper tab: an open gun is chosen at once.
    Tab(*picker, S::Equip2SniperSlot)->OnClickTab();
    EXPECT_EQ(picker->currentState, S::Equip2SniperSlot);
    EXPECT_FALSE(Tab(*picker, S::Equip2MainSlot)->currentIsSelect);
    // The tab change swaps the list's data, and a frame passes before the cells are read. Index 0
    // now means the first sniper gun.
    Frames(1);
    MatchSelectWeaponItemUI* scout = Cell(*picker, 0);
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->currentType, FPSShooterWeaponType::SSG08);
    scout->OnSelectWeapon();
    EXPECT_EQ(MatchData::CurrentSniperWeapon, FPSShooterWeaponType::SSG08);
    // Pressing the selected tab again changes nothing.
    Tab(*picker, S::Equip2SniperSlot)->OnClickTab();
    EXPECT_EQ(picker->currentState, S::Equip2SniperSlot);

    picker->OnConfirmWeapon();
    EXPECT_FALSE(picker->isActive());
    // Choices are held for each slot, so the pick made on the main tab outlives the change to the
    // sniper tab.
    EXPECT_EQ(MatchData::CurrentMainWeapon, FPSShooterWeaponType::AK47);
    EXPECT_TRUE(health->isImmortal);
    // Picked by hand or by the count-down, the confirmation starts the same three seconds; 3.2
    // leaves a margin for frame steps.
    Seconds(3.2f);
    EXPECT_FALSE(health->isImmortal) << "vulnerable three seconds after the confirmation";

    // Opened again in the same battle, the tried gun is open and preselected as the match's choice.
    picker = Open();
    ASSERT_NE(picker, nullptr);
    const auto& again = picker->selectWeaponList.at(S::Equip2MainSlot);
    // The AK-47's place in the list. On the first opening the preset was the MP5 at 0, so the
    // preselection follows the match's choice once one has been made.
    EXPECT_EQ(again.index, 1);
    EXPECT_TRUE(again.datas[1].isSelect);
    ASSERT_NE(Cell(*picker, 1), nullptr);
    // The lock is off because the gun is recorded as tried for this battle, which the new opening
    // respects.
    EXPECT_FALSE(Cell(*picker, 1)->isLock);
}

TEST_F(WeaponPickTest, ReleasingClosesWithoutRebuildingAndLeavesTheImmortalityAlone) {
    MatchSelectWeaponUI* picker = Open();
    ASSERT_NE(picker, nullptr);
    FPSUIControl::Instance()->HidePVPSelectWeaponUI();
    EXPECT_FALSE(picker->isActive());
    EXPECT_FALSE(picker->gameObject()->activeSelf());
    // Releasing clears the default slot, so the next opening works it out again from the mode then
    // in force.
    EXPECT_EQ(picker->defaultState, S::UnEquip);
    // Well over the three seconds that follow a confirmation, so a release that had started that
    // delay would show here as lost immortality.
    Seconds(5.0f);
    EXPECT_TRUE(health->isImmortal) << "nothing started or ended the immortality";
    // A second release finds no open picker.
    FPSUIControl::Instance()->HidePVPSelectWeaponUI();
}

TEST_F(WeaponPickTest, TheListCellsKeepTheirPlacesFrameAfterFrameAndASpacingSetMovesThemAtOnce) {
    MatchSelectWeaponUI* picker = Open();
    ASSERT_NE(picker, nullptr);
    WeaponFreeUseScrollView* list = picker->weaponFreeUseScrollView.Get();
    // Asserted first, because the checks below all measure cell 1.
    ASSERT_EQ(list->DataCount(), 2) << "the MP5 and the AK-47 on the main tab";
    auto x = [&](int index) {
        return static_cast<engine::RectTransform*>(Cell(*picker, index)->transform())->anchoredPosition().x;
    };
    // A cell stands at its place along the row plus 2 pi x its centre's place across the view.
    auto expected = [&](int index) {
        // Both lambdas read the list when called, so after a setter they use the new values.
        // Adding 30 to the spacing moves cell 1 along by 30 and its centre by the same, so x grows
        // by 30 + 2 pi × 30 / 1100, about 30.17.
        const float along = static_cast<float>(list->PaddingTop()) +
                            static_cast<float>(index) * (list->CellSize() + list->Spacing());
        const float view = 1100.0f;
        return along + 2.0f * 3.14159265f * (along + list->CellSize() / 2.0f) / view;
    };
    EXPECT_NEAR(x(1), expected(1), 1e-3f);
    // An offset added to the cell's current x instead of its place in the row would pile up over
    // 60 frames and far exceed the tolerance of 0.001.
    Frames(60);
    EXPECT_NEAR(x(1), expected(1), 1e-3f) << "no drift from frame to frame";

    // No frame is stepped between the setter and the check, so the setter itself must move the
    // cells.
    list->set_Spacing(list->Spacing() + 30.0f);
    EXPECT_NEAR(x(1), expected(1), 1e-3f);
    // The size enters twice, in the distance between cells and in the centre of the cell, and it
    // also sets the cell's width, checked below.
    list->set_CellSize(150.0f);
    EXPECT_NEAR(x(1), expected(1), 1e-3f);
    EXPECT_EQ(static_cast<engine::RectTransform*>(Cell(*picker, 1)->transform())->sizeDelta().x, 150.0f);
}

}  // namespace
}  // namespace hud_test
