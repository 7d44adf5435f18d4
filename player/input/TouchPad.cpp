/*
 * Splits a touch into two jobs. The pointer events start and end the drag, decide whether the
 * press fires, and move the fire knob; Update reads the raw touches during the drag and writes the
 * look delta. Both meet in BattleData::Player, whose fire flags slow the look while either is set.
 */
#include "player/input/TouchPad.h"

#include "battle/data/BattleData.h"
#include "core/utils/Utils.h"
#include "data/profile/LocalData.h"
#include "engine/math/Mathf.h"
#include "player/input/FPSInputData.h"
#include "player/input/TouchSteer.h"
using engine::Vector2;
using engine::Vector3;

void TouchPad::Awake() {
    if (engine::Image* fire = fireRect.Get()) {
        const Vector2 size = fire->rectTransform() ? fire->rectTransform()->size() : Vector2(0.0f, 0.0f);
        const Vector3 scale = inputTrans ? inputTrans->localScale() : Vector3::one;
        const float width = size.x * scale.x;
        const float height = size.y * scale.y;
        const Vector3 pos = fire->transform()->position();
        // The image's position is taken as the zone's centre, so half the size is subtracted to
        // get the corner: 200 by 100 at (900, 200) covers x 800 to 1000 and y 150 to 250.
        checkRect = engine::Rect(pos.x - width / 2.0f, pos.y - height / 2.0f, width, height);
    }
    _rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    if (engine::Transform* rest = startTrans.Get()) m_RootStartPos = rest->position();
    m_CtrlStartPos = m_RootStartPos;
}

void TouchPad::UpdateVirtualAxes(const Vector2& d) {
    const float speed =
        BattleData::Player.IsOpenScope ? FPSInputData::SniperRotateSpeed : FPSInputData::RotateSpeed;
    const float dpi = Utils::ScreenDPI();
    // Dividing by the density makes the same finger travel in inches turn the view equally on
    // different screens. A movement of 20 at speed 80 and 400 dpi gives 4; while firing with
    // AttackRotateSpeed 50, a percentage, it becomes 2.
    FPSInputData::RotationXY = Vector2(d.x * speed / dpi, d.y * speed / dpi);
    if (BattleData::Player.IsRightFireDown || BattleData::Player.IsLeftFireDown) {
        const float factor = FPSInputData::AttackRotateSpeed * 0.01f;
        FPSInputData::RotationXY = FPSInputData::RotationXY * factor;
    }
}

void TouchPad::Update() {
    if (!isDragging) return;
    hasRectTouchs =
        SteerByTouchesInside(_rectTrans, chacheTouch, [this](const Vector2& v) { UpdateVirtualAxes(v); });
}

void TouchPad::OnPointerDown(engine::PointerEventData& e) {
    // Set before the AutoFire exit, so that looking around still works when the pad does not fire.
    isDragging = true;
    if (FPSInputData::GetButtonDown(ButtonInputType::AutoFire)) return;
    BattleData::Player.IsRightFireDown = checkRect.Contains(e.pressPosition);
    if (BattleData::Player.IsRightFireDown) ResetJoystick(Vector3(e.position.x, e.position.y, 0.0f));
}

void TouchPad::OnDrag(engine::PointerEventData& e) {
    // Tests where the press began, not where the finger is now, so a drag that leaves the zone
    // keeps moving the knob. TouchPadRange limits only the knob, not the look.
    if (!checkRect.Contains(e.pressPosition)) return;
    const float range = static_cast<float>(TouchPadRange);
    Vector3 offset = Vector3(e.position.x, e.position.y, 0.0f) - m_RootStartPos;
    offset.x = engine::Mathf::Clamp(offset.x, -range, range);
    offset.y = engine::Mathf::Clamp(offset.y, -range, range);
    m_CacheNewPos = offset;
    if (engine::Transform* knob = fireCtrl.Get()) knob->set_position(m_RootStartPos + offset);
}

void TouchPad::OnPointerUp(engine::PointerEventData& /*e*/) {
    // Must come before ResetData, which clears the flag tested here.
    if (BattleData::Player.IsRightFireDown) ResetJoystick(m_RootStartPos);
    ResetData();
}

void TouchPad::ResetData() {
    BattleData::Player.IsRightFireDown = false;
    isDragging = false;
    // Update stops writing once isDragging is false, so the last look delta has to be zeroed here
    // or it would stay in RotationXY.
    UpdateVirtualAxes(Vector2(0.0f, 0.0f));
}

void TouchPad::ResetFireButtonData() {
    if (!FPSInputData::GetButtonDown(ButtonInputType::AutoFire)) ResetJoystick(m_RootStartPos);
}

void TouchPad::UpdateUI(bool canAutoFire) {
    engine::Image* fire = fireRect.Get();
    if (fire == nullptr) return;
    const LocalData* profile = LocalData::Current();
    FPSInputData::SetButtonState(ButtonInputType::AutoFire, canAutoFire && profile && profile->autoFire);
    fire->gameObject()->SetActive(!FPSInputData::GetButtonDown(ButtonInputType::AutoFire));
}

void TouchPad::SetGuideBtnAble(bool able) {
    // Switches the images rather than their objects, which leaves the active state set by UpdateUI
    // alone.
    if (engine::Image* fire = fireRect.Get()) fire->set_enabled(able);
    if (engine::Image* icon = fireIcon.Get()) icon->set_enabled(able);
}

void TouchPad::ResetJoystick(const Vector3& point) {
    if (engine::Transform* knob = fireCtrl.Get()) knob->set_position(point);
    m_CtrlStartPos = point;
}
