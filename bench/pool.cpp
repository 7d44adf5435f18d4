// Spawn and release from a warm pool, with a count of heap allocations per pair.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"

namespace {

struct Payload : engine::Behaviour {
    void OnEnable() override { ++enables; }
    int enables = 0;
};

void BM_SpawnReleaseWarmPool(benchmark::State& state) {
    engine::Runtime rt;
    auto tpl = engine::Template::FromBuilder("Bullet",
                                             [](engine::SceneObject& root) { root.AddComponent<Payload>(); });
    PoolManager::WarmPool(tpl, 8);
    // Settle: first uses fill the lookups' spare capacity.
    for (int i = 0; i < 16; ++i) PoolManager::ReleaseObject(PoolManager::SpawnObject(tpl));
    const long before = gAllocations.load();
    for (auto _ : state) {
        engine::SceneObject* o = PoolManager::SpawnObject(tpl, {1, 2, 3}, engine::Quaternion::identity);
        PoolManager::ReleaseObject(o);
        benchmark::DoNotOptimize(o);
    }
    state.counters["allocs/pair"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnReleaseWarmPool);

}  // namespace
