/*
 * Collects level geometry into one triangle list, has it baked into the navigation mesh, and
 * answers position and path queries on that mesh. Both build functions fill a local Soup, from
 * explicit sources or from scene colliders, and hand its flat arrays to the same NavMeshWorld
 * build. Queries share the mesh held by NavMeshWorld and return false while it has no query
 * object, so a build has to succeed before they find anything. Path queries first snap both ends
 * to polygons, then find a polygon chain, then reduce it to corner points.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/internal/NavMeshWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Flat vertex and index arrays in the form the baker takes. Vertices are not shared: each accepted
// triangle appends three of its own.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    int Vertex(const Vector3& v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        return static_cast<int>(verts.size() / 3) - 1;
    }
    // Walkable faces are those whose (b - a) x (c - a) points up: clockwise seen from their front in our
    // frame.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
        // Checked before any vertex is added, so a rejected triangle leaves nothing behind in
        // verts.
        if (!Finite(a) || !Finite(b) || !Finite(c)) return;
        const int i = Vertex(a), j = Vertex(b), k = Vertex(c);
        tris.insert(tris.end(), {i, j, k});
    }
    // A convex face given by its corners in any order around it, turned to face away from `inside`.
    void Face(const std::vector<Vector3>& ring, const Vector3& inside) {
        Vector3 centre;
        for (auto& p : ring) centre += p;
        centre /= static_cast<float>(ring.size());
        // The normal of the first three corners is compared with the direction out from `inside`.
        // For the top of a box with half size 1, the ring starts (-1,1,-1), (1,1,-1), (1,1,1); its
        // cross product is (0,-4,0), the dot is -4, and the winding is reversed to point up.
        const bool flip =
            Vector3::Dot(Vector3::Cross(ring[1] - ring[0], ring[2] - ring[0]), centre - inside) < 0;
        // Fans out from ring[0], which is why the ring must be convex; four corners give two
        // triangles.
        for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
            if (flip)
                Triangle(ring[0], ring[i + 1], ring[i]);
            else
                Triangle(ring[0], ring[i], ring[i + 1]);
        }
    }
    void Box(const Vector3& c, const Quaternion& r, const Vector3& half) {
        // Maps a corner of the cube [-1, 1] to the world: scaled by the half size, rotated, then
        // moved to the centre.
        auto P = [&](float x, float y, float z) {
            return c + r * Vector3{x * half.x, y * half.y, z * half.z};
        };
        const float s[2] = {-1, 1};
        for (int axis = 0; axis < 3; ++axis) {
            for (float side : s) {
                std::vector<Vector3> ring;
                // Goes round the face so that neighbours in the ring share an edge. A zigzag order
                // would make the fan overlap itself; the direction does not matter, since Face
                // corrects it.
                const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                for (auto& q : uv) {
                    if (axis == 0)
                        ring.push_back(P(side, q[0], q[1]));
                    else if (axis == 1)
                        ring.push_back(P(q[0], side, q[1]));
                    else
                        ring.push_back(P(q[0], q[1], side));
                }
                Face(ring, c);
            }
        }
    }
    // A capsule (or sphere when the half segment is 0) along `axis`, as a coarse latitude-longitude hull.
    void Capsule(const Vector3& c, const Vector3& axis, float radius, float halfSegment) {
        constexpr int kRings = 6, kSegments = 10;
        // u and v span the plane across the axis. The helper vector changes to right when the axis
        // is nearly vertical, because its cross product with up would be close to zero.
        Vector3 u =
            Vector3::Cross(axis, std::fabs(axis.y) < 0.9f ? Vector3::up : Vector3::right).normalized();
        Vector3 v = Vector3::Cross(axis, u).normalized();
        auto point = [&](int ring, int seg) {
            const float lat = Mathf::PI * (static_cast<float>(ring) / kRings - 0.5f);
            const float lon = 2 * Mathf::PI * static_cast<float>(seg) / kSegments;
            // Rings 0 to 2 move to the lower end, 4 to 6 to the upper, and ring 3 stays in the
            // middle. With radius 0.5 and half segment 0.5, ring 6 lies 0.5 + 0.5 = 1 from the
            // centre along the axis.
            const float shift = ring < kRings / 2 ? -halfSegment : ring > kRings / 2 ? halfSegment : 0.0f;
            return c + axis * (std::sin(lat) * radius + shift) +
                   (u * std::cos(lon) + v * std::sin(lon)) * (std::cos(lat) * radius);
        };
        for (int i = 0; i < kRings; ++i) {
            for (int j = 0; j < kSegments; ++j) {
                const Vector3 a = point(i, j), b = point(i, j + 1), d = point(i + 1, j),
                              e = point(i + 1, j + 1);
                Face({a, b, e, d}, c);
            }
        }
    }
    void Mesh(const std::vector<Vector3>& vs, const std::vector<int>& ts, const Vector3& pos,
              const Quaternion& rot, const Vector3& scale) {
        const int n = static_cast<int>(vs.size());
        // One or two leftover indices at the end are ignored, and a triangle with an index out of
        // range is skipped without dropping the rest. Winding is kept as given, unlike in Face.
        for (std::size_t i = 0; i + 2 < ts.size(); i += 3) {
            const int a = ts[i], b = ts[i + 1], c = ts[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            auto W = [&](int k) {
                return pos + rot * Vector3::Scale(vs[static_cast<std::size_t>(k)], scale);
            };
            Triangle(W(a), W(b), W(c));
        }
    }
};

// Converts one collider to world-space triangles. The centre offset uses the signed scale, so
// mirroring moves it to the other side, while the primitive shapes take absolute scales to keep
// their sizes positive.
void AddCollider(Soup& soup, const Collider& col) {
    const ColliderShape s = col.Shape();
    const Transform* t = col.transform();
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    const Vector3 scale = t->lossyScale();
    const Vector3 abs{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Vector3 centre = pos + rot * Vector3::Scale(s.center, scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            soup.Box(centre, rot, Vector3::Scale(s.size, abs) * 0.5f);
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere cannot become an ellipsoid, so the largest axis scale sets its radius.
            soup.Capsule(centre, rot * Vector3::up, std::fabs(s.radius) * std::max({abs.x, abs.y, abs.z}),
                         0.0f);
            break;
        case ColliderShape::Kind::Capsule: {
            const int d = std::clamp(s.direction, 0, 2);
            const Vector3 axis = d == 0 ? Vector3::right : d == 2 ? Vector3::forward : Vector3::up;
            const float along = d == 0 ? abs.x : d == 1 ? abs.y : abs.z;
            // The radius takes the larger scale of the two axes across the capsule; the height
            // takes the one along it.
            const float r = std::fabs(s.radius) * std::max(d == 0 ? abs.y : abs.x, d == 2 ? abs.y : abs.z);
            // Height includes both caps: height 2 and radius 0.5 at scale 1 leave a half segment
            // of 0.5. A height below twice the radius is clamped to 0 and gives a sphere.
            soup.Capsule(centre, rot * axis, r, std::max(0.0f, std::fabs(s.height) * along * 0.5f - r));
            break;
        }
        case ColliderShape::Kind::Mesh:
            // Mesh vertices are relative to the transform itself, so this passes pos and not the
            // offset centre.
            soup.Mesh(*s.vertices, *s.triangles, pos, rot, scale);
            break;
    }
}

}  // namespace

NavMeshBuildSource NavMeshBuildSource::MakeBox(const Vector3& center, const Vector3& size,
                                               const Quaternion& rotation) {
    NavMeshBuildSource s;
    s.shape = Shape::Box;
    s.position = center;
    s.size = size;
    s.rotation = rotation;
    return s;
}

NavMeshBuildSource NavMeshBuildSource::MakeMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    NavMeshBuildSource s;
    s.shape = Shape::Mesh;
    s.vertices = std::move(vertices);
    s.triangles = std::move(triangles);
    return s;
}

bool NavMesh::Build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources) {
    Soup soup;
    for (const auto& src : sources) {
        if (src.shape == NavMeshBuildSource::Shape::Box) {
            const Vector3 h{std::fabs(src.size.x) * 0.5f, std::fabs(src.size.y) * 0.5f,
                            std::fabs(src.size.z) * 0.5f};
            // The rotation is normalized so that a quaternion of another length cannot stretch the
            // geometry.
            soup.Box(src.position, src.rotation.normalized(), h);
        } else {
            soup.Mesh(src.vertices, src.triangles, src.position, src.rotation.normalized(), src.size);
        }
    }
    return detail::NavMeshWorld::Get().Build(settings, soup.verts, soup.tris);
}

bool NavMesh::BuildFromScene(const NavMeshBuildSettings& settings) {
    Soup soup;
    for (SceneObject* o : Runtime::Current()->world().Objects()) {
        // Inactive objects are skipped, as are those whose layer bit is missing from the mask:
        // layer 3 needs bit value 8, and a mask of -1 has every bit set.
        if (!o->activeInHierarchy() || (static_cast<unsigned>(settings.layerMask) & (1u << o->layer())) == 0)
            continue;
        for (Collider* c : o->GetComponents<Collider>()) {
            if (!c->enabled() || c->isTrigger() || dynamic_cast<CharacterController*>(c) != nullptr) continue;
            // A collider driven by a rigid body can move after the bake, which would leave the
            // mesh describing ground that is gone.
            if (c->attachedRigidbody() != nullptr) continue;
            AddCollider(soup, *c);
        }
    }
    return detail::NavMeshWorld::Get().Build(settings, soup.verts, soup.tris);
}

void NavMesh::Clear() {
    detail::NavMeshWorld::Get().Clear();
}

bool NavMesh::HasMesh() {
    return detail::NavMeshWorld::Get().query() != nullptr;
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{};
    auto& w = detail::NavMeshWorld::Get();
    // Written as a negated >= so that a NaN distance is refused as well as a negative one.
    if (w.query() == nullptr || !Finite(sourcePosition) || !(maxDistance >= 0)) return false;
    // Keeps the search box finite when the caller passes infinity; the distance test below still
    // uses the uncapped value.
    const float r = std::min(maxDistance, 1e5f);
    const dtQueryFilter f = detail::MakeFilter(areaMask);
    Vector3 onMesh;
    const dtPolyRef ref = w.Nearest(sourcePosition, {r, r, r}, f, onMesh);
    if (ref == 0) return false;
    const float d = Vector3::Distance(sourcePosition, onMesh);
    // The search covers a box, whose corners lie beyond the radius: with maxDistance 1, a point
    // offset by 0.9 on each axis is about 1.56 away and is refused here.
    if (d > maxDistance) return false;
    hit.position = onMesh;
    hit.distance = d;
    // Every polygon has area 0, so the mask is bit 0.
    hit.mask = 1;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    // Cleared before any check, so each false return leaves an empty path with status PathInvalid
    // instead of the previous result.
    path.ClearCorners();
    auto& w = detail::NavMeshWorld::Get();
    dtNavMeshQuery* q = w.query();
    if (q == nullptr || !Finite(sourcePosition) || !Finite(targetPosition)) return false;
    const dtQueryFilter f = detail::MakeFilter(areaMask);
    Vector3 start, end;
    const dtPolyRef startRef = w.Nearest(sourcePosition, w.DefaultExtents(), f, start);
    const dtPolyRef endRef = w.Nearest(targetPosition, w.DefaultExtents(), f, end);
    if (startRef == 0 || endRef == 0) return false;
    constexpr int kMaxPolys = 256;
    dtPolyRef polys[kMaxPolys];
    int n = 0;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    const dtStatus st = q->findPath(startRef, endRef, s, e, &f, polys, &n, kMaxPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    float target[3] = {e[0], e[1], e[2]};
    // The chain may stop before the end polygon because the target is unreachable or because it
    // filled all 256 entries; either way the path counts as partial.
    const bool partial = polys[n - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    // Pulls the target onto the last polygon reached, so that the corners end inside the chain and
    // not at the unreachable point.
    if (polys[n - 1] != endRef) q->closestPointOnPoly(polys[n - 1], e, target, nullptr);
    float corners[kMaxPolys * 3];
    int count = 0;
    if (dtStatusFailed(
            q->findStraightPath(s, target, polys, n, corners, nullptr, nullptr, &count, kMaxPolys)))
        return false;
    // Room for the longest path at once, so that a path object re-planned again and again stops allocating.
    path.corners_.reserve(kMaxPolys);
    for (int i = 0; i < count; ++i)
        path.corners_.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
