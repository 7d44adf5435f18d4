#pragma once
// A direction strip on the level floor between two points in the horizontal plane (heights are ignored):
// the strip is stretched and turned to span the segment, centred on its middle, and its texture scrolls
// along it by a fixed step every frame. The start and the end must be distinct points.
#include <memory>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class MapLine : public engine::Behaviour {
public:
    float speed = 1.0f;
    engine::Weak<engine::MeshRenderer> render;
    std::shared_ptr<engine::Material> material;
    engine::Vector3 startPos{1.0f, 1.0f, 1.0f};
    engine::Vector3 endPos{1.0f, 1.0f, 1.0f};
    engine::Vector3 rotation;
    bool isMove = false;
    // Texture offset added each frame, and the offset at which the scroll starts over.
    engine::Vector2 moveDir{0.0f, 0.01f};
    engine::Vector2 resetOffset{0.0f, 100.0f};

    void SetLine(const engine::Vector3& start, const engine::Vector3& end);
    // The strip's length in the horizontal plane.
    float CalLineLong() const;
    // The yaw (degrees, -90..270) whose forward axis points from the start to the end.
    float CalLineAngle() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool enabledOnce_ = false;
};

ENGINE_REFLECT(MapLine, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(speed, render, startPos, endPos, rotation));
