/*
 * Converts points between world, viewport and screen space and keeps the list of enabled cameras,
 * the overlay stack and the quality level. OnEnable and OnDisable maintain a shared list of raw
 * pointers, which main and allCameras search. Screen conversions are built by chaining through
 * viewport space, and rays come from unprojecting a viewport point at a chosen depth. The pixel
 * size of the camera's rect feeds aspect, on which the projections depend.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/StaticReset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/system/Screen.h"

namespace engine {
namespace {
// The list is a function-local static, so it is built on first use, whatever order static objects
// are initialised in.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
int gQuality = 2;
StaticReset gReset([] {
    Enabled().clear();
    gQuality = 2;
});
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}
// The list does not own its cameras, so a camera has to leave it here before it is destroyed.
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

// Enable order decides between several tagged cameras. Disabling and re-enabling one moves it to
// the back of the list.
Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

// Returns a copy, so callers may enable or disable cameras while walking it.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

// Rounds to the nearest pixel: a width of 0.5 on a 1281-pixel screen gives 641. The minimum of 1
// keeps aspect and ScreenToViewportPoint from dividing by zero.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(rect.width * Screen::width())));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(rect.height * Screen::height())));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Moves the point into camera space, then divides by the view's extent at that depth. With a 60
// degree field of view and z = 10, halfH is about 5.77, so a point 5.77 above the axis lands at y
// = 1. In perspective a point behind the camera has a negative halfH, which mirrors x and y, so
// callers need to check the sign of z.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
        return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
    }
    const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // At almost zero depth the extent vanishes, so the centre is returned instead of dividing by
    // it.
    if (std::fabs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
    halfH = tanHalf * local.z;
    halfW = halfH * aspect();
    return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
}

// Here vp.z is a distance along the forward axis. In perspective, z = 0 gives the camera's own
// position for any x and y.
Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    const Transform* t = transform();
    float halfH;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        halfH = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * vp.z;
    }
    const float halfW = halfH * aspect();
    const Vector3 local{(vp.x - 0.5f) * 2 * halfW, (vp.y - 0.5f) * 2 * halfH, vp.z};
    return t->position() + t->rotation() * local;
}

// With rect.x and rect.width both 0.5 on a 1000-pixel screen, x = 750 becomes (750 - 500) / 500 =
// 0.5.
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const float x0 = rect.x * Screen::width(), y0 = rect.y * Screen::height();
    return {(s.x - x0) / pixelWidth(), (s.y - y0) / pixelHeight(), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const float x0 = rect.x * Screen::width(), y0 = rect.y * Screen::height();
    return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Orthographic rays run parallel from differing origins. Perspective rays fan out from the camera,
// and their start lies nearClipPlane units along the ray itself.
Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    if (orthographic) {
        const Vector3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
        return {origin, transform()->forward()};
    }
    const Vector3 through = ViewportToWorldPoint({vp.x, vp.y, 1.0f});
    const Vector3 pos = transform()->position();
    const Vector3 dir = (through - pos).normalized();
    return {pos + dir * nearClipPlane, dir};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Prunes expired entries from cameraStack itself, which is why that member is mutable.
std::vector<Camera*> Camera::overlayStack() const {
    std::erase_if(cameraStack, [](const Weak<Camera>& w) { return !w; });
    std::vector<Camera*> out;
    out.reserve(cameraStack.size());
    for (auto& w : cameraStack) out.push_back(w.Get());
    return out;
}

bool Camera::StackContains(const Camera* c) const {
    for (auto& w : cameraStack)
        if (w.Get() == c && c != nullptr) return true;
    return false;
}

void Camera::StackAppend(Camera* c) {
    if (c != nullptr) cameraStack.emplace_back(c);
}

void Camera::StackInsert(int index, Camera* c) {
    if (c == nullptr) return;
    // Pruning first makes the index count live cameras only. The clamp then turns index 10 on a
    // stack of two into 2, an append.
    overlayStack();
    index = std::clamp(index, 0, static_cast<int>(cameraStack.size()));
    cameraStack.insert(cameraStack.begin() + index, Weak<Camera>(c));
}

// Removes the first match only; StackAppend and StackInsert accept a camera that is already
// present.
bool Camera::StackRemove(const Camera* c) {
    for (auto it = cameraStack.begin(); it != cameraStack.end(); ++it) {
        if (it->Get() == c) {
            cameraStack.erase(it);
            return true;
        }
    }
    return false;
}

int QualitySettings::GetQualityLevel() {
    return gQuality;
}
void QualitySettings::SetQualityLevel(int level, bool) {
    gQuality = std::clamp(level, 0, 2);
}

}  // namespace engine

#include "engine/content/Reflect.h"

namespace engine {
ENGINE_ENUM(Camera::RenderType, Base, Overlay);
ENGINE_ENUM(Camera::ClearFlags, SolidColor, Depth, Nothing);
ENGINE_REFLECT(Camera, ENGINE_BASE(engine::Behaviour),
               ENGINE_FIELDS(fieldOfView, nearClipPlane, farClipPlane, depth, cullingMask, orthographic,
                             orthographicSize, renderType, renderPostProcessing, clearFlags, backgroundColor,
                             cameraStack));
}  // namespace engine
