/*
 * Pointer events only mark whether a drag is on; while it is, Update reads the touches and passes
 * their movement to the static axes of CameraFollowWithCollision. Those axes hold their last
 * value, so enabling, disabling and releasing the pad all zero them. BuildCameraFollowUI assembles
 * the objects in code and links the button to the pad.
 */
#include "player/camera/CameraFollowTouchPad.h"

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "player/camera/CameraFollowWithCollision.h"
#include "player/input/TouchSteer.h"

using engine::Vector2;

void CameraFollowTouchPad::Awake() {
    _rectTrans = dynamic_cast<engine::RectTransform*>(transform());
}

void CameraFollowTouchPad::OnEnable() {
    isDragging = false;
    UpdateVirtualAxes(Vector2(0.0f, 0.0f));
    if (engine::Button* next = switchNextBtn.Get())
        next->onClick += engine::Bind(this, &CameraFollowTouchPad::OnNext);
}

// Removes the handler that OnEnable added, so switching the screen off and on does not make one
// click call OnNext twice.
void CameraFollowTouchPad::OnDisable() {
    if (engine::Button* next = switchNextBtn.Get())
        next->onClick -= engine::Bind(this, &CameraFollowTouchPad::OnNext);
    isDragging = false;
    UpdateVirtualAxes(Vector2(0.0f, 0.0f));
}

void CameraFollowTouchPad::UpdateVirtualAxes(const Vector2& v) {
    CameraFollowWithCollision::HorizontalAxis = v.x;
    // A movement of (3, 5) stores 3 and -5. The camera subtracts VerticalAxis from its distance,
    // so a positive v.y moves it away from the target.
    CameraFollowWithCollision::VerticalAxis = -v.y;
}

void CameraFollowTouchPad::OnNext() {
    bz_GlobalEvent<>::Send(EventData::INPUT_WatcherSwitchNext);
}

void CameraFollowTouchPad::ResetData() {
    isDragging = false;
    UpdateVirtualAxes(Vector2(0.0f, 0.0f));
}

void CameraFollowTouchPad::OnPointerDown(engine::PointerEventData& /*e*/) {
    isDragging = true;
}

void CameraFollowTouchPad::OnPointerUp(engine::PointerEventData& /*e*/) {
    // Update returns early once the drag is over, so the last movement has to be cleared here or
    // the camera would keep orbiting.
    ResetData();
}

void CameraFollowTouchPad::Update() {
    if (!isDragging) return;
    hasRectTouchs =
        SteerByTouchesInside(_rectTrans, chacheTouch, [this](const Vector2& v) { UpdateVirtualAxes(v); });
}

void BuildCameraFollowUI(engine::SceneObject& root) {
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas", &root);
    canvas->AddComponent<engine::Canvas>()->set_sortingOrder(20);
    engine::SceneObject* pad = engine::SceneObject::CreateWith<engine::RectTransform>("TouchPad", canvas);
    auto* padRect = static_cast<engine::RectTransform*>(pad->transform());
    // Anchors at opposite corners with a zero sizeDelta make the pad take the canvas's full size.
    padRect->set_anchorMin({0, 0});
    padRect->set_anchorMax({1, 1});
    padRect->set_sizeDelta({0, 0});
    // The image is fully transparent: it gives the pad a graphic for pointer hits without hiding
    // the view.
    pad->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    engine::SceneObject* next = engine::SceneObject::CreateWith<engine::RectTransform>("SwitchNext", canvas);
    auto* nextRect = static_cast<engine::RectTransform*>(next->transform());
    // Both anchors sit at the middle of the right edge. With a centred pivot, the 160-wide button
    // spans 40 to 200 units from that edge.
    nextRect->set_anchorMin({1, 0.5f});
    nextRect->set_anchorMax({1, 0.5f});
    nextRect->set_sizeDelta({160, 160});
    nextRect->set_anchoredPosition({-120, 0});
    next->AddComponent<engine::Image>();
    auto* button = next->AddComponent<engine::Button>();
    auto* screen = pad->AddComponent<CameraFollowTouchPad>();
    screen->switchNextBtn = button;
}
