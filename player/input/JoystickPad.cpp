/*
 * Keeps the knob's start point, m_CtrlStartPos, as the origin for the axes: a press moves it under
 * the finger, a drag measures from it, and release, enabling, disabling or ResetData puts it back
 * at the rest position with both axes at 0.
 */
#include "player/input/JoystickPad.h"

#include "engine/math/Mathf.h"

using engine::Vector3;

void JoystickPad::Awake() {
    // The rest position must be read before the first ResetJoystick, since every return to rest
    // uses this copy.
    if (auto* root = joystickRoot.Get()) m_RootStartPos = root->position();
    if (auto* ctrl = joystickCtrl.Get()) m_CtrlStartPos = ctrl->position();
    m_CacheDetalPos = Vector3::zero;
}

void JoystickPad::OnEnable() {
    ResetJoystick(m_RootStartPos);
}

void JoystickPad::OnDisable() {
    ResetJoystick(m_RootStartPos);
}

void JoystickPad::ResetJoystick(const Vector3& point) {
    if (auto* root = joystickRoot.Get()) root->set_position(point);
    if (auto* ctrl = joystickCtrl.Get()) ctrl->set_position(point);
    m_CtrlStartPos = point;
    horizontalVirtualAxis = 0.0f;
    verticalVirtualAxis = 0.0f;
    SetCanvasAlpha(true);
}

void JoystickPad::ResetData() {
    ResetJoystick(m_RootStartPos);
}

void JoystickPad::SetCanvasAlpha(bool reset) {
    if (auto* group = canvasGroup.Get()) group->alpha = reset ? normalAlpha : moveAlpha;
}

void JoystickPad::OnPointerDown(engine::PointerEventData& e) {
    ResetJoystick(Vector3(e.position.x, e.position.y, 0.0f));
}

void JoystickPad::OnDrag(engine::PointerEventData& e) {
    const float range = static_cast<float>(JoystickPadRange);
    Vector3 offset = Vector3(e.position.x, e.position.y, 0.0f) - m_CtrlStartPos;
    // With a range of 55, a finger 80 right and 22 down of the start gives (55, -22), so the axes
    // read 1 and -0.4. JoystickPadRange must not be 0, as it is the divisor.
    offset.x = engine::Mathf::Clamp(offset.x, -range, range);
    offset.y = engine::Mathf::Clamp(offset.y, -range, range);
    m_CacheDetalPos = offset;
    if (auto* ctrl = joystickCtrl.Get()) ctrl->set_position(m_CtrlStartPos + offset);
    horizontalVirtualAxis = offset.x / range;
    verticalVirtualAxis = offset.y / range;
    SetCanvasAlpha(false);
}

void JoystickPad::OnPointerUp(engine::PointerEventData& /*e*/) {
    ResetJoystick(m_RootStartPos);
}
