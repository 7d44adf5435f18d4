/*
 * Runs a random simulation three times and compares the text logs: equal seeds must give identical
 * output, another seed a different one. The wanderers all draw from engine::Random, so a change in
 * the order of calls shifts later draws and spreads through the log.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace {

// A small simulation: wanderers move by random steps, spawn and destroy each other, and log what they do.
struct Wanderer : engine::Behaviour {
    // Borrowed from RunOnce and set right after AddComponent; Think first uses it after its first
    // wait.
    std::ostringstream* log = nullptr;
    void Start() override { StartRoutine(Think()); }
    void Update() override {
        auto p = transform()->position();
        p.x += engine::Random::Range(-1.0f, 1.0f) * engine::Time::deltaTime();
        transform()->set_position(p);
    }
    engine::Routine Think() {
        while (true) {
            co_await engine::Seconds{engine::Random::Range(0.1f, 0.5f)};
            *log << engine::Time::frameCount() << ' ' << gameObject()->name() << ' '
                 << transform()->position().x << '\n';
            // The second draw happens only when the first is not 0.
            if (engine::Random::Range(0, 10) == 0) {
                auto* child = engine::SceneObject::Create(gameObject()->name() + "+");
                child->AddComponent<Wanderer>()->log = log;
            } else if (engine::Random::Range(0, 12) == 0) {
                engine::Destroy(gameObject());
            }
        }
    }
};

std::string RunOnce(std::uint32_t seed) {
    // Declared before the runtime, so it is destroyed after it.
    std::ostringstream log;
    engine::Runtime rt({.seed = seed});
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject::Create("w" + std::to_string(i))->AddComponent<Wanderer>()->log = &log;
    }
    rt.RunFor(20);
    log << "objects " << rt.world().ObjectCount();
    return log.str();
}

}  // namespace

TEST(Determinism, SameSeedSameRunDifferentSeedDifferentRun) {
    const std::string a = RunOnce(7);
    const std::string b = RunOnce(7);
    const std::string c = RunOnce(8);
    // Keeps two empty logs from passing as equal.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
