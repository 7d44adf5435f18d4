#pragma once
// A scene's static level geometry: boxes and triangle meshes that never move. The scene keeps the list as
// data, and each piece also becomes a root object carrying a LevelGeometry marker (with the same data), so
// that physics and navigation can find what to build colliders and walkable surfaces from. Each piece is
// drawn too, in its colour, so that a window shows the level its bodies stand on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct StaticGeometry {
    enum class Shape { Box, Mesh };
    std::string name = "Geometry";
    Shape shape = Shape::Box;
    Vector3 position = Vector3::zero;
    Vector3 rotation = Vector3::zero;  // Euler degrees
    Vector3 scale = Vector3::one;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 size = Vector3::one;    // Box: full size along each local axis, centred on the position
    std::vector<Vector3> vertices;  // Mesh: local-space vertices
    std::vector<int> triangles;     // Mesh: three vertex indices per triangle
    Color color{0.55f, 0.56f, 0.58f, 1.0f};
};

class LevelGeometry : public Component {
public:
    const char* TypeName() const override { return "LevelGeometry"; }
    StaticGeometry geometry;
};

}  // namespace engine
