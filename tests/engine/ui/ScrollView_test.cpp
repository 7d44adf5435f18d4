/*
 * Checks a scroll view that reuses a few cells for many items, and how it follows a Scroller.
 * ViewRig puts both on one widget and passes each position the scroller reports to the view, so a
 * test can either call UpdatePosition itself or send touches and step the runtime. NumberCell
 * records the calls it receives, and Shown collects the active cells by item index for comparison
 * with the expected layout.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Scroller.h"
#include "tests/engine/ui/UiTestRig.h"

using namespace engine;
using namespace uitest;

namespace {

struct Context {
    int selected = -1;
};

// Shows its item's number and keeps what it was told.
class NumberCell : public ScrollCell<int, Context> {
public:
    int shown = -1;
    float at = -1.0f;
    // Counting redraws separately from moves lets a test tell a recycled or refreshed cell from
    // one that was merely repositioned.
    int contentUpdates = 0;
    bool initialized = false;
    void Initialize() override { initialized = true; }
    void UpdateContent(const int& item) override {
        shown = item;
        ++contentUpdates;
    }
    void UpdatePosition(float position) override { at = position; }
};

using NumberView = ScrollView<int, Context>;

struct ViewRig {
    Runtime rt;
    NumberView* view = nullptr;
    Scroller* scroller = nullptr;

    explicit ViewRig(int count) {
        SceneObject* canvas = MakeCanvas("Canvas", 0);
        SceneObject* obj = MakeWidget("Carousel", canvas, {1000, 200});
        view = obj->AddComponent<NumberView>();
        view->cellInterval = 0.2f;  // five items across, the current one in the middle
        view->scrollOffset = 0.5f;
        view->cellPrefab =
            Template::FromBuilder("Cell", [](SceneObject& root) { root.AddComponent<NumberCell>(); });
        scroller = obj->AddComponent<Scroller>();
        scroller->scrollDirection = Scroller::Direction::Horizontal;
        // One view length of drag is 5 items, so an item is 1000 / 5 = 200 pixels. That equals
        // cellInterval times the width (0.2 × 1000), so the cells keep pace with the finger.
        scroller->scrollSensitivity = 5.0f;
        // The handler holds this rig's address, so the rig must stay where it was constructed.
        scroller->onValueChanged.Add([this](float p) { view->UpdatePosition(p); });
        std::vector<int> items;
        // Values start at 1000 so that a cell showing its index instead of its item would be
        // noticed.
        for (int i = 0; i < count; ++i) items.push_back(1000 + i);
        view->UpdateContents(items);
        scroller->SetTotalCount(count);
        rt.StepFrame();
    }
    // The shown cells by item index.
    std::map<int, NumberCell*> Shown() const {
        // The map is ordered, so begin() is the lowest shown index; inactive children are spare
        // cells and are left out.
        std::map<int, NumberCell*> out;
        for (Transform* t : view->transform()->Children()) {
            auto* c = t->gameObject()->GetComponent<NumberCell>();
            if (c != nullptr && t->gameObject()->activeSelf()) out[c->Index()] = c;
        }
        return out;
    }
};

}  // namespace

TEST(ScrollView, AThousandItemsScrollThroughAScreenfulOfRecycledCells) {
    ViewRig rig(1000);
    // At position 0 the items 0..2 are in view (0.5, 0.7, 0.9 along it).
    auto shown = rig.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FLOAT_EQ(shown[0]->at, 0.5f);
    EXPECT_FLOAT_EQ(shown[2]->at, 0.9f);
    EXPECT_TRUE(shown[1]->initialized);

    int updates = 0;
    // Quarter-item steps end at 3996 × 0.25 = 999, the last item. At step 6 the position is 1.5,
    // so item 0 belongs at (0 - 1.5) × 0.2 + 0.5 = 0.2 and item 3 at 0.8.
    for (int step = 1; step <= 999 * 4; ++step) {
        rig.view->UpdatePosition(static_cast<float>(step) * 0.25f);
        for (const auto& [index, cell] : rig.Shown()) {
            ASSERT_EQ(cell->shown, 1000 + index) << "at step " << step;
            ASSERT_NEAR(cell->at,
                        (static_cast<float>(index) - static_cast<float>(step) * 0.25f) * 0.2f + 0.5f, 1e-3f);
        }
    }
    // Hidden cells are summed too, because their counters still hold the draws they made while
    // shown.
    for (Transform* t : rig.view->transform()->Children())
        updates += t->gameObject()->GetComponent<NumberCell>()->contentUpdates;
    EXPECT_LE(rig.view->cellCount(), 6) << "floor(1 / 0.2) + 1 cells at most";
    // Each item came into view once on the way (plus the first screenful drawn by UpdateContents).
    EXPECT_LE(updates, 1000 + 3);
    EXPECT_GE(updates, 1000);
    shown = rig.Shown();
    EXPECT_EQ(shown.size(), 3u);  // items 997..999 at the end
    EXPECT_EQ(shown.begin()->first, 997);

    // New contents redraw the shown cells; Refresh redraws them again without moving them.
    rig.view->UpdateContents(std::vector<int>(1000, 7));
    for (const auto& [index, cell] : rig.Shown()) EXPECT_EQ(cell->shown, 7);
    const int before = rig.Shown().begin()->second->contentUpdates;
    rig.view->Refresh();
    EXPECT_EQ(rig.Shown().begin()->second->contentUpdates, before + 1);
}

TEST(ScrollView, ADragOverTheCarouselSnapsItsCellsOntoTheSlots) {
    ViewRig rig(1000);
    std::vector<int> selections;
    rig.scroller->onSelectionChanged.Add([&](int i) { selections.push_back(i); });
    // A fling toward the higher items.
    Vector2 at{640, 360};
    InputDriver::BeginTouch(0, at);
    rig.rt.StepFrame();
    for (int i = 0; i < 6; ++i) {
        at = at + Vector2(-70, 0);
        InputDriver::MoveTouch(0, at);
        rig.rt.StepFrame();
    }
    InputDriver::EndTouch(0, at);
    rig.rt.RunUntil([&] { return !rig.scroller->isScrolling(); }, 2000);
    ASSERT_EQ(selections.size(), 1u);
    const int landed = selections[0];
    // Six moves of 70 pixels are 420 pixels, about 2.1 items. Snapping from there to the nearest
    // item would give 2, so landing higher needs the glide after release.
    EXPECT_GT(landed, 2);
    EXPECT_FLOAT_EQ(rig.scroller->position(), static_cast<float>(landed));
    // The landed item sits in the middle slot, its neighbours one interval either side.
    auto shown = rig.Shown();
    ASSERT_EQ(shown.count(landed), 1u);
    EXPECT_NEAR(shown[landed]->at, 0.5f, 1e-4f);
    EXPECT_NEAR(shown[landed + 1]->at, 0.7f, 1e-4f);
    EXPECT_NEAR(shown[landed - 2]->at, 0.1f, 1e-4f);
    // At rest on an item, the cells three away would sit at -0.1 and 1.1, outside the view, which
    // leaves the item and two on each side.
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_LE(rig.view->cellCount(), 6);
}

TEST(ScrollView, ATemplateWithoutACellMakesNothing) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    auto* view = MakeWidget("List", canvas)->AddComponent<NumberView>();
    view->cellPrefab = Template::FromBuilder("Plain", [](SceneObject&) {});
    view->UpdateContents({1, 2, 3});
    EXPECT_EQ(view->cellCount(), 0);
    rt.StepFrame();
    EXPECT_EQ(view->transform()->Children().size(), 0u) << "the copy without a cell is not left behind";
    // The view still holds three items here, so moving it must cope with having no template to
    // make cells from.
    view->cellPrefab = nullptr;
    view->UpdatePosition(1.0f);
    EXPECT_EQ(view->cellCount(), 0);
}
