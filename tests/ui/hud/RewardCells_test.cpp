// The reward cells: the goods cell, the large single-reward cell in its three layouts, the reward icon
// with and without a name, and the press relay of a reward box.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "tests/ui/hud/ResultFixture.h"
#include "ui/hud/AwardIcon.h"
#include "ui/hud/BoxEvent.h"
#include "ui/hud/GoodItem.h"
#include "ui/hud/SkyscraperResUI.h"
#include "ui/hud/WeaponItem.h"

namespace hud_test {
namespace {

// Each widget comes straight from its template and is driven by direct calls. The tests reuse one
// widget for several calls in a row, so they also check that a later call undoes what an earlier
// one left.
class RewardCellsTest : public ResultTest {
protected:
    // The component is looked up on the instantiated root object. Null comes back both when no
    // object was made and when the object has no T, so callers assert on the result before using
    // it.
    template <class T>
    T* Cell(const char* path) {
        engine::SceneObject* obj = engine::Instantiate(engine::Resources::Load<engine::Template>(path));
        return obj != nullptr ? obj->GetComponent<T>() : nullptr;
    }
    // The first reward icon of a tower result copy.
    AwardIcon* Icon() {
        // The tower result is instantiated here but not opened, so the icon is still as the
        // template has it. front() needs at least one entry in icons.
        auto* screen = Cell<SkyscraperResUI>("Templates/UI/SkyscraperResPrefab");
        return screen != nullptr ? screen->icons.front().Get() : nullptr;
    }
    // Reads only the component's own object flag, so a switched-off parent does not make the
    // answer false. A null component counts as not shown.
    static bool Shown(engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    // The weapon layout switches the frame around a text rather than the text itself, so the
    // checks look one level up. The component must have a parent.
    static engine::SceneObject* Parent(engine::Component* c) {
        return c->transform()->parent()->gameObject();
    }
};

TEST_F(RewardCellsTest, AGoodsCellScalesItsIconByTheGoodsClass) {
    GoodItem* cell = Cell<GoodItem>("Templates/UI/GoodItem");
    ASSERT_NE(cell, nullptr);
    // Only ids 2 and 12 expect a smaller icon. The row after 12 expects 1.0 again, so a scale left
    // over from the 0.7 row would fail there.
    const struct {
        std::int32_t id;
        float scale;
    } cases[] = {{1, 1.0f}, {2, 0.5f}, {12, 0.7f}, {60, 1.0f}, {0, 1.0f}, {999, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        cell->SetIcon("Grenade", nullptr, 1200, c.id);
        // Only x and y shrink and z stays 1: id 2 gives (0.5, 0.5, 1).
        EXPECT_EQ(cell->icon->transform()->localScale(), engine::Vector3(c.scale, c.scale, 1.0f));
        EXPECT_EQ(cell->countText->text(), "+1200") << "no group separators";
        EXPECT_EQ(cell->nameText->text(), "Grenade");
    }
    // Runs on the cell that still shows "+1200" from the last row, so the sign has to replace the
    // number.
    cell->UpdateUnlimitedCount();
    EXPECT_EQ(cell->countText->text(), "\u221e");
}

TEST_F(RewardCellsTest, TheLargeCellLaysOutAWeaponAPropAndGold) {
    WeaponItem* cell = Cell<WeaponItem>("Templates/UI/WeaponItem");
    ASSERT_NE(cell, nullptr);
    // The cast result is used unchecked, so pass only components whose transform is a
    // RectTransform.
    auto anchored = [](engine::Component* c) {
        return dynamic_cast<engine::RectTransform*>(c->transform())->anchoredPosition();
    };

    // The three layouts run on one cell in this order. Each has to set position, visibility and
    // text anew and cannot count on the template's state.
    cell->ShowWeaponItemGet(nullptr, "AK-47");
    EXPECT_EQ(cell->topWeaponGetText->text(), "AK-47");
    EXPECT_EQ(cell->icon->transform()->localScale(), engine::Vector3(1.6f, 1.6f, 1.0f));
    EXPECT_EQ(anchored(cell->icon.Get()), engine::Vector2(26, 10));
    EXPECT_FALSE(cell->bg->activeSelf());
    EXPECT_FALSE(cell->downBase->activeSelf());
    EXPECT_FALSE(Parent(cell->slantText.Get())->activeSelf());
    EXPECT_FALSE(Shown(cell->countText.Get()));
    EXPECT_TRUE(Parent(cell->topWeaponGetText.Get())->activeSelf());

    cell->ShowPropItemGet(nullptr, "Grenade", 0);
    // The icon has to leave the weapon layout's (26, 10) for the prop layout's own place.
    EXPECT_EQ(anchored(cell->icon.Get()), engine::Vector2(0, 25));
    EXPECT_FALSE(Shown(cell->countText.Get())) << "a count of 0 shows no count";
    cell->ShowPropItemGet(nullptr, "Grenade", 1200);
    EXPECT_TRUE(Shown(cell->countText.Get()));
    EXPECT_EQ(cell->countText->text(), "+1,200") << "grouped";

    // Gold is asked for with no sprite, so the count decides which icon shows: 0 keeps the
    // ordinary one, 35000 swaps it for goldIcon.
    cell->SetIcon(nullptr, "Gold", 0);
    EXPECT_FALSE(cell->goldIcon->activeSelf()) << "a gold count of 0 shows the empty icon instead";
    EXPECT_TRUE(Shown(cell->icon.Get()));
    cell->SetIcon(nullptr, "Gold", 35000);
    EXPECT_TRUE(cell->goldIcon->activeSelf());
    EXPECT_FALSE(Shown(cell->icon.Get()));
    EXPECT_EQ(cell->countText->text(), "+35,000");
    // Here the cell itself is placed as well as its icon, and the icon returns to the centre from
    // the prop layout's (0, 25).
    EXPECT_EQ(anchored(cell), engine::Vector2(0, -4));
    EXPECT_EQ(anchored(cell->icon.Get()), engine::Vector2(0, 0));
}

TEST_F(RewardCellsTest, ARewardIconShowsItsMarksOnlyWithAName) {
    AwardIcon* icon = Icon();
    ASSERT_NE(icon, nullptr);
    // label and isTrue are the arguments passed in; the four flags after them are the visibility
    // expected from that pair.
    struct Case {
        const char* name;
        std::optional<std::string> label;
        bool isTrue;
        bool trueMark, falseMark, mask, nameShown;
    };
    // With a label, isTrue chooses between the two marks, and the mask goes with the false one.
    // Without a label both values of isTrue expect the same bare icon. The unnamed rows come last,
    // so they also show that marks and name left by the named rows are taken down.
    const Case cases[] = {{"NamedGot", "Gold", true, true, false, false, true},
                          {"NamedMissed", "Gold", false, false, true, true, true},
                          {"UnnamedGot", std::nullopt, true, false, false, false, false},
                          {"UnnamedMissed", std::nullopt, false, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        icon->SetIcon(GoodsType::Gold, 300, 1.0f, c.label, c.isTrue);
        EXPECT_EQ(icon->trueGo->activeSelf(), c.trueMark);
        EXPECT_EQ(icon->falseGo->activeSelf(), c.falseMark);
        EXPECT_EQ(Shown(icon->mask.Get()), c.mask);
        EXPECT_EQ(Shown(icon->nameText.Get()), c.nameShown);
        EXPECT_EQ(icon->countText->text(), "300") << "no plus sign";
    }
    // The last row was gold as well, so the icon must hold the gold sprite. The comparison relies
    // on a second load of the same path giving an equal reference.
    EXPECT_EQ(icon->icon->sprite, engine::Resources::Load<engine::Sprite>("Sprites/UI/SingleGoldIcon"));
    icon->SetAwarded(true);
    EXPECT_TRUE(icon->awarded->activeSelf());
}

TEST_F(RewardCellsTest, ARewardIconScalesGoldWholeAndEverythingElseFlatter) {
    AwardIcon* icon = Icon();
    ASSERT_NE(icon, nullptr);
    // For gold the argument goes to all three axes, z included: 0.8 gives (0.8, 0.8, 0.8). For the
    // other goods an argument of 1.0 comes out as 0.4 in x and y, with z at 1.
    icon->SetIcon(GoodsType::Gold, 1, 0.8f, std::nullopt, false);
    EXPECT_EQ(icon->icon->transform()->localScale(), engine::Vector3(0.8f, 0.8f, 0.8f));
    for (GoodsType other : {GoodsType::Grenade, GoodsType::Zombie1, GoodsType::None}) {
        SCOPED_TRACE(static_cast<int>(other));
        icon->SetIcon(other, 1, 1.0f, std::nullopt, false);
        EXPECT_EQ(icon->icon->transform()->localScale(), engine::Vector3(0.4f, 0.4f, 1.0f));
    }
    // Reads the state left by None, the last value of the loop. The gold sprite set by the first
    // call must be gone by then.
    EXPECT_EQ(icon->icon->sprite, nullptr) << "no goods sprite for goods without one";
}

TEST_F(RewardCellsTest, ABoxRelaysPressAndRelease) {
    engine::SceneObject* obj = engine::SceneObject::Create("Box");
    auto* box = obj->AddComponent<BoxEvent>();
    engine::PointerEventData e;
    box->OnPointerDown(e);  // no callback: nothing happens
    // The callback holds this vector by reference, so the vector has to outlive the presses below.
    std::vector<bool> presses;
    box->OnPress = [&presses](bool down) { presses.push_back(down); };
    box->OnPointerDown(e);
    box->OnPointerUp(e);
    // Two downs were sent but one is recorded, because the first came before OnPress was set and
    // is not replayed.
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace hud_test
