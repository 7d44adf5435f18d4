/*
 * Walks one point over a navigation mesh by keeping a polygon corridor, a position and a velocity
 * between calls. Place has to succeed first, because Plan searches from the corridor's first
 * polygon and Step moves from the position Place stored. The caller passes the query and filter
 * each time, and the agent keeps neither.
 */
#pragma once
// An agent on Detour alone, the raw counterpart of the engine's navigation agent in the benchmarks: a
// corridor, its corners once per frame, a steer toward the first with the agent's braking and acceleration,
// and the corridor's move.
#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/navigation/internal/Detour.h"

namespace bench {

struct RawAgent {
    dtPathCorridor corridor;
    engine::Vector3 position;
    engine::Vector3 velocity;

    // The capacity matches the 256 polygons Plan can hand to setCorridor.
    RawAgent() { corridor.init(256); }

    // Onto the mesh point nearest to `at`.
    bool Place(dtNavMeshQuery& q, const dtQueryFilter& f, const engine::Vector3& at) {
        const float p[3] = {at.x, at.y, at.z}, ext[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float on[3];
        // The search can succeed and still find nothing inside the box, leaving ref at 0, so both
        // are tested.
        if (dtStatusFailed(q.findNearestPoly(p, ext, &f, &ref, on)) || ref == 0) return false;
        corridor.reset(ref, on);
        position = {on[0], on[1], on[2]};
        return true;
    }

    // On failure the corridor is left as it was, so an earlier path stays in force.
    bool Plan(dtNavMeshQuery& q, const dtQueryFilter& f, const engine::Vector3& target) {
        const float ext[3] = {2, 4, 2}, e[3] = {target.x, target.y, target.z};
        dtPolyRef endRef = 0;
        float end[3];
        if (dtStatusFailed(q.findNearestPoly(e, ext, &f, &endRef, end)) || endRef == 0) return false;
        dtPolyRef polys[256];
        int n = 0;
        q.findPath(corridor.getFirstPoly(), endRef, corridor.getPos(), end, &f, polys, &n, 256);
        if (n == 0) return false;
        corridor.setCorridor(end, polys, n);
        return true;
    }

    // Straight-line distance, not the length left along the corridor.
    float DistanceToTarget() const {
        const float* t = corridor.getTarget();
        return engine::Vector3::Distance(position, {t[0], t[1], t[2]});
    }

    void Step(dtNavMeshQuery& q, const dtQueryFilter& f, float dt, float speed, float acceleration) {
        float corners[32 * 3];
        unsigned char flags[32];
        dtPolyRef refs[32];
        const int n = corridor.findCorners(corners, flags, refs, 32, &q, &f);
        float remaining = 0;
        engine::Vector3 from = position;
        for (int i = 0; i < n; ++i) {
            const engine::Vector3 c{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
            remaining += engine::Vector3::Distance(from, c);
            from = c;
        }
        engine::Vector3 desired;
        if (n > 0 && remaining > 0) {
            // The highest speed that can still brake to rest within `remaining`: at acceleration 8
            // and speed 3.5, slowing starts about 0.77 from the end.
            const float now = std::min(speed, std::sqrt(2.0f * acceleration * remaining));
            desired = (engine::Vector3{corners[0], corners[1], corners[2]} - position).normalized() * now;
        }
        velocity = engine::Vector3::MoveTowards(velocity, desired, acceleration * dt);
        engine::Vector3 step = velocity * dt;
        // Prevents overshoot; with no corners `remaining` is 0, so the agent stays put.
        if (step.magnitude() > remaining) step = step.normalized() * remaining;
        if (step.sqrMagnitude() <= 0) return;
        const engine::Vector3 aim = position + step;
        const float p[3] = {aim.x, aim.y, aim.z};
        corridor.movePosition(p, &q, &f);
        const float* np = corridor.getPos();
        // Read back because the corridor keeps the move on the mesh, so it may stop short of
        // `aim`.
        position = {np[0], np[1], np[2]};
    }
};

}  // namespace bench
