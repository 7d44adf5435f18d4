// Navigation agents walking the arena's mesh (bench/Arena.h), beside raw Detour corridors doing the same walk
// on the same mesh in the same run.
//
// Goal (release build): an agent update <= 2 us per agent per frame, with no heap allocation ("allocs" counts
// ours and Detour's). Re-plans (a new destination when one is reached) happen outside the timing in both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/Arena.h"
#include "bench/CountingBackends.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/internal/NavMeshWorld.h"

using namespace engine;

namespace {

constexpr float kSpeed = 3.5f, kAcceleration = 8.0f, kFrame = 1.0f / 60.0f;

// Open ground between the obstacles: the agents' start and goal points.
Vector3 Waypoint(int i) {
    const int k = i % 49;
    return {static_cast<float>(k % 7) * 9.0f - 27.0f, 0, static_cast<float>(k / 7) * 9.0f - 27.0f};
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Report(benchmark::State& state, int agents, double seconds, long allocations) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["us/agent"] = seconds * 1e6 / (frames * agents);
    state.counters["allocs/agent"] = static_cast<double>(allocations) / (frames * agents);
}

void BM_AgentUpdate(benchmark::State& state) {
    CountBackendAllocations();
    const int count = static_cast<int>(state.range(0));
    RuntimeOptions options;
    options.frameStep = kFrame;
    Runtime rt(options);
    bench::Arena arena({});
    if (!NavMesh::BuildFromScene()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    std::vector<int> goal;
    for (int i = 0; i < count; ++i) {
        auto* o = SceneObject::Create("Agent");
        o->transform()->set_position(Waypoint(i * 5));
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = kSpeed;
        a->acceleration = kAcceleration;
        a->SetDestination(Waypoint(i * 5 + 17));
        agents.push_back(a);
        goal.push_back(i * 5 + 17);
    }
    rt.StepFrame();  // the frame step becomes the delta time the updates read
    auto replan = [&] {
        for (int i = 0; i < count; ++i) {
            if (agents[i]->remainingDistance() > 0.5f) continue;
            goal[i] += 11;
            agents[i]->SetDestination(Waypoint(goal[i]));
        }
    };
    for (int f = 0; f < 120; ++f) {
        for (auto* a : agents) a->Update();
        replan();
    }
    double seconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllAllocations();
        const auto t0 = std::chrono::steady_clock::now();
        for (auto* a : agents) a->Update();
        const double s = Seconds(t0);
        allocations += AllAllocations() - before;
        seconds += s;
        state.SetIterationTime(s);
        replan();
    }
    Report(state, count, seconds, allocations);
}
BENCHMARK(BM_AgentUpdate)->Arg(10)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same walk on Detour alone: a corridor per agent, its corners once per frame, a steer with the same
// braking and acceleration, and the corridor's move.
struct RawAgent {
    dtPathCorridor corridor;
    Vector3 position;
    Vector3 velocity;
    int goal = 0;
};

bool RawPlan(dtNavMeshQuery& q, const dtQueryFilter& f, RawAgent& a, const Vector3& target) {
    const float ext[3] = {2, 4, 2};
    const float e[3] = {target.x, target.y, target.z};
    dtPolyRef endRef = 0;
    float end[3];
    if (dtStatusFailed(q.findNearestPoly(e, ext, &f, &endRef, end)) || endRef == 0) return false;
    dtPolyRef polys[256];
    int n = 0;
    q.findPath(a.corridor.getFirstPoly(), endRef, a.corridor.getPos(), end, &f, polys, &n, 256);
    if (n == 0) return false;
    a.corridor.setCorridor(end, polys, n);
    return true;
}

void RawStep(dtNavMeshQuery& q, const dtQueryFilter& f, RawAgent& a) {
    float corners[32 * 3];
    unsigned char flags[32];
    dtPolyRef refs[32];
    const int n = a.corridor.findCorners(corners, flags, refs, 32, &q, &f);
    float remaining = 0;
    Vector3 from = a.position;
    for (int i = 0; i < n; ++i) {
        const Vector3 c{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
        remaining += Vector3::Distance(from, c);
        from = c;
    }
    Vector3 desired;
    if (n > 0 && remaining > 0) {
        const float speed = std::min(kSpeed, std::sqrt(2.0f * kAcceleration * remaining));
        desired = (Vector3{corners[0], corners[1], corners[2]} - a.position).normalized() * speed;
    }
    a.velocity = Vector3::MoveTowards(a.velocity, desired, kAcceleration * kFrame);
    Vector3 step = a.velocity * kFrame;
    if (step.magnitude() > remaining) step = step.normalized() * remaining;
    if (step.sqrMagnitude() > 0) {
        const Vector3 aim = a.position + step;
        const float p[3] = {aim.x, aim.y, aim.z};
        a.corridor.movePosition(p, &q, &f);
        const float* np = a.corridor.getPos();
        a.position = {np[0], np[1], np[2]};
    }
}

void BM_AgentUpdateRawDetour(benchmark::State& state) {
    CountBackendAllocations();
    const int count = static_cast<int>(state.range(0));
    Runtime rt;
    bench::Arena arena({});
    if (!NavMesh::BuildFromScene()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    dtNavMeshQuery& q = *detail::NavMeshWorld::Get().query();
    dtQueryFilter f;
    std::vector<std::unique_ptr<RawAgent>> agents;
    for (int i = 0; i < count; ++i) {
        auto a = std::make_unique<RawAgent>();
        a->corridor.init(256);
        const Vector3 start = Waypoint(i * 5);
        const float s[3] = {start.x, start.y, start.z}, ext[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float on[3];
        q.findNearestPoly(s, ext, &f, &ref, on);
        a->corridor.reset(ref, on);
        a->position = {on[0], on[1], on[2]};
        a->goal = i * 5 + 17;
        RawPlan(q, f, *a, Waypoint(a->goal));
        agents.push_back(std::move(a));
    }
    auto replan = [&] {
        for (auto& a : agents) {
            const float* t = a->corridor.getTarget();
            if (Vector3::Distance(a->position, {t[0], t[1], t[2]}) > 0.5f) continue;
            a->goal += 11;
            RawPlan(q, f, *a, Waypoint(a->goal));
        }
    };
    for (int frame = 0; frame < 120; ++frame) {
        for (auto& a : agents) RawStep(q, f, *a);
        replan();
    }
    double seconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllAllocations();
        const auto t0 = std::chrono::steady_clock::now();
        for (auto& a : agents) RawStep(q, f, *a);
        const double s = Seconds(t0);
        allocations += AllAllocations() - before;
        seconds += s;
        state.SetIterationTime(s);
        replan();
    }
    Report(state, count, seconds, allocations);
}
BENCHMARK(BM_AgentUpdateRawDetour)->Arg(10)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
