/*
 * Collects reset callbacks in one shared list for RunAll.
 */
#include "engine/base/StaticReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so static initialisation order does not matter.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticReset::RunAll() {
    // Registering from inside a callback could invalidate this loop.
    for (auto& r : Resets()) r();
}

}  // namespace engine
