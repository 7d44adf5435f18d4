/*
 * Hands the camera found in Awake to Global's overlay list on enable and takes it out on disable;
 * without a Global instance or a camera, both steps do nothing.
 */
#include "player/camera/AutoSetCamera.h"

#include "data/global/Global.h"

void AutoSetCamera::Awake() {
    currCamera = GetComponent<engine::Camera>();
}

void AutoSetCamera::OnEnable() {
    Global* global = Global::instance();
    if (global == nullptr || currCamera == nullptr) return;
    if (isInsert) {
        global->InsertOverlayCamera(currCamera, index);
    } else {
        global->PushOverlayCamera(currCamera);
    }
}

void AutoSetCamera::OnDisable() {
    Global* global = Global::instance();
    if (global != nullptr && currCamera != nullptr) global->RemoveOverlayCamera(currCamera);
}
