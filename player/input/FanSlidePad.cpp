/*
 * Turns one press into either a tap or a weapon choice. OnPointerDown stamps the time, Update
 * opens the fan once the hold outlasts longPressTime and then follows the touches, and OnPointerUp
 * selects a last time and raises one event. SelectBy searches for the nearest entry and repaints
 * the sprites only when the choice changes.
 */
#include "player/input/FanSlidePad.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

using engine::Vector3;

float FanSlideData::GetDistance(const Vector3& point) const {
    const engine::Transform* marker = trans.Get();
    // The same figure SelectBy starts from, so its strict comparison never picks an entry without
    // a marker.
    if (marker == nullptr) return 999.0f;
    return Vector3::Distance(marker->position(), point);
}

void FanSlideData::SetSelectAble(bool selected) {
    if (engine::Image* img = image.Get()) img->sprite = selected ? selectedSprite : notSelectSprite;
}

void FanSlidePad::Awake() {
    listCount = static_cast<int>(weaponList.size());
    prevType = FPSWeaponEquipState::Equip2MainSlot;
    currentType = FPSWeaponEquipState::Equip2MainSlot;
    RefreshSprites();
}

void FanSlidePad::RefreshSprites() {
    for (FanSlideData& entry : weaponList) entry.SetSelectAble(entry.type == currentType);
}

void FanSlidePad::SelectBy(const Vector3& point) {
    float best = 999.0f;
    bool found = false;
    for (const FanSlideData& entry : weaponList) {
        const float d = entry.GetDistance(point);
        // With equal distances the earlier entry in the list wins.
        if (d < best) {
            best = d;
            tempData = entry;
            found = true;
        }
    }
    // Nothing within reach keeps the current choice.
    if (!found) return;
    currentType = tempData.type;
    if (currentType != prevType) {
        prevType = currentType;
        RefreshSprites();
    }
}

void FanSlidePad::Update() {
    if (!m_Dragging) {
        if (isDown && !isLongPress && engine::Time::time() - lastIsDownTime > longPressTime) {
            m_Dragging = true;
            isLongPress = true;
            if (engine::SceneObject* fan = fanSlide.Get()) fan->SetActive(true);
            onLongPress.Invoke();
        }
        // The frame that opens the fan also leaves here, so sliding is followed from the next
        // Update on.
        return;
    }
    const engine::Image* pad = fanSldierPad.Get();
    const engine::RectTransform* area = pad ? pad->rectTransform() : nullptr;
    if (area == nullptr) return;
    const int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase != engine::TouchPhase::Moved && touch.phase != engine::TouchPhase::Stationary)
            continue;
        if (!engine::RectTransformUtility::RectangleContainsScreenPoint(*area, touch.position)) continue;
        // Touches are tried in turn, so with two fingers on the pad the later one decides.
        SelectBy(Vector3(touch.position.x, touch.position.y, 0.0f));
    }
}

void FanSlidePad::OnPointerDown(engine::PointerEventData& /*e*/) {
    isDown = true;
    lastIsDownTime = engine::Time::time();
}

void FanSlidePad::OnPointerUp(engine::PointerEventData& e) {
    // A release after ResetData has ended the press raises nothing.
    if (!isDown) return;
    // Saved first because EndPress clears it; the event is raised last, with the fan closed and
    // the flags already reset.
    const bool longPress = isLongPress;
    if (longPress) SelectBy(Vector3(e.position.x, e.position.y, 0.0f));
    EndPress();
    if (longPress)
        onSwitchWeapon.Invoke(static_cast<int>(currentType));
    else
        onReloadWeapon.Invoke();
}

void FanSlidePad::EndPress() {
    isDown = false;
    isLongPress = false;
    m_Dragging = false;
    if (engine::SceneObject* fan = fanSlide.Get()) fan->SetActive(false);
}

void FanSlidePad::ResetData() {
    EndPress();
}
