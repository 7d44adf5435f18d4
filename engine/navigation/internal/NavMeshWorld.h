#pragma once
// The navigation mesh of one runtime (a runtime service): the Detour mesh, a query object and the settings it
// was baked with. `version` counts builds, so agents notice that their polygons went away.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/internal/Detour.h"

namespace engine::detail {

class NavMeshWorld {
public:
    NavMeshWorld();
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    static NavMeshWorld& Get();

    // Triangles in world space (xyz per vertex, three indices per triangle).
    bool Build(const NavMeshBuildSettings& s, const std::vector<float>& verts, const std::vector<int>& tris);
    void Clear();

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    int version() const { return version_; }

    // Nearest polygon to p within the half extents; 0 when none.
    dtPolyRef Nearest(const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& f,
                      Vector3& onMesh) const;
    Vector3 DefaultExtents() const;

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    NavMeshBuildSettings settings_;
    int version_ = 0;
};

dtQueryFilter MakeFilter(int areaMask);

}  // namespace engine::detail
