/*
 * Lays a textured strip between two points and keeps its texture moving. SetLine stores the ends,
 * derives length and yaw from them, and applies these to the transform and the texture tiling;
 * Update then only shifts the texture offset. Awake has to fetch the material first, as tiling and
 * scrolling are skipped without it.
 */
#include "ui/hud/MapLine.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace {
// The material's main texture, whose offset and scale the strip moves.
constexpr const char* kTexture = "_BaseMap";
}  // namespace

void MapLine::Awake() {
    isMove = false;
    moveDir = {0.0f, 0.01f};
    resetOffset = {0.0f, 100.0f};
    if (engine::MeshRenderer* r = render.Get()) material = r->material();
}

// Only the first enable lays the default strip, so enabling again later keeps the line last set.
void MapLine::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    SetLine(engine::Vector3(0.0f, 0.0f, 0.0f), engine::Vector3(0.0f, 0.0f, 10.0f));
}

float MapLine::CalLineLong() const {
    const float dx = endPos.x - startPos.x;
    const float dz = endPos.z - startPos.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The arcsine gives the acute angle to the x axis, and the signs choose the quadrant: (3, 3) gives
// 45, (3, -3) gives 135, (-3, -3) gives 225.
float MapLine::CalLineAngle() const {
    const float dx = endPos.x - startPos.x;
    const float dz = endPos.z - startPos.z;
    const float length = CalLineLong();
    const float theta = std::asin(std::fabs(dz) / length) * engine::Mathf::Rad2Deg;
    if (dx >= 0.0f && dz >= 0.0f) return 90.0f - theta;
    if (dx > 0.0f && dz < 0.0f) return 90.0f + theta;
    if (dx < 0.0f && dz >= 0.0f) return theta - 90.0f;
    return 270.0f - theta;
}

void MapLine::SetLine(const engine::Vector3& start, const engine::Vector3& end) {
    startPos = start;
    endPos = end;
    engine::Transform* t = transform();
    // Going back to the base size keeps repeated calls from multiplying the stretch.
    t->set_localScale(engine::Vector3(0.05f, 0.05f, 0.05f));
    t->set_position(start);
    t->set_eulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    const float length = CalLineLong();
    const engine::Vector3 scale = t->localScale();
    t->set_localScale(engine::Vector3(scale.x, scale.y, scale.z * 2.0f * length));
    rotation.y = CalLineAngle();
    t->set_eulerAngles(rotation);
    if (material) material->SetTextureScale(kTexture, engine::Vector2(1.0f, 2.0f * length));
    // Moves half the length along the strip's own forward axis, so the rotation must already be
    // set.
    t->Translate(engine::Vector3(0.0f, 0.0f, length / 2.0f));
    isMove = true;
}

void MapLine::Update() {
    if (!isMove || !material) return;
    engine::Vector2 offset = material->GetTextureOffset(kTexture);
    if ((offset - resetOffset).sqrMagnitude() < 1e-10f) offset = moveDir;
    material->SetTextureOffset(kTexture, offset + moveDir * speed);
}
