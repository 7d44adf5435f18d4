#include "engine/ui/Scroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestRig.h"

using namespace engine;
using namespace uitest;

namespace {

const Vector2 kCentre{640, 360};

// A 500-pixel-wide horizontal scroller of `count` items in the middle of the screen: one view length of
// drag is scrollSensitivity items.
struct ScrollerRig {
    Runtime rt;
    Scroller* scroller = nullptr;
    std::vector<float> values;
    std::vector<int> selections;

    explicit ScrollerRig(int count, Scroller::MovementType movement = Scroller::MovementType::Elastic) {
        SceneObject* canvas = MakeCanvas("Canvas", 0);
        SceneObject* view = MakeWidget("View", canvas, {500, 200});
        scroller = view->AddComponent<Scroller>();
        scroller->scrollDirection = Scroller::Direction::Horizontal;
        scroller->movementType = movement;
        scroller->scrollSensitivity = 5.0f;  // 100 pixels per item
        scroller->SetTotalCount(count);
        scroller->onValueChanged.Add([this](float p) { values.push_back(p); });
        scroller->onSelectionChanged.Add([this](int i) { selections.push_back(i); });
        rt.StepFrame();
    }
    // Presses in the middle, moves by `step` pixels a frame `frames` times, and lets go.
    void Drag(Vector2 step, int frames, bool release = true) {
        Vector2 at = kCentre;
        InputDriver::BeginTouch(0, at);
        rt.StepFrame();
        for (int i = 0; i < frames; ++i) {
            at = at + step;
            InputDriver::MoveTouch(0, at);
            rt.StepFrame();
        }
        if (!release) return;
        InputDriver::EndTouch(0, at);
        rt.StepFrame();
    }
    void Settle() {
        rt.RunUntil([this] { return !scroller->isScrolling(); }, 2000);
    }
};

}  // namespace

TEST(Scroller, ADragMovesByTheSensitivityPerViewLengthAndASlowReleaseSnapsToTheNearestItem) {
    ScrollerRig rig(10);
    {
        // 10 pixels pass the drag threshold (and count), then 6 × 25 = 150 more: 1.6 items toward the
        // higher indices.
        rig.Drag({-10, 0}, 1, false);
        for (int i = 0; i < 6; ++i) {
            InputDriver::MoveTouch(0, kCentre + Vector2(-10.0f - 25.0f * static_cast<float>(i + 1), 0));
            rig.rt.StepFrame();
        }
    }
    EXPECT_TRUE(rig.scroller->isDragging());
    EXPECT_NEAR(rig.scroller->position(), 1.6f, 1e-4f);
    EXPECT_TRUE(rig.selections.empty()) << "nothing is selected while the finger is down";
    // Held still before the release: no speed left, so it snaps to the nearer item.
    for (int i = 0; i < 30; ++i) rig.rt.StepFrame();
    InputDriver::EndTouch(0);
    rig.rt.StepFrame();
    EXPECT_TRUE(rig.scroller->isScrolling());
    rig.Settle();
    EXPECT_FLOAT_EQ(rig.scroller->position(), 2.0f);
    EXPECT_EQ(rig.selections, std::vector<int>{2});
}

TEST(Scroller, AFlingGlidesOnThenSnapsOntoAnItem) {
    ScrollerRig rig(50);
    rig.Drag({-60, 0}, 8);
    const float released = rig.scroller->position();
    EXPECT_GT(rig.scroller->velocity(), 0.5f);
    rig.Settle();
    const float rest = rig.scroller->position();
    EXPECT_GT(rest, released + 0.5f) << "inertia carried it past where the finger let go";
    EXPECT_FLOAT_EQ(rest, std::nearbyint(rest)) << "it rests on an item";
    ASSERT_EQ(rig.selections.size(), 1u);
    EXPECT_EQ(rig.selections[0], static_cast<int>(rest));
}

TEST(Scroller, TheEndsStopAClampedDragAndPullAnElasticOneBack) {
    {
        ScrollerRig rig(3, Scroller::MovementType::Clamped);
        rig.scroller->JumpTo(1);
        rig.Drag({40, 0}, 10);  // toward the lower indices, 4 items' worth from item 1
        ASSERT_FALSE(rig.values.empty());
        EXPECT_FLOAT_EQ(*std::min_element(rig.values.begin(), rig.values.end()), 0.0f);
        rig.Settle();
        EXPECT_FLOAT_EQ(rig.scroller->position(), 0.0f);
    }
    {
        ScrollerRig rig(3, Scroller::MovementType::Elastic);
        rig.Drag({40, 0}, 10, false);
        const float pulled = rig.scroller->position();
        EXPECT_LT(pulled, 0.0f);
        EXPECT_GT(pulled, -5.0f) << "the pull past the end is less than the finger's 4 items";
        InputDriver::EndTouch(0);
        rig.Settle();
        EXPECT_FLOAT_EQ(rig.scroller->position(), 0.0f);
        EXPECT_EQ(rig.selections, std::vector<int>{0});
    }
}

TEST(Scroller, ScrollToEasesOntoItsTargetAndReportsTheLandingOnce) {
    ScrollerRig rig(10);
    int completed = 0;
    rig.scroller->ScrollTo(4.0f, 0.5f, Ease::OutCubic, [&] { ++completed; });
    EXPECT_TRUE(rig.scroller->isScrolling());
    rig.rt.RunFor(0.25f);
    // Cubic ease-out: 7/8 of the way at half the time (within one frame of it).
    EXPECT_NEAR(rig.scroller->position(), 4.0f * 0.875f, 0.2f);
    EXPECT_TRUE(rig.selections.empty());
    rig.rt.RunFor(0.3f);
    EXPECT_FLOAT_EQ(rig.scroller->position(), 4.0f);
    EXPECT_FALSE(rig.scroller->isScrolling());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rig.selections, std::vector<int>{4});

    // Landing again on the same item reports nothing; a target past the end lands on the last item.
    rig.scroller->ScrollTo(4.0f, 0.2f);
    rig.Settle();
    rig.scroller->ScrollTo(25.0f, 0.0f);
    EXPECT_FLOAT_EQ(rig.scroller->position(), 9.0f);
    EXPECT_EQ(rig.selections, (std::vector<int>{4, 9}));

    // A drag takes over from a ScrollTo under way, whose completion then never runs.
    rig.scroller->ScrollTo(0.0f, 1.0f, Ease::Linear, [&] { completed += 10; });
    rig.rt.StepFrame();
    rig.Drag({-30, 0}, 3);
    rig.Settle();
    EXPECT_EQ(completed, 1);
}

TEST(Scroller, JumpToAndAShrinkingRangeKeepThePositionOnAnItem) {
    ScrollerRig rig(10);
    rig.scroller->JumpTo(7);
    EXPECT_FLOAT_EQ(rig.scroller->position(), 7.0f);
    EXPECT_EQ(rig.selections, std::vector<int>{7});
    rig.scroller->SetTotalCount(4);
    EXPECT_FLOAT_EQ(rig.scroller->position(), 3.0f);
    rig.scroller->JumpTo(-2);
    EXPECT_FLOAT_EQ(rig.scroller->position(), 0.0f);
    EXPECT_EQ(rig.selections, (std::vector<int>{7, 0}));
    // An empty list has no item to land on.
    rig.scroller->SetTotalCount(0);
    rig.scroller->JumpTo(0);
    EXPECT_EQ(rig.selections.size(), 2u);
}

TEST(Scroller, AScrollerThatCannotBeDraggedIgnoresTheFinger) {
    ScrollerRig rig(10);
    rig.scroller->draggable = false;
    rig.Drag({-40, 0}, 6);
    rig.Settle();
    EXPECT_FLOAT_EQ(rig.scroller->position(), 0.0f);
    EXPECT_TRUE(rig.values.empty());
}
