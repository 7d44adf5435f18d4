/*
 * Drives a keyboard-and-mouse emulator that presses on-screen touch controls with fake fingers,
 * and checks what the widgets receive. A panel of probes is built in a live runtime; key calls go
 * to the emulator, stepped frames carry the resulting touches to the widgets, and the probes write
 * each event to a shared log. A key call alone shows nothing in the log, so the tests step frames
 * before they look. Expected positions are screen points with the origin at a corner, while
 * widgets are placed relative to the centre of the canvas.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyTouchEmulator.h"
#include "tests/engine/ui/UiTestRig.h"
#include "tests/support/PrintCase.h"

using namespace engine;
using namespace uitest;

namespace {
// A control panel: a stick on the left, a look pad on the right, buttons and a ring of four slots.
struct Panel {
    // Declared first so that the runtime exists before the emulator is built and before the
    // constructor creates scene objects; it is also destroyed last.
    Runtime rt;
    std::vector<std::string> log;
    KeyTouchEmulator keys;
    // Kept in creation order, because tests pick probes by index: 0 stick, 1 look, 2 reload, 3
    // fire, then 4 to 7 for the slots.
    std::vector<PointerProbe*> probes;

    Panel() {
        SceneObject* canvas = MakeCanvas("Panel", 0);
        probes.push_back(Probe(MakeWidget("stick", canvas, {200, 200}, {-400, -150}), log));
        probes.push_back(Probe(MakeWidget("look", canvas, {400, 400}, {300, 0}), log));
        probes.push_back(Probe(MakeWidget("reload", canvas, {60, 60}, {0, -300}), log));
        probes.push_back(Probe(MakeWidget("fire", canvas, {60, 60}, {-100, 0}), log));
        for (int i = 0; i < 4; ++i)
            probes.push_back(Probe(
                MakeWidget("slot" + std::to_string(i), canvas, {50, 50}, {-300.0f + 60 * i, 300}), log));
        const std::vector<std::string> ring{"slot0", "slot1", "slot2", "slot3"};
        // A row holds a label, a kind, the names of its widgets and its keys; a Cycle row adds the
        // step it takes round the ring. Next and Previous share the same ring, and "Slot 3"
        // presses a member of it directly. No widget is called "nowhere", which gives the skip
        // case its row.
        keys.SetTable({
            {"Move", TouchControlKind::Stick, {"stick"}, {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}},
            {"Look", TouchControlKind::LookPad, {"look"}, {}},
            {"Reload", TouchControlKind::Button, {"reload"}, {KeyCode::R}},
            {"Fire", TouchControlKind::Button, {"fire"}, {KeyCode::Mouse0}},
            {"Next", TouchControlKind::Cycle, ring, {KeyCode::E}, +1},
            {"Previous", TouchControlKind::Cycle, ring, {KeyCode::Q}, -1},
            {"Slot 3", TouchControlKind::Button, {"slot2"}, {KeyCode::Alpha3}},
            {"Capture", TouchControlKind::Capture, {}, {KeyCode::Tab}},
            {"Missing", TouchControlKind::Button, {"nowhere"}, {KeyCode::G}},
        });
        rt.StepFrame();
    }
    // Two frames by default, since a finger goes down in one frame and moves or lifts in a later
    // one.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) rt.StepFrame();
    }
    // Steps frames after the press and again after the release, so the widget sees both and no
    // touch is left when it returns.
    void Tap(KeyCode k) {
        keys.KeyDown(k);
        Frames();
        keys.KeyUp(k);
        Frames();
    }
    // Leaves out enter and exit events so that expectations list only presses, drags and clicks.
    // The log is emptied, so each call returns what happened since the last one.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (!l.ends_with(":enter") && !l.ends_with(":exit")) out.push_back(l);
        log.clear();
        return out;
    }
};
}  // namespace

TEST(KeyTouchEmulator, AButtonKeyClicksItsWidgetAndAMissingWidgetIsSkipped) {
    Panel p;
    p.Tap(KeyCode::R);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"reload:down", "reload:up", "reload:click"}));
    // The finger lands on the widget's centre: offset (0, -300) from the screen centre (640, 360)
    // gives (640, 60).
    EXPECT_EQ(p.probes[2]->lastPressPosition, (Vector2{640, 60}));
    p.Tap(KeyCode::G);
    EXPECT_TRUE(p.Take().empty());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(KeyTouchEmulator, StickKeysDragFromTheStickCentreAndLiftWhenAllAreReleased) {
    Panel p;
    p.keys.KeyDown(KeyCode::W);
    p.keys.KeyDown(KeyCode::D);
    p.Frames();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, KeyTouchEmulator::kFirstFinger);
    // The stick is 200 wide and centred at (240, 210). Each held direction moves the finger by
    // half that size, 100, on its own axis, so W with D gives (340, 310) and the diagonal is not
    // shortened.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{240 + 100, 210 + 100}));
    EXPECT_EQ(p.probes[0]->lastPressPosition, (Vector2{240, 210}));
    p.keys.KeyUp(KeyCode::W);  // still pushed right
    p.Frames();
    // Releasing one of two keys moves the same finger back on that axis only; it lifts once no
    // stick key is held.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{240 + 100, 210}));
    p.keys.KeyUp(KeyCode::D);
    p.Frames();
    EXPECT_EQ(Input::touchCount(), 0);
    const auto events = p.Take();
    EXPECT_EQ(events.front(), "stick:down");
    EXPECT_EQ(events.back(), "stick:end");
    // Only the first and last events are fixed by position; the drag is searched for because the
    // number of drags between them does not matter here.
    EXPECT_NE(std::find(events.begin(), events.end(), "stick:drag"), events.end());
}

// The ring starts at slot0, so E goes to slot1 and two Q presses go to slot0 and then wrap to
// slot3. Pressing slot2 by its own key moves the ring's position too, which is why the next E
// gives slot3.
TEST(KeyTouchEmulator, SlotRingStepsBothWaysAndFollowsADirectSlotKey) {
    Panel p;
    auto tapped = [&](KeyCode k) {
        p.Tap(k);
        const auto e = p.Take();
        return e.empty() ? std::string() : e.front();
    };
    EXPECT_EQ(tapped(KeyCode::E), "slot1:down");
    EXPECT_EQ(tapped(KeyCode::Q), "slot0:down");
    EXPECT_EQ(tapped(KeyCode::Q), "slot3:down");
    EXPECT_EQ(tapped(KeyCode::Alpha3), "slot2:down");
    EXPECT_EQ(tapped(KeyCode::E), "slot3:down");
}

TEST(KeyTouchEmulator, MouseBindingsCountOnlyWhileThePointerIsCaptured) {
    Panel p;
    // False tells the caller that the emulator did not take the key, so an uncaptured click
    // remains an ordinary mouse click.
    EXPECT_FALSE(p.keys.KeyDown(KeyCode::Mouse0));
    p.keys.KeyUp(KeyCode::Mouse0);
    p.Frames();
    EXPECT_TRUE(p.Take().empty());
    p.Tap(KeyCode::Tab);
    EXPECT_TRUE(p.keys.pointerCaptured());
    EXPECT_FALSE(Cursor::visible());
    p.Tap(KeyCode::Mouse0);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"fire:down", "fire:up", "fire:click"}));
    p.Tap(KeyCode::Tab);
    EXPECT_FALSE(p.keys.pointerCaptured());
    EXPECT_TRUE(Cursor::visible());
}

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct LookCase {
    const char* name;
    bool capture;      // else the right button is held
    Vector2 move;      // one movement
    bool liftedAfter;  // strayed beyond a quarter of the pad (100 px)
};

class LookPadDrag : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookPadDrag, MouseMovementDragsAFingerOnThePad) {
    const LookCase& c = GetParam();
    Panel p;
    // This movement is dropped, not saved up: the positions expected below contain c.move alone.
    p.keys.MouseMoved({5, 5});  // neither held nor captured: nothing
    p.Frames();
    EXPECT_EQ(Input::touchCount(), 0);
    if (c.capture)
        p.Tap(KeyCode::Tab);
    else
        p.keys.KeyDown(KeyCode::Mouse1);
    p.keys.MouseMoved(c.move);
    p.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // The movement waits one frame, so that the pad gets a press at its centre before any drag.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{940, 360}));  // down at the centre first
    p.Frames(1);
    if (c.liftedAfter) {
        // 120 px is past the 100 px limit, so the finger lifts although the button is still held.
        // An ended touch stays listed for the frame in which it ends.
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    } else {
        // Movement is added unscaled: (940, 360) with (30, -20) gives (970, 340).
        EXPECT_EQ(Input::GetTouch(0).position, (Vector2{940, 360}) + c.move);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        if (c.capture)
            p.Tap(KeyCode::Tab);
        else
            p.keys.KeyUp(KeyCode::Mouse1);
        p.Frames();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LookPadDrag,
                         ::testing::Values(LookCase{"rightButton", false, {30, -20}, false},
                                           LookCase{"captured", true, {-40, 10}, false},
                                           LookCase{"strayed", false, {0, 120}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stick keys are joined by spaces and Cycle keys by a slash. No panel or runtime is needed, as the
// text comes from the row alone.
TEST(KeyTouchEmulator, DescribesKeysForTheSettingsScreen) {
    EXPECT_EQ(DescribeKeys(
                  {"Move", TouchControlKind::Stick, {"s"}, {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}}),
              "W A S D");
    EXPECT_EQ(DescribeKeys({"Fire", TouchControlKind::Button, {"f"}, {KeyCode::Mouse0}}), "Left button");
    EXPECT_EQ(DescribeKeys({"Slots", TouchControlKind::Cycle, {"a"}, {KeyCode::Q, KeyCode::E}}), "Q / E");
    EXPECT_EQ(DescribeKeys({"Jump", TouchControlKind::Button, {"j"}, {KeyCode::Space}}), "Space");
}
