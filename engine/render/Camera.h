#pragma once
// Cameras: projection between world, viewport and screen, and the overlay stack that composes extra cameras
// (the weapon view, interface cameras) over a base camera. Drawing is the renderer's; headless, a camera is
// the state that projection and tests read. Screen points are pixels from the bottom-left corner; viewport
// points are 0..1; z is the distance along the camera's forward axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    enum class RenderType { Base, Overlay };
    // What a base camera does to its viewport before drawing (overlay cameras clear depth only).
    enum class ClearFlags { SolidColor, Depth, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Rect rect{0, 0, 1, 1};  // normalised viewport
    RenderType renderType = RenderType::Base;
    bool renderPostProcessing = true;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // The overlay cameras drawn over this base camera, in order, as content lists them (a base camera and
    // the arms camera of the same view); changed at run time through the Stack calls below.
    mutable std::vector<Weak<Camera>> cameraStack;

    // The enabled camera tagged "MainCamera", else null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The overlay cameras drawn over this base camera, in order. Destroyed cameras drop out.
    std::vector<Camera*> overlayStack() const;
    bool StackContains(const Camera* c) const;
    void StackAppend(Camera* c);
    void StackInsert(int index, Camera* c);
    bool StackRemove(const Camera* c);
    int StackCount() const { return static_cast<int>(overlayStack().size()); }

    void OnEnable() override;
    void OnDisable() override;
};

// The quality level the renderer applies (0 low, 1 mid, 2 high).
class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
};

}  // namespace engine
