/*
 * Turns world-space triangles into one Detour navigation mesh through the Recast stages, and
 * answers nearest-polygon lookups on it. Build drops the old mesh first, runs every stage on local
 * objects and stores the new mesh and query only once both work, so a failed build leaves no mesh
 * at all. Get hands out the current runtime's world through a small cache. Pointers taken from a
 * world die with the next Build or Clear, and a changed version tells holders so.
 */
#include "engine/navigation/internal/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/core/Runtime.h"

namespace engine::detail {
namespace {

// One solo mesh: Recast polygon meshes index vertices with 16 bits, and grids beyond this are levels we do
// not bake in one piece.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
// Size of the query's node pool. A path search that runs out of nodes ends with the best partial
// path it has found.
constexpr int kMaxQueryNodes = 4096;

// Owns the intermediate Recast objects, so each early return in Build releases whatever was
// allocated so far; the free functions accept null for stages not reached.
struct RecastBuild {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastBuild() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

bool Fail(const std::string& why) {
    Debug::LogError("Navigation mesh not built: " + why);
    return false;
}

// A count of cells worked out from the settings or the geometry, which a content file chooses: a count no
// int holds (or not a number) is refused instead of converted.
bool ToCells(float cells, int& out) {
    // 2147483648 is 2^31, the first float above the int range, hence the strict comparison. The
    // negated form also refuses NaN, for which both comparisons are false.
    if (!(cells >= 0.0f && cells < 2147483648.0f)) return false;
    out = static_cast<int>(cells);
    return true;
}

}  // namespace

// Only the low 16 bits of the mask count, as Detour polygon flags are 16 bits wide. Build gives
// each polygon flag 1, so a mask of 1 or -1 matches them all, while a mask of 2 finds nothing.
dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
    f.setExcludeFlags(0);
    return f;
}

namespace {
// The mesh of the runtime that asked last: agents and queries ask many times a frame, from one runtime.
struct LastWorld {
    Runtime* runtime = nullptr;
    NavMeshWorld* world = nullptr;
};
LastWorld gLast;
}  // namespace

NavMeshWorld::NavMeshWorld() = default;

NavMeshWorld::~NavMeshWorld() {
    // Without this reset, a later runtime allocated at the same address would match the cache and
    // be given the destroyed world.
    if (gLast.world == this) gLast = {};
    Clear();
}

NavMeshWorld& NavMeshWorld::Get() {
    Runtime* rt = Runtime::Current();
    // The null test keeps a missing runtime from matching the empty cache, whose runtime is null
    // too.
    if (rt != nullptr && rt == gLast.runtime) return *gLast.world;
    if (rt == nullptr) throw InvalidOperationError("Navigation needs a running engine runtime");
    NavMeshWorld& w = rt->Service<NavMeshWorld>();
    gLast = {rt, &w};
    return w;
}

void NavMeshWorld::Clear() {
    // The query holds a pointer to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    // Counted even when there was nothing to free. A successful Build therefore raises the version
    // by two, a failed one by one.
    ++version_;
}

// Half extents, so an agent of radius 0.5 and height 2 searches 1 to each side and 2 up and down.
// They follow the settings of the last Build, even one that failed.
Vector3 NavMeshWorld::DefaultExtents() const {
    return {settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f};
}

dtPolyRef NavMeshWorld::Nearest(const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& f,
                                Vector3& onMesh) const {
    if (query_ == nullptr) return 0;
    const float c[3] = {p.x, p.y, p.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float nearest[3] = {p.x, p.y, p.z};
    // Detour reports success with a zero ref when the box holds no matching polygon, so both are
    // tested. On a return of 0, onMesh keeps the caller's value.
    if (dtStatusFailed(query_->findNearestPoly(c, e, &f, &ref, nearest)) || ref == 0) return 0;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
}

bool NavMeshWorld::Build(const NavMeshBuildSettings& s, const std::vector<float>& verts,
                         const std::vector<int>& tris) {
    Clear();
    settings_ = s;
    const int nv = static_cast<int>(verts.size() / 3);
    const int nt = static_cast<int>(tris.size() / 3);
    if (nt == 0) return Fail("no static geometry");
    // Written as !(x > 0) so that NaN is refused as well. A radius of 0 is allowed; a NaN radius
    // gets past this line and is stopped by ToCells.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0)
        return Fail("cell size, cell height and agent height must be positive");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.0f, 89.0f);
    int minCells = 0;
    // Height and radius round up and climb rounds down, so the grid never grants more room than
    // asked. With cells of 0.25, height 1.9 gives 8 cells, radius 0.6 gives 3 and climb 0.9 gives
    // 3.
    if (!ToCells(std::ceil(s.agentHeight / cfg.ch), cfg.walkableHeight) ||
        !ToCells(std::floor(std::max(0.0f, s.agentClimb) / cfg.ch), cfg.walkableClimb) ||
        !ToCells(std::ceil(s.agentRadius / cfg.cs), cfg.walkableRadius) ||
        !ToCells(12.0f / cfg.cs, cfg.maxEdgeLen) ||
        !ToCells(std::max(0.0f, s.minRegionArea) / (cfg.cs * cfg.cs), minCells))
        return Fail("the agent sizes and the region area are too many cells of the given cell size");
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = minCells;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    int across = 0, along = 0;
    // Same arithmetic as rcCalcGridSize, which converts to int unchecked; the range has to be
    // proved before that call.
    if (!ToCells((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs + 0.5f, across) ||
        !ToCells((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs + 0.5f, along))
        return Fail("the geometry spans more cells than one mesh holds");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying: 50000 x 50000 cells would overflow an int and could slip under
    // the limit.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells)
        return Fail("the geometry spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells, more than one mesh holds");

    rcContext ctx(false);
    RecastBuild b;
    b.hf = rcAllocHeightfield();
    if (b.hf == nullptr ||
        !rcCreateHeightfield(&ctx, *b.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("out of memory for the height field");
    // Starts at 0, Recast's unwalkable area, because marking only writes the triangles that are
    // flat enough.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *b.hf,
                              cfg.walkableClimb))
        return Fail("rasterising failed");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.hf);
    b.chf = rcAllocCompactHeightfield();
    if (b.chf == nullptr ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf, *b.chf))
        return Fail("compacting failed");
    // Pulls the walkable area in by the agent radius, so a path can treat the agent as a point and
    // still clear the walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return Fail("eroding failed");
    // rcBuildRegions grows its regions from this distance field, so it must come first.
    if (!rcBuildDistanceField(&ctx, *b.chf)) return Fail("distance field failed");
    if (!rcBuildRegions(&ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("regions failed");
    b.cset = rcAllocContourSet();
    if (b.cset == nullptr ||
        !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset))
        return Fail("contours failed");
    b.pmesh = rcAllocPolyMesh();
    if (b.pmesh == nullptr || !rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh))
        return Fail("polygons failed");
    b.dmesh = rcAllocPolyMeshDetail();
    if (b.dmesh == nullptr || !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist,
                                                     cfg.detailSampleMaxError, *b.dmesh))
        return Fail("detail mesh failed");
    if (b.pmesh->npolys == 0) return Fail("nothing walkable");
    if (b.pmesh->nverts >= 0xffff) return Fail("too many vertices for one mesh");
    for (int i = 0; i < b.pmesh->npolys; ++i) {
        // Every walkable polygon is area 0, flag bit 0.
        b.pmesh->areas[i] = 0;
        // The query filter tests flags rather than areas; a polygon with flags 0 would be skipped
        // by every query.
        b.pmesh->flags[i] = 1;
    }

    dtNavMeshCreateParams params{};
    params.verts = b.pmesh->verts;
    params.vertCount = b.pmesh->nverts;
    params.polys = b.pmesh->polys;
    params.polyAreas = b.pmesh->areas;
    params.polyFlags = b.pmesh->flags;
    params.polyCount = b.pmesh->npolys;
    params.nvp = b.pmesh->nvp;
    params.detailMeshes = b.dmesh->meshes;
    params.detailVerts = b.dmesh->verts;
    params.detailVertsCount = b.dmesh->nverts;
    params.detailTris = b.dmesh->tris;
    params.detailTriCount = b.dmesh->ntris;
    // World units here, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    std::copy(b.pmesh->bmin, b.pmesh->bmin + 3, params.bmin);
    std::copy(b.pmesh->bmax, b.pmesh->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("Detour refused the polygons");
    dtNavMesh* mesh = dtAllocNavMesh();
    if (mesh == nullptr || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        // DT_TILE_FREE_DATA hands data to the mesh only when init succeeds, so here it is still
        // ours to free. Once init has succeeded, dtFreeNavMesh releases it along with the mesh.
        dtFree(data);
        dtFreeNavMesh(mesh);
        return Fail("Detour could not load the mesh");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (query == nullptr || dtStatusFailed(query->init(mesh, kMaxQueryNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return Fail("no query");
    }
    mesh_ = mesh;
    query_ = query;
    ++version_;
    return true;
}

}  // namespace engine::detail
