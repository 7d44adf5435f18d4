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
// template file (see engine/content/Template.h). Geometry entries also take rotation, scale, layer, tag and
// color (the colour it is drawn in).
//
// Geometry is solid: each piece's object carries a static collider of its shape (a box collider of its size,
// or a mesh collider of its triangles) on its layer. A scene that walkers use also bakes its navigation mesh
// from that geometry when it is built, before its objects wake, with the settings of its "navigation" entry
// (engine/navigation/NavMesh.h; every key optional):
//
//     "navigation": { "agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.4, "layerMask": 1 }
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/scene/StaticGeometry.h"

namespace engine {

struct Scene {
    std::string name;  // empty before any scene is loaded
    std::string path;  // "Scenes/<name>"
    bool isLoaded = false;
    std::vector<StaticGeometry> geometry;
    // Whether the scene bakes a navigation mesh, and with what.
    bool bakesNavigation = false;
    NavMeshBuildSettings navigation;
};

}  // namespace engine
