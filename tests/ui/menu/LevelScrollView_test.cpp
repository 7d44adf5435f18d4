/*
 * Drives a ten-level carousel through its public calls and through a simulated touch, and checks
 * what it reports, where it scrolls and how its cells look. Carousel builds the scene in code,
 * fills the list, steps one frame and logs each report as a pair of level and force flag. The
 * tests then select a cell, let the runtime advance and compare the log with the scroller
 * position. Indexes start at 0 and levels at 1, so index 3 is reported as level 4. A report
 * arrives at the moment of selection, while the scroll takes another 0.35 s.
 */
#include "ui/menu/LevelScrollView.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "ui/menu/LevelScrollCell.h"

using namespace engine;

namespace {

// A carousel of ten levels, 1000 pixels wide across the middle of a 1280 × 720 screen, five cells across.
struct Carousel {
    Runtime rt;
    LevelScrollView* view = nullptr;
    Scroller* scroller = nullptr;
    std::vector<std::pair<int, bool>> selections;  // (level, force)
    std::shared_ptr<Sprite> lockSprite = std::make_shared<Sprite>();

    Carousel() {
        SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* obj = SceneObject::CreateWith<RectTransform>("Carousel", canvas);
        static_cast<RectTransform*>(obj->transform())->set_sizeDelta({1000, 240});
        obj->AddComponent<Image>();
        scroller = obj->AddComponent<Scroller>();
        scroller->scrollDirection = Scroller::Direction::Horizontal;
        scroller->scrollSensitivity = 5.0f;
        view = obj->AddComponent<LevelScrollView>();
        view->scroller = scroller;
        // Neighbouring cells stand a fifth of the view apart: 0.2 × 1000 = 200 pixels between
        // centres. With cells 160 wide that leaves gaps of 40.
        view->cellInterval = 0.2f;
        view->cellPrefab = Template::Parse(reflect::Json::parse(R"({
            "name": "Cell", "rect": {"sizeDelta": [160, 200]},
            "components": [{"type": "Image"}, {"type": "Button"},
                           {"type": "LevelScrollCell", "fields": {"image": ".", "button": ".", "message": "Message"}}],
            "children": [{"name": "Message", "rect": {}, "components": [{"type": "Text"}]}]})"),
                                           "test", "Cell");
        view->Initialize();
        // The callback captures this, so a Carousel must stay where it was built; the tests keep
        // it as a local and never copy it.
        view->OnSelectionChanged([this](const LevelScrollItemData& item, bool force) {
            selections.emplace_back(item.Level, force);
        });
        std::vector<LevelScrollItemData> items;
        for (int level = 1; level <= 10; ++level) items.push_back(LevelScrollItemData{level});
        view->UpdateData(items);
        // One frame runs before a test starts, so that the cells are laid out when it asks for
        // them.
        rt.StepFrame();
    }
    void Settle() {
        // Gives up after the limit of 600, so a scroll that never ends cannot hang the test.
        rt.RunUntil([this] { return !view->IsScrolling(); }, 600);
    }
    LevelScrollCell* CellOf(int index) const { return dynamic_cast<LevelScrollCell*>(view->CellOf(index)); }
};

}  // namespace

TEST(LevelScrollView, ForcedSelectionAlwaysReportsWhileAnUnforcedOneIgnoresTheSelectedIndex) {
    Carousel c;
    c.view->SelectCell(3, false);
    EXPECT_EQ(c.selections, (std::vector<std::pair<int, bool>>{{4, false}}));
    EXPECT_TRUE(c.view->IsScrolling());
    // 0.2 s lies inside the 0.35 s scroll, and the second 0.2 s takes it past the end.
    c.rt.RunFor(0.2f);
    EXPECT_TRUE(c.view->IsScrolling());
    c.rt.RunFor(0.2f);
    EXPECT_FALSE(c.view->IsScrolling()) << "the scroll takes 0.35 s";
    EXPECT_FLOAT_EQ(c.scroller->position(), 3.0f);
    EXPECT_EQ(c.selections.size(), 1u) << "the landing on the selected cell is no new selection";

    // The selected index again: nothing at all; forced: reported with force and scrolled again.
    c.view->SelectCell(3, false);
    EXPECT_FALSE(c.view->IsScrolling());
    EXPECT_EQ(c.selections.size(), 1u);
    c.view->SelectCell(3, true);
    EXPECT_EQ(c.selections.back(), std::make_pair(4, true));
    EXPECT_TRUE(c.view->IsScrolling());
    c.Settle();

    // Outside the list: ignored unless forced.
    c.view->SelectCell(-1, false);
    // The ten levels have indexes 0 to 9, so 10 is the first one past the end.
    c.view->SelectCell(10, false);
    EXPECT_EQ(c.selections.size(), 2u);
    c.view->SelectNextCell();
    EXPECT_EQ(c.selections.back(), std::make_pair(5, false));
    // Called while the scroll to index 4 is still under way. The step back counts from the
    // selected index, which changed at once, and not from the scroller's position.
    c.view->SelectPrevCell();
    EXPECT_EQ(c.selections.back(), std::make_pair(4, false));
    EXPECT_EQ(c.view->context.SelectedIndex, 3);
}

TEST(LevelScrollView, AClickOnASideCellBringsItToTheMiddle) {
    Carousel c;
    // Forced, so that it scrolls and reports whatever was selected before. The log is cleared
    // afterwards to leave just the click's own report.
    c.view->SelectCell(0, true);
    c.Settle();
    c.selections.clear();
    // Level 2 sits one slot right of the middle: 0.7 across the view, 840 on the screen.
    LevelScrollCell* side = c.CellOf(1);
    ASSERT_NE(side, nullptr);
    EXPECT_FLOAT_EQ(side->currentPosition, 0.7f);
    // The view spans 140 to 1140 on the screen, so 0.7 across it is 140 + 700 = 840. Press and
    // release come at the same point on separate frames, which makes a click and not a drag.
    InputDriver::BeginTouch(0, {840, 360});
    c.rt.StepFrame();
    InputDriver::EndTouch(0, {840, 360});
    c.rt.StepFrame();
    EXPECT_EQ(c.selections, (std::vector<std::pair<int, bool>>{{2, false}}));
    c.rt.RunFor(0.4f);
    EXPECT_FLOAT_EQ(c.scroller->position(), 1.0f);
    EXPECT_FLOAT_EQ(c.CellOf(1)->currentPosition, 0.5f);
}

TEST(LevelScrollView, CellsShowLockedOpenAndSelectedLevels) {
    Carousel c;
    // Without a profile the current level is 1: level 2 is locked, level 1 open and selected.
    for (int i = 0; i < 3; ++i)
        if (LevelScrollCell* cell = c.CellOf(i)) {
            // The lock look is set after the cells were first filled, so it shows once the forced
            // selection below refreshes them. With index 0 in the middle, cells 0, 1 and 2 stand
            // at 0.5, 0.7 and 0.9; index 3 would be at 1.1, outside the view.
            cell->lockSprite = c.lockSprite;
            cell->grayColor = Color::red;
        }
    c.view->SelectCell(0, true);
    ASSERT_NE(c.CellOf(1), nullptr);
    EXPECT_EQ(c.CellOf(1)->image.Get()->sprite, c.lockSprite);
    EXPECT_EQ(c.CellOf(1)->message.Get()->color, Color::red);
    EXPECT_EQ(c.CellOf(1)->message.Get()->text(), "2");
    EXPECT_EQ(c.CellOf(0)->message.Get()->color, Color::white) << "the selected open level";
    EXPECT_NE(c.CellOf(0)->image.Get()->sprite, c.lockSprite);
}
