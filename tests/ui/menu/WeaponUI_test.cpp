// The weapon screen of the shipped menu, on a returning player's profile: what its cells and buttons show
// for owned, locked and tried weapons, equipping, the one-battle trial, the gold unlock and the gold offer
// when gold is short, each checked again on the profile read back by a second run.
#include "ui/menu/WeaponUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/data/BattleData.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "flow/ui/FPSUIControl.h"
#include "tests/ui/menu/MenuFixture.h"
#include "ui/menu/GameBoot.h"
#include "ui/menu/RewardAdConfirmUI.h"
#include "ui/menu/WeaponRewardUI.h"
#include "ui/menu/WeaponScrollCell.h"

namespace menu_test {
namespace {

// Drives the weapon screen inside the booted menu: a test opens the shop, selects a gun by type,
// presses the buttons on offer and checks both the screen and the profile. Where saving matters,
// the run is ended and a second one is booted on the same save folder, or the store is read
// directly. Advertisements are finished at once by switching the application to editor mode, a
// global flag that is cleared after each test. Pop-ups are found through the object pool, as they
// are not part of the weapon screen.
bool Shown(const engine::Weak<engine::Button>& b) {
    return b.Get() != nullptr && b.Get()->gameObject()->activeInHierarchy();
}

class ShopTest : public MenuTest {
protected:
    // The editor flag is global and would carry over into later tests if it were left on. It is
    // cleared for every test, including those that never set it.
    void TearDown() override {
        engine::Application::SetIsEditor(false);
        MenuTest::TearDown();
    }
    // The menu at level 4 (the weapon shop is open from level 1) with the weapon screen open.
    void OpenShop() {
        EnterMenuAt(4);
        CloseAll();
        Settle();
        Press(menu_->missiomModeButton);
        ASSERT_EQ(menu_->curClickState, ClickState::Weapon);
        // The pointer belongs to the menu of the present run.
        shop_ = menu_->weaponUI.Get()->GetComponent<WeaponUI>();
        ASSERT_NE(shop_, nullptr) << "the menu holds the weapon screen";
        Step(2);
    }
    // A second run on the same save folder, back in the menu.
    void Reopen() {
        // The old runtime is destroyed before the new one is made, so the two never exist side by
        // side, and the fixture is then pointed at the new one. The shop pointer is not renewed:
        // after this call tests look only at the profile.
        EndRun();
        rt_.reset();
        rt_ = std::make_unique<engine::Runtime>();
        Use(*rt_);
        const BootResult boot = RunBootToMenu(*rt_, 3600);
        ASSERT_TRUE(boot.ok) << boot.failure;
        Step(2);
    }
    // Selects the gun in its tab.
    void SelectGun(FPSShooterWeaponType type) {
        const FPSWeaponEquipState slot = FPSWeaponState::GetSlot(type);
        shop_->SelectSlot(slot, shop_->GetLockWeaponIndex(slot, type));
        ASSERT_EQ(shop_->currentData.CheckWeaponType(), type);
    }
    template <class T>
    static T* OnScreen() {
        // Null when no copy is active, which tests use to show that a pop-up has closed.
        return ObjectPoolRoot::ActiveCopy<T>();
    }

    // Looks up the current profile on each call, so it also works after a second run has loaded
    // its own.
    static std::int32_t Gold() { return LocalData::Current()->playerGold; }
    WeaponUI* shop_ = nullptr;
};

TEST_F(ShopTest, TheScreenOpensOnTheMainGunAndListsEachTabInTheAssetsOrder) {
    OpenShop();
    EXPECT_EQ(shop_->currentSlotState, FPSWeaponEquipState::Equip2MainSlot);
    ASSERT_TRUE(shop_->hasSelection());
    ASSERT_FALSE(shop_->mainWeaponDatas.empty());
    EXPECT_EQ(shop_->mainWeaponDatas.front().CheckWeaponType(), FPSShooterWeaponType::P2000);
    for (const auto& item : shop_->mainWeaponDatas)
        EXPECT_EQ(FPSWeaponState::GetSlot(item.CheckWeaponType()), FPSWeaponEquipState::Equip2MainSlot);
    EXPECT_EQ(shop_->zombieWeaponDatas.size(), 3u);
    EXPECT_TRUE(shop_->propDatas.size() > 0u);
    // The grid keeps a screenful of cells whatever the length of the list.
    WeaponScrollView* grid = shop_->weaponScroll.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_LT(grid->cellCount(), static_cast<int>(shop_->mainWeaponDatas.size()));
    EXPECT_GT(grid->cellCount(), 0);

    // The prop tab shows the get button alone; a gun of the task kind its shortcut.
    SelectGun(FPSShooterWeaponType::DualElites);
    EXPECT_TRUE(Shown(shop_->TaskGetWeapon));
    Press(shop_->propBtn);
    EXPECT_EQ(shop_->currentSlotState, FPSWeaponEquipState::Equip2PropSlot);
    EXPECT_FALSE(Shown(shop_->TaskGetWeapon)) << "switching to props hides the task shortcut";
    EXPECT_TRUE(Shown(shop_->adPropBtn));
    EXPECT_FALSE(Shown(shop_->equipBtn));
    EXPECT_FALSE(Shown(shop_->adTryBtn));
    EXPECT_FALSE(Shown(shop_->goldUnlockWeapon));
}

TEST_F(ShopTest, AGoldUnlockEquipsAndAnnouncesTheGunAndOutlivesAReopenedProfile) {
    OpenShop();
    IAPHandle::GetGold(600, true, true);
    // Read after the gift of gold, so the later difference is the price of 500 alone.
    const std::int32_t before = Gold();
    SelectGun(FPSShooterWeaponType::P90);
    // The gun must start locked, or the unlock below would prove nothing.
    ASSERT_FALSE(shop_->currentData.GetWeaponIsUnlock());
    EXPECT_TRUE(Shown(shop_->goldUnlockWeapon));
    EXPECT_TRUE(Shown(shop_->adTryBtn));
    EXPECT_EQ(shop_->goldUnlockTxt.Get()->text(), "500");
    Press(shop_->goldUnlockWeapon);
    EXPECT_EQ(Gold(), before - 500);
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::P90));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::P90));
    EXPECT_FALSE(Shown(shop_->goldUnlockWeapon));
    EXPECT_TRUE(Shown(shop_->equipedBtn));
    EXPECT_NE(OnScreen<IItemGetUI>(), nullptr) << "the item-received screen announces the gun";

    // Equipping another gun of the slot takes the mark off the first.
    SelectGun(FPSShooterWeaponType::MP5);
    ASSERT_TRUE(Shown(shop_->equipBtn));
    Press(shop_->equipBtn);
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::MP5));
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::P90));

    Reopen();
    // The second run must find the payment, the unlock and the later equip together. P90 stays
    // owned although it is no longer equipped.
    EXPECT_EQ(Gold(), before - 500);
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::P90));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::MP5));
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::P90));
}

TEST_F(ShopTest, ATriedGunCountsAsOwnedUntilTheMenuReturnsAndIsNeverSavedAsUnlocked) {
    OpenShop();
    engine::Application::SetIsEditor(true);  // advertisements are watched at once
    // The battle data is static and may still hold a trial from an earlier test.
    BattleData::Player.ClearAdTyrWeaponState();
    SelectGun(FPSShooterWeaponType::AK47);
    ASSERT_TRUE(Shown(shop_->adTryBtn));
    Press(shop_->adTryBtn);
    EXPECT_TRUE(shop_->IsAdTryWeapon(FPSShooterWeaponType::AK47));
    // The screen's item counts the trial as an unlock, while the profile check below still says
    // locked, although the gun is equipped. The difference keeps a trial from becoming ownership.
    EXPECT_TRUE(shop_->currentData.GetWeaponIsUnlock());
    EXPECT_FALSE(Shown(shop_->adTryBtn));
    EXPECT_FALSE(Shown(shop_->goldUnlockWeapon)) << "a try counts as unlocked";
    EXPECT_TRUE(Shown(shop_->equipedBtn));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::AK47));
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::AK47));
    EXPECT_TRUE(BattleData::Player.IsAdTryWeapon(FPSShooterWeaponType::AK47))
        << "the next battle knows the gun is tried";
    // The selected gun's cell must agree with the buttons: no lock, and the equipped mark on.
    auto* cell = dynamic_cast<WeaponScrollCell*>(shop_->weaponScroll.Get()->CellOf(shop_->currentIndex));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->lockObj.Get()->activeSelf());
    EXPECT_TRUE(cell->equipObj.Get()->activeSelf());

    // The menu comes back after the battle: the slot's default gun is equipped again.
    menu_->SetActive(false);
    menu_->SetActive(true);
    EXPECT_FALSE(shop_->IsAdTryWeapon(FPSShooterWeaponType::AK47));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(
        FPSWeaponState::GetDefaultWeapon(FPSWeaponEquipState::Equip2MainSlot)));
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::AK47));

    // The live profile was right already; the second run shows that neither the unlock nor the
    // equipped mark was left in the save.
    Reopen();
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::AK47));
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType::AK47));
}

TEST_F(ShopTest, ShortOfGoldAnUnlockSpendsNothingAndTheOfferedGoldIsWrittenAtOnce) {
    OpenShop();
    engine::Application::SetIsEditor(true);
    // The rest of the test depends on a balance of exactly 0: the unlock must fail, and the gold
    // afterwards must equal the offer alone.
    IAPHandle::GetGold(0, true, false);
    SelectGun(FPSShooterWeaponType::M249);
    Press(shop_->goldUnlockWeapon);
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType::M249));
    EXPECT_EQ(Gold(), 0);
    auto* dialog = OnScreen<RewardAdConfirmUI>();
    ASSERT_NE(dialog, nullptr) << "the gold offer opens";
    EXPECT_EQ(dialog->getValue, 1200);
    // Calls the dialog's handler directly; in editor mode the reward follows within the call, so
    // the gold can be checked on the next line.
    dialog->OnPlay();
    EXPECT_EQ(Gold(), 1200);
    // Already in the store, before any deferred write: a killed game keeps the gold.
    engine::SaveStore store(saves_.path());
    EXPECT_EQ(store.Load<std::int32_t>(LocalData::QV_PlayerGold, -1), 1200);
}

TEST_F(ShopTest, AnAttributeBarGrowsAndShrinksAtTwoBarsASecondOrJumps) {
    OpenShop();
    ProtertyItemUI* bar = shop_->damageCell.Get();
    ASSERT_NE(bar, nullptr);
    // Lets the screen's own bar movement finish, so it cannot disturb the widths measured below.
    Step(60);
    const float full = bar->defaultWidth;
    ASSERT_GT(full, 0.0f);
    // The last argument chooses between a jump and a movement. Here the width must be right
    // without a single step.
    bar->UpdateUI(ProtertyType::Damage, 0.2f, "70", false);
    EXPECT_FLOAT_EQ(bar->image.Get()->sizeDelta().x, 0.2f * full);
    EXPECT_EQ(bar->protertyValue.Get()->text(), "70");
    // From 0.2 to 0.8 is 0.6 of a bar, which takes 0.3 s at two bars a second, or 18 steps of a
    // sixtieth.
    bar->UpdateUI(ProtertyType::Damage, 0.8f, "280", true);
    Step(9);  // 0.15 s of 0.3 s
    EXPECT_TRUE(bar->isAnimating());
    EXPECT_GT(bar->currProgress, 0.2f);
    EXPECT_LT(bar->currProgress, 0.8f);
    // With the 9 steps before, this makes 21, three more than the movement needs; the bar must
    // stop at its target and not run past it.
    Step(12);
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_FLOAT_EQ(bar->image.Get()->sizeDelta().x, 0.8f * full);
    // The same distance downwards, so 21 steps are enough again.
    bar->UpdateUI(ProtertyType::Damage, 0.2f, "70", true);
    Step(21);
    EXPECT_FLOAT_EQ(bar->currProgress, 0.2f);
}

TEST_F(ShopTest, TheEnergyPopUpUnlocksAnAdvertisementGunOnItsLastEnergy) {
    OpenShop();
    engine::Application::SetIsEditor(true);
    const FPSShooterWeaponType gun = FPSShooterWeaponType::DesertEagle_G;
    const std::int32_t cost = FPSWeaponState::GetWeaponEnergyMax(gun);
    // Keeps the energy given below, two less than the cost, from going negative.
    ASSERT_GT(cost, 1);
    // Leaves the gun two short. Each press adds one energy: the first brings it to cost - 1 and it
    // stays locked, the second reaches the cost and unlocks it.
    IAPHandle::GetWeapon(gun, cost - 2, true);
    SelectGun(gun);
    ASSERT_TRUE(Shown(shop_->AdGetWeapon));
    // Stays empty until the callback runs, so a pop-up that never reported is told apart from one
    // that reported false. The callback writes to this local, so the pop-up has to be closed
    // before the test ends.
    std::optional<bool> closed;
    FPSUIControl::Instance()->OpenWeaponRewardUI([&](bool unlocked) { closed = unlocked; }, gun);
    auto* popup = OnScreen<WeaponRewardUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->unlockButton.Get()->interactable());
    Press(popup->unlockButton);
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsUnlock(gun));
    Press(popup->unlockButton);
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsUnlock(gun));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(gun));
    EXPECT_FALSE(popup->unlockButton.Get()->interactable()) << "an owned gun's button stops working";
    EXPECT_EQ(popup->buttonTxt.Get()->text(),
              MultiLanguage::Instance().GetWord(MultiLanguage::Config().Owned));
    Press(popup->closeButton);
    ASSERT_TRUE(closed.has_value());
    // The callback reports the unlock when the pop-up closes, not when the gun is unlocked.
    EXPECT_TRUE(*closed);
    EXPECT_EQ(OnScreen<WeaponRewardUI>(), nullptr);

    // Opened again on the owned gun: the button does nothing from the start.
    FPSUIControl::Instance()->OpenWeaponRewardUI(nullptr, gun);
    popup = OnScreen<WeaponRewardUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->unlockButton.Get()->interactable());
}

}  // namespace
}  // namespace menu_test
