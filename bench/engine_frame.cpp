// Frame cost of the object model and routine resume cost, with a count of heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

struct Ticker : engine::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};
struct Idle : engine::Behaviour {};

void BM_EmptyFrame1000Objects100Updating(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        auto* o = engine::SceneObject::Create("o");
        if (i % 10 == 0)
            o->AddComponent<Ticker>();
        else
            o->AddComponent<Idle>();
    }
    for (int i = 0; i < 3; ++i) rt.StepFrame();  // settle: Starts, default hooks dropped
    const long before = gAllocations.load();
    for (auto _ : state) rt.StepFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyFrame1000Objects100Updating);

engine::Routine Forever() {
    while (true) co_await engine::NextFrame{};
}

void BM_RoutineResume1000(benchmark::State& state) {
    engine::Runtime rt;
    auto* host = engine::SceneObject::Create("host")->AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i) host->StartRoutine(Forever());
    for (int i = 0; i < 3; ++i) rt.StepFrame();
    auto& world = rt.world();
    const long before = gAllocations.load();
    for (auto _ : state) {
        rt.clock().frameCount++;  // a new frame for the NextFrame waits, without the rest of the frame
        world.ResumeFrameRoutines();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["ns/resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/pass"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoutineResume1000);

}  // namespace
