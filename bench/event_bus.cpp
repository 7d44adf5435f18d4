// Send on the event bus against a plain loop over the same callbacks, for 1, 10 and 100 listeners.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "engine/base/StaticReset.h"

namespace {

// Compares sending through the event bus with calling the same callbacks directly, so the
// difference is what the bus adds. Both benchmarks build the same Setup, which binds one callback
// per counter, registers it and keeps a copy for the plain loop.
struct Counter {
    int64_t total = 0;
    void OnCount(int32_t n) { total += n; }
};

struct Setup {
    // The counters get their full number up front, because the callbacks are bound to their
    // addresses and a growing vector would move them.
    explicit Setup(int64_t listeners) : counters(static_cast<std::size_t>(listeners)) {
        engine::StaticReset::RunAll();
        for (Counter& c : counters) {
            callbacks.push_back(engine::Bind(&c, &Counter::OnCount));
            bz_GlobalEvent<int32_t>::Register(EventData::BATTLE_UpdateReviveCountDown, callbacks.back());
        }
    }
    // The destructor body runs before the members are destroyed, so the counters still exist
    // during the reset.
    ~Setup() { engine::StaticReset::RunAll(); }
    std::vector<Counter> counters;
    std::vector<bz_GlobalCallback<int32_t>> callbacks;
};

void BM_Send(benchmark::State& state) {
    Setup s(state.range(0));
    int32_t n = 0;
    for (auto _ : state) {
        // The value sent cycles through 0, 1, 2, 3.
        bz_GlobalEvent<int32_t>::Send(EventData::BATTLE_UpdateReviveCountDown, n++ & 3);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s.counters.front().total);
    // One item is one callback call: 1,000 sends to 100 listeners count as 100,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainLoop(benchmark::State& state) {
    Setup s(state.range(0));
    int32_t n = 0;
    for (auto _ : state) {
        const int32_t v = n++ & 3;
        for (const auto& cb : s.callbacks) cb(v);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s.counters.front().total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Send)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
