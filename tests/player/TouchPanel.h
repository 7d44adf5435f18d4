#pragma once
// The pads of the battle control panel built on one screen-space canvas (1280 x 720, one unit per pixel):
// the move stick on the left half, the look pad on the right half with its fire zone (200 x 200 around
// (1100, 200)), the left fire button at (100, 600). With `copyStick` a small stand-in for the control panel
// copies the stick's axes into FPSInputData every frame, as the panel does while input is on.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "player/input/ButtonHandle.h"
#include "player/input/FPSInputData.h"
#include "player/input/JoystickPad.h"
#include "player/input/TouchPad.h"

namespace playertest {

inline engine::RectTransform* RT(engine::SceneObject* o) {
    return static_cast<engine::RectTransform*>(o->transform());
}

// A widget of `size` centred at screen point `centre`, directly under the canvas.
inline engine::SceneObject* Widget(const char* name, engine::SceneObject* canvas, engine::Vector2 size,
                                   engine::Vector2 centre) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name, canvas);
    RT(o)->set_sizeDelta(size);
    RT(o)->set_anchoredPosition(centre - engine::Vector2(640, 360));
    o->AddComponent<engine::Image>();
    return o;
}

// A point at a screen position, under any parent.
inline engine::SceneObject* Marker(const char* name, engine::SceneObject* parent, engine::Vector2 at) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name, parent);
    o->transform()->set_position(engine::Vector3(at.x, at.y, 0));
    return o;
}

class StickCopy : public engine::Behaviour {
public:
    JoystickPad* stick = nullptr;
    void Update() override {
        FPSInputData::MovementX = stick->horizontalVirtualAxis;
        FPSInputData::MovementY = stick->verticalVirtualAxis;
    }
};

struct TouchPanel {
    engine::SceneObject* canvas = nullptr;
    JoystickPad* stick = nullptr;
    TouchPad* look = nullptr;
    ButtonHandle* button = nullptr;

    explicit TouchPanel(bool copyStick = false) {
        canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Panel");
        canvas->AddComponent<engine::Canvas>();

        engine::SceneObject* stickArea = Widget("Stick", canvas, {600, 720}, {300, 360});
        engine::SceneObject* base = Marker("Base", stickArea, {200, 200});
        engine::SceneObject* knob = Marker("Knob", base, {200, 200});
        stick = stickArea->AddComponent<JoystickPad>();
        stick->joystickRoot = base->transform();
        stick->joystickCtrl = knob->transform();
        stick->canvasGroup = stickArea->AddComponent<engine::CanvasGroup>();
        stick->normalAlpha = 0.5f;
        stick->moveAlpha = 1.0f;
        stick->Awake();  // as a template copy would: the references are set before the pad wakes

        engine::SceneObject* lookArea = Widget("Look", canvas, {680, 720}, {940, 360});
        engine::SceneObject* fire = Widget("Fire", canvas, {200, 200}, {1100, 200});
        fire->GetComponent<engine::Image>()->raycastTarget = false;
        engine::SceneObject* fireKnob = Marker("FireKnob", fire, {1100, 200});
        engine::SceneObject* rest = Marker("Rest", fire, {1100, 200});
        look = lookArea->AddComponent<TouchPad>();
        look->fireRect = fire->GetComponent<engine::Image>();
        look->inputTrans = canvas->transform();
        look->fireCtrl = fireKnob->transform();
        look->startTrans = rest->transform();
        look->Awake();

        engine::SceneObject* leftFire = Widget("LeftFire", canvas, {120, 120}, {100, 600});
        button = leftFire->AddComponent<ButtonHandle>();
        if (copyStick) canvas->AddComponent<StickCopy>()->stick = stick;
    }
};

}  // namespace playertest
