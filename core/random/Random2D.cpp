/*
 * Yields scattered points over a grid, one per cell in each round, in mixed order. The constructor
 * stores the cell centres and prepares the first round; GetRandomPoint walks it by index and has
 * Shuffle draw a new round once the points run out.
 */
#include "core/random/Random2D.h"

#include <cstddef>
#include <utility>

#include "engine/base/Error.h"
#include "engine/math/Random.h"

Random2D::Random2D(const engine::Vector2& center, float tileSize, int32_t row, int32_t col)
    : itemSize(tileSize) {
    for (int32_t r = 0; r < row; ++r) {
        for (int32_t c = 0; c < col; ++c) {
            // With center.x 0, itemSize 2 and three columns, the x values are -2, 0 and 2.
            const engine::Vector2 cell(center.x - itemSize * static_cast<float>(col) / 2.0f +
                                           itemSize / 2.0f + itemSize * static_cast<float>(c),
                                       center.y - itemSize * static_cast<float>(row) / 2.0f +
                                           itemSize / 2.0f + itemSize * static_cast<float>(r));
            centerPoints.push_back(cell);
            // The offset is at most half a tile long, so a point stays within its own cell.
            randomPoints.push_back(cell + itemSize / 2.0f * engine::Random::insideUnitCircle());
        }
    }
    Shuffle(randomPoints);
}

engine::Vector2 Random2D::GetRandomPoint() {
    if (static_cast<std::size_t>(index) >= randomPoints.size()) Shuffle();
    // Still out of range after a refill means there are no centres, as when row or col is 0.
    if (static_cast<std::size_t>(index) >= randomPoints.size()) {
        throw engine::OutOfRangeError("Random2D has no cells");
    }
    return randomPoints[static_cast<std::size_t>(index++)];
}

void Random2D::Shuffle() {
    randomPoints.clear();
    // Points are drawn from the stored centres, not the previous points, so they do not drift over
    // rounds.
    for (const engine::Vector2& cell : centerPoints) {
        randomPoints.push_back(cell + itemSize / 2.0f * engine::Random::insideUnitCircle());
    }
    Shuffle(randomPoints);
}

void Random2D::Shuffle(std::vector<engine::Vector2>& list) {
    const int32_t count = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = engine::Random::Range(0, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    index = 0;
}
