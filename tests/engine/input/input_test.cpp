/*
 * Drives the input state through injected events and reads it back the way game code does.
 * InputDriver takes the events, Runtime::StepFrame makes them visible, and the Input queries then
 * describe that one frame. The tests therefore inject first, step once and check before stepping
 * again. They cover touch phases, keys and mouse buttons, the map of named axes, the names of keys
 * and the clean state of a new Runtime.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Error.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDriver.h"

using namespace engine;

namespace {

// Collects the phases in the order of Input::touches(), so one comparison checks both the number
// of touches and their order.
std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (const Touch& t : Input::touches()) out.push_back(t.phase);
    return out;
}

}  // namespace

TEST(InputTouches, PhasesFollowInjectedTouchesFrameByFrame) {
    Runtime rt;
    InputDriver::BeginTouch(3, {10, 20});
    rt.StepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));

    // A frame without an event for the finger turns Began into Stationary with a zero delta.
    rt.StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);

    InputDriver::MoveTouch(3, {15, 20});
    InputDriver::MoveTouch(3, {18, 24});
    rt.StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the last frame's position to the newest one: (18, 24) - (10, 20) = (8,
    // 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));  // both moves of the batch add up

    rt.StepFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);  // a delta holds for one frame only

    // An ended touch stays readable for one more frame, with the position it ended at. In the
    // frame after that it is gone and index 0 is out of range.
    InputDriver::EndTouch(3, {20, 24});
    rt.StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 24));
    rt.StepFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), OutOfRangeError);
}

TEST(InputTouches, ATapInjectedBetweenTwoFramesShowsBeganThenEnded) {
    Runtime rt;
    InputDriver::BeginTouch(0, {5, 5});
    // Both events arrive before the first step, but the end is held back for a frame; otherwise a
    // reader that looks once per frame would miss the tap.
    InputDriver::EndTouch(0);
    rt.StepFrame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    rt.StepFrame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    rt.StepFrame();
    EXPECT_TRUE(Phases().empty());
}

TEST(InputTouches, SeveralFingersKeepPlatformOrderAndMultiTouchOffShowsTheFirst) {
    Runtime rt;
    InputDriver::BeginTouch(7, {1, 1});
    InputDriver::BeginTouch(2, {2, 2});
    rt.StepFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    // The cancelled finger keeps index 0 for one frame. Once it is dropped, finger 2 moves from
    // index 1 to index 0, so an index does not identify a finger over time; fingerId does.
    InputDriver::CancelTouch(7);
    rt.StepFrame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Stationary}));
    rt.StepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);

    InputDriver::BeginTouch(9, {3, 3});
    // Finger 9 begins in the same frame that multi-touch goes off. Finger 2 is earlier in the
    // order and is the one still shown.
    Input::set_multiTouchEnabled(false);
    rt.StepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST(InputKeys, DownAndUpHoldForExactlyOneFrame) {
    Runtime rt;
    struct Probe {
        bool key, down, up, mouse, mouseDown;
    };
    std::vector<Probe> seen;
    // Takes one snapshot after each step: seen[0] is the frame of the press, seen[1] a frame of
    // holding, seen[2] the release and seen[3] the frame after it.
    auto record = [&] {
        seen.push_back({Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space),
                        Input::GetKeyUp(KeyCode::Space), Input::GetMouseButton(0),
                        Input::GetMouseButtonDown(0)});
    };
    InputDriver::PressKey(KeyCode::Space);
    InputDriver::PressMouseButton(0);
    rt.StepFrame();
    record();
    rt.StepFrame();
    record();
    InputDriver::ReleaseKey(KeyCode::Space);
    rt.StepFrame();
    record();
    rt.StepFrame();
    record();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].key && seen[0].down && !seen[0].up && seen[0].mouse && seen[0].mouseDown);
    EXPECT_TRUE(seen[1].key && !seen[1].down && !seen[1].up && seen[1].mouse && !seen[1].mouseDown);
    EXPECT_TRUE(!seen[2].key && !seen[2].down && seen[2].up);
    EXPECT_TRUE(!seen[3].key && !seen[3].down && !seen[3].up);
    // A mouse button number outside the valid range raises an error instead of reading as not
    // pressed.
    EXPECT_THROW(Input::GetMouseButton(5), ArgumentError);
}

TEST(InputKeys, APressAndReleaseBetweenFramesIsHeldForOneFrame) {
    Runtime rt;
    InputDriver::PressKey(KeyCode::E);
    // As with a quick tap, the release waits for the next frame. The first frame reports the key
    // as held and down, the second as up.
    InputDriver::ReleaseKey(KeyCode::E);
    rt.StepFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    rt.StepFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
}

TEST(InputAxes, NamedButtonsAndAxesReadTheMap) {
    Runtime rt;
    // The first position gets a frame of its own, so that the movement below is measured from
    // (100, 100).
    InputDriver::SetMousePosition({100, 100});
    rt.StepFrame();
    InputDriver::SetMousePosition({130, 90});
    InputDriver::PressKey(KeyCode::D);
    InputDriver::PressMouseButton(0);
    rt.StepFrame();
    // The mouse moved by (30, -10), and the axis map scales that by 0.1 to 3 and -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 90, 0));
    // The raw axis jumps to 1 in the frame of the press, while GetAxis climbs towards it over
    // several frames.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_LT(Input::GetAxis("Horizontal"), 1.0f);  // smoothed: rises at its sensitivity
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    // With D still held the smoothed axis arrives at 1 within a second. The mouse axis is back at
    // 0, as it measures movement within one frame.
    rt.RunFor(1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    // Axis names are case-sensitive, and an unknown one raises an error rather than reading as 0.
    EXPECT_THROW(Input::GetAxis("horizontal"), ArgumentError);

    InputAxis lock;
    lock.name = "AutoLock";
    lock.positiveButton = KeyCode::L;
    // SetAxes replaces the whole map: afterwards AutoLock is known and Fire1 is not.
    Input::SetAxes({lock});
    InputDriver::PressKey(KeyCode::L);
    rt.StepFrame();
    EXPECT_TRUE(Input::GetButtonDown("AutoLock"));
    EXPECT_THROW(Input::GetButton("Fire1"), ArgumentError);
}

TEST(InputState, AFreshRuntimeStartsAtRest) {
    {
        // This runtime ends with a finger down, a key held and the cursor locked and hidden. None
        // of it may show in the runtime created after it.
        Runtime rt;
        InputDriver::BeginTouch(1, {1, 1});
        InputDriver::PressKey(KeyCode::W);
        Cursor::set_lockState(CursorLockMode::Locked);
        Cursor::set_visible(false);
        rt.StepFrame();
        ASSERT_EQ(Input::touchCount(), 1);
    }
    Runtime rt;
    rt.StepFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    EXPECT_FALSE(Input::mousePresent());
}

TEST(InputKeys, NamesRoundTrip) {
    // Names must be unique for this to pass: if two keys shared one, KeyFromName could give back
    // only one of them.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << k;
    }
    EXPECT_EQ(KeyFromName("no such key"), KeyCode::None);
}
