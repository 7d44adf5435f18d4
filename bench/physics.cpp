// Physics and navigation costs on a battle-sized scene: 65 static boxes (a floor and 64 obstacles) and 40
// dynamic capsules. Goals (release build): a physics step p99 <= 0.5 ms, a 30 m ray <= 5 us, a path query
// p99 <= 50 us. The p99 figures are reported as counters.
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

struct Scene {
    std::vector<Rigidbody*> bodies;
    explicit Scene(Runtime&) {
        auto* floor = SceneObject::Create("Floor");
        floor->transform()->set_position({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->set_size({80, 1, 80});
        for (int i = 0; i < 64; ++i) {
            auto* box = SceneObject::Create("Obstacle");
            const float x = static_cast<float>(i % 8) * 9.0f - 31.5f;
            const float z = static_cast<float>(i / 8) * 9.0f - 31.5f;
            box->transform()->set_position({x, 1.0f, z});
            box->transform()->set_eulerAngles({0, static_cast<float>(i * 17 % 90), 0});
            box->AddComponent<BoxCollider>()->set_size({2.0f + static_cast<float>(i % 3), 2, 1.5f});
        }
        for (int i = 0; i < 40; ++i) {
            auto* c = SceneObject::Create("Capsule");
            c->AddComponent<CapsuleCollider>()->set_height(1.8f);
            auto* rb = c->AddComponent<Rigidbody>();
            rb->set_mass(70);
            bodies.push_back(rb);
        }
        Drop();
    }
    // Puts the capsules back in the air above the obstacles, moving.
    void Drop() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const float x = static_cast<float>(i % 8) * 9.0f - 27.0f;
            const float z = static_cast<float>(i / 8) * 9.0f - 27.0f;
            bodies[i]->transform()->set_position({x, 2.0f + static_cast<float>(i % 5), z});
            bodies[i]->set_velocity({static_cast<float>(i % 3) - 1.0f, 0, static_cast<float>(i % 4) - 1.5f});
            bodies[i]->WakeUp();
        }
    }
};

double P99(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

void BM_PhysicsStep(benchmark::State& state) {
    Runtime rt;
    Scene scene(rt);
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        if (++n % 150 == 0) {
            state.PauseTiming();
            scene.Drop();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        Physics::Simulate(0.02f);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["p99_us"] = P99(us);
}
BENCHMARK(BM_PhysicsStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_Raycast30m(benchmark::State& state) {
    Runtime rt;
    Scene scene(rt);
    for (int i = 0; i < 100; ++i) Physics::Simulate(0.02f);
    int i = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(i++ % 360);
        const Vector3 dir = Quaternion::Euler(2, a, 0) * Vector3::forward;
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({0, 1.5f, 0}, dir, hit, 30.0f));
    }
}
BENCHMARK(BM_Raycast30m)->Unit(benchmark::kMicrosecond);

void BM_PathQuery(benchmark::State& state) {
    Runtime rt;
    Scene scene(rt);
    NavMeshBuildSettings settings;
    if (!NavMesh::BuildFromScene(settings)) {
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
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["p99_us"] = P99(us);
}
BENCHMARK(BM_PathQuery)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
