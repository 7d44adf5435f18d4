// The shared-builder formatter on the interface's typical texts, against std::to_string concatenation of
// the same result; and the duration text built on it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/text/StrExt.h"
#include "core/utils/Utils.h"

namespace {

// Times an integer pair through StrExt::Format; BM_ConcatCounter builds the same text, so the two
// results compare directly.
void BM_FormatCounter(benchmark::State& state) {
    int32_t n = 0;
    for (auto _ : state) {
        // The mask keeps the first number within 0 to 1023, so the text runs from "0/1024" to
        // "1023/1024" and then starts over.
        benchmark::DoNotOptimize(StrExt::Format("{0}/{1}", n++ & 1023, 1024));
    }
}
BENCHMARK(BM_FormatCounter);

void BM_ConcatCounter(benchmark::State& state) {
    int32_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_string(n++ & 1023) + "/" + std::to_string(1024));
    }
}
BENCHMARK(BM_ConcatCounter);

void BM_FormatColourTag(benchmark::State& state) {
    const std::string colour = "F1810DFF";
    const std::string name = "Kill 20 enemies";
    for (auto _ : state) {
        // Both strings are built before the loop, so their construction is not timed.
        benchmark::DoNotOptimize(StrExt::Format("<color=#{0}>{1}</color>", colour, name));
    }
}
BENCHMARK(BM_FormatColourTag);

void BM_FormatPaddedHex(benchmark::State& state) {
    uint32_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrExt::Format("{0:X8}-{1:0000}", n++, 42));
    }
}
BENCHMARK(BM_FormatPaddedHex);

void BM_GetTimeString(benchmark::State& state) {
    int32_t left = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utils::GetTimeString(left));
        // The step shares no factor with 700000, so left takes each value from 0 to 699999 before
        // repeating: 0, 3917, 7834 and so on.
        left = (left + 3917) % 700000;
    }
}
BENCHMARK(BM_GetTimeString);

}  // namespace
