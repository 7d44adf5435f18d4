#pragma once
// Shuffled cycles of indices without a repeat across the seam: each cycle hands out every value once, and its
// first value differs from the last value of the cycle before, unless ten reshuffles in a row all put that
// value first (then it repeats once). Draws come from engine::Random. Main thread only.
#include <cstdint>
#include <vector>

class FisherYatesRandom {
public:
    FisherYatesRandom() = default;

    // A value in 0..len-1; 0 (and nothing changes) when len < 2.
    int32_t Next(int32_t len);
    // A value in min..max; max (and nothing changes) when that range holds one value or none.
    int32_t Range(int32_t min, int32_t max);

    // The current permutation; empty until first used.
    std::vector<int32_t> randomIndices;
    // Position in the current cycle.
    int32_t randomIndex = 0;
    // The value handed out last.
    int32_t prevValue = -1;

private:
    int32_t Take(int32_t count, int32_t first);
    void ShuffleOnce();
};
