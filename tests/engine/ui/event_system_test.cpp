/*
 * Sends synthetic touches and mouse input through InputDriver and checks which widgets receive the
 * resulting events. Each change of input is followed by a StepFrame so that the event system
 * handles it before the next one. Most widgets are stacked at the screen centre, so one tap there
 * shows which of them wins by canvas order, sibling order or group settings. Outcomes are read
 * from a PointerProbe log or from counters on buttons.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestRig.h"

using namespace engine;
using namespace uitest;

namespace {

const Vector2 kCentre{640, 360};

// Press and release fall in separate frames, so the event system sees the finger down before it
// sees it lifted.
void Tap(Runtime& rt, Vector2 at, int finger = 0) {
    InputDriver::BeginTouch(finger, at);
    rt.StepFrame();
    InputDriver::EndTouch(finger, at);
    rt.StepFrame();
}

// Probes also log enter, down, up and exit; keeping just the clicks, in order, leaves the tests
// that use this independent of those.
std::vector<std::string> Clicks(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.ends_with(":click")) out.push_back(l);
    return out;
}

}  // namespace

TEST(EventRouting, OverlappingCanvasesRouteToTheHigherSortingOrder) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject* high = MakeCanvas("High", 5);
    SceneObject* low = MakeCanvas("Low", 1);  // created later, but sorted below
    Probe(MakeWidget("A", high), log);
    Probe(MakeWidget("B", low), log);
    rt.StepFrame();
    Tap(rt, kCentre);
    EXPECT_EQ(Clicks(log), std::vector<std::string>{"A:click"});

    // Reordering at run time takes effect at once.
    low->GetComponent<Canvas>()->set_sortingOrder(9);
    log.clear();
    Tap(rt, kCentre);
    EXPECT_EQ(Clicks(log), std::vector<std::string>{"B:click"});

    // Within one canvas the later sibling is on top, and a press outside every widget reaches nobody.
    log.clear();
    // Low now has order 9, above High's 5, so C competes with its sibling B for the tap.
    Probe(MakeWidget("C", low), log);
    Tap(rt, kCentre);
    // Default widgets are 200 × 100 around (640, 360), covering x 540..740 and y 310..410, so this
    // point misses them all.
    Tap(rt, {10, 10});
    EXPECT_EQ(Clicks(log), std::vector<std::string>{"C:click"});
}

TEST(EventRouting, ACanvasAddedAtRunTimeWithOverrideSortingLiftsItsWidgets) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject* root = MakeCanvas("Root", 0);
    SceneObject* under = MakeWidget("Under", root);
    Probe(under, log);
    SceneObject* top = MakeWidget("Top", root);
    Probe(top, log);
    rt.StepFrame();
    Tap(rt, kCentre);
    EXPECT_EQ(Clicks(log), std::vector<std::string>{"Top:click"});

    // Under was created before Top and so lies beneath it; a canvas of its own takes it out of
    // sibling order and sorts it by number instead.
    auto* lifted = under->AddComponent<Canvas>();
    lifted->set_overrideSorting(true);
    lifted->set_sortingOrder(3);
    EXPECT_FALSE(lifted->isRootCanvas());
    EXPECT_EQ(lifted->renderOrder(), 3);
    log.clear();
    Tap(rt, kCentre);
    EXPECT_EQ(Clicks(log), std::vector<std::string>{"Under:click"});

    Destroy(lifted);
    // Runs a frame after Destroy so that the canvas is gone before the next tap is routed.
    rt.StepFrame();
    log.clear();
    Tap(rt, kCentre);
    EXPECT_EQ(Clicks(log), std::vector<std::string>{"Top:click"});
}

TEST(EventRouting, GroupsThatLetRaycastsThroughOrForbidInteraction) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* backObj = MakeWidget("Back", canvas);
    auto* back = backObj->AddComponent<Button>();
    // The panel has no image, so it is no target itself; it just carries the group that governs
    // Front.
    SceneObject* panel = SceneObject::CreateWith<RectTransform>("Panel", canvas);
    auto* group = panel->AddComponent<CanvasGroup>();
    SceneObject* frontObj = MakeWidget("Front", panel);
    auto* front = frontObj->AddComponent<Button>();
    int backClicks = 0, frontClicks = 0;
    back->onClick.Add([&] { ++backClicks; });
    front->onClick.Add([&] { ++frontClicks; });
    rt.StepFrame();

    Tap(rt, kCentre);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    group->blocksRaycasts = false;  // the front passes presses through
    Tap(rt, kCentre);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    group->blocksRaycasts = true;
    group->interactable = false;  // the front still takes the press but does nothing with it
    Tap(rt, kCentre);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
    // The button's own flag is still set here; the answer is false because of the group above it.
    EXPECT_FALSE(front->IsInteractable());

    group->interactable = true;
    front->set_interactable(false);
    Tap(rt, kCentre);
    EXPECT_EQ(frontClicks, 1);
    front->set_interactable(true);
    frontObj->GetComponent<Image>()->raycastTarget = false;
    Tap(rt, kCentre);
    // Exactly 2 also shows that the earlier tap on the disabled front did not fall through to the
    // back: disabling a button does not stop it from covering others, while clearing raycastTarget
    // does.
    EXPECT_EQ(backClicks, 2);

    // An inner group that ignores its parents escapes their block.
    group->blocksRaycasts = false;
    frontObj->GetComponent<Image>()->raycastTarget = true;
    frontObj->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Tap(rt, kCentre);
    EXPECT_EQ(frontClicks, 2);
}

TEST(EventRouting, DragSequenceFromInjectedTouches) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    PointerProbe* pad = Probe(MakeWidget("Pad", canvas, {400, 400}), log);
    rt.StepFrame();

    InputDriver::BeginTouch(4, kCentre);
    rt.StepFrame();
    InputDriver::MoveTouch(4, kCentre + Vector2(4, 0));  // under the drag threshold
    rt.StepFrame();
    InputDriver::MoveTouch(4, kCentre + Vector2(30, 0));
    rt.StepFrame();
    InputDriver::MoveTouch(4, kCentre + Vector2(30, 25));
    rt.StepFrame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(4));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(7));
    InputDriver::EndTouch(4, kCentre + Vector2(30, 25));
    rt.StepFrame();

    // The pad handles both the press and the drag, so released over itself it still counts the click.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:enter", "Pad:down", "Pad:begin", "Pad:drag", "Pad:drag",
                                             "Pad:up", "Pad:click", "Pad:end", "Pad:exit"}));
    EXPECT_EQ(pad->lastPressPosition, kCentre);
    ASSERT_EQ(pad->dragDeltas.size(), 2u);
    // Deltas run from the previous frame's position, not from the press: 30 - 4 = 26. The first 4
    // pixels, made under the threshold, are not reported in any drag event.
    EXPECT_EQ(pad->dragDeltas[0], Vector2(26, 0));
    EXPECT_EQ(pad->dragDeltas[1], Vector2(0, 25));

    // A finger that slides off the widget leaves it at once.
    log.clear();
    InputDriver::BeginTouch(1, kCentre);
    rt.StepFrame();
    // The pad covers x 440..840 and y 160..560, so this single move both leaves it and passes the
    // drag threshold. The pad still gets the drag, since the press began on it.
    InputDriver::MoveTouch(1, {5, 5});
    rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:enter", "Pad:down", "Pad:exit", "Pad:begin", "Pad:drag"}));
    InputDriver::EndTouch(1);
    rt.StepFrame();
    EXPECT_EQ(log.back(), "Pad:end");  // no click: released away from the widget
}

TEST(EventRouting, ADragTakesThePressFromAButtonInsideADraggableList) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* list = MakeWidget("List", canvas, {600, 600});
    Probe(list, log);
    auto* button = MakeWidget("Item", list)->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    rt.StepFrame();

    InputDriver::BeginTouch(0, kCentre);
    rt.StepFrame();
    // The finger ends at y 400, still inside the button's 310..410. The click is therefore lost
    // because the list took over the gesture, not because the finger left the button.
    InputDriver::MoveTouch(0, kCentre + Vector2(0, 40));
    rt.StepFrame();
    InputDriver::EndTouch(0);
    rt.StepFrame();
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "List:begin"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "List:end"), log.end());

    // A plain tap afterwards must click again, so the drag may leave no state behind that blocks
    // the button.
    Tap(rt, kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST(EventRouting, TheMouseActsAsAPointerWhileNoFingerIsDown) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    Probe(MakeWidget("W", canvas), log);
    // Parks the mouse off the widget first, so that moving to the centre later produces the enter
    // event.
    InputDriver::SetMousePosition({5, 5});
    rt.StepFrame();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    InputDriver::SetMousePosition(kCentre);
    rt.StepFrame();
    InputDriver::PressMouseButton(0);
    rt.StepFrame();
    InputDriver::ReleaseMouseButton(0);
    rt.StepFrame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1));
    // No exit follows the click, because the mouse stays over the widget after its button is
    // released; a lifted finger ends with one, as the pad's log above shows.
    EXPECT_EQ(log, (std::vector<std::string>{"W:enter", "W:down", "W:up", "W:click"}));
}

TEST(EventRouting, InactiveAndWorldSpaceWidgetsTakeNoPointerEvents) {
    Runtime rt;
    std::vector<std::string> log;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* w = MakeWidget("W", canvas);
    Probe(w, log);
    SceneObject* world = MakeCanvas("World", 50);
    world->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    // Placed on the tap point with a higher order than the other canvas, so it would win the tap
    // if it were treated as screen space.
    RT(world)->set_position(Vector3(640, 360, 0));
    Probe(MakeWidget("InWorld", world), log);
    rt.StepFrame();
    w->SetActive(false);
    Tap(rt, kCentre);
    EXPECT_TRUE(log.empty());
    w->SetActive(true);
    Tap(rt, kCentre);
    EXPECT_EQ(Clicks(log), std::vector<std::string>{"W:click"});
}
