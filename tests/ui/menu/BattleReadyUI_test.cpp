// The battle-ready screen of the shipped menu: the talent rows (price, maximum level, upgrade, the gold
// offer when gold is short, the gold counter's refresh), the get-prop dialog, the soldier of the 3D
// preview with the main gun in its hand, and the screen's close with and without a start.
#include "ui/menu/BattleReadyUI.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "flow/ui/FPSUIControl.h"
#include "tests/ui/menu/MenuFixture.h"
#include "ui/menu/GameBoot.h"
#include "ui/menu/GetPropUI.h"
#include "ui/menu/RewardAdConfirmUI.h"
#include "ui/menu/TouchHelper.h"
#include "ui/menu/WeaponModelController.h"

namespace menu_test {
namespace {

// Returns null when no copy is active, so it serves both to fetch a screen and to tell that it has
// closed.
template <class T>
T* OnScreen() {
    return ObjectPoolRoot::ActiveCopy<T>();
}

// Tests reach the screen as a player does, by pressing the menu's buttons, and then compare three
// things: what the rows and dialogs show, what LocalData holds in memory, and what a separate
// SaveStore reads from the same path.
class BattleReadyTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The real screen, not the fixture's stand-in.
        engine::Template::UnregisterBuilder("Templates/UI/BattleReadyUI");
    }
    void TearDown() override {
        // The editor flag is static and some tests turn it on, so it is cleared here even when a
        // test ended early.
        engine::Application::SetIsEditor(false);
        MenuTest::TearDown();
    }
    // The menu at `level` (talents are open from level 2) walked to the battle-ready screen.
    void OpenScreen(std::int32_t level = 6) {
        EnterMenuAt(level);
        CloseAll();
        Settle();
        Press(menu_->missiomModeButton);
        Press(menu_->startGameBtn);
        ASSERT_EQ(menu_->curClickState, ClickState::BattleReady);
        screen_ = OnScreen<BattleReadyUI>();
        ASSERT_NE(screen_, nullptr);
        // The cast gives null if the game holds another kind of preview or none, and the next line
        // then stops with a clear message.
        preview_ = dynamic_cast<WeaponModelController*>(game_->WeaponModel);
        ASSERT_NE(preview_, nullptr) << "the menu scene holds the preview";
    }
    // Entries that are empty are skipped, and null comes back when no row has the type, so callers
    // check the result.
    PlayerAttributeItemUI* Row(PlayerAttributeType type) const {
        for (const auto& w : screen_->attributes)
            if (PlayerAttributeItemUI* row = w.Get(); row != nullptr && row->type == type) return row;
        return nullptr;
    }
    // Gold and levels are read from LocalData on each call and not from the row, so a label that
    // was updated without the data is caught.
    static std::int32_t Gold() { return LocalData::Current()->playerGold; }
    static std::int32_t Level(PlayerAttributeType type) {
        return LocalData::Current()->playerBaseAttribute.GetData(type);
    }
    BattleReadyUI* screen_ = nullptr;
    WeaponModelController* preview_ = nullptr;
};

TEST_F(BattleReadyTest, AnUpgradeSpendsItsPriceRaisesTheLevelAndPlaysTheLevelUpOnTheSoldier) {
    OpenScreen();
    IAPHandle::GetGold(100000, true, false);
    PlayerAttributeItemUI* row = Row(PlayerAttributeType::HealthPoint);
    ASSERT_NE(row, nullptr);
    // The row is refreshed after the gold is granted, so that its price and state match the new
    // balance.
    row->UpdateUI();
    ASSERT_FALSE(row->isMaxLevel);
    // The price is copied before the press, because the press refreshes the row for the next
    // level.
    const std::int32_t price = row->costValue;
    ASSERT_GT(price, 0);
    EXPECT_EQ(row->cost.Get()->text(), std::to_string(price));
    EXPECT_TRUE(row->upgradeObj.Get()->activeSelf());
    EXPECT_EQ(row->attributeName.Get()->text(), "LV.0");

    ASSERT_NE(preview_->battleReadyModelController.Get(), nullptr);
    engine::SceneObject* effect = preview_->battleReadyModelController.Get()->effectRoot.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf());
    Press(row->button);
    EXPECT_EQ(Gold(), 100000 - price);
    EXPECT_EQ(Level(PlayerAttributeType::HealthPoint), 1);
    EXPECT_EQ(row->attributeName.Get()->text(), "LV.1");
    EXPECT_TRUE(effect->activeSelf()) << "the soldier shows the level-up";

    // Every level up to the top, then the row is done whatever the gold.
    for (int i = 0; i < 100 && !row->isMaxLevel; ++i) Press(row->button);
    ASSERT_TRUE(row->isMaxLevel);
    const std::int32_t top = Level(PlayerAttributeType::HealthPoint);
    EXPECT_EQ(row->cost.Get()->text(), MultiLanguage::Instance().GetWord(MultiLanguage::Config().Max));
    EXPECT_FALSE(row->button.Get()->interactable());
    EXPECT_FALSE(row->upgradeObj.Get()->activeSelf());
    const std::int32_t gold = Gold();
    // The button no longer responds at the top level, so the handler is called directly to show
    // that it refuses by itself and takes no gold.
    row->OnUpgrade();
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Level(PlayerAttributeType::HealthPoint), top);

    // The run is ended before the store is read, and a new SaveStore on the same path sees only
    // what was really written.
    EndRun();
    engine::SaveStore store(saves_.path());
    const auto saved = store.Load<PlayerBaseAttribute>(LocalData::QV_PlayerBaseAttribute);
    EXPECT_EQ(saved.GetData(PlayerAttributeType::HealthPoint), top);
}

TEST_F(BattleReadyTest, ShortOfGoldTheRowOffersGoldWrittenAtOnceAndTheUpgradeTakesASecondPress) {
    OpenScreen();
    // With the editor flag on, the advertisement pays at once: the gold is there right after
    // OnPlay.
    engine::Application::SetIsEditor(true);
    IAPHandle::GetGold(0, true, false);
    PlayerAttributeItemUI* row = Row(PlayerAttributeType::BaseDamage);
    ASSERT_NE(row, nullptr);
    // The gold counter's "MAIN_GetGold" refreshes the row.
    bz_GlobalEvent<>::Send(EventData::MAIN_GetGold);
    EXPECT_FALSE(row->upgradeObj.Get()->activeSelf());
    EXPECT_EQ(row->cost.Get()->color, engine::Color(1, 0, 0, 1));
    // With no gold the press opens the offer and leaves the level at 0. After the payout the level
    // is still 0, and the player has to press again.
    Press(row->button);
    EXPECT_EQ(Level(PlayerAttributeType::BaseDamage), 0);
    auto* offer = OnScreen<RewardAdConfirmUI>();
    ASSERT_NE(offer, nullptr);
    offer->OnPlay();
    EXPECT_EQ(Gold(), 1200);
    EXPECT_EQ(Level(PlayerAttributeType::BaseDamage), 0) << "the advertisement pays gold, not the upgrade";
    engine::SaveStore store(saves_.path());
    // The default of -1 tells a missing entry from a stored amount. EndRun has not been called, so
    // the payout itself must have saved the gold.
    EXPECT_EQ(store.Load<std::int32_t>(LocalData::QV_PlayerGold, -1), 1200);
    // The test sends no event after the payout, so the row must have been refreshed by the payout
    // itself to turn from red to white.
    EXPECT_EQ(row->cost.Get()->color, engine::Color::white);
}

// The dialog is used twice, first with gold and then with the advertisement, and both ways must
// add the same number of grenades. The amounts are taken from Global::GetPropAdRewardCount, so the
// test holds when that number changes.
TEST_F(BattleReadyTest, TheGetPropDialogSellsTheAdvertisementAmountAndWritesItAtOnce) {
    OpenScreen();
    engine::Application::SetIsEditor(true);
    const std::int32_t before = FPSPropState::GetPropState(FPSPropType::Grenade).count;
    IAPHandle::GetGold(0, true, false);
    bool closed = false;
    FPSUIControl::Instance()->ShowGetPropUI(FPSPropType::Grenade, [&] { closed = true; });
    auto* dialog = OnScreen<GetPropUI>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_GT(dialog->count, 0);
    ASSERT_GT(dialog->cost, 0);
    // A press without enough gold must neither call the callback nor add a prop.
    Press(dialog->propGoldBtn);
    EXPECT_FALSE(closed) << "short of gold the dialog stays open";
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Grenade).count, before);

    // Exactly the price is granted, so a full purchase leaves 0 gold. This also covers the
    // boundary where gold and cost are equal.
    IAPHandle::GetGold(dialog->cost, true, false);
    Press(dialog->propGoldBtn);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Gold(), 0);
    const std::int32_t bought = before + Global::GetPropAdRewardCount(FPSPropType::Grenade);
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Grenade).count, bought);

    // The flag is cleared and the dialog fetched again, because the first one has closed and its
    // callback has already run.
    closed = false;
    FPSUIControl::Instance()->ShowGetPropUI(FPSPropType::Grenade, [&] { closed = true; });
    dialog = OnScreen<GetPropUI>();
    ASSERT_NE(dialog, nullptr);
    Press(dialog->propAdBtn);
    EXPECT_TRUE(closed);
    const std::int32_t granted = bought + Global::GetPropAdRewardCount(FPSPropType::Grenade);
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Grenade).count, granted);
    // As with the gold, the store is read while the run goes on, so saving only at the end would
    // fail here.
    engine::SaveStore store(saves_.path());
    const auto saved = store.Load<std::map<FPSPropType, FPSPropState>>(LocalData::QV_PropState);
    // Checked first because at() throws when the key is missing.
    ASSERT_TRUE(saved.count(FPSPropType::Grenade));
    EXPECT_EQ(saved.at(FPSPropType::Grenade).count, granted) << "a bought prop is in the store at once";
}

TEST_F(BattleReadyTest, TheSoldierHoldsTheMainGunAndGivesItBackToThePreviewOnClose) {
    OpenScreen();
    engine::SceneObject* soldier = preview_->personModel.Get();
    ASSERT_NE(soldier, nullptr);
    // The pointer is kept through the close, since the same gun object has to come back to the
    // preview and not a new copy.
    engine::SceneObject* gun = preview_->currentModel.Get();
    ASSERT_NE(gun, nullptr);
    BattleReadyModelController* hands = preview_->battleReadyModelController.Get();
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ(gun->transform()->parent(), hands->weaponHandel.Get());
    // Turning by touch is off while the soldier holds the gun and must be on again after it is
    // returned.
    EXPECT_FALSE(gun->GetComponent<TouchHelper>()->canRotate);
    ASSERT_NE(hands->rWeapon.Get(), nullptr);
    const std::string& category = hands->rWeapon.Get()->ikCategory;
    // With a start position of 0, rfind can match only at the beginning, so a result of 0 means
    // the category starts with this prefix.
    EXPECT_EQ(category.rfind("UIIK_", 0), 0u);
    EXPECT_EQ(category.find("(Clone)"), std::string::npos);
    ASSERT_NE(hands->currentWeaponIKAdjust, nullptr) << "the soldier's list has the gun's adjustment";
    // The weight of the hand adjustment is given time to rise, and is checked against a bound
    // rather than an exact 1.
    Step(10);
    EXPECT_GT(hands->weaponIKWeight, 0.9f);

    // Closed without a start: the walk goes back to the weapon screen, the gun back to the preview.
    Press(screen_->closeBtn);
    EXPECT_EQ(menu_->curClickState, ClickState::Weapon);
    EXPECT_EQ(preview_->personModel.Get(), nullptr);
    // The soldier is gone right after the press, but the state of the gun is checked one step
    // later. By then it must be back under the preview's container at the zero position, without
    // the vShooterWeapon it had in the hand.
    Step(1);
    EXPECT_TRUE(gun->GetComponent<TouchHelper>()->canRotate);
    EXPECT_EQ(gun->transform()->parent(), preview_->modelContainer.Get());
    EXPECT_EQ(gun->GetComponent<vShooterWeapon>(), nullptr);
    EXPECT_EQ(gun->transform()->localPosition(), engine::Vector3::zero);

    // The play button starts the battle.
    Press(menu_->startGameBtn);
    screen_ = OnScreen<BattleReadyUI>();
    ASSERT_NE(screen_, nullptr);
    // Mission is the mode chosen in OpenScreen; it must survive the close and the second opening
    // to reach the game here.
    Press(screen_->playBtn);
    EXPECT_EQ(game_->currentMode, LevelType::Mission);
}

}  // namespace
}  // namespace menu_test
