/*
 * Plays scripted touches on the stick, the look pad, the fire controls and the weapon fan, then
 * reads what they leave in the input record, the battle data and the widgets' positions. A touch
 * is given to the input driver and takes effect when a frame runs, so each step is a touch call
 * followed by Frames. All fixtures build on one that makes the panel and turns AutoFire off.
 * Positions are in screen pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/input/ButtonHandle.h"
#include "player/input/FanSlidePad.h"
#include "player/input/FirePad.h"
#include "player/input/JoystickPad.h"
#include "player/input/TouchPad.h"
#include "tests/player/PlayerWorld.h"
#include "tests/player/TouchPanel.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using playertest::Marker;
using playertest::PlayerWorld;
using playertest::TouchPanel;
using playertest::Widget;

// The panel's pads on their canvas, AutoFire off.
class TouchPads : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        panel = std::make_unique<TouchPanel>();
        canvas = panel->canvas;
        stick = panel->stick;
        look = panel->look;
        button = panel->button;
        Frames(1);
        // Cleared after a frame has run, so that a value the pads may set while they start does
        // not replace it.
        FPSInputData::SetButtonState(ButtonInputType::AutoFire, false);
    }

    // Owns the panel; the pointers below are borrowed from it and hold only while it lives.
    std::unique_ptr<TouchPanel> panel;
    SceneObject* canvas = nullptr;
    JoystickPad* stick = nullptr;
    TouchPad* look = nullptr;
    ButtonHandle* button = nullptr;
};

// A finger offset from the touch-down point, in pixels, and the axes expected from it, where 1 is
// full deflection.
struct StickCase {
    Vector2 push;
    Vector2 axes;
};

class StickPushes : public TouchPads, public ::testing::WithParamInterface<StickCase> {};

// An axis is the offset divided by 55 and held between -1 and 1. A push of (100, 20) gives 1 and
// about 0.36. A push of (70, 70) gives 1 on both, so a diagonal may be longer than 1, which a
// circular limit would not allow.
TEST_P(StickPushes, EachAxisIsClampedOnItsOwn) {
    const StickCase& c = GetParam();
    engine::InputDriver::BeginTouch(1, {100, 100});
    Frames(1);
    // The stick appears under the finger.
    EXPECT_EQ(stick->joystickRoot->position(), Vector3(100, 100, 0));
    engine::InputDriver::MoveTouch(1, Vector2(100, 100) + c.push);
    Frames(1);
    EXPECT_NEAR(stick->horizontalVirtualAxis, c.axes.x, 1e-4f);
    EXPECT_NEAR(stick->verticalVirtualAxis, c.axes.y, 1e-4f);
    EXPECT_FLOAT_EQ(stick->canvasGroup->alpha, 1.0f);
    const float range = 55.0f;
    // The knob follows the clamped axes and not the finger: for a push of (100, 20) it stands at
    // (155, 120).
    EXPECT_EQ(stick->joystickCtrl->position(), Vector3(100 + c.axes.x * range, 100 + c.axes.y * range, 0));

    engine::InputDriver::EndTouch(1);
    Frames(1);
    EXPECT_EQ(stick->horizontalVirtualAxis, 0.0f);
    EXPECT_EQ(stick->verticalVirtualAxis, 0.0f);
    // On release the stick goes back to its resting place and fades to half, away from where the
    // finger touched down.
    EXPECT_EQ(stick->joystickRoot->position(), Vector3(200, 200, 0));
    EXPECT_FLOAT_EQ(stick->canvasGroup->alpha, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Stick, StickPushes,
                         ::testing::Values(StickCase{{100, 20}, {1.0f, 20.0f / 55.0f}},
                                           StickCase{{40, 40}, {40.0f / 55.0f, 40.0f / 55.0f}},
                                           StickCase{{-30, -200}, {-30.0f / 55.0f, -1.0f}},
                                           StickCase{{70, 70}, {1.0f, 1.0f}}));

TEST_F(TouchPads, LookDeltaFollowsTheFingerAtTheLookSpeedPerInch) {
    // The speeds are fixed here so that the expected numbers do not depend on the saved settings.
    FPSInputData::RotateSpeed = 16.0f;
    FPSInputData::SniperRotateSpeed = 10.0f;
    FPSInputData::AttackRotateSpeed = 70.0f;
    engine::InputDriver::BeginTouch(2, {800, 400});
    Frames(1);
    // One inch (160 pixels at this density) to the right.
    engine::InputDriver::MoveTouch(2, {960, 400});
    Frames(1);
    // Movement in inches times the speed: 160 pixels are one inch, which gives 16.
    EXPECT_NEAR(FPSInputData::RotationXY.x, 16.0f, 1e-4f);
    EXPECT_NEAR(FPSInputData::RotationXY.y, 0.0f, 1e-6f);

    // A finger at rest on the pad gives no turn; the scope uses the sniper speed.
    Frames(1);
    EXPECT_EQ(FPSInputData::RotationXY, Vector2(0, 0));
    BattleData::Player.IsOpenScope = true;
    // The x stays at 960 and y goes from 400 to 560, again one inch, so the sniper speed of 10
    // comes out unscaled.
    engine::InputDriver::MoveTouch(2, {960, 560});
    Frames(1);
    EXPECT_NEAR(FPSInputData::RotationXY.y, 10.0f, 1e-4f);
    BattleData::Player.IsOpenScope = false;

    // Holding the left fire button scales the same movement to 70 per cent.
    BattleData::Player.IsLeftFireDown = true;
    engine::InputDriver::MoveTouch(2, {800, 560});
    Frames(1);
    // The finger goes back from 960 to 800, minus one inch, and the attack speed of 70 acts as a
    // percentage: -16 times 0.7 is -11.2.
    EXPECT_NEAR(FPSInputData::RotationXY.x, -16.0f * 0.7f, 1e-4f);
    BattleData::Player.IsLeftFireDown = false;

    // Lifting the finger zeroes the delta at once.
    engine::InputDriver::EndTouch(2);
    Frames(1);
    EXPECT_EQ(FPSInputData::RotationXY, Vector2(0, 0));
    EXPECT_FALSE(look->isDragging);
}

TEST_F(TouchPads, TheLastTouchOnThePadDecidesTheFrame) {
    FPSInputData::RotateSpeed = 16.0f;
    engine::InputDriver::BeginTouch(2, {800, 400});
    engine::InputDriver::BeginTouch(3, {900, 500});
    Frames(1);
    engine::InputDriver::MoveTouch(2, {960, 400});
    Frames(1);
    // The second finger rests (Stationary) and is listed last: its zero delta wins.
    EXPECT_EQ(FPSInputData::RotationXY, Vector2(0, 0));
    // Now the last finger is the one that moves, by one inch upward, and its delta is taken. The
    // deltas are not summed, or the earlier check would have shown 16 on x.
    engine::InputDriver::MoveTouch(3, {900, 660});
    Frames(1);
    EXPECT_NEAR(FPSInputData::RotationXY.y, 16.0f, 1e-4f);
}

TEST_F(TouchPads, OnlyAPressThatBeginsInTheFireZoneFires) {
    // Begins outside, slides in: never fires.
    engine::InputDriver::BeginTouch(2, {800, 400});
    Frames(1);
    engine::InputDriver::MoveTouch(2, {1100, 200});
    Frames(2);
    EXPECT_FALSE(BattleData::Player.IsRightFireDown);
    engine::InputDriver::EndTouch(2);
    Frames(1);

    // Begins inside, slides out: keeps firing until lifted, and the knob follows within its range.
    engine::InputDriver::BeginTouch(2, {1110, 210});
    Frames(1);
    EXPECT_TRUE(BattleData::Player.IsRightFireDown);
    EXPECT_EQ(look->fireCtrl->position(), Vector3(1110, 210, 0));
    engine::InputDriver::MoveTouch(2, {800, 500});
    Frames(1);
    EXPECT_TRUE(BattleData::Player.IsRightFireDown);
    // The finger is 300 pixels from the knob's rest at (1100, 200) on both axes. Each is held at
    // 55 on its own, which gives (1045, 255).
    EXPECT_EQ(look->fireCtrl->position(), Vector3(1100 - 55, 200 + 55, 0));
    engine::InputDriver::EndTouch(2);
    Frames(1);
    EXPECT_FALSE(BattleData::Player.IsRightFireDown);
    EXPECT_EQ(look->fireCtrl->position(), Vector3(1100, 200, 0));
}

TEST_F(TouchPads, WithAutoFireTheFireZoneOnlyLooksAndHides) {
    LocalData::Current()->autoFire = true;
    // Changing the saved setting does nothing until UpdateUI reads it. The argument tells whether
    // the weapon can fire on its own.
    look->UpdateUI(true);
    EXPECT_TRUE(FPSInputData::GetButtonDown(ButtonInputType::AutoFire));
    EXPECT_FALSE(look->fireRect->gameObject()->activeSelf());
    engine::InputDriver::BeginTouch(2, {1100, 200});
    Frames(1);
    EXPECT_FALSE(BattleData::Player.IsRightFireDown);
    // The press in the former fire zone is still taken as a look drag.
    EXPECT_TRUE(look->isDragging);
    engine::InputDriver::EndTouch(2);
    Frames(1);

    // A weapon that cannot fire on its own shows the zone again.
    look->UpdateUI(false);
    // The flag needs both the saved setting and a weapon able to use it, so it goes off here
    // though the setting was switched on.
    EXPECT_FALSE(FPSInputData::GetButtonDown(ButtonInputType::AutoFire));
    EXPECT_TRUE(look->fireRect->gameObject()->activeSelf());
}

TEST_F(TouchPads, LeftFireButtonHoldsUntilUpOrExit) {
    engine::InputDriver::BeginTouch(4, {100, 600});
    Frames(1);
    EXPECT_TRUE(button->isDown);
    EXPECT_TRUE(BattleData::Player.IsLeftFireDown);
    // Sliding off the button lets go.
    engine::InputDriver::MoveTouch(4, {400, 600});
    Frames(1);
    // The finger is still down at this point, so it was leaving the button that ended the hold,
    // not lifting.
    EXPECT_FALSE(button->isDown);
    EXPECT_FALSE(BattleData::Player.IsLeftFireDown);
    engine::InputDriver::EndTouch(4);
    Frames(1);
    // The button marks the hold only; the Fire flag is the panel's.
    EXPECT_FALSE(FPSInputData::GetButtonDown(ButtonInputType::Fire));
}

TEST_F(TouchPads, FireKnobMovesByWholeUnitsWithinItsRange) {
    SceneObject* area = Widget("FireKnobArea", canvas, {300, 300}, {640, 600});
    SceneObject* knob = Marker("Knob", area, {640, 600});
    SceneObject* rest = Marker("Rest", area, {640, 600});
    auto* pad = area->AddComponent<FirePad>();
    pad->fireCtrl = knob->transform();
    pad->startTrans = rest->transform();
    // Called once both transforms are assigned, so that it can read them.
    pad->Awake();
    Frames(1);

    engine::InputDriver::BeginTouch(5, {600.5f, 560.25f});
    Frames(1);
    EXPECT_EQ(knob->transform()->position(), Vector3(600.5f, 560.25f, 0));
    // Only the offset from the touch-down point is cut to whole units, so the start's fraction
    // survives: 600.5 + 20 is 620.5 and 560.25 + 50 is 610.25.
    engine::InputDriver::MoveTouch(5, {620.9f, 700.0f});
    Frames(1);
    // +20.4 truncates to 20; +139.75 is held at 50.
    EXPECT_EQ(knob->transform()->position(), Vector3(620.5f, 610.25f, 0));
    engine::InputDriver::EndTouch(5);
    Frames(1);
    EXPECT_EQ(knob->transform()->position(), Vector3(640, 600, 0));

    // The reset leaves the knob alone while AutoFire is on.
    pad->ResetJoystick({10, 10, 0});
    // The knob has just been put at (10, 10), away from its rest, so a reset that moved it would
    // show.
    FPSInputData::SetButtonState(ButtonInputType::AutoFire, true);
    pad->ResetData();
    EXPECT_EQ(knob->transform()->position(), Vector3(10, 10, 0));
    FPSInputData::SetButtonState(ButtonInputType::AutoFire, false);
    pad->ResetData();
    EXPECT_EQ(knob->transform()->position(), Vector3(640, 600, 0));
}

// Builds a fan of three entries on its own pad and records the three events it raises, so that a
// test can tell a reload, a long press and a switch apart.
class WeaponFan : public TouchPads {
protected:
    void SetUp() override {
        TouchPads::SetUp();
        SceneObject* area = Widget("FanArea", canvas, {400, 200}, {640, 100});
        fanObject = SceneObject::CreateWith<engine::RectTransform>("Fan", area);
        fan = area->AddComponent<FanSlidePad>();
        fan->fanSlide = fanObject;
        fan->fanSldierPad = area->GetComponent<engine::Image>();
        // The entries lie in a row 140 pixels apart, with the middle one under the point where the
        // tests press.
        const std::pair<FPSWeaponEquipState, Vector2> entries[] = {
            {FPSWeaponEquipState::Equip2MainSlot, {500, 100}},
            {FPSWeaponEquipState::Equip2SniperSlot, {640, 100}},
            {FPSWeaponEquipState::Equip2ShotgunSlot, {780, 100}}};
        for (const auto& [slot, at] : entries) {
            FanSlideData d;
            d.type = slot;
            d.trans = Marker("Entry", area, at)->transform();
            fan->weaponList.push_back(d);
        }
        fan->onSwitchWeapon.AddListener([this](int slot) { switched.push_back(slot); });
        fan->onReloadWeapon.AddListener([this] { ++reloads; });
        fan->onLongPress.AddListener([this] { ++longPresses; });
        // Run after the entries and listeners are in place. The fan is then hidden, so that a long
        // press has something to open.
        fan->Awake();
        fanObject->SetActive(false);
        Frames(1);
    }
    SceneObject* fanObject = nullptr;
    FanSlidePad* fan = nullptr;
    std::vector<int> switched;
    int reloads = 0;
    int longPresses = 0;
};

TEST_F(WeaponFan, ATapReloadsAndNeverOpensTheFan) {
    engine::InputDriver::BeginTouch(6, {640, 100});
    Frames(6);  // 0.1 s
    // Lifted at half of the 0.2 s that makes a long press, so the touch counts as a tap.
    engine::InputDriver::EndTouch(6);
    Frames(2);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(longPresses, 0);
    EXPECT_TRUE(switched.empty());
    EXPECT_FALSE(fanObject->activeSelf());
}

TEST_F(WeaponFan, ALongPressOpensTheFanAndTheReleaseSwitchesToTheNearestEntry) {
    engine::InputDriver::BeginTouch(6, {640, 100});
    Frames(16);  // past 0.2 s
    EXPECT_EQ(longPresses, 1);
    EXPECT_TRUE(fanObject->activeSelf());
    engine::InputDriver::MoveTouch(6, {770, 120});
    Frames(1);
    // The finger is about 22 pixels from the entry at (780, 100) and about 132 from the one at
    // (640, 100).
    EXPECT_EQ(fan->currentType, FPSWeaponEquipState::Equip2ShotgunSlot);
    // The release brings its own position, about 11 pixels from the first entry, so the switch
    // goes by where the finger lifts and not by the entry chosen a frame earlier.
    engine::InputDriver::EndTouch(6, {505, 90});
    Frames(2);
    EXPECT_EQ(switched, (std::vector<int>{static_cast<int>(FPSWeaponEquipState::Equip2MainSlot)}));
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(fanObject->activeSelf());
}

}  // namespace
