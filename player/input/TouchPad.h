#pragma once
// The look pad: it covers the look area of the screen and turns the movement of the fingers on it into the
// frame's look delta (FPSInputData::RotationXY), scaled by the look speed and the screen density. A press
// that begins inside its right fire zone while AutoFire is off also holds fire (PlayerData::IsRightFireDown)
// and drags the fire knob, so one finger aims and fires. The fire zone is measured once, when the pad is
// created. Positions are screen pixels.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class TouchPad : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    const char* TypeName() const override { return "TouchPad"; }

    engine::Weak<engine::Image> fireRect;
    engine::Weak<engine::Image> fireIcon;
    engine::Weak<engine::Transform> inputTrans;
    engine::Weak<engine::Transform> fireCtrl;
    engine::Weak<engine::Transform> startTrans;
    int TouchPadRange = 55;

    engine::Rect checkRect;
    engine::RectTransform* _rectTrans = nullptr;
    bool isDragging = false;
    bool hasRectTouchs = false;
    engine::Touch chacheTouch;
    engine::Vector3 m_RootStartPos;
    engine::Vector3 m_CtrlStartPos;
    engine::Vector3 m_CacheNewPos;

    void ResetData();
    void ResetFireButtonData();
    // With a fire zone: AutoFire = canAutoFire and the saved autoFire; the zone shows exactly when it is off.
    void UpdateUI(bool canAutoFire);
    void SetGuideBtnAble(bool able);
    void ResetJoystick(const engine::Vector3& point);
    // The frame's look delta from a finger's movement d.
    void UpdateVirtualAxes(const engine::Vector2& d);

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
ENGINE_REFLECT(TouchPad, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(fireRect, fireIcon, inputTrans, fireCtrl, startTrans, TouchPadRange),
               ENGINE_METHODS(ResetData, ResetFireButtonData, SetGuideBtnAble));
