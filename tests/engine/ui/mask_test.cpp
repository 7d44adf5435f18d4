#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/InputDriver.h"
#include "tests/engine/ui/UiTestRig.h"

using namespace engine;
using namespace uitest;

// A scroll view: a 200 × 100 viewport at the centre with a mask, and content that reaches far past it.
TEST(RectMask2D, ClipsToTheOverlapOfNestedMasksAndStopsPointerEventsOutsideIt) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* viewport = MakeWidget("Viewport", canvas, {200, 100});
    viewport->AddComponent<RectMask2D>();
    SceneObject* inner = MakeWidget("Inner", viewport, {100, 400}, {80, 0});
    inner->AddComponent<RectMask2D>();
    SceneObject* item = MakeWidget("Item", inner, {600, 600});
    Probe(item, log);

    Rect clip;
    ASSERT_TRUE(RectMask2D::ClipRectOf(*item->GetComponent<Image>(), clip));
    EXPECT_EQ(clip, Rect(670, 310, 70, 100));  // x 670..740 from Inner, y 310..410 from Viewport
    EXPECT_FALSE(RectMask2D::ClipRectOf(*viewport->transform()->parent()->gameObject()->transform(), clip));

    rt.StepFrame();
    auto tap = [&](Vector2 at) {
        InputDriver::BeginTouch(0, at);
        rt.StepFrame();
        InputDriver::EndTouch(0, at);
        rt.StepFrame();
    };
    tap({700, 360});  // inside both masks
    tap({700, 450});  // on the item, outside the viewport
    tap({650, 360});  // inside the viewport, outside the inner mask
    int clicks = 0;
    for (const auto& l : log) clicks += l == "Item:click";
    EXPECT_EQ(clicks, 1);

    viewport->GetComponent<RectMask2D>()->set_enabled(false);
    inner->GetComponent<RectMask2D>()->set_enabled(false);
    EXPECT_FALSE(RectMask2D::ClipRectOf(*item->GetComponent<Image>(), clip));
}
