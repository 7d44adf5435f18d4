/*
 * Moves the knob with the finger. A press makes the touched point both the knob's place and the
 * origin for drags, OnDrag offsets the knob from that origin, and release, enabling or disabling
 * returns both to the rest position read in Awake.
 */
#include "player/input/FirePad.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "player/input/FPSInputData.h"

using engine::Vector3;

void FirePad::Awake() {
    firstInit = true;
    if (engine::Transform* rest = startTrans.Get()) m_RootStartPos = rest->position();
    m_CtrlStartPos = m_RootStartPos;
    m_CachePos = Vector3::zero;
}

void FirePad::OnEnable() {
    // Before Awake has run there is no rest position to return to.
    if (firstInit) BackToRest();
}

void FirePad::OnDisable() {
    if (firstInit) BackToRest();
}

void FirePad::BackToRest() {
    ResetJoystick(m_RootStartPos);
}

void FirePad::ResetJoystick(const Vector3& point) {
    if (engine::Transform* knob = fireCtrl.Get()) knob->set_position(point);
    m_CtrlStartPos = point;
}

void FirePad::ResetData() {
    if (!FPSInputData::GetButtonDown(ButtonInputType::AutoFire)) BackToRest();
}

void FirePad::OnPointerDown(engine::PointerEventData& e) {
    ResetJoystick(Vector3(e.position.x, e.position.y, 0.0f));
}

void FirePad::OnDrag(engine::PointerEventData& e) {
    const float range = static_cast<float>(movementRange);
    const Vector3 raw = Vector3(e.position.x, e.position.y, 0.0f) - m_CtrlStartPos;
    // Whole units, truncated toward zero, within the range on each axis (the range is whole, so clamping
    // first gives the same result).
    const auto whole = [range](float v) { return std::trunc(engine::Mathf::Clamp(v, -range, range)); };
    // With a range of 50, a raw offset of (63.7, -12.9) becomes (50, -12); each axis is limited
    // separately, so the reach is a square.
    const Vector3 offset(whole(raw.x), whole(raw.y), 0.0f);
    m_CachePos = m_CtrlStartPos + offset;
    if (engine::Transform* knob = fireCtrl.Get()) knob->set_position(m_CachePos);
}

void FirePad::OnPointerUp(engine::PointerEventData& /*e*/) {
    BackToRest();
}
