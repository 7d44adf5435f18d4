#pragma once
// Random points spread evenly over a rectangle: a grid of row x col square cells centred on `center`, one
// point jittered inside each cell's inscribed circle, handed out in shuffled order. Every cell yields exactly
// one point per cycle of row x col calls; each cycle has fresh jitter.
//
// The shuffle draws each swap partner over the whole list (not the remaining part), so its permutations are
// not uniform; nothing relies on them being so. Draws come from engine::Random. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

class Random2D {
public:
    Random2D(const engine::Vector2& center, float tileSize, int32_t row, int32_t col);

    // The next point; a new cycle (fresh jitter, new order) starts when every point has been handed out.
    // Throws OutOfRangeError for an empty grid.
    engine::Vector2 GetRandomPoint();
    // Re-jitters every cell and reshuffles.
    void Shuffle();
    // Shuffles a list in place; also starts the hand-out over.
    void Shuffle(std::vector<engine::Vector2>& list);

    // Cell centres, row by row.
    std::vector<engine::Vector2> centerPoints;
    // One jittered point per cell, in shuffled order.
    std::vector<engine::Vector2> randomPoints;
    float itemSize = 0.0f;
    int32_t index = 0;
};
