#pragma once
// The spectator screen's look pad: while pressed, each frame's movement of a finger on it orbits the
// spectator camera (CameraFollowWithCollision::HorizontalAxis, and VerticalAxis, the drag's upward
// movement taken as nearer); its "next" button asks the battle flow for the next team-mate to watch
// ("INPUT_WatcherSwitchNext"). Positions are screen pixels.
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/ui/ScreenInterfaces.h"

class CameraFollowTouchPad : public engine::Behaviour,
                             public ICameraFollowTouchPad,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    const char* TypeName() const override { return "CameraFollowTouchPad"; }

    engine::Weak<engine::Button> switchNextBtn;
    bool isDragging = false;
    engine::RectTransform* _rectTrans = nullptr;
    bool hasRectTouchs = false;
    engine::Touch chacheTouch;

    void ResetData();
    // The camera's input from a finger's movement this frame.
    void UpdateVirtualAxes(const engine::Vector2& v);
    void OnNext();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
ENGINE_REFLECT(CameraFollowTouchPad, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(switchNextBtn), ENGINE_METHODS(ResetData, OnNext));

// The spectator screen's layout (the catalogue's cameraFollowUIPrefab): a canvas, the pad over the whole
// screen and the "next" button at the right edge.
void BuildCameraFollowUI(engine::SceneObject& root);
inline const engine::TemplateBuilderRegistration kCameraFollowUI("Templates/UI/CameraFollowUIPrefab",
                                                                 BuildCameraFollowUI);
