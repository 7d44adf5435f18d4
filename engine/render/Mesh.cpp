/*
 * Builds meshes in memory: unit primitives, combinations of existing meshes, and primitives named
 * by content files. Primitive assembles its shapes from three helpers, Quad, Lathe and Cap, which
 * append vertices, normals and uvs together and add triangle indices offset by the vertex count
 * they found. CombineMeshes uses the same offset scheme to join meshes. ReadMesh checks the JSON
 * and hands the chosen type to Primitive.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/content/AssetTypes.h"
#include "engine/reflect/ContentError.h"

namespace engine {

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starting from the first vertex rather than an empty box keeps the origin out of the result
    // when the mesh lies away from it.
    Bounds b(vertices[0], Vector3::zero);
    for (const Vector3& v : vertices) b.Encapsulate(v);
    return b;
}

// Normals and uvs may be missing altogether, but when present they need one entry per vertex.
// Index lists must hold whole triangles and point at existing vertices.
bool Mesh::IsValid() const {
    const auto n = static_cast<int>(vertices.size());
    if (!normals.empty() && static_cast<int>(normals.size()) != n) return false;
    if (!uv.empty() && static_cast<int>(uv.size()) != n) return false;
    for (const auto& list : submeshes) {
        if (list.size() % 3 != 0) return false;
        for (int i : list)
            if (i < 0 || i >= n) return false;
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->set_name(std::move(name));
    return m;
}

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Adds one quad (corners counter-clockwise seen from the side the normal points to gives clockwise in our
// left-handed frame when seen from outside).
void Quad(Mesh& m, std::vector<int>& tris, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // Taken before the corners are added, so it is the index of corner a. With 4 vertices already
    // present, the triangles are 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(m.vertices.size());
    // Corners are not shared between quads, which lets each face of a cube keep its own flat
    // normal.
    for (const Vector3& p : {a, b, c, d}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
    }
    // The uvs follow the corner order: a is (0, 0), b is (0, 1), c is (1, 1) and d is (1, 0).
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about Y: rings from bottom to top, each (radius, height, normal y-part).
struct Ring {
    // The normal is given in two parts, ny along Y and nr outward from the axis; Lathe turns nr
    // around with the angle.
    float radius, y, ny, nr;
};
// Needs at least two rings, because v is divided by rings.size() - 1, and at least one segment.
void Lathe(Mesh& m, std::vector<int>& tris, const std::vector<Ring>& rings, int segments) {
    const int base = static_cast<int>(m.vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // Runs to segments inclusive: the last vertex of a ring repeats the position of the first,
        // so that u can reach 1 at the seam instead of jumping back to 0.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::sin(a), cz = std::cos(a);
            m.vertices.push_back({rings[r].radius * cx, rings[r].y, rings[r].radius * cz});
            m.normals.push_back(Vector3(rings[r].nr * cx, rings[r].ny, rings[r].nr * cz).normalized());
            m.uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                            static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
        }
    }
    const int stride = segments + 1;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // i0 and i1 are neighbours on the lower ring, j0 and j1 the ones above them. With base
            // 0, 24 segments, r = 1 and s = 0, they are 25, 26, 50 and 51.
            const int i0 = base + static_cast<int>(r) * stride + s, i1 = i0 + 1;
            const int j0 = i0 + stride, j1 = j0 + 1;
            tris.insert(tris.end(), {i0, j1, j0, i0, i1, j1});
        }
    }
}

// Adds a disc as a fan around a centre vertex. It has its own rim vertices because its normals
// point along Y, while those of the side point outward.
void Cap(Mesh& m, std::vector<int>& tris, float y, float radius, bool up, int segments) {
    const int centre = static_cast<int>(m.vertices.size());
    const Vector3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({radius * std::sin(a), y, radius * std::cos(a)});
        m.normals.push_back(n);
        m.uv.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const int a = centre + 1 + s, b = a + 1;
        // The winding is reversed for the lower cap so that it faces down.
        if (up)
            tris.insert(tris.end(), {centre, a, b});
        else
            tris.insert(tris.end(), {centre, b, a});
    }
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Indexed by the enum's numeric value, so the order has to match the declaration of
    // PrimitiveType.
    static const char* const kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    auto m = Create(kNames[static_cast<int>(type)]);
    m->submeshes.emplace_back();
    // This reference would dangle if another submesh were added to the vector, so the shapes below
    // all write to this one.
    std::vector<int>& t = m->submeshes[0];
    constexpr int kSegments = 24;
    switch (type) {
        case PrimitiveType::Cube: {
            const float h = 0.5f;
            Quad(*m, t, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-Z)
            Quad(*m, t, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // back
            Quad(*m, t, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
            Quad(*m, t, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
            Quad(*m, t, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
            Quad(*m, t, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
            break;
        }
        case PrimitiveType::Quad:
            Quad(*m, t, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
            break;
        case PrimitiveType::Plane:
            Quad(*m, t, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
            break;
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule: {
            // Two hemispheres, apart by 1 for the capsule.
            const float half = type == PrimitiveType::Capsule ? 0.5f : 0.0f;
            std::vector<Ring> rings;
            constexpr int kStacks = 8;
            // Lower hemisphere, from the pole at -90 degrees up to the equator. The next loop goes
            // from the equator to the upper pole.
            for (int i = 0; i <= kStacks; ++i) {
                const float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / kStacks;
                rings.push_back({0.5f * std::cos(a), -half + 0.5f * std::sin(a), std::sin(a), std::cos(a)});
            }
            // The equator appears in both loops. For a capsule the two copies sit at y = -0.5 and
            // 0.5, and the band between them is the straight side, giving a total height of 2. For
            // a sphere they coincide and the band has no area.
            for (int i = 0; i <= kStacks; ++i) {
                const float a = kPi / 2 * static_cast<float>(i) / kStacks;
                rings.push_back({0.5f * std::cos(a), half + 0.5f * std::sin(a), std::sin(a), std::cos(a)});
            }
            Lathe(*m, t, rings, kSegments);
            break;
        }
        case PrimitiveType::Cylinder:
            // The side takes 2 rings of 25 vertices, so the top cap's centre is vertex 50 and the
            // bottom cap's is 76.
            Lathe(*m, t, {{0.5f, -1, 0, 1}, {0.5f, 1, 0, 1}}, kSegments);
            Cap(*m, t, 1, 0.5f, true, kSegments);
            Cap(*m, t, -1, 0.5f, false, kSegments);
            break;
    }
    return m;
}

std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& pieces, bool mergeSubMeshes) {
    auto out = Mesh::Create("Combined Mesh");
    if (mergeSubMeshes) out->submeshes.emplace_back();
    for (const CombineInstance& p : pieces) {
        // A skipped piece adds no submesh, so without merging, submesh numbers can differ from
        // positions in `pieces`.
        if (!p.mesh || p.subMeshIndex < 0 || p.subMeshIndex >= p.mesh->subMeshCount()) continue;
        const Mesh& src = *p.mesh;
        // The inverse transpose keeps normals perpendicular under uneven scaling. Scaling x by 2
        // turns the surface direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into
        // (0.5, 1, 0), whose dot product is still 0.
        const Matrix4x4 normalMatrix = p.transform.inverse().transpose();
        const int base = static_cast<int>(out->vertices.size());
        const bool withNormals = src.normals.size() == src.vertices.size();
        const bool withUv = src.uv.size() == src.vertices.size();
        // The whole vertex array is copied even though one submesh is used, so the source indices
        // need only a shift by base: with base 24, index 3 becomes 27.
        for (std::size_t i = 0; i < src.vertices.size(); ++i) {
            out->vertices.push_back(p.transform.MultiplyPoint3x4(src.vertices[i]));
            // Pieces without normals or uvs get filler values, which keeps the arrays as long as
            // the vertex list, as IsValid requires.
            out->normals.push_back(withNormals ? normalMatrix.MultiplyVector(src.normals[i]).normalized()
                                               : Vector3::up);
            out->uv.push_back(withUv ? src.uv[i] : Vector2::zero);
        }
        if (!mergeSubMeshes) out->submeshes.emplace_back();
        // The last submesh is the single shared one when merging, or else the one just added for
        // this piece.
        std::vector<int>& dst = out->submeshes.back();
        for (int i : src.submeshes[static_cast<std::size_t>(p.subMeshIndex)]) dst.push_back(base + i);
    }
    return out;
}

namespace {

// "<path>.mesh.json": one of the unit primitives, { "primitive": "Cube" } (Sphere, Capsule, Cylinder, Cube,
// Plane or Quad), so that content can give an object a shape.
std::shared_ptr<Mesh> ReadMesh(const AssetFile& f) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(f.text());
    } catch (const nlohmann::json::exception& e) {
        throw reflect::ContentError(f.file, "mesh", "", std::string("malformed JSON: ") + e.what());
    }
    // The order of tests matters: contains comes before operator[], which would insert a missing
    // key. The size test refuses extra keys.
    if (!j.is_object() || j.size() != 1 || !j.contains("primitive") || !j["primitive"].is_string())
        throw reflect::ContentError(f.file, "mesh", "", "expected { \"primitive\": name }");
    const std::string name = j["primitive"].get<std::string>();
    static const std::pair<const char*, PrimitiveType> kTypes[] = {
        {"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder}, {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},       {"Quad", PrimitiveType::Quad}};
    // Names are compared exactly, so "cube" is refused. A match builds a new mesh.
    for (const auto& [n, type] : kTypes)
        if (name == n) return Mesh::Primitive(type);
    throw reflect::ContentError(
        f.file, "mesh", "primitive",
        "'" + name + "' is not a primitive (Sphere, Capsule, Cylinder, Cube, Plane, Quad)");
}

const AssetLoaderRegistration kMeshes(AssetLoader::For<Mesh>(".mesh.json", ReadMesh));

}  // namespace

}  // namespace engine
