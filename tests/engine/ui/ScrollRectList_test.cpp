#include "engine/ui/ScrollRectList.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestRig.h"

using namespace engine;
using namespace uitest;

namespace {

struct Context {};

class RowCell : public ScrollCell<int, Context> {
public:
    int shown = -1;
    float at = -2.0f;
    void UpdateContent(const int& item) override { shown = item; }
    void UpdatePosition(float position) override { at = position; }
};
ENGINE_REFLECT(RowCell, ENGINE_BASE(engine::Behaviour, engine::Component));

// A 400 × 400 view in the middle of the screen with cells of 100 × 100, 10 apart, 20 of top padding.
template <class List>
struct ListRig {
    Runtime rt;
    List* list = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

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
        list->cellPrefab = Template::Parse(
            reflect::Json::parse(R"({"name": "Row", "rect": {}, "components": [{"type": "RowCell"}]})"),
            "test", "Row");
        std::vector<int> items;
        for (int i = 0; i < count; ++i) items.push_back(i * 10);
        list->UpdateContents(items);
        rt.StepFrame();
    }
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
    EXPECT_EQ(RT(shown[1]->gameObject())->anchoredPosition(), Vector2(0, -130));
    EXPECT_FLOAT_EQ(shown[0]->at, 70.0f / 400.0f);

    // Dragging up scrolls down the list.
    Vector2 at{640, 360};
    InputDriver::BeginTouch(0, at);
    rig.rt.StepFrame();
    for (int i = 0; i < 20; ++i) {
        at = at + Vector2(0, 30);
        InputDriver::MoveTouch(0, at);
        rig.rt.StepFrame();
    }
    InputDriver::EndTouch(0, at);
    rig.rt.RunFor(2.0f);
    const float offset = rig.list->scrollOffset();
    EXPECT_GT(offset, 600.0f);
    for (const auto& [index, cell] : rig.Shown()) {
        EXPECT_EQ(cell->shown, index * 10);
        const float top = 20 + index * 110.0f;
        EXPECT_LT(top, offset + 400);
        EXPECT_GT(top + 100, offset);
        EXPECT_NEAR(cell->at, (top + 50 - offset) / 400, 1e-3f);
    }
    EXPECT_LE(rig.list->cellCount(), 5);

    // ScrollTo centres item 500 in the view after its duration, through an eased path.
    rig.list->ScrollTo(500, 0.5f, 0.5f);
    EXPECT_TRUE(rig.list->isAutoScrolling());
    rig.rt.RunFor(0.6f);
    EXPECT_FALSE(rig.list->isAutoScrolling());
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), 20 + 500 * 110.0f - 150);
    shown = rig.Shown();
    ASSERT_EQ(shown.count(500), 1u);
    EXPECT_NEAR(shown[500]->at, 0.5f, 1e-4f);
    EXPECT_LE(rig.list->cellCount(), 5);

    // Jumps are kept inside the content: the first item at the end edge is the top of the list.
    rig.list->JumpTo(0, 1.0f);
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), 0.0f);
    rig.list->JumpTo(999, 0.0f);
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), rig.content->rect().height - 400);
}

TEST(ScrollRectList, AGridFillsItsLinesAndScrollsByLine) {
    ListRig<Grid> rig(0, true);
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
    EXPECT_LE(rig.list->cellCount(), 15);
    // Fewer items than a screenful: every item shown, nothing to scroll.
    rig.list->UpdateContents({1, 2});
    EXPECT_EQ(rig.Shown().size(), 2u);
    rig.list->JumpTo(1, 0.5f);
    EXPECT_FLOAT_EQ(rig.list->scrollOffset(), 0.0f);
}

TEST(ScrollRectList, ARowRunsLeftToRight) {
    ListRig<List> rig(50, false);
    EXPECT_FLOAT_EQ(rig.content->rect().width, 50 * 100 + 49 * 10);
    auto shown = rig.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(RT(shown[2]->gameObject())->anchoredPosition(), Vector2(220, -20));
    rig.list->JumpTo(10, 0.0f);
    EXPECT_FLOAT_EQ(rig.content->anchoredPosition().x, -1100.0f);
    shown = rig.Shown();
    EXPECT_EQ(shown.begin()->first, 10);
    EXPECT_FLOAT_EQ(shown[10]->at, 50.0f / 400.0f);
}
