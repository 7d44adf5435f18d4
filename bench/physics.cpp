// Physics and navigation costs on the battle-sized arena (bench/Arena.h), each beside its raw Bullet
// counterpart in the same run.
//
// Goals (release build):
// - a physics step with 80 dynamic capsules: p99 <= 1.3x Bullet's own step of the same scene, and no heap
//   allocation per step ("allocs/step" counts ours and Bullet's, "new/step" ours alone);
// - a 30 m ray <= 1.3x Bullet's own ray on the same world, at 105 and at 1,065 colliders;
// - a path query p99 <= 50 us.
// The p99 figures and allocation counts are reported as counters.
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/Arena.h"
#include "bench/CountingBackends.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/internal/PhysicsWorld.h"

using namespace engine;

namespace {

double P99(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

double Micros(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

// Steps a scene, dropping the capsules again every 150 steps (outside the timing) so that they keep moving.
template <class StepFn, class DropFn>
void RunSteps(benchmark::State& state, StepFn step, DropFn drop) {
    // Warm: three rounds of drops bring the contact lists and Bullet's pools to their working size.
    for (int round = 0; round < 3; ++round) {
        drop();
        for (int i = 0; i < 150; ++i) step();
    }
    drop();
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    long allocations = 0, ours = 0;
    int n = 0;
    for (auto _ : state) {
        if (++n % 150 == 0) {
            state.PauseTiming();
            drop();
            state.ResumeTiming();
        }
        const long before = AllAllocations(), oursBefore = gAllocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        step();
        us.push_back(Micros(t0));
        allocations += AllAllocations() - before;
        ours += gAllocations.load() - oursBefore;
    }
    state.counters["p99_us"] = P99(us);
    state.counters["allocs/step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["new/step"] = static_cast<double>(ours) / static_cast<double>(state.iterations());
}

void BM_PhysicsStep(benchmark::State& state) {
    CountBackendAllocations();
    Runtime rt;
    bench::Arena arena({.capsules = static_cast<int>(state.range(0))});
    RunSteps(
        state, [] { Physics::Simulate(0.02f); }, [&] { arena.Drop(); });
}
BENCHMARK(BM_PhysicsStep)->Arg(40)->Arg(80)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepRawBullet(benchmark::State& state) {
    CountBackendAllocations();
    bench::RawArena raw({.capsules = static_cast<int>(state.range(0))});
    RunSteps(
        state, [&] { raw.world.stepSimulation(0.02f, 0, 0.02f); }, [&] { raw.Drop(); });
}
BENCHMARK(BM_PhysicsStepRawBullet)->Arg(40)->Arg(80)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// 105 colliders: the arena with 40 capsules at rest; 1,065: the arena with 1,000 props.
bench::ArenaOptions RayScene(int colliders) {
    return colliders == 105 ? bench::ArenaOptions{.capsules = 40} : bench::ArenaOptions{.props = 1000};
}

Vector3 RayDirection(int i) {
    return Quaternion::Euler(2, static_cast<float>(i % 360), 0) * Vector3::forward;
}

void BM_Raycast30m(benchmark::State& state) {
    CountBackendAllocations();
    Runtime rt;
    bench::Arena arena(RayScene(static_cast<int>(state.range(0))));
    for (int i = 0; i < 100; ++i) Physics::Simulate(0.02f);
    int i = 0;
    const long before = AllAllocations();
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({0, 1.5f, 0}, RayDirection(i++), hit, 30.0f));
    }
    state.counters["allocs/ray"] =
        static_cast<double>(AllAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast30m)->Arg(105)->Arg(1065)->Unit(benchmark::kMicrosecond);

// Bullet's own closest-hit ray on the engine's query world: the same objects, the same tree.
void BM_Raycast30mRawBullet(benchmark::State& state) {
    CountBackendAllocations();
    Runtime rt;
    bench::Arena arena(RayScene(static_cast<int>(state.range(0))));
    for (int i = 0; i < 100; ++i) Physics::Simulate(0.02f);
    btCollisionWorld& world = detail::PhysicsWorld::Get().queryWorld();
    int i = 0;
    const long before = AllAllocations();
    for (auto _ : state) {
        const Vector3 to = Vector3{0, 1.5f, 0} + RayDirection(i++) * 30.0f;
        btCollisionWorld::ClosestRayResultCallback cb(btVector3(0, 1.5f, 0), btVector3(to.x, to.y, to.z));
        world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        benchmark::DoNotOptimize(cb.hasHit());
    }
    state.counters["allocs/ray"] =
        static_cast<double>(AllAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast30mRawBullet)->Arg(105)->Arg(1065)->Unit(benchmark::kMicrosecond);

void BM_PathQuery(benchmark::State& state) {
    Runtime rt;
    bench::Arena arena({});
    if (!NavMesh::BuildFromScene()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    std::vector<double> us;
    NavMeshPath path;
    int i = 0;
    for (auto _ : state) {
        const float a = static_cast<float>((i * 37) % 64) * 1.1f - 35.0f;
        const float b = static_cast<float>((i * 53) % 64) * 1.1f - 35.0f;
        ++i;
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(NavMesh::CalculatePath({a, 0, -36}, {b, 0, 36}, NavMesh::AllAreas, path));
        us.push_back(Micros(t0));
    }
    state.counters["p99_us"] = P99(us);
}
BENCHMARK(BM_PathQuery)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
