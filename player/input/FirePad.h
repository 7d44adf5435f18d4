#pragma once
// An optional fire knob of the control-panel template: purely visual, it follows the finger within
// movementRange whole units of where the press began and writes no input.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"

class FirePad : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IDragHandler,
                public engine::IPointerUpHandler {
public:
    const char* TypeName() const override { return "FirePad"; }

    engine::Weak<engine::Transform> fireCtrl;
    engine::Weak<engine::Transform> startTrans;
    int movementRange = 50;
    engine::Vector3 m_RootStartPos;
    engine::Vector3 m_CtrlStartPos;
    engine::Vector3 m_CachePos;
    bool firstInit = false;

    // Knob to rest, unless AutoFire is on.
    void ResetData();
    void ResetJoystick(const engine::Vector3& point);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void BackToRest();
};
ENGINE_REFLECT(FirePad, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(fireCtrl, startTrans, movementRange), ENGINE_METHODS(ResetData));
