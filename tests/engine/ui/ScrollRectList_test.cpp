/*
 * Runs ScrollRectList and ScrollRectGrid inside a live Runtime and compares the cells they show
 * with positions worked out by hand. ListRig builds the view, sets the layout fields, hands over
 * the items and steps one frame; tests then scroll, jump or change a setting and read the cells
 * back through Shown. The test cells record what the list last told them, which lets content,
 * place and relative position be checked separately. Layout fields are written directly only
 * before the items are handed over; later changes go through the setters, which lay the cells out
 * again.
 */
#include "engine/ui/ScrollRectList.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestRig.h"
#include "tests/support/PrintCase.h"

using namespace engine;
using namespace uitest;

namespace {

// The list and its cells are templates over the same context type; these cells need nothing from
// it, so it is empty.
struct Context {};

class RowCell : public ScrollCell<int, Context> {
public:
    // Both starting values lie outside what the tests expect (items are 0 or more, a visible
    // cell's position stays near 0 to 1), so a cell that was never updated fails the checks.
    int shown = -1;
    float at = -2.0f;
    void UpdateContent(const int& item) override { shown = item; }
    void UpdatePosition(float position) override { at = position; }
};
// CellTemplate puts a type name into its JSON as text, so the reflected name and that text have to
// agree.
ENGINE_REFLECT(RowCell, ENGINE_BASE(engine::Behaviour, engine::Component));

// Shifts itself right from its place by 10 x its position along the view, as the menu's cells lean.
class LeaningCell : public ScrollCell<int, Context> {
public:
    void UpdateContent(const int&) override {}
    // The shift is added to the current position, so the result is right only if the list puts the
    // cell back in its place before each call; otherwise the shifts would pile up. The cast needs
    // a cell whose root is a RectTransform.
    void UpdatePosition(float position) override {
        auto* rt = static_cast<RectTransform*>(transform());
        rt->set_anchoredPosition(rt->anchoredPosition() + Vector2(10.0f * position, 0.0f));
    }
};
ENGINE_REFLECT(LeaningCell, ENGINE_BASE(engine::Behaviour, engine::Component));

// The type name is pasted into the JSON unescaped, so it must be a plain identifier. The empty
// "rect" entry is what makes the root a rectangle, which the position checks and LeaningCell
// depend on.
std::shared_ptr<Template> CellTemplate(const std::string& type) {
    return Template::Parse(
        reflect::Json::parse(R"({"name": "Cell", "rect": {}, "components": [{"type": ")" + type + R"("}]})"),
        "test", "Cell");
}

// A 400 × 400 view in the middle of the screen with cells of 100 × 100, 10 apart, 20 of top padding.
template <class List>
struct ListRig {
    Runtime rt;
    // These three are plain pointers into the scene built by the constructor; the rig never
    // deletes them.
    List* list = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    // A count of 0 gives an empty list, for tests that must change the columns or the template
    // before handing over their own items.
    ListRig(int count, bool vertical) {
        SceneObject* canvas = MakeCanvas("Canvas", 0);
        SceneObject* view = MakeWidget("View", canvas, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = vertical;
        scroll->horizontal = !vertical;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        SceneObject* c = SceneObject::CreateWith<RectTransform>("Content", view);
        content = RT(c);
        scroll->content = content;
        list = view->AddComponent<List>();
        list->cellSize = {100, 100};
        list->spacing = {10, 10};
        list->padding.top = 20;
        // A widget: the cell's root is a rectangle.
        list->cellPrefab = CellTemplate("RowCell");
        std::vector<int> items;
        // Items are ten times their index, so a cell that shows its index instead of its item is
        // caught: index 3 must show 30.
        for (int i = 0; i < count; ++i) items.push_back(i * 10);
        list->UpdateContents(items);
        rt.StepFrame();
    }
    // Inactive children are skipped, because a cell can stay under the content without being
    // shown. The map sorts by index, so its first and last entries are the ends of the visible
    // range. Two active cells with the same index would collapse into one entry and make the size
    // checks fail. Cells of another class are not found.
    std::map<int, RowCell*> Shown() const {
        std::map<int, RowCell*> out;
        for (Transform* t : content->Children()) {
            auto* c = t->gameObject()->GetComponent<RowCell>();
            if (c != nullptr && t->gameObject()->activeSelf()) out[c->Index()] = c;
        }
        return out;
    }
};

using List = ScrollRectList<int, Context>;
using Grid = ScrollRectGrid<int, Context>;

}  // namespace

TEST(ScrollRectList, AColumnOfAThousandKeepsAScreenfulOfCellsPlacedDownTheContent) {
    ListRig<List> rig(1000, true);
    // 20 + 1000 × 100 + 999 × 10 of content; rows 0..3 overlap the 400 of view (row 3 starts at 350).
    EXPECT_FLOAT_EQ(rig.content->rect().height, 20 + 100000 + 9990);
    auto shown = rig.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[3]->shown, 30);
    // y points up, so places down the content are negative: row 1 starts at 20 + 110 = 130.
    EXPECT_EQ(RT(shown[1]->gameObject())->anchoredPosition(), Vector2(0, -130));
    // A cell's position is its centre as a fraction of the view: row 0 has its centre at 20 + 50 =
    // 70 of 400.
    EXPECT_FLOAT_EQ(shown[0]->at, 70.0f / 400.0f);

    // Dragging up scrolls down the list.
    Vector2 at{640, 360};
    InputDriver::BeginTouch(0, at);
    rig.rt.StepFrame();
    // The finger travels 20 × 30 = 600 in all. An offset above 600 afterwards means the list went
    // on moving after the release.
    for (int i = 0; i < 20; ++i) {
        at = at + Vector2(0, 30);
        InputDriver::MoveTouch(0, at);
        rig.rt.StepFrame();
    }
    InputDriver::EndTouch(0, at);
    rig.rt.RunFor(2.0f);
    const float offset = rig.list->scrollOffset();
    EXPECT_GT(offset, 600.0f);
    // The resting offset is not fixed in advance, so each cell is checked against the offset
    // actually reached. At 700, for example, row 6 spans 680 to 780 and is in view at (730 - 700)
    // / 400 = 0.075, while row 5 ends at 670 and must be gone.
    for (const auto& [index, cell] : rig.Shown()) {
        EXPECT_EQ(cell->shown, index * 10);
        const float top = 20 + index * 110.0f;
        EXPECT_LT(top, offset + 400);
        EXPECT_GT(top + 100, offset);
        EXPECT_NEAR(cell->at, (top + 50 - offset) / 400, 1e-3f);
    }
    // A 400 view can touch at most five rows that are 100 high and 110 apart, so a higher count
    // would mean cells are not reused while scrolling.
    EXPECT_LE(rig.list->cellCount(), 5);

    // ScrollTo centres item 500 in the view after its duration, through an eased path.
    rig.list->ScrollTo(500, 0.5f, 0.5f);
    EXPECT_TRUE(rig.list->isAutoScrolling());
    rig.rt.RunFor(0.6f);
    EXPECT_FALSE(rig.list->isAutoScrolling());
    // Item 500 starts at 20 + 55000 = 55020. Centring a 100 cell in 400 leaves 150 above it,
    // giving 54870.
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), 20 + 500 * 110.0f - 150);
    // Cells now carry other items, so the earlier map is out of date and has to be read again.
    shown = rig.Shown();
    ASSERT_EQ(shown.count(500), 1u);
    EXPECT_NEAR(shown[500]->at, 0.5f, 1e-4f);
    EXPECT_LE(rig.list->cellCount(), 5);

    // Jumps are kept inside the content: the first item at the end edge is the top of the list.
    rig.list->JumpTo(0, 1.0f);
    // Lining up the end of item 0 with the end of the view would need an offset of 20 - 300 =
    // -280, which is held at 0.
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), 0.0f);
    rig.list->JumpTo(999, 0.0f);
    // Item 999 starts at 109910, but the furthest offset is 110010 - 400 = 109610.
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), rig.content->rect().height - 400);
}

TEST(ScrollRectList, AGridFillsItsLinesAndScrollsByLine) {
    ListRig<Grid> rig(0, true);
    // Set while the list is still empty, so the first real layout already uses three columns.
    rig.list->columns = 3;
    std::vector<int> items;
    for (int i = 0; i < 200; ++i) items.push_back(i);
    rig.list->UpdateContents(items);
    // 67 lines of 3 (the last one holds two).
    EXPECT_FLOAT_EQ(rig.content->rect().height, 20 + 67 * 100 + 66 * 10);
    auto shown = rig.Shown();
    ASSERT_EQ(shown.size(), 12u);  // four lines of three
    EXPECT_EQ(RT(shown[5]->gameObject())->anchoredPosition(), Vector2(220, -130));
    rig.list->JumpTo(199, 0.0f);
    shown = rig.Shown();
    EXPECT_EQ(shown.rbegin()->first, 199);
    EXPECT_EQ(RT(shown[199]->gameObject())->anchoredPosition(), Vector2(110, -(20 + 66 * 110.0f)));
    // At most five lines of three can touch the view at once.
    EXPECT_LE(rig.list->cellCount(), 15);
    // Fewer items than a screenful: every item shown, nothing to scroll.
    rig.list->UpdateContents({1, 2});
    EXPECT_EQ(rig.Shown().size(), 2u);
    rig.list->JumpTo(1, 0.5f);
    // One line needs only 20 + 100 = 120 of the 400, so even a centring jump has nowhere to go.
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), 0.0f);
}

TEST(ScrollRectList, ARowRunsLeftToRight) {
    ListRig<List> rig(50, false);
    // The top padding of 20 is missing from the width because it lies across a row; it appears as
    // y = -20 in the cell places instead.
    EXPECT_FLOAT_EQ(rig.content->rect().width, 50 * 100 + 49 * 10);
    auto shown = rig.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(RT(shown[2]->gameObject())->anchoredPosition(), Vector2(220, -20));
    rig.list->JumpTo(10, 0.0f);
    // Scrolling a row moves the content left, so the offset 10 × 110 = 1100 shows up as a negative
    // x.
    EXPECT_FLOAT_EQ(rig.content->anchoredPosition().x, -1100.0f);
    shown = rig.Shown();
    // Item 9 ends at 9 × 110 + 100 = 1090, just before the view starts at 1100, so it must not be
    // shown.
    EXPECT_EQ(shown.begin()->first, 10);
    EXPECT_FLOAT_EQ(shown[10]->at, 50.0f / 400.0f);
}

namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Ten items in the rig's layout (cells of 100, 10 apart, 20 of top padding), changed by one setting.
struct LayoutCase {
    const char* name;
    bool vertical;
    int columns;
    // Runs on a grid that is already laid out, so it tests a live change and not the first layout.
    std::function<void(Grid&)> set;
    int item;             // a shown item
    // Anchored position: x grows to the right, and y is negative going down.
    Vector2 at;           // its place afterwards
    Vector2 size;         // its size afterwards
    float contentLength;  // along the scrolling axis
};

class LayoutSettingTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutSettingTest, ReLaysTheShownCellsAndTheContentAtOnce) {
    const LayoutCase& c = GetParam();
    ListRig<Grid> rig(0, c.vertical);
    rig.list->columns = c.columns;
    rig.list->UpdateContents({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The old layout is settled first, so the values checked after the setter can only come from
    // the setter.
    rig.rt.StepFrame();
    c.set(*rig.list);
    // No frame has run: the setter itself moved the cells.
    const auto shown = rig.Shown();
    ASSERT_EQ(shown.count(c.item), 1u);
    EXPECT_EQ(RT(shown.at(c.item)->gameObject())->anchoredPosition(), c.at);
    EXPECT_EQ(RT(shown.at(c.item)->gameObject())->sizeDelta(), c.size);
    const Vector2 content = rig.content->rect().size();
    EXPECT_FLOAT_EQ(c.vertical ? content.y : content.x, c.contentLength);
    // And the next frames keep them there.
    rig.rt.StepFrame();
    // The map was read before the frame, so this also needs the same cell object to stay in use
    // for the item.
    EXPECT_EQ(RT(shown.at(c.item)->gameObject())->anchoredPosition(), c.at);
}

// set_CellSize and set_Spacing act along the scrolling axis only: a column cell of 50 stays 100
// wide, and item 1 moves to 20 + 50 + 10 = 80. Bottom padding lengthens the content without moving
// a cell. Ten items in three columns make four lines, hence 20 + 4 × 100 + 3 × 10 in the grid
// cases. SpacingX moves item 4 sideways only, from 110 to 100, and SpacingY moves it down only, to
// 20 + 100 + 30 = 150.
INSTANTIATE_TEST_SUITE_P(
    Settings, LayoutSettingTest,
    ::testing::Values(LayoutCase{"ColumnCellSize",
                                 true,
                                 1,
                                 [](Grid& g) { g.set_CellSize(50); },
                                 1,
                                 {0, -80},
                                 {100, 50},
                                 20 + 10 * 50 + 9 * 10},
                      LayoutCase{"ColumnPaddingTop",
                                 true,
                                 1,
                                 [](Grid& g) { g.set_PaddingTop(0); },
                                 1,
                                 {0, -110},
                                 {100, 100},
                                 10 * 100 + 9 * 10},
                      LayoutCase{"ColumnPaddingBottom",
                                 true,
                                 1,
                                 [](Grid& g) { g.set_PaddingBottom(30); },
                                 1,
                                 {0, -130},
                                 {100, 100},
                                 20 + 10 * 100 + 9 * 10 + 30},
                      LayoutCase{"ColumnSpacing",
                                 true,
                                 1,
                                 [](Grid& g) { g.set_Spacing(0); },
                                 1,
                                 {0, -120},
                                 {100, 100},
                                 20 + 10 * 100},
                      // Along a row the head padding is the left one; the top padding stays across it.
                      LayoutCase{"RowPaddingTop",
                                 false,
                                 1,
                                 [](Grid& g) { g.set_PaddingTop(15); },
                                 1,
                                 {125, -20},
                                 {100, 100},
                                 15 + 10 * 100 + 9 * 10},
                      LayoutCase{"RowCellSize",
                                 false,
                                 1,
                                 [](Grid& g) { g.set_CellSize(80); },
                                 1,
                                 {90, -20},
                                 {80, 100},
                                 10 * 80 + 9 * 10},
                      LayoutCase{"RowSpacing",
                                 false,
                                 1,
                                 [](Grid& g) { g.set_Spacing(30); },
                                 2,
                                 {260, -20},
                                 {100, 100},
                                 10 * 100 + 9 * 30},
                      // Item 4 of a three-column grid: second line, second column.
                      LayoutCase{"GridSpacingX",
                                 true,
                                 3,
                                 [](Grid& g) { g.set_SpacingX(0); },
                                 4,
                                 {100, -130},
                                 {100, 100},
                                 20 + 4 * 100 + 3 * 10},
                      LayoutCase{"GridSpacingY",
                                 true,
                                 3,
                                 [](Grid& g) { g.set_SpacingY(30); },
                                 4,
                                 {110, -150},
                                 {100, 100},
                                 20 + 4 * 100 + 3 * 30},
                      LayoutCase{"GridPaddingBottom",
                                 true,
                                 3,
                                 [](Grid& g) { g.set_PaddingBottom(40); },
                                 4,
                                 {110, -130},
                                 {100, 100},
                                 20 + 4 * 100 + 3 * 10 + 40}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(ScrollRectList, ATighterLayoutKeepsTheViewInsideTheShorterContentAndShowsTheItemsNowInView) {
    ListRig<List> rig(10, true);
    rig.list->JumpTo(9, 0.0f);
    // Item 9 starts at 1010, past the furthest offset of 1110 - 400 = 710, so the jump stops
    // there.
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), 20 + 1000 + 90 - 400);
    rig.list->set_CellSize(20);
    // 20 + 10 × 20 + 9 × 10 = 310 of content, less than the view: nothing to scroll, every item shown.
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), 0.0f);
    const auto shown = rig.Shown();
    // No frame has run since the setter, so the items that came into view must already have been
    // given cells.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(RT(shown.at(9)->gameObject())->anchoredPosition(), Vector2(0, -(20 + 9 * 30.0f)));
    EXPECT_EQ(shown.at(9)->shown, 90);
}

TEST(ScrollRectList, ACellThatShiftsItselfFromItsPlaceStaysPutFrameAfterFrame) {
    ListRig<List> rig(0, true);
    // Swapped before any items exist, so no RowCell is ever made and the field can be written
    // directly.
    rig.list->cellPrefab = CellTemplate("LeaningCell");
    rig.list->UpdateContents({0, 1, 2});
    rig.rt.StepFrame();
    // Shown finds only RowCell, so this cell is fetched by its index.
    ScrollCellBase* cell = rig.list->CellOf(1);
    ASSERT_NE(cell, nullptr);
    // Its centre is 20 + 110 + 50 down the 400 of view.
    const Vector2 placed(10.0f * 180.0f / 400.0f, -130.0f);
    EXPECT_EQ(RT(cell->gameObject())->anchoredPosition(), placed);
    // The shift is 10 × 180 / 400 = 4.5. If each frame added it to the previous place, x would run
    // on to 9, 13.5 and beyond.
    rig.rt.RunFor(1.0f);
    EXPECT_EQ(RT(cell->gameObject())->anchoredPosition(), placed);
}

TEST(ScrollRectList, ANewCellTemplateReplacesTheCellsMadeFromTheOldOne) {
    ListRig<List> rig(3, true);
    // Three rows need 20 + 300 + 20 = 340, less than the view, so all of them have cells before
    // the swap.
    ASSERT_EQ(rig.Shown().size(), 3u);
    const auto tpl = CellTemplate("LeaningCell");
    rig.list->set_CellPrefab(tpl);
    EXPECT_EQ(rig.list->CellPrefab(), tpl);
    // The count is read before a frame runs: replacements must exist at once, and the old cells
    // must no longer be counted.
    EXPECT_EQ(rig.list->cellCount(), 3);
    rig.rt.StepFrame();
    int leaning = 0;
    // All children are walked, inactive ones too, so an old cell that was merely hidden would also
    // be caught.
    for (Transform* t : rig.content->Children()) {
        EXPECT_EQ(t->gameObject()->GetComponent<RowCell>(), nullptr) << "the old cells are gone";
        if (t->gameObject()->GetComponent<LeaningCell>() != nullptr) ++leaning;
    }
    EXPECT_EQ(leaning, 3);
}
