#pragma once
// Triangle meshes: positions, normals, texture coordinates, and one triangle list per submesh (one
// material each). Primitive meshes are generated in the engine's frame (Y up, left-handed, triangles wound
// clockwise seen from outside) with unit size: the cube spans -0.5..0.5, the sphere has radius 0.5, the
// capsule and the cylinder are 2 high with radius 0.5, the plane is 10 × 10 on XZ facing up, the quad is
// 1 × 1 on XY facing -Z (toward a camera looking along +Z).
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex, or empty
    std::vector<Vector2> uv;       // one per vertex, or empty
    // Indices into vertices, three per triangle, per submesh.
    std::vector<std::vector<int>> submeshes;

    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    // The box around every vertex (empty at the origin for no vertices).
    Bounds bounds() const;
    // Whether every index is within the vertices and every list holds whole triangles, and the normal and
    // uv lists are empty or one per vertex.
    bool IsValid() const;
    // A version that changes whenever a back end must upload the mesh again.
    unsigned revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

private:
    unsigned revision_ = 1;
};

// One piece of a combined mesh: a submesh of a mesh, placed by a matrix.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

// Places every piece by its matrix into one mesh: with mergeSubMeshes one submesh holds all, else each
// piece is a submesh of its own. Normals follow the matrix (its inverse transpose). Pieces without a mesh
// or with a submesh it lacks are skipped.
std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& pieces, bool mergeSubMeshes);

}  // namespace engine
