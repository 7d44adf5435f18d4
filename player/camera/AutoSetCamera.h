#pragma once
// Puts the camera on its object into the main render camera's overlay stack while it is enabled: at
// `index` with `isInsert`, else on top. A camera already in the stack is not added twice.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class AutoSetCamera : public engine::Behaviour {
public:
    const char* TypeName() const override { return "AutoSetCamera"; }

    bool isInsert = true;
    int index = 0;
    engine::Camera* currCamera = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
ENGINE_REFLECT(AutoSetCamera, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(isInsert, index));
