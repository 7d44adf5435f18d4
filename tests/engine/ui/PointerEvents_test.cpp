/*
 * Sends simulated touches through InputDriver and checks which events PointerEvents and DragEvents
 * report, and in what order. Each test builds a canvas with widgets, attaches listeners that
 * append to a log, then alternates one touch change with one StepFrame so that every change is
 * handled in its own frame. The logs are compared whole, so an extra, missing or reordered event
 * fails the test.
 */
#include "engine/ui/PointerEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestRig.h"

using namespace engine;
using namespace uitest;

namespace {
// The widgets here are made without a position, and the tests rely on this point lying inside
// them.
const Vector2 kCentre{640, 360};

// The listeners keep a reference to log, so the vector must still exist whenever one of these
// events fires.
void Listen(PointerEvents* p, std::vector<std::string>& log) {
    p->onPointerDown.Add([&log](PointerEventData&) { log.push_back("down"); });
    p->onPointerUp.Add([&log](PointerEventData&) { log.push_back("up"); });
    p->onPointerClick.Add([&log](PointerEventData&) { log.push_back("click"); });
    p->onPointerEnter.Add([&log](PointerEventData&) { log.push_back("enter"); });
    p->onPointerExit.Add([&log](PointerEventData&) { log.push_back("exit"); });
}
}  // namespace

TEST(PointerEvents, APlainWidgetReportsPressesWhileItsDragsGoToTheViewAboveIt) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* view = MakeWidget("View", canvas, {600, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    std::vector<std::string> viewLog;
    Probe(view, viewLog);
    SceneObject* icon = MakeWidget("Icon", view, {100, 100});
    std::vector<std::string> log;
    Listen(icon->AddComponent<PointerEvents>(), log);
    rt.StepFrame();

    InputDriver::BeginTouch(0, kCentre);
    rt.StepFrame();
    InputDriver::EndTouch(0, kCentre);
    rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));

    // The second touch moves before it ends, so the log must start empty to show that only the
    // click has dropped out.
    log.clear();
    viewLog.clear();
    InputDriver::BeginTouch(0, kCentre);
    rt.StepFrame();
    InputDriver::MoveTouch(0, kCentre + Vector2(0, 40));
    rt.StepFrame();
    EXPECT_TRUE(scroll->isDragging()) << "the press listener does not take the drag";
    InputDriver::EndTouch(0, kCentre + Vector2(0, 40));
    rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "exit"})) << "a drag is no click";
}

TEST(PointerEvents, DragEventsReportTheDragOfTheWidgetTheyAreOn) {
    Runtime rt;
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    SceneObject* panel = MakeWidget("Panel", canvas, {300, 300});
    auto* drag = panel->AddComponent<DragEvents>();
    std::vector<std::string> log;
    Vector2 moved;
    drag->onBeginDrag.Add([&](PointerEventData&) { log.push_back("begin"); });
    drag->onDrag.Add([&](PointerEventData& e) {
        log.push_back("drag");
        // Deltas are summed to show that each covers one frame's movement: (-25, 0) then (-15, 5)
        // gives (-40, 5). Offsets measured from the press would add up to (-65, 5).
        moved = moved + e.delta;
    });
    drag->onEndDrag.Add([&](PointerEventData&) { log.push_back("end"); });
    rt.StepFrame();
    InputDriver::BeginTouch(2, kCentre);
    rt.StepFrame();
    InputDriver::MoveTouch(2, kCentre + Vector2(-25, 0));
    rt.StepFrame();
    InputDriver::MoveTouch(2, kCentre + Vector2(-40, 5));
    rt.StepFrame();
    // This touch ends without a position, and the sum checked below must not change because of it.
    InputDriver::EndTouch(2);
    rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(moved, Vector2(-40, 5));
    // Disabled, it reports nothing.
    log.clear();
    // The same gesture is repeated with the first move that started a drag before, so an empty log
    // is due to the component being disabled.
    drag->set_enabled(false);
    InputDriver::BeginTouch(2, kCentre);
    rt.StepFrame();
    InputDriver::MoveTouch(2, kCentre + Vector2(-25, 0));
    rt.StepFrame();
    InputDriver::EndTouch(2);
    rt.StepFrame();
    EXPECT_TRUE(log.empty());
}
