// The item-received pop-up: which pages a table of goods gives, what each page shows, the button that
// leads through them and the close, and the opening delay.
#include "ui/hud/ItemGetUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PrintCase.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/hud/GoodItem.h"
#include "ui/hud/WeaponItem.h"

namespace hud_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// What one page shows.
struct Page {
    int largeCells;         // large cells under the weapon root (the weapon, or one good)
    int goodsCells;         // goods cells in the row
    const char* indicator;  // the page indicator's text when shown, "" when hidden
    const char* button;
    bool energyBar;
};

// A table of goods and the pages it must give, in the order the button leads through them.
struct PagesCase {
    const char* name;
    // Amounts go with the goods. For a gun, -1 stands for the whole weapon and a positive number
    // for energy towards it.
    std::vector<std::pair<GoodsType, std::int32_t>> goods;
    std::vector<Page> pages;
    // The large cell's top banner on the first page.
    const char* firstBanner;
};

// Counts the cells a player would see: a missing or hidden root gives 0 whatever it holds, and
// inactive children are skipped. `large` picks which of the two cell components to look for.
int LiveChildrenWith(engine::SceneObject* root, bool large) {
    int n = 0;
    if (root == nullptr || !root->activeSelf()) return 0;
    for (engine::Transform* c : root->transform()->Children()) {
        engine::SceneObject* o = c->gameObject();
        if (!o->activeSelf()) continue;
        if (large ? o->GetComponent<WeaponItem>() != nullptr : o->GetComponent<GoodItem>() != nullptr) ++n;
    }
    return n;
}

class ItemPages : public ResultTest, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(ItemPages, ShowEachPageInTurnAndCloseOnce) {
    const PagesCase& c = GetParam();
    // 30 energy already granted to the AK47 before the screen opens.
    IAPHandle::GetWeapon(FPSShooterWeaponType::AK47, 30, true);
    std::vector<GoodsType> types;
    std::vector<std::int32_t> amounts;
    // ShowUnlockUI takes two lists matched by position, so the pairs are split in step.
    for (const auto& [type, amount] : c.goods) {
        types.push_back(type);
        amounts.push_back(amount);
    }
    int closed = 0;
    // With a delay of 0 the first page is built during this call, which is why the banner can be
    // checked before a frame has run.
    FPSUIControl::Instance()->ShowUnlockUI(
        types, [&closed] { ++closed; }, amounts, 0.0f);
    ItemGetUI* screen = OnScreen<ItemGetUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title->text(), "Congratulations");
    if (WeaponItem* large = screen->weaponShowItem.Get()) {
        EXPECT_EQ(large->topWeaponGetText->text(), c.firstBanner);
    }

    for (std::size_t i = 0; i < c.pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        Frames(1);
        const Page& p = c.pages[i];
        EXPECT_EQ(LiveChildrenWith(screen->weaponRoot.Get(), true), p.largeCells);
        EXPECT_EQ(LiveChildrenWith(screen->propRoot.Get(), false), p.goodsCells);
        engine::Text* indicator = screen->desTexT.Get();
        // A hidden indicator counts as "", whatever text it still carries, to match the way Page
        // describes it.
        const bool shown = indicator->gameObject()->activeSelf();
        EXPECT_EQ(shown ? indicator->text() : std::string(), p.indicator);
        EXPECT_EQ(screen->buttonText->text(), p.button);
        EXPECT_EQ(screen->pieceSlider->gameObject()->activeSelf(), p.energyBar);
        // The close callback must not have run while a page is still showing; only the click on
        // the last page may trigger it.
        EXPECT_EQ(closed, 0);
        // One button does both jobs: it turns to the next page, and on the last page it closes the
        // screen.
        screen->closeButton->onClick();
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(OnScreen<ItemGetUI>(), nullptr) << "back in its pool";
    // The pointer is still usable because the screen was pooled, not destroyed. It must hold no
    // cells by then, or the next opening would start with old ones.
    EXPECT_TRUE(screen->propGameobjects.empty());
    EXPECT_EQ(screen->weaponShowItem.Get(), nullptr);
}

// The button reads "Next" until the last page, which reads "Get". The page indicator stays hidden
// for a single page and also for gun energy followed by props. Gold shares the row when a prop
// comes with it, but gold alone takes the large cell. After a gun, that cell must replace the
// gun's, so the count on page two is 1 and not 2. Two guns give one page, showing the later one.
INSTANTIATE_TEST_SUITE_P(
    Tables, ItemPages,
    ::testing::Values(
        PagesCase{"AGunUnlockedAlone", {{GoodsType::AK47, -1}}, {{1, 0, "", "Get", false}}, "AK-47"},
        PagesCase{"GunEnergyThenTwoProps",
                  {{GoodsType::AK47, 30}, {GoodsType::Grenade, 2}, {GoodsType::Cartridge, 1}},
                  {{1, 0, "", "Next", true}, {0, 2, "", "Get", false}},
                  "AK-47"},
        PagesCase{"ZombieArmsThenGoldAndAProp",
                  {{GoodsType::Zombie1, 1}, {GoodsType::Grenade, 2}, {GoodsType::Gold, 100}},
                  {{1, 0, "1/2", "Next", false}, {0, 2, "2/2", "Get", false}},
                  ""},
        PagesCase{"AGunThenOneGoldLeavesNoGunCell",
                  {{GoodsType::AK47, -1}, {GoodsType::Gold, 500}},
                  {{1, 0, "1/2", "Next", false}, {1, 0, "2/2", "Get", false}},
                  "AK-47"},
        PagesCase{"OnlyGold", {{GoodsType::Gold, 1200}}, {{1, 0, "", "Get", false}}, "Gold"},
        PagesCase{"TheLastOfTwoWeaponsIsShown",
                  {{GoodsType::AK47, -1}, {GoodsType::AWP, -1}},
                  {{1, 0, "", "Get", false}},
                  "AWP"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, TheEnergyPageShowsTheBarWithTheGrantAndTheGain) {
    IAPHandle::GetWeapon(FPSShooterWeaponType::AK47, 60, true);
    FPSUIControl::Instance()->ShowUnlockUI(FPSShooterWeaponType::AK47, nullptr, 60, 0.0f);
    ItemGetUI* screen = OnScreen<ItemGetUI>();
    ASSERT_NE(screen, nullptr);
    // The AK47 needs 150 energy, so the 60 granted above fill 0.4 of the bar, while the text gives
    // the gain passed to the call.
    EXPECT_FLOAT_EQ(screen->pieceSlider->value(), 60.0f / 150.0f);
    EXPECT_TRUE(screen->pieceText->gameObject()->activeSelf());
    EXPECT_EQ(screen->pieceText->text(), "+60");
}

TEST_F(ResultTest, TheGoodsRowShowsEachGoodWithItsCountAndScale) {
    // With no weapon among the goods, the row is the first page and can be read straight after the
    // call.
    FPSUIControl::Instance()->ShowUnlockUI({GoodsType::Gold, GoodsType::Grenade, GoodsType::Cartridge},
                                           nullptr, {1200, 3, 2}, 0.0f);
    ItemGetUI* screen = OnScreen<ItemGetUI>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->propGameobjects.size(), 3u);
    struct Cell {
        const char* name;
        const char* count;
        float scale;
    };
    // Cartridges show an infinity sign in place of the 2 passed in. Gold keeps its full size while
    // the props are drawn at half scale, and its count in the row has no thousands separator.
    const Cell expected[] = {{"Gold", "+1200", 1.0f}, {"Grenade", "+3", 0.5f}, {"Cartridge", "\u221e", 0.5f}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        GoodItem* cell = screen->propGameobjects[i]->GetComponent<GoodItem>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->nameText->text(), expected[i].name) << "in the order they were added";
        EXPECT_EQ(cell->countText->text(), expected[i].count);
        EXPECT_FLOAT_EQ(cell->icon->transform()->localScale().x, expected[i].scale);
    }
    // Gold takes its picture from the screen itself, so the cell must hold that very sprite.
    EXPECT_EQ(screen->propGameobjects[0]->GetComponent<GoodItem>()->icon->sprite, screen->goldSprite);
}

TEST_F(ResultTest, ADelayOpensThePagesAfterThatMuchGameTime) {
    FPSUIControl::Instance()->ShowUnlockUI(1200, false, nullptr, 1.0f);
    ItemGetUI* screen = OnScreen<ItemGetUI>();
    // The screen is there at once; the delay holds back just its pages.
    ASSERT_NE(screen, nullptr);
    // Checks either side of the one-second delay: nothing at 0.9 seconds, the page at 1.1.
    Seconds(0.9f);
    EXPECT_EQ(screen->weaponShowItem.Get(), nullptr);
    Seconds(0.2f);
    ASSERT_NE(screen->weaponShowItem.Get(), nullptr);
    // In the large cell the gold is grouped, unlike the "+1200" of the goods row.
    EXPECT_EQ(screen->weaponShowItem->countText->text(), "+1,200");
}

}  // namespace
}  // namespace hud_test
