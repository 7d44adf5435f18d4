/*
 * Moves a scene object across the navigation mesh along a path held in a Detour corridor.
 * SetDestination places the agent on the mesh if needed and calls Plan, which fills the corridor;
 * Update then steers at the first corner, moves the corridor and writes the transform. position_
 * is the point on the mesh, and the object sits baseOffset above it. Corners and remaining
 * distance are cached in AgentState, so code that changes the position or path must clear
 * cornersValid. lastWritten_ holds the last transform position seen here, which is how Update
 * notices moves made elsewhere.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/internal/NavMeshWorld.h"

namespace engine {

namespace {
// Sizes both the corridor and the polygon buffer in Plan, which keeps the two in step.
constexpr int kMaxPath = 256;
// Also limits the measured distance: on a path with more turns, remaining counts only up to the
// last corner found.
constexpr int kMaxCorners = 32;
}  // namespace

namespace detail {
struct AgentState {
    dtPathCorridor corridor;
    NavMeshWorld* world = nullptr;  // found once: an agent never outlives its runtime's mesh service
    // The query filter of the area mask last used, made again only when the mask changes.
    dtQueryFilter filter;
    int filterMask = 0;
    bool filterMade = false;
    // Mesh version at the last placement attempt. Polygon references belong to one build, so a
    // different version makes the corridor stale.
    int meshVersion = -1;
    bool placed = false;
    // The corridor's corners from the agent on, found once per change of position or path: an update
    // steers by them and then measures what is left with the ones found after its move.
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    bool cornersValid = false;
    // Path length from position_ through the cached corners; meaningful only while cornersValid is
    // set.
    float remaining = 0.0f;
};
}  // namespace detail

namespace {
// A code move of the object larger than this is taken as a warp.
constexpr float kMovedByCode = 1e-3f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<detail::AgentState>()) {
    state_->corridor.init(kMaxPath);
}

// Defined here because the unique_ptr needs the complete AgentState to delete it.
NavMeshAgent::~NavMeshAgent() = default;

detail::NavMeshWorld& NavMeshAgent::World() const {
    if (state_->world == nullptr) state_->world = &detail::NavMeshWorld::Get();
    return *state_->world;
}

namespace {
const dtQueryFilter& FilterOf(detail::AgentState& s, int areaMask) {
    // filterMade is needed besides the mask: filterMask starts at 0, so an area mask of 0 would
    // otherwise match a filter that was never made.
    if (!s.filterMade || s.filterMask != areaMask) {
        s.filter = detail::MakeFilter(areaMask);
        s.filterMask = areaMask;
        s.filterMade = true;
    }
    return s.filter;
}
}  // namespace

// Const, yet it refreshes the cache through state_. Callers check hasPath() first, which ensures a
// current mesh and a valid first polygon.
void NavMeshAgent::FindCorners() const {
    detail::AgentState& s = *state_;
    if (s.cornersValid) return;
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const dtQueryFilter& f = FilterOf(*state_, areaMask);
    s.cornerCount = s.corridor.findCorners(s.corners, flags, refs, kMaxCorners, World().query(), &f);
    float d = 0;
    Vector3 from = position_;
    // Adds up the legs: from (0,0,0) through (3,0,0) to (3,0,4) gives 3 + 4 = 7.
    for (int i = 0; i < s.cornerCount; ++i) {
        const Vector3 c{s.corners[i * 3], s.corners[i * 3 + 1], s.corners[i * 3 + 2]};
        d += Vector3::Distance(from, c);
        from = c;
    }
    s.remaining = d;
    s.cornersValid = true;
}

// Snaps the agent to the mesh near a ground-level point. This resets the corridor to a single
// polygon but leaves hasPath_ alone, so callers must plan again or clear it. On failure the agent
// counts as off the mesh.
bool NavMeshAgent::Place(const Vector3& near) {
    auto& w = World();
    state_->placed = false;
    state_->cornersValid = false;
    state_->meshVersion = w.version();
    if (w.query() == nullptr || !Finite(near)) return false;
    const dtQueryFilter& f = FilterOf(*state_, areaMask);
    Vector3 onMesh;
    // The search grows with the agent: radius 0.5 gives 1.5 horizontally, and the agent's height
    // is used vertically.
    const dtPolyRef ref = w.Nearest(near, {radius * 2 + 0.5f, height, radius * 2 + 0.5f}, f, onMesh);
    if (ref == 0) return false;
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    state_->corridor.reset(ref, p);
    position_ = onMesh;
    state_->placed = true;
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    auto& w = World();
    return state_->placed && state_->meshVersion == w.version() && w.mesh() != nullptr &&
           w.mesh()->isValidPolyRef(state_->corridor.getFirstPoly());
}

// hasPath_ alone can outlive a rebuilt mesh, so it counts only while the corridor is still valid.
bool NavMeshAgent::hasPath() const {
    return hasPath_ && isOnNavMesh();
}

void NavMeshAgent::OnEnable() {
    Place(transform()->position() - Vector3::up * baseOffset);
    if (state_->placed && updatePosition) transform()->set_position(position_ + Vector3::up * baseOffset);
    // Read back instead of reusing the computed value, so that rounding in the transform is not
    // mistaken for a move by other code.
    lastWritten_ = transform()->position();
}

void NavMeshAgent::OnDisable() {
    hasPath_ = false;
    velocity_ = desiredVelocity_ = Vector3::zero;
}

// Plans from position_ to requested_. The old path is dropped first, so every early return leaves
// the agent without one.
bool NavMeshAgent::Plan() {
    auto& w = World();
    dtNavMeshQuery* q = w.query();
    hasPath_ = false;
    state_->cornersValid = false;
    pathStatus_ = NavMeshPathStatus::PathInvalid;
    if (q == nullptr || !isOnNavMesh()) return false;
    const dtQueryFilter& f = FilterOf(*state_, areaMask);
    Vector3 end;
    const dtPolyRef endRef = w.Nearest(requested_, w.DefaultExtents() + Vector3{radius, 0, radius}, f, end);
    if (endRef == 0) return false;
    dtPolyRef polys[kMaxPath];
    int n = 0;
    // Starts from the corridor's own polygon instead of searching again, so an agent between
    // stacked floors stays on its level.
    const dtPolyRef startRef = state_->corridor.getFirstPoly();
    const float s[3] = {position_.x, position_.y, position_.z}, e[3] = {end.x, end.y, end.z};
    const dtStatus st = q->findPath(startRef, endRef, s, e, &f, polys, &n, kMaxPath);
    if (dtStatusFailed(st) || n == 0) return false;
    float target[3] = {e[0], e[1], e[2]};
    const bool reached = polys[n - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    if (polys[n - 1] != endRef) q->closestPointOnPoly(polys[n - 1], e, target, nullptr);
    // Replaces only the target and polygons; the corridor keeps the position set by Place or
    // movePosition.
    state_->corridor.setCorridor(target, polys, n);
    hasPath_ = true;
    pathStatus_ = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Finite(target)) return false;
    // Stored before placement because Plan reads it, and destination() reports it whenever there
    // is no path.
    requested_ = target;
    if (!isOnNavMesh() && !Place(position_ == Vector3::zero ? transform()->position() : position_)) {
        hasPath_ = false;
        pathStatus_ = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return Plan();
}

// With a path this is the corridor's target, which may differ from the requested point: it is
// snapped to the mesh or pulled back to the nearest reachable polygon.
Vector3 NavMeshAgent::destination() const {
    if (!hasPath()) return requested_;
    const float* t = state_->corridor.getTarget();
    return {t[0], t[1], t[2]};
}

// Velocity is kept, so Update slows the agent down at its acceleration. Shrinking the corridor to
// the current polygon discards the old target.
void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    state_->cornersValid = false;
    if (isOnNavMesh()) {
        const float p[3] = {position_.x, position_.y, position_.z};
        state_->corridor.reset(state_->corridor.getFirstPoly(), p);
    }
}

// Takes a ground-level point and adds baseOffset itself. The transform is written even when
// updatePosition is off.
bool NavMeshAgent::Warp(const Vector3& position) {
    if (!Place(position)) return false;
    hasPath_ = false;
    velocity_ = desiredVelocity_ = Vector3::zero;
    transform()->set_position(position_ + Vector3::up * baseOffset);
    lastWritten_ = transform()->position();
    return true;
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
    std::vector<Vector3> out;
    if (!hasPath()) return out;
    FindCorners();
    const detail::AgentState& s = *state_;
    out.reserve(static_cast<std::size_t>(s.cornerCount));
    for (int i = 0; i < s.cornerCount; ++i)
        out.push_back({s.corners[i * 3], s.corners[i * 3 + 1], s.corners[i * 3 + 2]});
    return out;
}

// Also 0 without a path, so test hasPath() before reading 0 as arrival.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0.0f;
    FindCorners();
    return state_->remaining;
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime();
    Transform* t = transform();
    // The mesh was rebuilt, or a script moved the object: find the mesh again and keep going.
    const bool movedByCode = updatePosition && Vector3::Distance(t->position(), lastWritten_) > kMovedByCode;
    if (movedByCode || (state_->placed && !isOnNavMesh())) {
        const bool hadPath = hasPath_;
        // Place discards the corridor's path, so an agent that had one plans again to the same
        // requested point.
        if (Place(t->position() - Vector3::up * baseOffset) && hadPath) Plan();
        // Recorded even when placement failed, so the search is not repeated each frame while the
        // object stays put.
        lastWritten_ = t->position();
    }
    // Stops here when time stands still, since the velocity below is divided by dt.
    if (!(dt > 0) || !isOnNavMesh()) return;

    desiredVelocity_ = Vector3::zero;
    float remaining = 0;
    if (hasPath_ && !isStopped_) {
        remaining = remainingDistance();
        const detail::AgentState& s = *state_;
        if (s.cornerCount > 0 && remaining > stoppingDistance) {
            const Vector3 next{s.corners[0], s.corners[1], s.corners[2]};
            float speedNow = speed;
            if (autoBraking) {
                // Highest speed from which the agent can still stop in the distance left, v =
                // sqrt(2ad): with acceleration 8, 4 units allow 8 and 1 unit allows 4.
                const float brake =
                    std::sqrt(std::max(0.0f, 2.0f * acceleration * (remaining - stoppingDistance)));
                speedNow = std::min(speed, brake);
            }
            desiredVelocity_ = (next - position_).normalized() * speedNow;
        }
    }
    // Stopping is immediate and keeps the path; otherwise velocity changes by at most acceleration
    // * dt per update.
    if (isStopped_)
        velocity_ = Vector3::zero;
    else
        velocity_ = Vector3::MoveTowards(velocity_, desiredVelocity_, acceleration * dt);

    Vector3 step = velocity_ * dt;
    // Never past the end of the path (or the stopping point before it).
    const float room = std::max(0.0f, remaining - stoppingDistance);
    if (hasPath_ && step.magnitude() > room) step = step.normalized() * room;
    if (step.sqrMagnitude() > 0) {
        const Vector3 before = position_;
        const Vector3 aim = position_ + step;
        const float p[3] = {aim.x, aim.y, aim.z};
        const dtQueryFilter& f = FilterOf(*state_, areaMask);
        state_->corridor.movePosition(p, World().query(), &f);
        state_->cornersValid = false;
        // The corridor keeps the move on the mesh and may end short of the aim, so the real
        // position is read back.
        const float* np = state_->corridor.getPos();
        position_ = {np[0], np[1], np[2]};
        // Taken from the distance really covered, so an agent pressed against an edge loses speed.
        velocity_ = (position_ - before) / dt;
    }
    // The small minimum lets an agent with stopping distance 0 arrive despite rounding. hasPath_
    // stays set after arrival.
    if (hasPath_ && remainingDistance() <= std::max(stoppingDistance, 1e-3f) && !isStopped_) {
        velocity_ = Vector3::zero;
    }
    if (updatePosition) {
        t->set_position(position_ + Vector3::up * baseOffset);
        lastWritten_ = t->position();
    }
    // Height is dropped so that slopes do not tilt the agent, and speeds up to 0.01 are ignored
    // because their direction is unreliable.
    const Vector3 flat{velocity_.x, 0, velocity_.z};
    if (updateRotation && flat.sqrMagnitude() > 1e-4f) {
        t->set_rotation(
            Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), angularSpeed * dt));
    }
}

}  // namespace engine
