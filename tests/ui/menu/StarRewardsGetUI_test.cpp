// The reward-list pop-up: its six slots show as many rewards as it is given (the first six of a longer
// list), each name in its class's colour, and either button closes it once and returns it to its pool.
#include "ui/menu/StarRewardsGetUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/PoolManager.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "tests/support/PrintCase.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Opens the pop-up from its template through the pool, fills it with generated rewards and reads
// the result back from the slots' child objects. A test opens the pop-up, checks it for null,
// calls InitUI and only then looks at slots or presses buttons. The close callback adds to a
// counter in the fixture, so the counter tells how often the pop-up reported its closing.
class StarRewardsGetTest : public MetaTest {
protected:
    // Asks the pool for a copy, not the engine directly. The close test relies on this: it spawns
    // again and compares the object with the one just closed.
    static engine::SceneObject* Spawn() {
        return PoolManager::SpawnObject(
            engine::Resources::Load<engine::Template>("Templates/UI/StarRewardsGetUI"));
    }
    // Gives null both when nothing was spawned and when the object lacks the component, so callers
    // assert before use. Filling the slots is left to the caller.
    StarRewardsGetUI* Open() {
        engine::SceneObject* obj = Spawn();
        if (obj == nullptr) return nullptr;
        auto* popup = obj->GetComponent<StarRewardsGetUI>();
        // The callback holds the fixture's address, so it must not run after the fixture is gone.
        if (popup != nullptr) popup->onClose = [this] { ++closes; };
        return popup;
    }
    // Slot numbers start at 1, and the result of the search is passed on unchecked.
    static engine::Transform* Slot(StarRewardsGetUI* popup, int number) {
        return popup->transform()->Find(std::string(StarRewardsGetUI::kSlotPath) + std::to_string(number));
    }
    // Follows slot, child and text component without a null check, so the template must have them
    // all.
    static std::string SlotText(StarRewardsGetUI* popup, int number, const char* child) {
        return Slot(popup, number)->Find(child)->gameObject()->GetComponent<engine::Text>()->text();
    }
    // `n` rewards cycling through gold, a prop, a gun and a class without a colour; reward k counts k + 1.
    static std::vector<GetUIItemData> Rewards(int n) {
        // This table and the next are read with the same index, so their entries must stay paired.
        // For example k = 5 takes index 1 in both: a Grenade of class Prop, with a count of 6.
        static const GoodsClassType kClasses[] = {GoodsClassType::Gold, GoodsClassType::Prop,
                                                  GoodsClassType::Weapon, GoodsClassType::Zombie};
        static const GoodsType kTypes[] = {GoodsType::Gold, GoodsType::Grenade, GoodsType::AWP,
                                           GoodsType::Zombie1};
        std::vector<GetUIItemData> out;
        for (int k = 0; k < n; ++k) {
            GetUIItemData entry;
            entry.icon = engine::Resources::Load<engine::Sprite>("Sprites/UI/GoldIcon");
            // Counting from 1 makes the expected text of a slot equal to its own number.
            entry.count = k + 1;
            entry.quality = kClasses[k % 4];
            entry.id = kTypes[k % 4];
            entry.name = std::string(ConfigEnumName(entry.id));
            out.push_back(std::move(entry));
        }
        return out;
    }
    int closes = 0;
};

// The list length handed to InitUI and the number of slots expected to be active; the two differ
// only beyond six. The name becomes part of the test's name, so it may hold only letters and
// digits.
struct FillCase {
    const char* name;
    int rewards;
    int shown;
};

class StarRewardsGetFillTest : public StarRewardsGetTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(StarRewardsGetFillTest, ItsSlotsShowTheFirstSixRewardsAndHideTheRest) {
    const FillCase& c = GetParam();
    StarRewardsGetUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->InitUI(Rewards(c.rewards));
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        engine::Transform* slot = Slot(popup, number);
        ASSERT_NE(slot, nullptr);
        // With three rewards, slots 1 to 3 must be active and 4 to 6 inactive. The contents of an
        // inactive slot are not looked at.
        const bool shown = number <= c.shown;
        EXPECT_EQ(slot->gameObject()->activeSelf(), shown);
        if (shown) {
            EXPECT_EQ(SlotText(popup, number, "count"), std::to_string(number));
            EXPECT_EQ(slot->Find("icon")->gameObject()->GetComponent<engine::Image>()->sprite,
                      engine::Resources::Load<engine::Sprite>("Sprites/UI/GoldIcon"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, StarRewardsGetFillTest,
                         ::testing::Values(FillCase{"None", 0, 0}, FillCase{"Three", 3, 3},
                                           FillCase{"Six", 6, 6}, FillCase{"EightShowSix", 8, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarRewardsGetTest, EachNameTakesTheColourOfItsClass) {
    StarRewardsGetUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->InitUI(Rewards(4));
    // In the order in which the rewards cycle through the classes: gold, prop, gun, then the class
    // without a colour. The first three are read from the pop-up, so a recoloured template needs
    // no change here.
    const engine::Color expected[] = {popup->blue, popup->yellow, popup->purple, engine::Color::white};
    const char* names[] = {"Gold", "Grenade", "AWP", "Zombie1"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(names[k]);
        engine::Text* name = Slot(popup, k + 1)->Find("name")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(name->text(), names[k]);
        EXPECT_EQ(name->color, expected[k]);
    }
    // Without these two checks a template that left its colours alike could pass the loop above
    // and prove little.
    EXPECT_NE(popup->blue, engine::Color::white) << "the template gives the classes their own colours";
    EXPECT_NE(popup->yellow, popup->purple);
}

TEST_F(StarRewardsGetTest, EitherButtonClosesItOnceAndReturnsItToItsPool) {
    // Goes over pointers to members, so both buttons run through the same steps.
    for (const auto button : {&StarRewardsGetUI::closeBtn, &StarRewardsGetUI::confirmBtn}) {
        StarRewardsGetUI* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->InitUI(Rewards(2));
        // The counter is not reset between the two rounds, so each round compares with its own
        // starting value.
        const int before = closes;
        Press(popup->*button);
        EXPECT_EQ(closes, before + 1);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        Press(popup->*button);
        EXPECT_EQ(closes, before + 1) << "a closed pop-up calls nobody";
        EXPECT_EQ(Spawn(), popup->gameObject()) << "the next pop-up is the same pooled copy";
        // The spawn just above took the copy out again; giving it back leaves it free for the
        // second button's round.
        PoolManager::ReleaseObject(popup->gameObject());
    }
}

}  // namespace
}  // namespace menu_test
