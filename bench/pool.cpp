// Spawn and release from a warm pool, with a count of heap allocations per pair.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/pool/PoolManager.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counting replacement of the global allocator (malloc/free underneath, so the pairing is right).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Payload : engine::Behaviour {
    void OnEnable() override { ++enables; }
    int enables = 0;
};

void BM_SpawnReleaseWarmPool(benchmark::State& state) {
    engine::Runtime rt;
    auto tpl = engine::Template::FromBuilder("Bullet", [](engine::SceneObject& root) { root.AddComponent<Payload>(); });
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
