#pragma once
// The navigation mesh of the current runtime (one per runtime, rebuilt whenever it is built again), baked
// with Recast from static geometry and queried with Detour.
//
// Build it from the scene's static colliders (enabled, active, not triggers, no rigid body, on the layers of
// `layerMask`; character controllers are movers, not ground) or from explicit triangles and boxes. Bad input
// (non-finite vertices, bad indices, nothing walkable, a level too large for one mesh) is dropped or makes
// the build fail with a log line; queries on a missing mesh answer "not found", never crash.
//
// Every walkable polygon has area 0 ("Walkable"): an area mask has bit a for area a (AllAreas = -1).
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;  // degrees
    float agentClimb = 0.4f;   // step height
    float cellSize = 0.5f / 3.0f;
    float cellHeight = 0.1f;
    float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
    int layerMask = -1;          // scene builds: the layers whose colliders count
};

// One piece of explicit geometry.
struct NavMeshBuildSource {
    enum class Shape { Mesh, Box };
    Shape shape = Shape::Box;
    Vector3 position;
    Quaternion rotation;
    Vector3 size{1, 1, 1};          // box: full size (scaled)
    std::vector<Vector3> vertices;  // mesh: local vertices (scaled by size)
    std::vector<int> triangles;     // mesh: three indices each, clockwise seen from the walkable side

    static NavMeshBuildSource MakeBox(const Vector3& center, const Vector3& size,
                                      const Quaternion& rotation = Quaternion::identity);
    static NavMeshBuildSource MakeMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
};

struct NavMeshHit {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    float distance = 0.0f;
    int mask = 0;  // the area mask of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    NavMeshPathStatus status() const { return status_; }
    const std::vector<Vector3>& corners() const { return corners_; }
    void ClearCorners() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    friend class NavMeshAgent;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners_;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // Bakes from the scene's static colliders. Returns whether a mesh was built (the old one is replaced
    // either way: a failed build leaves no mesh).
    static bool BuildFromScene(const NavMeshBuildSettings& settings = {});
    static bool Build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources);
    static void Clear();
    static bool HasMesh();

    // The nearest point of the mesh within maxDistance of `sourcePosition`, on areas of `areaMask`.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // A path over the mesh; false (status PathInvalid) when either end is off the mesh. A target that cannot
    // be reached gives a partial path to the reachable point nearest to it.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
};

}  // namespace engine
