#pragma once
// Static holders (the game's global records, registries, caches) register a reset here once, so that a
// fresh Runtime starts from a clean slate and no state leaks between tests.
//
//   static engine::StaticReset kReset([] { BattleData::Clear(); });
#include <functional>

namespace engine {

class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    // Runs every registered reset, in registration order.
    static void RunAll();
};

}  // namespace engine
