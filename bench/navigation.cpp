// Navigation agents walking the arena's mesh (bench/Arena.h), beside raw Detour agents (bench/RawAgent.h)
// doing the same walk on the same mesh in the same run.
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
#include "bench/RawAgent.h"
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

// Times the agents' updates of each frame (re-plans outside the timing), after two seconds of warming.
template <class Update, class Replan>
void MeasureAgents(benchmark::State& state, int agents, Update update, Replan replan) {
    for (int f = 0; f < 120; ++f) {
        update();
        replan();
    }
    double seconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllAllocations();
        const auto t0 = std::chrono::steady_clock::now();
        update();
        const double s = Seconds(t0);
        allocations += AllAllocations() - before;
        seconds += s;
        state.SetIterationTime(s);
        replan();
    }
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
    MeasureAgents(
        state, count,
        [&] {
            for (auto* a : agents) a->Update();
        },
        [&] {
            for (int i = 0; i < count; ++i) {
                if (agents[i]->remainingDistance() > 0.5f) continue;
                goal[i] += 11;
                agents[i]->SetDestination(Waypoint(goal[i]));
            }
        });
}
BENCHMARK(BM_AgentUpdate)->Arg(10)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    std::vector<std::unique_ptr<bench::RawAgent>> agents;
    std::vector<int> goal;
    for (int i = 0; i < count; ++i) {
        auto a = std::make_unique<bench::RawAgent>();
        a->Place(q, f, Waypoint(i * 5));
        a->Plan(q, f, Waypoint(i * 5 + 17));
        agents.push_back(std::move(a));
        goal.push_back(i * 5 + 17);
    }
    MeasureAgents(
        state, count,
        [&] {
            for (auto& a : agents) a->Step(q, f, kFrame, kSpeed, kAcceleration);
        },
        [&] {
            for (int i = 0; i < count; ++i) {
                if (agents[i]->DistanceToTarget() > 0.5f) continue;
                goal[i] += 11;
                agents[i]->Plan(q, f, Waypoint(goal[i]));
            }
        });
}
BENCHMARK(BM_AgentUpdateRawDetour)->Arg(10)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
