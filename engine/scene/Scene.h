#pragma once
// A scene: a content file "Scenes/<name>.scene.json" listing its root objects, in order, and its static
// level geometry:
//
//   { "objects": [
//       { "template": "Templates/Test/Turret", "name": "Turret A", "position": [0, 0, 5], "rotation": [0,
//       180, 0],
//         "active": true, "overrides": [ { "path": "Barrel", "component": "TestAim", "fields": { "speed": 3 }
//         } ] },
//       { "name": "Spawn", "components": [ ... ], "children": [ ... ] } ],          (an inline object)
//     "geometry": [
//       { "name": "Floor", "shape": "box", "position": [0, -0.5, 0], "size": [50, 1, 50] },
//       { "name": "Ramp", "shape": "mesh", "vertices": [[0,0,0], [0,1,4], [2,0,0]], "triangles": [0, 1, 2] }
//       ] }
//
// A template entry may set name, tag, layer, active, position, rotation, scale and overrides; an object from
// a template keeps the template's name unless given one (no "(Clone)"). An inline object is written as in a
// template file (see engine/content/Template.h). Geometry entries also take rotation, scale, layer and tag.
#include <string>
#include <vector>

#include "engine/scene/StaticGeometry.h"

namespace engine {

struct Scene {
    std::string name;  // empty before any scene is loaded
    std::string path;  // "Scenes/<name>"
    bool isLoaded = false;
    std::vector<StaticGeometry> geometry;
};

}  // namespace engine
