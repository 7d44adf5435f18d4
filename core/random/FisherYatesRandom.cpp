/*
 * Hands out values from a shuffled list, one position per call, and shuffles again when a cycle
 * begins. Next and Range reduce their arguments to a count and a first value for Take, which keeps
 * the list, position and last value between calls.
 */
#include "core/random/FisherYatesRandom.h"

#include <cstddef>
#include <utility>

#include "engine/math/Random.h"

namespace {
constexpr int kMaxShuffles = 10;
}

int32_t FisherYatesRandom::Next(int32_t len) {
    if (len < 2) return 0;
    return Take(len, 0);
}

int32_t FisherYatesRandom::Range(int32_t min, int32_t max) {
    const int64_t count = static_cast<int64_t>(max) - static_cast<int64_t>(min) + 1;
    if (count <= 1) return max;
    return Take(static_cast<int32_t>(count), min);
}

int32_t FisherYatesRandom::Take(int32_t count, int32_t first) {
    if (randomIndices.size() != static_cast<std::size_t>(count)) {
        randomIndices.resize(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) randomIndices[static_cast<std::size_t>(i)] = first + i;
        // A shorter permutation than the cycle had reached starts a new cycle rather than reading past its
        // end.
        if (randomIndex >= count) randomIndex = 0;
    }
    // Position 0 marks a new cycle. With three values and 2 handed out last, a shuffle to 2, 0, 1
    // is redone, while 0, 2, 1 is accepted.
    if (randomIndex == 0) {
        int shuffles = 0;
        do {
            ShuffleOnce();
            ++shuffles;
        } while (randomIndices[0] == prevValue && shuffles < kMaxShuffles);
    }
    const int32_t value = randomIndices[static_cast<std::size_t>(randomIndex)];
    ++randomIndex;
    if (randomIndex >= count) randomIndex = 0;
    prevValue = value;
    return value;
}

void FisherYatesRandom::ShuffleOnce() {
    const int32_t len = static_cast<int32_t>(randomIndices.size());
    for (int32_t k = 0; k + 1 < len; ++k) {
        // Drawing from k onward leaves the positions already filled untouched; j may equal k, so a
        // value can stay in place.
        const int32_t j = engine::Random::Range(k, len);
        if (j != k)
            std::swap(randomIndices[static_cast<std::size_t>(k)], randomIndices[static_cast<std::size_t>(j)]);
    }
}
