// Frame cost of the object model, routine resume and finish costs, object create and destroy costs, with
// counts of heap allocations.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>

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

engine::Routine Immediate() {
    co_return;
}

// Starting and finishing a routine that ends at once, with `range(0)` others alive and waiting. Ending must
// not cost more with more routines alive.
void BM_StartAndFinishRoutine(benchmark::State& state) {
    engine::Runtime rt;
    auto* host = engine::SceneObject::Create("host")->AddComponent<Idle>();
    auto* others = engine::SceneObject::Create("others")->AddComponent<Idle>();
    for (int64_t i = 0; i < state.range(0); ++i) others->StartRoutine(Forever());
    rt.StepFrame();
    auto& world = rt.world();
    const long before = gAllocations.load();
    int sinceFrame = 0;
    for (auto _ : state) {
        host->StartRoutine(Immediate());
        // The ended routines leave the list at the next routine pass; run one now and then, untimed.
        if (++sinceFrame == 256) {
            state.PauseTiming();
            rt.clock().frameCount++;
            world.ResumeFrameRoutines();
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/routine"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartAndFinishRoutine)->Arg(0)->Arg(10000);

// The same with a bare coroutine that runs to its end and is destroyed: the floor for the two above.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};
Bare BareImmediate() {
    co_return;
}
void BM_StartAndFinishBareCoroutine(benchmark::State& state) {
    for (auto _ : state) {
        Bare b = BareImmediate();
        b.handle.resume();
        benchmark::DoNotOptimize(b.handle.done());
        b.handle.destroy();
    }
}
BENCHMARK(BM_StartAndFinishBareCoroutine);

struct Ticking : engine::Behaviour {
    void Update() override {}
};

// Creating and destroying an object (with `range(1)` behaviours that update) while `range(0)` objects are
// alive, a tenth of them updating: the pair must not cost more with more objects alive.
void BM_CreateAndDestroyObject(benchmark::State& state) {
    engine::Runtime rt;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* o = engine::SceneObject::Create("alive");
        if (i % 10 == 0) o->AddComponent<Ticking>();
    }
    rt.StepFrame();
    auto& world = rt.world();
    const long before = gAllocations.load();
    for (auto _ : state) {
        auto* o = engine::SceneObject::Create("o");
        for (int64_t b = 0; b < state.range(1); ++b) o->AddComponent<Ticking>();
        engine::Destroy(o);
        world.FlushDestroyed();
    }
    state.counters["allocs/pair"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CreateAndDestroyObject)->Args({0, 0})->Args({10000, 0})->Args({0, 1})->Args({10000, 1});

}  // namespace
