#pragma once
// The floating move stick of the control panel: it appears under the finger that presses it and reports
// the knob's offset from that point as two axes, each clamped on its own (a square, so a diagonal reaches
// (1, 1)). The control panel copies the axes into FPSInputData every frame. Positions are screen pixels
// (world units of the screen-space canvas).
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

class JoystickPad : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    const char* TypeName() const override { return "JoystickPad"; }

    engine::Weak<engine::Transform> joystickRoot;
    engine::Weak<engine::Transform> joystickCtrl;
    engine::Weak<engine::CanvasGroup> canvasGroup;
    // How far the knob may move from the touch-down point along each axis, in screen units.
    int JoystickPadRange = 55;
    float horizontalVirtualAxis = 0.0f;
    float verticalVirtualAxis = 0.0f;
    float normalAlpha = 1.0f;
    float moveAlpha = 1.0f;

    engine::Vector3 m_RootStartPos;
    engine::Vector3 m_CtrlStartPos;
    engine::Vector3 m_CacheDetalPos;

    // Base and knob to `point`, which becomes the knob's start; axes 0; resting opacity.
    void ResetJoystick(const engine::Vector3& point);
    // Back to the rest position.
    void ResetData();
    void SetCanvasAlpha(bool reset);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
ENGINE_REFLECT(JoystickPad, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(joystickRoot, joystickCtrl, canvasGroup, JoystickPadRange, normalAlpha,
                             moveAlpha),
               ENGINE_METHODS(ResetData));
